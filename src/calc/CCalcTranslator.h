#pragma once
// Translates one normalised statement text into its compiled form: the
// operator levels of the text form (leftmost first within a level, a sign
// belonging to its operand), variables as slots, channel references and
// calls as table rows.

#include "calc/CalcCode.h"

#include <cstddef>
#include <string>
#include <vector>

class CCalc;

class CCalcTranslator {
public:
    explicit CCalcTranslator(CCalc& calc)
        : m_calc(calc)
    {
    }

    // The statement, its expression's postfix code in code.
    CalcStatement Translate(const std::string& text, const std::string& target, std::vector<CalcOp>& code);
    // The ELSE or ENDIF each condition and each ELSE continues after.
    static void LinkBranches(const std::vector<std::string>& texts, std::vector<CalcStatement>& code);

private:
    bool ParseExpression(int level);
    bool ParseUnary();
    bool ParsePrimary();
    bool ParseCall();
    bool ParseToken();
    bool ParseArguments(std::vector<std::string>& pieces);
    void Emit(CalcOpCode code, int index = 0, int count = 0, double constant = 0);
    bool AtBinaryOperator(int level, CalcOpCode& code) const;
    void SetTarget(CalcStatement& statement, const std::string& target);
    int ReferenceOf(int number);

    CCalc& m_calc;
    std::string m_text;
    std::size_t m_pos = 0;
    std::vector<CalcOp>* m_code = nullptr;
};
