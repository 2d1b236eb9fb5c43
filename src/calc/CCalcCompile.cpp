// Compiling: the expression lines become normalised statement texts with
// their targets and source lines, then the compiled form of each.

#include "calc/CCalc.h"

#include "calc/CCalcAssembler.h"
#include "calc/CCalcTranslator.h"
#include "calc/CalcText.h"
#include "core/TextUtility.h"
#include "win/kernel/WinHandles.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

using namespace calctext;

namespace {

// Target that SplitTarget gives when there is an "=" but no name in front of it. It differs from
// the empty target, which means the text holds no "=" at all.
constexpr char kUnnamedTarget[] = "\x01";
constexpr double kPi = 3.14159265358979323846;

// The full-width space is the byte pair 0x81 0x40 in code page 932. The bounds check comes first,
// so a lone 0x81 at the end of the text is not taken for one.
bool IsFullWidthSpace(const std::string& text, std::size_t i)
{
    return i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0x81
        && static_cast<unsigned char>(text[i + 1]) == 0x40;
}

// The walk goes by whole characters, because 0x81 can also be the second byte of a character. If
// "@" (0x40) came next, a byte-wise search would see a space there. A full-width space shrinks
// from two bytes to one blank, so positions in the result differ from those in the input.
std::string SpacesToBlanks(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = win::CharLength(text, i);
        if (IsFullWidthSpace(text, i) || text[i] == '\t')
            result += ' ';
        else
            result.append(text, i, length);
        i += length;
    }
    return result;
}

// Counts characters, not bytes: in code page 932 the second byte of a two-byte character can be
// 0x5C, the backslash, and must not count.
std::size_t CountBackslashes(const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += win::CharLength(text, i))
        count += text[i] == '\\' ? 1 : 0;
    return count;
}

// Tells whether the line continues on the next one. The backslash must be the last character and
// the only one, so a line with a second backslash further left is not continued.
bool EndsWithOnlyBackslash(const std::string& text)
{
    if (text.empty() || CountBackslashes(text) != 1)
        return false;
    // Ends as the start of the last character, so a two-byte character whose second byte is 0x5C
    // is not read as a closing backslash.
    std::size_t last = 0;
    for (std::size_t i = 0; i < text.size(); i += win::CharLength(text, i))
        last = i;
    return text[last] == '\\';
}

// The line without its comment, trimmed at the right; empty for a comment line.
std::string CodePart(const std::string& line)
{
    std::string text = SpacesToBlanks(Trim(line));
    if (text.empty() || text[0] == '#' || text[0] == '\'')
        return std::string();
    // Quoted texts have already become numbers in ExtractStringLiterals, so a "#" or "'" that was
    // inside quotes cannot cut the line here.
    const std::size_t hash = Find(text, "#");
    if (hash != std::string::npos)
        text.resize(hash);
    const std::size_t quote = Find(text, "'");
    if (quote != std::string::npos)
        text.resize(quote);
    // Blanks left in front of a removed comment must go, or EndsWithOnlyBackslash would miss a
    // continuation mark that stands before the comment.
    return TrimRight(text);
}

// The end of the text counts as a boundary too, so a keyword that closes the line is still
// recognised.
bool IsNonIdentifierAt(const std::string& text, std::size_t at)
{
    return at >= text.size() || !IsIdentifierChar(text[at]);
}

// Puts ":" around the keywords so that SplitFirstPass cuts there. "IF A>1 THEN B=2 ELSE C=3 ENDIF"
// becomes "IF A>1:B=2:ELSE:C=3:ENDIF", five pieces. THEN between blanks vanishes, while a THEN at
// the end of the line stays as a piece of its own. The boundary tests keep names that merely
// contain a keyword whole.
void MarkKeywords(std::string& text)
{
    ReplaceAll(text, " THEN ", ":");
    std::size_t at = Find(text, " THEN");
    if (at != std::string::npos && IsNonIdentifierAt(text, at + 5))
        text[at] = ':';
    at = Find(text, "ELSE ");
    if (at != std::string::npos && (at == 0 || !IsIdentifierChar(text[at - 1])))
        text[at + 4] = ':';
    at = Find(text, " ELSE");
    if (at != std::string::npos && IsNonIdentifierAt(text, at + 5))
        text[at] = ':';
    // When the steps above have already turned the blanks around a first ELSE into colons, this
    // finds a second one on the same line.
    at = Find(text, " ELSE ");
    if (at != std::string::npos) {
        text[at] = ':';
        text[at + 5] = ':';
    }
    at = Find(text, " ENDIF");
    if (at != std::string::npos && IsNonIdentifierAt(text, at + 6))
        text[at] = ':';
}

// Shrinks each two-character comparison to one character. The "=" of an IF must be replaced last,
// or ">=" would be torn apart: "IF$A>=1" becomes "IF$A%1", and "IF$A=1" becomes "IF$A\1". An IF
// then has no "=" left for SplitTarget to take as an assignment.
void ReplaceOperators(std::string& text)
{
    ReplaceAll(text, "==", "\\");
    ReplaceAll(text, "!=", "?");
    ReplaceAll(text, "<>", "?");
    ReplaceAll(text, ">=", "%");
    ReplaceAll(text, "<=", "!");
    if (text.compare(0, 3, "IF$") == 0)
        ReplaceAll(text, "=", "\\");
}

// Length in bytes: a two-byte character adds 2, a half-width katakana 1. A full-width space ends
// the name although its first byte is a lead byte.
std::size_t IdentifierLength(const std::string& text, std::size_t from)
{
    std::size_t i = from;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (win::IsLeadByte(c) && i + 1 < text.size() && !IsFullWidthSpace(text, i))
            i += 2;
        else if (IsIdentifierChar(text[i]) || IsHalfWidthKatakana(c))
            ++i;
        else
            break;
    }
    return i - from;
}

// The fixed-point text of a number in exponent form; empty when it would not fit.
std::string FixedPointText(const std::string& number, int exponent)
{
    // The length of the whole number text is an upper bound for the mantissa's decimals, and a
    // negative exponent adds its size. "1.5E-3" has 6 characters, so 6 + 3 = 9 decimals give
    // "0.001500000" before trimming.
    int decimals = static_cast<int>(number.size());
    if (exponent < 0)
        decimals -= exponent;
    const double value = std::strtod(number.c_str(), nullptr);
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    // The limit of 100 lies below the buffer size, so a text that passes was not truncated. On an
    // empty result Tokenize leaves the number in its exponent form.
    if (length < 0 || length >= 100)
        return std::string();
    return TrimNumberText(buffer);
}

// The mantissa start and the exponent end of the exponent number whose "E" is at e; false for an identifier.
bool FindExponentNumber(const std::string& line, std::size_t e, std::size_t& start, std::size_t& end)
{
    start = e;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(line[start - 1])) || line[start - 1] == '.'))
        --start;
    // What stands before the mantissa decides: in "A1E5" the scan back stops after "A", which is
    // neither a blank nor an operator, so the text is a name.
    if (start > 0) {
        const char before = line[start - 1];
        if (before != '-' && before != ' ' && !IsOperatorChar(before))
            return false;
    }
    end = e + 1;
    if (end < line.size() && (line[end] == '-' || line[end] == '+'))
        ++end;
    const std::size_t digits = end;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    // At least one exponent digit is required, so "1E" or "1E+" is left alone.
    return end > digits;
}

} // namespace

// Returns 0 on success, else the failing index counted from 1. That index is a source line for an
// unclosed quote and a statement for an unknown function; GetErrorLine tells the two apart. After
// a failure the predefined values are not set and the previous store stays in place.
int CCalc::Compile(
    const std::vector<std::string>& lines, int measuredCount, const int*, CDataMem* store, win::HWND window, int)
{
    ResetWorkingTable();
    m_slotByName.clear();
    m_slotNames.clear();
    m_values.clear();
    m_exists.clear();
    m_arithmetic.clear();
    m_channelResults.clear();
    // The results' targets hang on the first computation channel.
    m_layoutSerial = 0;
    std::memset(m_bitStates, 0, sizeof m_bitStates);
    std::memset(m_unitValues, 0, sizeof m_unitValues);
    m_firstComputation = measuredCount;
    m_window = window;
    m_doRequests.clear();
    m_aoRequests.clear();
    m_userFunctionMissing = false;
    if (ParseStatements(lines) == -1)
        return m_errorIndex + 1;
    DefinePredefinedValues();
    m_store = store;
    m_errorIndex = 0;
    for (auto& unit : m_lastAoRequests)
        std::fill(std::begin(unit), std::end(unit), CALC_AO_REQUEST {});
    return 0;
}

void CCalc::Reset() { }

// Replaces only the program: slots, values and the store of an earlier Compile stay. Returns the
// number of statements, or -1 on an error.
int CCalc::CompileProgram(const std::vector<std::string>& lines)
{
    ResetWorkingTable();
    return ParseStatements(lines);
}

// RenameFunctions reorders the working table and overwrites its names with markers, so every
// compile has to start from a fresh copy. The names run parallel to the rows, index for index.
void CCalc::ResetWorkingTable()
{
    m_workingTable = m_baseTable;
    m_workingNames.clear();
    for (const CALC_FUNC& row : m_workingTable)
        m_workingNames.emplace_back(row.name);
}

// Each value is written as an assignment text and split like a statement, so "I01=701" sets I01 to
// 701, and the series ends with I60 at 760.
void CCalc::DefinePredefinedValues()
{
    std::vector<std::string> texts { FormatText("PI=%.20f", kPi), "OVER_RANGE=32000", "UNDER_RANGE=-32000" };
    for (int n = 1; n <= 60; ++n)
        texts.push_back(FormatText("I%02d=%03d", n, 700 + n));
    for (const std::string& text : texts) {
        std::string target;
        std::string expression;
        SplitTarget(text, target, expression);
        AssignSlot(SlotOf(target), std::atof(expression.c_str()));
    }
}

// The order of steps matters. Literals come out first, so their letters escape the upper-casing in
// RenameFunctions. Tokenize follows because it looks for a capital "E" in numbers. Only then are
// lines split, normalised and translated. Returns the statement count or -1.
int CCalc::ParseStatements(const std::vector<std::string>& lines)
{
    m_literals.clear();
    m_lastControllerTexts.clear();
    m_hiddenNames.clear();
    m_statements.clear();
    m_statementLines.clear();
    m_targets.clear();
    m_code.clear();
    // The untouched lines are kept for GetErrorLine, while the steps below rewrite their own copy.
    m_sourceLines = lines;
    std::vector<std::string> work = lines;
    if (ExtractStringLiterals(work) != 0)
        return -1;
    RenameFunctions(work);
    Tokenize(work);

    std::vector<std::string> firstPass;
    std::vector<int> firstPassLines;
    SplitFirstPass(work, firstPass, firstPassLines);

    bool failed = false;
    for (std::size_t k = 0; k < firstPass.size(); ++k) {
        std::string text = SpacesToBlanks(TrimRight(firstPass[k]));
        // The blanks are removed further down, so "$" keeps the keyword apart from its condition:
        // "IF A" becomes "IF$A" and cannot be confused with a name such as "IFA".
        if (text.compare(0, 3, "IF ") == 0)
            text[2] = '$';
        // A jump gets a zero-based target. "GOTO 5" becomes "GOTO$4"; a named label is looked up
        // among the first-pass pieces that end with the label mark, and -1 stands for a label that
        // was not found.
        for (const char* jump : { "GOTO", "GOSUB" }) {
            const std::string word = std::string(jump) + " ";
            if (text.compare(0, word.size(), word) != 0)
                continue;
            const std::string label = Trim(text.substr(word.size()));
            int target = -1;
            if (!label.empty() && std::isdigit(static_cast<unsigned char>(label[0]))) {
                target = std::atoi(label.c_str()) - 1;
            } else {
                const auto found = std::find(firstPass.begin(), firstPass.end(), label + kLabelMark);
                if (found != firstPass.end())
                    target = static_cast<int>(found - firstPass.begin());
            }
            text = FormatText("%s$%d", jump, target);
        }
        // Must happen before the blanks go, since "A AND B" would otherwise melt into the single
        // name "AANDB".
        ReplaceAll(text, " AND ", "&");
        ReplaceAll(text, " OR ", "~");
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        // A statement with nothing after its "=" is dropped without an error.
        if (text.empty() || text.back() == '=')
            continue;
        ReplaceOperators(text);
        if (text.size() > static_cast<std::size_t>(kMaxStatementLength))
            text.resize(kMaxStatementLength);
        // Only the first unknown function is recorded. The loop still goes on, so the statement's
        // source line is stored below and GetErrorLine can map the index to it.
        if (!MarkFunctionCalls(text) && !failed) {
            m_errorIndex = static_cast<int>(m_statements.size());
            failed = true;
        }
        std::string target;
        std::string expression;
        SplitTarget(text, target, expression);
        m_targets.push_back(target);
        m_statements.push_back(expression);
        m_statementLines.push_back(firstPassLines[k]);
    }
    if (failed)
        return m_statementCount = -1;
    TranslateStatements();
    return m_statementCount = static_cast<int>(m_statements.size());
}

// Fills two parallel lists: the pieces, and for each the index of the line it began on. A
// statement continued over several lines therefore reports its first line.
void CCalc::SplitFirstPass(
    std::vector<std::string>& lines, std::vector<std::string>& statements, std::vector<int>& sourceLines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string whole = SpacesToBlanks(Trim(lines[i]));
        if (whole.compare(0, 7, "DEFINE ") == 0) {
            // Only the lines below are changed, so a DEFINE has no effect on text above it, but it
            // does act on later DEFINE lines.
            ApplyDefine(whole, lines, i + 1);
            continue;
        }
        std::string text = CodePart(lines[i]);
        if (text.empty())
            continue;
        // Joins as long as the text still ends in its only backslash. A blank or comment line in
        // between adds nothing and the search goes on. Each line taken is cleared, so the outer
        // loop does not compile it again.
        for (std::size_t next = i + 1; EndsWithOnlyBackslash(text) && next < lines.size(); ++next) {
            const std::string more = CodePart(lines[next]);
            lines[next].clear();
            if (!more.empty())
                text = text.substr(0, text.size() - 1) + more;
        }
        // A closing colon marks a label. It must change before the split at ":" below, which would
        // swallow it and leave jumps nothing to match.
        if (text.back() == ':')
            text.back() = kLabelMark;
        MarkKeywords(text);
        std::size_t start = 0;
        while (start <= text.size()) {
            // A plain byte search is enough here, because second bytes in code page 932 start at
            // 0x40, above ":".
            std::size_t colon = text.find(':', start);
            if (colon == std::string::npos)
                colon = text.size();
            const std::string piece = Trim(text.substr(start, colon - start));
            if (!piece.empty()) {
                statements.push_back(piece);
                sourceLines.push_back(static_cast<int>(i));
            }
            start = colon + 1;
        }
    }
}

// Expects exactly three words: DEFINE, the name and its replacement. With another count the lines
// stay as they are and no error is raised. Runs of blanks do not produce empty words.
void CCalc::ApplyDefine(const std::string& line, std::vector<std::string>& lines, std::size_t after)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string::npos ? line.size() : blank;
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    if (words.size() != 3)
        return;
    for (std::size_t i = after; i < lines.size(); ++i)
        ReplaceIdentifier(lines[i], words[1], words[2]);
}

// Puts each quoted text's index in m_literals in its place. With no literals stored yet,
// X("a","b","a") becomes X(0,1,0): a repeat within the line shares the index, while the same text
// on another line gets a new one. An unclosed quote records the line index and returns -1.
int CCalc::ExtractStringLiterals(std::vector<std::string>& lines)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        // The search restarts at the beginning because the replacement changes the line's length.
        // Each round removes at least one pair of quotes, so the loop ends.
        for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"')) {
            const std::size_t close = line.find('"', open + 1);
            if (close == std::string::npos) {
                m_errorIndex = static_cast<int>(i);
                return -1;
            }
            const std::string quoted = line.substr(open, close - open + 1);
            ReplaceAll(line, quoted, FormatText("%d", static_cast<int>(m_literals.size())));
            m_literals.push_back(quoted.substr(1, quoted.size() - 2));
            // Kept in step with m_literals, one entry per literal, so the same index serves both.
            m_lastControllerTexts.emplace_back();
        }
    }
    return 0;
}

// Replaces each function name and its "(" with a marker that carries the row number, such as
// "_C3X(". Rows are first sorted by name length, longest first; otherwise a name that ends a
// longer one, as SIN does ASIN, would be replaced inside it. The sorted order stays in the working
// table, so the numbers remain valid row indices.
void CCalc::RenameFunctions(std::vector<std::string>& lines)
{
    std::vector<std::size_t> order(m_workingTable.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [this](std::size_t a, std::size_t b) { return m_workingNames[a].size() > m_workingNames[b].size(); });
    std::vector<CALC_FUNC> table;
    std::vector<std::string> names;
    for (std::size_t i : order) {
        table.push_back(m_workingTable[i]);
        names.push_back(m_workingNames[i]);
    }
    m_workingTable = table;
    m_workingNames = names;

    for (std::size_t i = 0; i < m_workingTable.size(); ++i) {
        const std::string marker = FormatText("_C%dX(", static_cast<int>(i));
        for (std::string& line : lines) {
            // Turns a first argument such as "C07," into the plain number "7,". It has to run
            // before the marker replaces the text "DTOUT(" it searches for.
            for (int n = 1; n <= 60 && line.find("DTOUT(C") != std::string::npos; ++n)
                ReplaceAll(line, FormatText("DTOUT(C%02d,", n), FormatText("DTOUT(%d,", n));
            // Upper-casing once, on the first row, is enough, since all later searches work on the
            // changed line.
            if (i == 0)
                line = UpperCase(line);
            ReplaceAll(line, m_workingNames[i] + "(", marker);
        }
        // From here on the row is found by its marker; the original name remains only in
        // m_workingNames.
        std::snprintf(m_workingTable[i].name, sizeof m_workingTable[i].name, "%s", marker.c_str());
    }
}

void CCalc::Tokenize(std::vector<std::string>& lines)
{
    for (std::string& line : lines) {
        line = TrimRight(line);
        for (std::size_t i = 0; i + 1 < line.size();) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            if (line[i] == '#')
                break;
            if (line[i] == 'E' && i > 0 && std::isdigit(static_cast<unsigned char>(line[i - 1]))) {
                std::size_t start = 0;
                std::size_t end = 0;
                if (FindExponentNumber(line, i, start, end)) {
                    const std::string number = line.substr(start, end - start);
                    const std::string fixed = FixedPointText(number, std::atoi(line.c_str() + i + 1));
                    if (!fixed.empty()) {
                        line.replace(start, end - start, fixed);
                        // The replacement may have another length, so the scan resumes right
                        // behind the new text.
                        i = start + fixed.size();
                        continue;
                    }
                }
            }
            if ((win::IsLeadByte(c) && !IsFullWidthSpace(line, i)) || IsHalfWidthKatakana(c)) {
                // The name may begin with ASCII characters that were already passed, so the start
                // moves back to include them.
                std::size_t start = i;
                while (start > 0 && IsIdentifierChar(line[start - 1]))
                    --start;
                const std::string name = line.substr(start, IdentifierLength(line, start));
                const bool known = std::any_of(m_hiddenNames.begin(), m_hiddenNames.end(),
                    [&name](const auto& pair) { return pair.first == name; });
                if (!known)
                    m_hiddenNames.emplace_back(
                        name, UpperCase(FormatText("_ZMO%04x", static_cast<int>(m_hiddenNames.size()))));
                // The minimum step of 1 guarantees that the loop moves on.
                i = start + std::max<std::size_t>(name.size(), 1);
                continue;
            }
            i += win::CharLength(line, i);
        }
    }
    // Longest first, so that a short name is not replaced inside a longer one that contains it,
    // which would then no longer match.
    std::vector<std::pair<std::string, std::string>> byLength = m_hiddenNames;
    std::stable_sort(
        byLength.begin(), byLength.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (std::string& line : lines) {
        for (const auto& [name, hidden] : byLength)
            ReplaceAll(line, name, hidden);
    }
}

// Compares the whole name up to the "(" of the row. After RenameFunctions the rows hold markers,
// so it is "_C3X" that is found, not the function's original name. Returns -1 when no row matches.
int CCalc::FindFunction(const std::string& name) const
{
    for (std::size_t i = 0; i < m_workingTable.size(); ++i) {
        const char* row = m_workingTable[i].name;
        const char* paren = std::strchr(row, '(');
        const std::size_t length = paren ? static_cast<std::size_t>(paren - row) : std::strlen(row);
        if (length == name.size() && name.compare(0, length, row, length) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Turns each call into the call mark and its row number: "_C3X(A)" becomes the mark followed by
// "3(A)". A "(" without an identifier character before it is mere grouping and is skipped. On an
// unknown name the text is cut before its "(" and the result is false.
bool CCalc::MarkFunctionCalls(std::string& text) const
{
    std::size_t from = 0;
    for (std::size_t paren = text.find('(', from); paren != std::string::npos; paren = text.find('(', from)) {
        if (paren == 0 || !IsIdentifierChar(text[paren - 1])) {
            from = paren + 1;
            continue;
        }
        std::size_t start = paren;
        while (start > 0 && !IsOperatorChar(text[start - 1]))
            --start;
        const int row = FindFunction(text.substr(start, paren - start));
        if (row < 0) {
            text.resize(paren);
            return false;
        }
        const std::string marker = std::string(1, kCallMark) + std::to_string(row);
        text.replace(start, paren - start, marker);
        // Continues just inside the parenthesis, so calls nested in the arguments are marked as
        // well.
        from = start + marker.size() + 1;
    }
    return true;
}

// Splits at the first "=": "A=B+1" gives target "A" and expression "B+1". Without "=" the target
// is empty and the whole text is the expression. If the text does not start with a letter or
// underscore, the target is kUnnamedTarget and only the part before "=" is kept.
void CCalc::SplitTarget(const std::string& text, std::string& target, std::string& expression) const
{
    const std::size_t equal = text.find('=');
    if (equal == std::string::npos) {
        target.clear();
        expression = text;
        return;
    }
    if ((equal + 1 < text.size() && text[equal + 1] == '=') || !IsLetterOrUnderscore(text[0])) {
        target = kUnnamedTarget;
        expression = text.substr(0, equal);
        return;
    }
    target = text.substr(0, equal);
    expression = text.substr(equal + 1);
}

// Adds one statement without a target to a compiled program, at a position clamped to the valid
// range. Only Tokenize prepares the text: upper-casing, function markers and operator replacement
// are not applied, so it must already be in that form.
void CCalc::InsertLine(int position, const std::string& text)
{
    std::vector<std::string> lines { text };
    Tokenize(lines);
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(std::max(position, 0)), m_statements.size());
    m_statements.insert(m_statements.begin() + static_cast<std::ptrdiff_t>(at), lines[0]);
    CCalcTranslator translator(*this);
    CCalcAssembler assembler(m_program, DirectMath());
    std::vector<CalcOp> postfix;
    CalcStatement statement = translator.Translate(lines[0], std::string(), postfix);
    assembler.Assemble(postfix, statement);
    m_code.insert(m_code.begin() + static_cast<std::ptrdiff_t>(at), statement);
    // Inserting shifts the statements behind it, so branch targets are linked again. The new code
    // was appended at the end of m_program, away from its neighbours' code, so the straight runs
    // must be found anew too.
    CCalcTranslator::LinkBranches(m_statements, m_code);
    CCalcAssembler::LinkStraightRuns(m_code);
    // This assembler knows only the depth of the inserted statement, so the stack may grow here
    // but must not shrink.
    if (static_cast<int>(m_stack.size()) <= assembler.MaxDepth())
        m_stack.assign(static_cast<std::size_t>(assembler.MaxDepth()) + 1, 0.0);
    NoteProgramNeeds();
    // The new text may refer to channels not yet resolved; this makes the next evaluation go
    // through ResolveLayout, which sizes the readings to the references.
    m_layoutSerial = 0;
}

// Translates and assembles statement by statement, so m_code runs parallel to m_statements. The
// program, references and text arguments are emptied first, because the code is appended to them.
// Branches and straight runs are linked only at the end, since they depend on statements further
// on.
void CCalc::TranslateStatements()
{
    CCalcTranslator translator(*this);
    m_code.clear();
    m_program.clear();
    m_references.clear();
    m_textArguments.clear();
    m_textStatements.clear();
    m_layoutSerial = 0;
    CCalcAssembler assembler(m_program, DirectMath());
    std::vector<CalcOp> postfix;
    for (std::size_t k = 0; k < m_statements.size(); ++k) {
        postfix.clear();
        CalcStatement statement = translator.Translate(m_statements[k], m_targets[k], postfix);
        assembler.Assemble(postfix, statement);
        m_code.push_back(statement);
    }
    translator.LinkBranches(m_statements, m_code);
    CCalcAssembler::LinkStraightRuns(m_code);
    // One element more than the greatest depth, so the stack is not empty even when no statement
    // pushes a value.
    m_stack.assign(static_cast<std::size_t>(assembler.MaxDepth()) + 1, 0.0);
    NoteProgramNeeds();
}

// The function table's dispatch is this class's own, so mathematical calls may skip it.
bool CCalc::DirectMath() const
{
    // Compares the object's actual class, so an object of a derived class gets false and its
    // mathematical calls keep going through the dispatch, which it may have replaced.
    return typeid(*this) == typeid(CCalc);
}

// Gives the source text of the error and, if asked, its zero-based line.
std::string CCalc::GetErrorLine(int* line) const
{
    int index = m_errorIndex;
    // After an unclosed quote no statements exist yet and the index already is a source line;
    // otherwise it is a statement index and is mapped to the line where that statement began.
    if (!m_statementLines.empty() && index >= 0 && index < static_cast<int>(m_statementLines.size()))
        index = m_statementLines[static_cast<std::size_t>(index)];
    // Set before the returns below, so the caller gets the index even when the text is a message
    // or empty.
    if (line)
        *line = index;
    if (m_userFunctionMissing)
        return "UserFunc()関数が登録されていません";
    if (index >= 0 && index < static_cast<int>(m_sourceLines.size()))
        return m_sourceLines[static_cast<std::size_t>(index)];
    return std::string();
}
