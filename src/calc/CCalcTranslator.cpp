/*
 * Turns the text of one statement into a CalcStatement and postfix code for a stack machine.
 * Translate first picks out the keyword statements, which need no expression, and hands the rest
 * to a recursive descent parser whose methods share the text, the cursor m_pos and the output
 * m_code. A failure anywhere in the parser drops the code of the whole statement, and the text is
 * kept as tokens instead. Slots, channel references, text arguments and token lists are stored in
 * the calculator, and the code holds indexes into them. LinkBranches works on the finished list,
 * because it reads the kinds that Translate has set.
 */
#include "calc/CCalcTranslator.h"

#include "calc/CCalc.h"
#include "calc/CalcText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace calctext;

namespace {

// A text shorter than the prefix compares as different, so no length check is needed before the
// call.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// False when nothing follows from, so "CH" alone does not count as a numbered channel.
bool IsDigits(const std::string& text, std::size_t from)
{
    return from < text.size() && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// A "--" written in the line reads as "+", at the very start as nothing.
std::string TranslatorFoldDoubleMinus(std::string text)
{
    // Dropped rather than turned into "+", so "--5" becomes "5".
    if (StartsWith(text, "--"))
        text.erase(0, 2);
    // The fold changes how signs bind, since the parser gives a sign to its operand before any
    // power. 2--3^2 becomes 2+3^2 = 11, where the unfolded text would give 2-(-3)^2 = -7.
    ReplaceAll(text, "--", "+");
    return text;
}

// The text is one call and nothing around it.
bool IsWholeCall(const std::string& text)
{
    if (text.empty() || text[0] != CCalc::kCallMark)
        return false;
    // The parenthesis that closes the first one opened must be the last character. With M for the
    // call mark, M1(2)+M3(4) closes at index 4 of 11 characters and is no whole call. Without any
    // "(" the find gives npos and the loop does not run.
    int nesting = 0;
    for (std::size_t i = text.find('('); i < text.size(); ++i) {
        if (text[i] == '(')
            ++nesting;
        else if (text[i] == ')' && --nesting == 0)
            return i + 1 == text.size();
    }
    return false;
}

CalcTextToken CharToken(char c)
{
    CalcTextToken token;
    token.c = c;
    return token;
}

// A name no program can write: the slot that keeps one call's result.
std::string CallResultName(std::size_t call)
{
    // The call mark in front keeps the name apart from the names of variables.
    return std::string(1, CCalc::kCallMark) + std::to_string(call);
}

} // namespace

// The caller passes code empty: the test for a single variable below looks at its whole size, and
// a failed parse clears it. Keyword statements return before the parser state is touched and leave
// code as it was.
CalcStatement CCalcTranslator::Translate(const std::string& text, const std::string& target, std::vector<CalcOp>& code)
{
    CalcStatement statement;
    std::string expression = text;
    if (text == "EXIT") {
        statement.kind = CalcStatementKind::Exit;
        return statement;
    }
    if (StartsWith(text, "IF$")) {
        statement.kind = CalcStatementKind::Condition;
        expression = text.substr(3);
    } else if (StartsWith(text, "ELSE")) {
        statement.kind = CalcStatementKind::Else;
        return statement;
    } else if (StartsWith(text, "ENDIF")) {
        statement.kind = CalcStatementKind::Endif;
        return statement;
    } else if (StartsWith(text, "GOTO$") || StartsWith(text, "GOSUB$")) {
        statement.kind = StartsWith(text, "GOTO$") ? CalcStatementKind::Goto : CalcStatementKind::Gosub;
        // The number after the "$" is the jump label, so "GOTO$20" gives 20.
        statement.jump = std::atoi(text.c_str() + text.find('$') + 1);
        return statement;
    } else if (text == "RETURN") {
        statement.kind = CalcStatementKind::Return;
        return statement;
    } else if (!text.empty() && text.back() == CCalc::kLabelMark) {
        // A label line does nothing when run, so it gets neither code nor a target.
        return statement;
    }

    // The parser state lives in members and is set anew for each statement. Only m_text is folded;
    // expression stays as written for the text form.
    m_text = TranslatorFoldDoubleMinus(expression);
    m_pos = 0;
    m_base = 0;
    m_code = &code;
    m_hoist = HasOrderedCall(m_text);
    m_sites.clear();
    // Remembered so that a failed parse can take back the text arguments it has already stored.
    const std::size_t textArguments = m_calc.m_textArguments.size();
    // Success also needs the cursor at the end: "2+" parses the 2, stops before the last character
    // and goes to the text form. An empty expression skips the parser and yields no code.
    if (!m_text.empty() && (!ParseExpression(5) || m_pos != m_text.size())) {
        code.clear();
        m_calc.m_textArguments.resize(textArguments);
        statement.text = TextStatement(expression);
    } else {
        // With its calls run first, a single variable left is the result of one of them.
        const bool single = m_sites.empty() && code.size() == 1 && code[0].code == CalcOpCode::Variable;
        statement.plain = single || IsWholeCall(m_text);
        statement.plainSlot = single ? code[0].index : -1;
        PrependCallSites(code);
    }
    if (statement.kind == CalcStatementKind::Expression)
        SetTarget(statement, target);
    return statement;
}

// The calls whose order can show: outputs, the read-back states, the user
// library, text arguments and whatever a derived calculator adds.
bool CCalcTranslator::HasOrderedCall(const std::string& text) const
{
    const std::vector<CALC_FUNC>& table = m_calc.m_workingTable;
    for (std::size_t at = text.find(CCalc::kCallMark); at != std::string::npos;
         at = text.find(CCalc::kCallMark, at + 1)) {
        // The digits after the mark are the row in the working table, the same number ParseCall
        // reads. One ordered call is enough to move every call of the statement to the front,
        // independent ones included.
        const std::size_t row = std::strtoul(text.c_str() + at + 1, nullptr, 10);
        if (row < table.size() && !CCalc::IsIndependentFunction(table[row].id))
            return true;
    }
    return false;
}

// The text form takes the last call marker first: the calls in falling order
// of their places, so arguments before their call and a later sibling first.
void CCalcTranslator::PrependCallSites(std::vector<CalcOp>& code)
{
    if (m_sites.empty())
        return;
    // An inner call stands further right than the call around it, so falling positions also put
    // each result in its slot before it is read. With M for the call mark, M1(M2(5))+M3(6) has
    // marks at 0, 3 and 10 and runs M3, M2, M1.
    std::sort(
        m_sites.begin(), m_sites.end(), [](const CallSite& a, const CallSite& b) { return a.position > b.position; });
    std::vector<CalcOp> ordered;
    for (const CallSite& site : m_sites)
        ordered.insert(ordered.end(), site.code.begin(), site.code.end());
    ordered.insert(ordered.end(), code.begin(), code.end());
    code.swap(ordered);
}

// Channel references become references; one directly followed by "=" is
// blanked to "0" and ends the substitution, as the text form does.
int CCalcTranslator::TextStatement(const std::string& text)
{
    std::vector<CalcTextToken> tokens;
    bool substituting = true;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '@' || !substituting) {
            tokens.push_back(CharToken(text[i++]));
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && !IsOperatorChar(text[end]))
            ++end;
        if (end < text.size() && text[end] == '=') {
            // The "0" and the blanks fill the width of the reference: "@12=" becomes "0", two
            // blanks and "=". Any "@" after it is copied as a plain character.
            tokens.push_back(CharToken('0'));
            tokens.insert(tokens.end(), end - i - 1, CharToken(' '));
            substituting = false;
        } else {
            CalcTextToken token;
            token.kind = CalcTextToken::Kind::Channel;
            token.reference = ReferenceOf(std::atoi(text.c_str() + i + 1));
            tokens.push_back(token);
        }
        i = end;
    }
    m_calc.m_textStatements.push_back(std::move(tokens));
    return static_cast<int>(m_calc.m_textStatements.size()) - 1;
}

void CCalcTranslator::SetTarget(CalcStatement& statement, const std::string& target)
{
    // A target that does not start like a name leaves the statement without one; its value is
    // still computed.
    if (target.empty() || !IsLetterOrUnderscore(target[0]))
        return;
    if (StartsWith(target, "_;")) {
        // A scan channel such as "_;7" gets no variable slot. With anything but digits after the
        // prefix no target is set.
        if (IsDigits(target, 2)) {
            statement.target = CalcTargetKind::ScanChannel;
            statement.targetChannel = std::atoi(target.c_str() + 2);
        }
        return;
    }
    statement.targetSlot = m_calc.SlotOf(target);
    statement.target = CalcTargetKind::Variable;
    // A computation channel keeps its slot as well, so "CH12" sets both the variable and channel
    // 12. "CH1A" stays a plain variable.
    if (StartsWith(target, "CH") && IsDigits(target, 2)) {
        statement.target = CalcTargetKind::ComputationChannel;
        statement.targetChannel = std::atoi(target.c_str() + 2);
    }
}

void CCalcTranslator::Emit(CalcOpCode code, int index, int count, double constant)
{
    CalcOp op;
    op.code = code;
    op.index = index;
    op.count = count;
    op.constant = constant;
    m_code->push_back(op);
}

bool CCalcTranslator::OperatorOf(char c, int& level, CalcOpCode& code)
{
    static const struct {
        char c;
        int level;
        CalcOpCode code;
    } kOperators[] = { { '^', 1, CalcOpCode::Power }, { '*', 2, CalcOpCode::Multiply }, { '/', 2, CalcOpCode::Divide },
        { '+', 3, CalcOpCode::Add }, { '-', 3, CalcOpCode::Subtract }, { '<', 4, CalcOpCode::Less },
        { '>', 4, CalcOpCode::Greater }, { '!', 4, CalcOpCode::LessEqual }, { '%', 4, CalcOpCode::GreaterEqual },
        { '\\', 4, CalcOpCode::Equal }, { '?', 4, CalcOpCode::NotEqual }, { '&', 5, CalcOpCode::And },
        { '~', 5, CalcOpCode::Or } };
    for (const auto& entry : kOperators) {
        if (entry.c == c) {
            level = entry.level;
            code = entry.code;
            return true;
        }
    }
    return false;
}

bool CCalcTranslator::AtBinaryOperator(int level, CalcOpCode& code) const
{
    // An operator that is the last character does nothing.
    if (m_pos + 1 >= m_text.size())
        return false;
    int found = 0;
    // code may be written even when the level does not match, so it counts only when the result is
    // true.
    return OperatorOf(m_text[m_pos], found, code) && found == level;
}

// Level 5 binds loosest and level 0 is a signed operand. The right side is parsed one level lower
// and the loop takes the next operator of the same level, so operators group from the left: 8-2-1
// gives 5 and 2^3^2 gives 64.
bool CCalcTranslator::ParseExpression(int level)
{
    if (level == 0)
        return ParseUnary();
    if (!ParseExpression(level - 1))
        return false;
    CalcOpCode code {};
    while (m_pos < m_text.size() && AtBinaryOperator(level, code)) {
        ++m_pos;
        if (!ParseExpression(level - 1))
            return false;
        Emit(code);
    }
    return true;
}

// The sign is applied before ParseExpression sees a power, so -2^2 is (-2)^2 = 4. In a run of
// signs only the parity of the minuses counts: -+-2 emits no Negate.
bool CCalcTranslator::ParseUnary()
{
    bool negative = false;
    while (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
        negative = negative != (m_text[m_pos] == '-');
        ++m_pos;
    }
    if (!ParsePrimary())
        return false;
    if (negative)
        Emit(CalcOpCode::Negate);
    return true;
}

bool CCalcTranslator::ParsePrimary()
{
    if (m_pos >= m_text.size())
        return false;
    if (m_text[m_pos] == '(') {
        ++m_pos;
        // A group starts again at the loosest level and must end exactly at its ")"; otherwise the
        // whole statement fails.
        if (!ParseExpression(5) || m_pos >= m_text.size() || m_text[m_pos] != ')')
            return false;
        ++m_pos;
        return true;
    }
    if (m_text[m_pos] == CCalc::kCallMark)
        return ParseCall();
    return ParseToken();
}

// Expects m_pos just after the opening parenthesis and leaves it just after the closing one. The
// ranges exclude their end, and commas inside nested parentheses do not split: "1,M2(3,4))" gives
// 0 to 1 and 2 to 9. An empty list gives one empty range.
bool CCalcTranslator::ParseArguments(Pieces& pieces)
{
    int nesting = 0;
    std::size_t start = m_pos;
    for (std::size_t i = m_pos; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '(') {
            ++nesting;
        } else if (c == ')' && nesting > 0) {
            --nesting;
        } else if (c == ')' || (c == ',' && nesting == 0)) {
            pieces.emplace_back(start, i);
            start = i + 1;
            if (c == ')') {
                m_pos = i + 1;
                return true;
            }
        }
    }
    return false;
}

bool CCalcTranslator::ParseCall()
{
    // Taken before the cursor moves, and counted from the start of the statement even inside an
    // argument, because PrependCallSites compares the positions of nested and outer calls.
    const std::size_t position = m_base + m_pos;
    std::size_t at = m_pos + 1;
    const int row = std::atoi(m_text.c_str() + at);
    while (at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[at])))
        ++at;
    const std::vector<CALC_FUNC>& table = m_calc.m_workingTable;
    if (at >= m_text.size() || m_text[at] != '(' || row < 0 || row >= static_cast<int>(table.size()))
        return false;
    const CALC_FUNC& function = table[static_cast<std::size_t>(row)];
    m_pos = at + 1;
    Pieces pieces;
    if (!ParseArguments(pieces))
        return false;
    const std::size_t after = m_pos;
    std::vector<CalcOp> site;
    std::vector<CalcOp>* const outer = m_code;
    // Code for this call goes to its own site while the outer code waits. site is a local, so
    // m_code must point back to outer on each way out.
    if (m_hoist)
        m_code = &site;
    // Kind 3 takes its arguments as text: they are cut out, not parsed, so a call inside one emits
    // no code. Empty arguments are skipped, long ones cut at 2047 characters, and the op carries
    // the index of the stored list in its count field.
    if (function.kind == 3) {
        std::vector<std::string> texts;
        for (const auto& [begin, end] : pieces) {
            if (begin < end && texts.size() < static_cast<std::size_t>(CCalc::kMaxArguments))
                texts.push_back(m_text.substr(begin, std::min<std::size_t>(end - begin, 2047)));
        }
        m_calc.m_textArguments.push_back(texts);
        Emit(CalcOpCode::TextCall, function.id, static_cast<int>(m_calc.m_textArguments.size()) - 1);
    } else if (!ParseNumericArguments(function, pieces)) {
        m_code = outer;
        return false;
    }
    // Parsing the arguments has moved the cursor within their own texts.
    m_pos = after;
    if (m_hoist) {
        // Nested calls have added their sites by now, so the number is unique within the
        // statement: in M1(M2(5)) the inner call gets 0 and the outer 1. The outer code then reads
        // the slot where the call stood.
        const int slot = m_calc.SlotOf(CallResultName(m_sites.size()));
        Emit(CalcOpCode::Store, slot);
        m_code = outer;
        Emit(CalcOpCode::Variable, slot);
        m_sites.push_back(CallSite { position, std::move(site) });
    }
    return true;
}

bool CCalcTranslator::ParseNumericArguments(const CALC_FUNC& function, const Pieces& pieces)
{
    int count = 0;
    // A function of kind 0 without parameters ignores whatever stands between its parentheses and
    // is called with a count of 0.
    if (function.kind != 0 || function.argc > 0) {
        const std::string whole = m_text;
        const std::size_t base = m_base;
        for (const auto& [begin, end] : pieces) {
            // Arguments past the limit are dropped without being parsed.
            if (count == CCalc::kMaxArguments)
                break;
            if (begin == end) {
                // An empty argument counts as 0 and keeps its place, so the arguments after it do
                // not shift.
                Emit(CalcOpCode::Constant);
            } else {
                m_text = whole.substr(begin, end - begin);
                m_base = base + begin;
                m_pos = 0;
                // The argument must be used up entirely, as a statement must. Text and base are
                // put back before the result is tested, so a failure leaves them whole too.
                const bool parsed = ParseExpression(5) && m_pos == m_text.size();
                m_text = whole;
                m_base = base;
                if (!parsed)
                    return false;
            }
            ++count;
        }
    }
    Emit(CalcOpCode::Call, function.id, count);
    return true;
}

bool CCalcTranslator::ParseToken()
{
    std::size_t end = m_pos;
    while (end < m_text.size() && !IsOperatorChar(m_text[end]))
        ++end;
    // An exponent number left whole by the compiler: its sign is part of it.
    if (end + 1 < m_text.size() && (m_text[end] == '+' || m_text[end] == '-')) {
        // The scan above stops at the sign, so for "1E-5+2" the digits behind it are added and
        // "1E-5" is tested as one number. If it is not one, the token ends before the sign, which
        // is then an operator.
        std::size_t exponent = end + 1;
        while (exponent < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[exponent])))
            ++exponent;
        if (IsExponentNumber(m_text.substr(m_pos, exponent - m_pos)))
            end = exponent;
    }
    // An operator character where an operand should stand is a failed parse.
    if (end == m_pos)
        return false;
    const std::string token = m_text.substr(m_pos, end - m_pos);
    m_pos = end;
    if (token[0] == '@')
        Emit(CalcOpCode::Channel, ReferenceOf(std::atoi(token.c_str() + 1)));
    else if (IsVariableToken(token))
        Emit(CalcOpCode::Variable, m_calc.SlotOf(token));
    else
        Emit(CalcOpCode::Constant, 0, 0, ConstantValue(token));
    return true;
}

// One entry serves all uses of a channel number. Entries are only added at the end here, so
// indexes already written into code stay valid.
int CCalcTranslator::ReferenceOf(int number)
{
    auto& references = m_calc.m_references;
    for (std::size_t i = 0; i < references.size(); ++i) {
        if (references[i].number == number)
            return static_cast<int>(i);
    }
    CCalc::ChannelReference reference;
    reference.number = number;
    references.push_back(reference);
    return static_cast<int>(references.size()) - 1;
}

// texts and code run in parallel by index. For IF$, IF$, ELSE, ENDIF, ELSE, ENDIF at 0 to 5, the
// outer condition links to 4, the inner one to 2, and the two ELSE to 3 and 5. An ELSE met at a
// greater depth belongs to a nested condition and is passed over. Without a match branchEnd keeps
// its initial value.
void CCalcTranslator::LinkBranches(const std::vector<std::string>& texts, std::vector<CalcStatement>& code)
{
    for (std::size_t b = 0; b < code.size(); ++b) {
        const bool condition = code[b].kind == CalcStatementKind::Condition;
        if (!condition && code[b].kind != CalcStatementKind::Else)
            continue;
        int depth = 0;
        for (std::size_t j = b + 1; j < texts.size(); ++j) {
            if (StartsWith(texts[j], "IF$")) {
                ++depth;
            } else if (texts[j] == "ENDIF" || (condition && texts[j] == "ELSE")) {
                if (depth == 0) {
                    code[b].branchEnd = static_cast<int>(j);
                    break;
                }
                if (texts[j] == "ENDIF")
                    --depth;
            }
        }
    }
}
