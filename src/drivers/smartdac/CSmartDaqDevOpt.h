#pragma once
// The unit's options from the "_OPT" reply: one flag per option code, and the
// two characters of the "/UX" and "/CR" options ("_" when absent).

#include <string>

class CSmartDaqDevOpt {
public:
    static constexpr int kFlags = 14;
    static constexpr int kUsedFlags = 13;
    // The option codes in the order of the flags.
    static const char* const kCodes[kUsedFlags];
    enum Flag { C2, C3, C8, D5, FL, MT, MC, P1, UH, AS, E1, E2, CG };

    CSmartDaqDevOpt() { Reset(); }
    virtual ~CSmartDaqDevOpt() = default;

    virtual void Reset();
    virtual bool HasUX() const { return UX1 != "_" || UX2 != "_"; }
    virtual std::string GetUXCode() const;
    virtual bool HasCR() const { return CR1 != "_" || CR2 != "_"; }
    virtual std::string GetCRCode() const;

    bool Has(Flag flag) const { return Flags[flag] != 0; }

    int Flags[kFlags];
    std::string UX1;
    std::string UX2;
    std::string CR1;
    std::string CR2;
};
