#pragma once
// Runs a statement the translator could not read (a stray ")", an operator
// at the end, a "," outside a call) by the text rules: the calls from the
// last marker back, then the innermost group first, the operators by their
// levels, each result spliced in where its text stood, and the decimal
// reading of what is left. A spliced value stays whole, as in a compiled
// statement, so it is never read again as text.

#include "calc/CalcCode.h"

#include <cstddef>
#include <string>
#include <vector>

class CCalc;
struct CALC_FUNC;

class CCalcTextForm {
public:
    explicit CCalcTextForm(CCalc& calc)
        : m_calc(calc)
    {
    }

    // False when the statement fails: a group or a call without its closing parenthesis.
    bool Run(std::vector<CalcTextToken> tokens, double& value);

private:
    using Tokens = std::vector<CalcTextToken>;
    enum class Reduction { Done, Continue, Failed };

    bool EvaluateCalls(Tokens& tokens);
    bool CallFunction(const CALC_FUNC& function, const Tokens& arguments, double& value);
    bool EvaluateExpression(Tokens& tokens);
    Reduction ReduceParentheses(Tokens& tokens, std::size_t open);
    void EvaluateOperators(Tokens& tokens);
    void SubstituteVariable(Tokens& tokens) const;
    double ReadOperand(const Tokens& tokens, std::size_t begin, std::size_t end, bool variables) const;
    int ExistingSlot(const std::string& name) const;

    CCalc& m_calc;
};
