#pragma once
// Translates one normalised statement text into its compiled form: the
// operator levels of the text form (leftmost first within a level, a sign
// belonging to its operand), variables as slots, channel references and
// calls as table rows. Calls run as the text form runs them, the last written
// first, wherever their order can show; a text the translator cannot read
// keeps its tokens for the text rules.

#include "calc/CalcCode.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CCalc;
struct CALC_FUNC;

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
    // A binary operator's character: its level (1 power to 5 and, or) and operation.
    static bool OperatorOf(char c, int& level, CalcOpCode& code);

private:
    struct CallSite {
        // Where the call's marker stands in the statement.
        std::size_t position = 0;
        std::vector<CalcOp> code;
    };

    bool ParseExpression(int level);
    bool ParseUnary();
    bool ParsePrimary();
    bool ParseCall();
    bool ParseToken();
    using Pieces = std::vector<std::pair<std::size_t, std::size_t>>;

    bool ParseNumericArguments(const CALC_FUNC& function, const Pieces& pieces);
    // The arguments' ranges in m_text, from m_pos to the closing parenthesis.
    bool ParseArguments(Pieces& pieces);
    void Emit(CalcOpCode code, int index = 0, int count = 0, double constant = 0);
    bool AtBinaryOperator(int level, CalcOpCode& code) const;
    void SetTarget(CalcStatement& statement, const std::string& target);
    int ReferenceOf(int number);
    bool HasOrderedCall(const std::string& text) const;
    void PrependCallSites(std::vector<CalcOp>& code);
    int TextStatement(const std::string& text);

    CCalc& m_calc;
    std::string m_text;
    std::size_t m_pos = 0;
    // Where m_text starts in the statement: an argument is parsed as a text of its own.
    std::size_t m_base = 0;
    std::vector<CalcOp>* m_code = nullptr;
    // Every call of the statement runs before the expression, in the text form's order.
    bool m_hoist = false;
    std::vector<CallSite> m_sites;
};
