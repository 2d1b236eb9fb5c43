#pragma once
// The calculator of the builds with refrigerant properties: CCalc with 28
// functions that reach the refrigerant-property binding. Their first
// argument is a string literal (the fluid, or the input code or selector);
// a whole evaluation runs under the binding's lock. Without a loaded library
// every one of them gives 0, as CCalc gives for them.

#include "calc/CCalc.h"

#include <string>

class CRefPropCalc : public CCalc {
public:
    static constexpr int kFirstFunctionId = 300;
    static constexpr int kLastFunctionId = 327;

    CRefPropCalc();
    ~CRefPropCalc() override;

    int Evaluate(CGetBuffer* scan, int measuredCount, int computedCount, DWORD recordLow, DWORD recordHigh,
        BOOL noBranch) override;
    double EvaluateBuiltin(int id, const double* values, int count) override;

    // The working fluid named by every property call, and the upper-cased unit text.
    const std::string& GetFluid() const { return m_fluid; }
    const std::string& GetUnits() const { return m_units; }

private:
    // The text of the literal an argument names; null for no literal of the program.
    const std::string* Literal(const double* values, int count, int index) const;
    void SetUp(const std::string& fluid, const std::string* units);

    std::string m_fluid = "R134A";
    std::string m_units;
};
