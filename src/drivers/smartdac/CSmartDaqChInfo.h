#pragma once
// One line of the unit's channel list: status letter, channel number
// ("0101", "A012", "C005"), channel text and the number at the line's end.

class CSmartDaqChInfo {
public:
    CSmartDaqChInfo() { Reset(); }
    virtual ~CSmartDaqChInfo() = default;
    CSmartDaqChInfo(const CSmartDaqChInfo&) = default;
    CSmartDaqChInfo& operator=(const CSmartDaqChInfo&) = default;

    virtual void Reset();
    virtual bool IsStatusN() const { return Status == 'N'; }
    virtual bool IsStatusD() const { return Status == 'D'; }
    virtual bool IsStatusS() const { return Status == 'S'; }
    virtual bool IsMathChannel() const { return Number[0] == 'A'; }
    virtual bool IsComChannel() const { return Number[0] == 'C'; }
    // Math and communication numbers are read after their letter.
    virtual int GetNumber() const;

    char Status;
    char Number[5];
    char Text[11];
    int Value;
};
