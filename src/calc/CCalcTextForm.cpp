#include "calc/CCalcTextForm.h"

#include "calc/CCalc.h"
#include "calc/CCalcTranslator.h"
#include "calc/CalcText.h"
#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace calctext;

namespace {

using Tokens = std::vector<CalcTextToken>;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsCharIn(const CalcTextToken& token, const char* set)
{
    return token.kind == CalcTextToken::Kind::Char && token.c != '\0' && std::strchr(set, token.c) != nullptr;
}

bool IsOperatorToken(const CalcTextToken& token)
{
    return token.kind == CalcTextToken::Kind::Char && IsOperatorChar(token.c);
}

bool IsValue(const CalcTextToken& token)
{
    return token.kind == CalcTextToken::Kind::Value;
}

void Splice(Tokens& tokens, std::size_t begin, std::size_t end, double value)
{
    CalcTextToken token;
    token.kind = CalcTextToken::Kind::Value;
    token.value = value;
    tokens.erase(
        tokens.begin() + static_cast<std::ptrdiff_t>(begin), tokens.begin() + static_cast<std::ptrdiff_t>(end));
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(begin), token);
}

std::size_t LastOf(const Tokens& tokens, const char* set)
{
    for (std::size_t i = tokens.size(); i > 0; --i) {
        if (IsCharIn(tokens[i - 1], set))
            return i - 1;
    }
    return kNone;
}

std::size_t FirstOf(const Tokens& tokens, const char* set, std::size_t from)
{
    for (std::size_t i = from; i < tokens.size(); ++i) {
        if (IsCharIn(tokens[i], set))
            return i;
    }
    return kNone;
}

// The balanced closing parenthesis of the one at open.
std::size_t FindMatchingParen(const Tokens& tokens, std::size_t open)
{
    int nesting = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        if (IsCharIn(tokens[i], "("))
            ++nesting;
        else if (IsCharIn(tokens[i], ")") && --nesting == 0)
            return i;
    }
    return kNone;
}

std::vector<Tokens> TextFormSplitAtCommas(const Tokens& tokens)
{
    std::vector<Tokens> pieces(1);
    for (const CalcTextToken& token : tokens) {
        if (IsCharIn(token, ","))
            pieces.emplace_back();
        else
            pieces.back().push_back(token);
    }
    return pieces;
}

// A "--" at the very start goes, any other first one becomes "+".
void FoldDoubleMinus(Tokens& tokens, std::size_t from)
{
    for (std::size_t i = from; i + 1 < tokens.size(); ++i) {
        if (IsCharIn(tokens[i], "-") && IsCharIn(tokens[i + 1], "-")) {
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
            if (i == 0)
                tokens.erase(tokens.begin());
            else
                tokens[i].c = '+';
            return;
        }
    }
}

// The level's leftmost operator; a "+" or "-" first or after a comparison
// or a logical operator is a sign.
std::size_t OperatorAt(const Tokens& tokens, int level)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        int found = 0;
        CalcOpCode code {};
        if (tokens[i].kind != CalcTextToken::Kind::Char || !CCalcTranslator::OperatorOf(tokens[i].c, found, code)
            || found != level)
            continue;
        if (level == 3 && (i == 0 || IsCharIn(tokens[i - 1], "<>?%!\\&~")))
            continue;
        return i;
    }
    return kNone;
}

std::string TextOf(const Tokens& tokens, std::size_t begin, std::size_t end)
{
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        if (IsValue(tokens[i]))
            text += TrimNumberText(FormatText("%.30f", CCalc::RoundLikeText(tokens[i].value)));
        else
            text += tokens[i].c;
    }
    return text;
}

std::size_t PickOperator(const Tokens& tokens)
{
    for (int level = 1; level <= 5; ++level) {
        const std::size_t at = OperatorAt(tokens, level);
        if (at != kNone)
            return at;
    }
    return kNone;
}

// The sign of an exponent number such as 1E-3 is no operator, as in the
// compiled form: the operand runs on to the exponent's digits.
void MarkExponentSigns(Tokens& tokens)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!IsOperatorToken(tokens[i]))
            continue;
        if (IsCharIn(tokens[i], "+-") && i > start && i + 1 < tokens.size()) {
            std::size_t end = i + 1;
            while (end < tokens.size() && IsCharIn(tokens[end], "0123456789"))
                ++end;
            if (IsExponentNumber(TextOf(tokens, start, end))) {
                tokens[i].kind = CalcTextToken::Kind::ExponentSign;
                i = end - 1;
                continue;
            }
        }
        start = i + 1;
    }
}

// The end of the leading operand: the first operator after its sign.
std::size_t LeadingOperandEnd(const Tokens& tokens)
{
    std::size_t end = !tokens.empty() && IsCharIn(tokens[0], "-+") ? 1 : 0;
    while (end < tokens.size() && !IsOperatorToken(tokens[end]))
        ++end;
    return end;
}

} // namespace

bool CCalcTextForm::Run(Tokens tokens, double& value)
{
    for (CalcTextToken& token : tokens) {
        if (token.kind == CalcTextToken::Kind::Channel) {
            token.kind = CalcTextToken::Kind::Value;
            token.value = m_calc.m_channelValues[static_cast<std::size_t>(token.reference)];
        }
    }
    MarkExponentSigns(tokens);
    if (!EvaluateCalls(tokens) || !EvaluateExpression(tokens))
        return false;
    // What is left reads as its leading number, a variable's name as 0.
    if (IsOverRangeWord(TextOf(tokens, 0, tokens.size()))
        || (tokens.size() == 1 && IsValue(tokens[0]) && tokens[0].value == HUGE_VAL))
        value = HUGE_VAL;
    else
        value = ReadOperand(tokens, 0, LeadingOperandEnd(tokens), false);
    return true;
}

bool CCalcTextForm::EvaluateCalls(Tokens& tokens)
{
    const char marker[] = { CCalc::kCallMark, '\0' };
    for (std::size_t at = LastOf(tokens, marker); at != kNone; at = LastOf(tokens, marker)) {
        std::string row;
        std::size_t open = at + 1;
        for (; open < tokens.size() && IsCharIn(tokens[open], "0123456789"); ++open)
            row += tokens[open].c;
        const std::size_t index = std::strtoul(row.c_str(), nullptr, 10);
        const std::size_t close = FindMatchingParen(tokens, open);
        if (open >= tokens.size() || !IsCharIn(tokens[open], "(") || close == kNone
            || index >= m_calc.m_workingTable.size())
            return false;
        double value = 0;
        const Tokens arguments(tokens.begin() + static_cast<std::ptrdiff_t>(open + 1),
            tokens.begin() + static_cast<std::ptrdiff_t>(close));
        if (!CallFunction(m_calc.m_workingTable[index], arguments, value))
            return false;
        Splice(tokens, at, close + 1, value);
    }
    return true;
}

bool CCalcTextForm::CallFunction(const CALC_FUNC& function, const Tokens& arguments, double& value)
{
    std::vector<Tokens> pieces = TextFormSplitAtCommas(arguments);
    if (function.kind == 3) {
        std::vector<std::string> texts;
        for (const Tokens& piece : pieces) {
            if (!piece.empty() && texts.size() < static_cast<std::size_t>(CCalc::kMaxArguments))
                texts.push_back(win::TruncateBytes(TextOf(piece, 0, piece.size()), 2047));
        }
        value = m_calc.EvaluateTextFunction(function.id, texts);
        return true;
    }
    std::vector<double> values;
    if (function.kind != 0 || function.argc > 0) {
        for (Tokens& piece : pieces) {
            if (values.size() == static_cast<std::size_t>(CCalc::kMaxArguments))
                break;
            if (!EvaluateExpression(piece))
                return false;
            values.push_back(ReadOperand(piece, 0, piece.size(), false));
        }
    }
    value = m_calc.EvaluateBuiltin(function.id, values.data(), static_cast<int>(values.size()));
    return true;
}

bool CCalcTextForm::EvaluateExpression(Tokens& tokens)
{
    while (true) {
        switch (ReduceParentheses(tokens, LastOf(tokens, "("))) {
        case Reduction::Done:
            return true;
        case Reduction::Failed:
            return false;
        case Reduction::Continue:
            break;
        }
    }
}

// The innermost group at open, or the whole text when there is none.
CCalcTextForm::Reduction CCalcTextForm::ReduceParentheses(Tokens& tokens, std::size_t open)
{
    FoldDoubleMinus(tokens, open == kNone ? 0 : open);
    if (open == kNone) {
        EvaluateOperators(tokens);
        return Reduction::Done;
    }
    const std::size_t close = FirstOf(tokens, ")", open);
    if (close == kNone)
        return Reduction::Failed;
    Tokens group(
        tokens.begin() + static_cast<std::ptrdiff_t>(open + 1), tokens.begin() + static_cast<std::ptrdiff_t>(close));
    EvaluateOperators(group);
    tokens.erase(
        tokens.begin() + static_cast<std::ptrdiff_t>(open), tokens.begin() + static_cast<std::ptrdiff_t>(close + 1));
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(open), group.begin(), group.end());
    return Reduction::Continue;
}

// One operator at a time until none is left. An operator at the end, or one
// with nothing on its left, does nothing and ends the evaluation.
void CCalcTextForm::EvaluateOperators(Tokens& tokens)
{
    while (true) {
        const std::size_t at = PickOperator(tokens);
        if (at == kNone)
            return SubstituteVariable(tokens);
        if (at + 1 == tokens.size())
            return;
        std::size_t left = at;
        while (left > 0 && !IsOperatorToken(tokens[left - 1]))
            --left;
        if (left == at)
            return;
        // An operator character before another one, or first, is the operand's sign.
        if (left > 0 && (left == 1 || IsOperatorToken(tokens[left - 2])))
            --left;
        const std::size_t right = at + 1;
        std::size_t end = right + (IsOperatorToken(tokens[right]) ? 1 : 0);
        while (end < tokens.size() && !IsOperatorToken(tokens[end]))
            ++end;
        int level = 0;
        CalcOpCode code {};
        CCalcTranslator::OperatorOf(tokens[at].c, level, code);
        const double a = ReadOperand(tokens, left, at, true);
        const double b = ReadOperand(tokens, right, end, true);
        Splice(tokens, left, end, CCalc::ApplyOperator(code, a, b));
    }
}

// A text without operators that names a variable is its value; the marker
// stays the marker.
void CCalcTextForm::SubstituteVariable(Tokens& tokens) const
{
    if (tokens.empty() || std::any_of(tokens.begin(), tokens.end(), IsValue))
        return;
    const std::string text = TextOf(tokens, 0, tokens.size());
    const bool negative = text[0] == '-';
    const int slot = ExistingSlot(text.substr(negative || text[0] == '+' ? 1 : 0));
    if (text == "OVER_VALU" || slot < 0 || !m_calc.m_exists[static_cast<std::size_t>(slot)])
        return;
    const double value = m_calc.m_values[static_cast<std::size_t>(slot)];
    const double shown = CCalc::RoundLikeText(value);
    tokens.assign(1, CalcTextToken {});
    tokens[0].kind = CalcTextToken::Kind::Value;
    tokens[0].value = value == HUGE_VAL ? HUGE_VAL : negative ? -shown : shown;
}

// A value spliced in, with its sign; else the text's variable when
// variables count, a hexadecimal constant or the leading decimal number.
double CCalcTextForm::ReadOperand(const Tokens& tokens, std::size_t begin, std::size_t end, bool variables) const
{
    const bool negative = begin < end && IsCharIn(tokens[begin], "-");
    const std::size_t first = begin < end && IsCharIn(tokens[begin], "-+") ? begin + 1 : begin;
    double value = 0;
    if (end == first + 1 && IsValue(tokens[first])) {
        value = CCalc::RoundLikeText(tokens[first].value);
    } else {
        const std::string text = TextOf(tokens, first, end);
        const int slot = variables ? ExistingSlot(text) : -1;
        if (!IsVariableToken(text))
            value = ConstantValue(text);
        else if (slot >= 0)
            value = m_calc.m_arithmetic[static_cast<std::size_t>(slot)];
    }
    return negative ? -value : value;
}

// The slot of a name that is a variable's, -1 for any other.
int CCalcTextForm::ExistingSlot(const std::string& name) const
{
    if (!IsVariableToken(name))
        return -1;
    const auto found = m_calc.m_slotByName.find(name);
    return found == m_calc.m_slotByName.end() ? -1 : found->second;
}
