#include "drivers/mw100/Mw100Protocol.h"

#include "core/TextUtility.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/mw100/Mw100Models.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace Mw100Protocol {

namespace {

// The decimal number at the start of the text; 0 without digits.
int LeadingNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

const char kDegrees[] = "℃";
const char kOhm[] = "Ω";
const char kMicro[] = "μ";
const char kHalfWidthDegree = static_cast<char>(0xDF);

// The text rebuilt character by character, so a trail byte is never taken
// for a single-byte character; replace gives what a character at pos becomes
// and how many bytes it took, or 0 to keep it.
template <class Replace> std::string MapCharacters(const std::string& text, Replace replace)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = win::CharLength(text, pos);
        std::string replacement;
        const std::size_t taken = replace(text, pos, length, replacement);
        if (taken == 0) {
            out.append(text, pos, length);
            pos += length;
        } else {
            out += replacement;
            pos += taken;
        }
    }
    return out;
}

bool CharacterIs(const std::string& text, std::size_t pos, std::size_t length, const char* character)
{
    return length == std::strlen(character) && text.compare(pos, length, character) == 0;
}

} // namespace

std::string UnitForDevice(const std::string& unit)
{
    std::string converted = MapCharacters(unit,
        [](const std::string& text, std::size_t pos, std::size_t length, std::string& replacement) -> std::size_t {
            if (CharacterIs(text, pos, length, kDegrees))
                replacement = "^C";
            else if (length == 1 && text[pos] == kHalfWidthDegree)
                replacement = "^";
            else if (CharacterIs(text, pos, length, kOhm))
                replacement = "ohm";
            else if (CharacterIs(text, pos, length, kMicro))
                replacement = "u";
            else
                return 0;
            return length;
        });
    ConvertToHalfWidth(converted);
    return converted;
}

std::string UnitFromDevice(const std::string& unit)
{
    return MapCharacters(unit,
        [](const std::string& text, std::size_t pos, std::size_t length, std::string& replacement) -> std::size_t {
            if (length != 1)
                return 0;
            if (text.compare(pos, 2, "^C") == 0) {
                replacement = kDegrees;
                return 2;
            }
            if (text.compare(pos, 3, "ohm") == 0) {
                replacement = kOhm;
                return 3;
            }
            if (text[pos] == '^')
                replacement = std::string(1, kHalfWidthDegree);
            else if (text[pos] == 'u')
                replacement = kMicro;
            else
                return 0;
            return 1;
        });
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string TrimRight(const std::string& text)
{
    return TrimRightText(text);
}

std::string CommandLine(const std::string& command)
{
    return command + "\r\n";
}

bool IsDataPoll(const std::string& command)
{
    return BeginsWith(command, "FF1") || BeginsWith(command, "FF0") || BeginsWith(command, "FD1");
}

bool IsAccepted(const std::string& reply)
{
    return BeginsWith(reply, "E0");
}

bool IsListStart(const std::string& line)
{
    return BeginsWith(line, "EA");
}

bool IsListEnd(const std::string& line)
{
    return (!line.empty() && line[0] == 'E') || (line.size() > 1 && line[1] == 'N');
}

bool IsEndLine(const std::string& line)
{
    return BeginsWith(line, "EN");
}

bool ReplyList::AddLine(const std::string& line)
{
    if (m_lines.size() >= kMaxListLines)
        return false;
    m_lines.push_back(TrimRight(line));
    return true;
}

const std::string* FindPrefixed(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (BeginsWith(line, prefix))
            return &line;
    return nullptr;
}

int IntervalFromText(const std::string& text)
{
    struct Interval {
        const char* Text;
        int Milliseconds;
    };
    static const Interval kIntervals[] = { { "OFF", 0 }, { "10mS", 10 }, { "50mS", 50 }, { "100mS", 100 },
        { "200mS", 200 }, { "500mS", 500 }, { "1S", 1000 }, { "2S", 2000 }, { "5S", 5000 }, { "10S", 10000 },
        { "20S", 20000 }, { "30S", 30000 }, { "60S", 60000 } };
    for (const Interval& interval : kIntervals)
        if (strcasecmp(text.c_str(), interval.Text) == 0)
            return interval.Milliseconds;
    return 0;
}

std::string IntervalCommand(int fifo, int milliseconds)
{
    if (milliseconds == 0)
        return FormatText("XV%d,OFF", fifo);
    if (milliseconds >= 1000)
        return FormatText("XV%d,%dS", fifo, milliseconds / 1000);
    return FormatText("XV%d,%dmS", fifo, milliseconds);
}

bool ParseIntervalLine(const std::string& line, int& group, int& milliseconds)
{
    std::vector<std::string> fields;
    if (!BeginsWith(line, "XV") || SplitFields(line, ",", fields) < 2 || fields[0].empty())
        return false;
    group = fields[0].back() - '0';
    milliseconds = IntervalFromText(fields[1]);
    return group >= 1 && group <= 3;
}

bool ParseGroupLine(const std::string& line, int& slot, int& group)
{
    std::vector<std::string> fields;
    if (!BeginsWith(line, "XI") || SplitFields(line, ",", fields) < 3 || fields[0].empty())
        return false;
    slot = fields[0].back() - '0';
    group = LeadingNumber(fields[1]);
    if (group < 1 || group > 3)
        group = 1;
    return slot >= 0 && slot < Mw100Models::kSlots;
}

bool ParseStatusLine(const std::string& line, int& status)
{
    std::vector<std::string> fields;
    if (SplitFields(line, ".", fields) < 5)
        return false;
    status = LeadingNumber(fields[4]);
    return true;
}

void ParseCardLine(const std::string& line, int& freeSize, int& maxSize)
{
    freeSize = LeadingNumber(line);
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos)
        maxSize = LeadingNumber(line.substr(slash + 1));
}

bool ParseModuleLine(const std::string& line, int& slot, int& code)
{
    if (line.empty() || line[0] < '0' || line[0] >= '0' + Mw100Models::kSlots)
        return false;
    slot = line[0] - '0';
    std::string model = line.size() > 4 ? line.substr(4) : std::string();
    const std::size_t blank = model.find(' ');
    if (blank != std::string::npos && blank > 0)
        model.erase(blank);
    model.erase(std::remove(model.begin(), model.end(), '-'), model.end());
    code = Mw100Models::FindModuleCode(model);
    return true;
}

std::string ParseErrorReply(const std::string& reply)
{
    return FormatErrorReply(reply, &Mw100Models::ErrorText);
}

std::string ErrorText(int number)
{
    return Mw100Models::ErrorText(number);
}

} // namespace Mw100Protocol
