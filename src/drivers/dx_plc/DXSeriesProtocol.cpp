/*
 * Builds the recorder's command texts and reads its replies, without touching the line itself.
 * Everything works on strings passed in and keeps no state, so the functions can be called in any
 * order. Texts that may hold double-byte characters are walked by character length, while replies
 * are matched by their leading letters and numbers. Alarm kinds travel as indexes into two
 * parallel tables, one with the recorder's letters and one with the names shown.
 */
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include "core/TextUtility.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "win/text/Cp932.h"

#include <climits>
#include <cstdlib>

namespace DXSeriesProtocol {

namespace {

// Counted from 0, so a line needs six fields to carry decimals.
constexpr std::size_t kDecimalsField = 5;
const char kDegreeCelsius[] = "℃";
const char kDegreeMark[] = "ﾟ";

// Replaces whole characters only, so a trail byte equal to the pattern's first byte is left alone.
std::string ReplaceCharacters(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, from.size(), from) == 0) {
            result += to;
            at += from.size();
            continue;
        }
        const std::size_t length = win::CharLength(text, at);
        result.append(text, at, length);
        at += length;
    }
    return result;
}

// The index is the kind code, so both tables must keep the same order and kAlarmKinds entries.
// Case separates kinds: "H" is 1, "h" is 3.
const char* const kAlarmLetters[] = { "OFF", "H", "L", "h", "l", "R", "r", "T", "t" };
const char* const kAlarmNames[] = { "OFF", "High", "Low", "dH", "dL", "rH", "rL", "tH", "tL" };
constexpr int kAlarmKinds = 9;

} // namespace

std::string CommandLine(const std::string& command)
{
    return command + "\r\n";
}

int ToInt(const char* text)
{
    // Text without a leading number gives 0. The clamp matters where long is wider than int.
    const long value = std::strtol(text, nullptr, 10);
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

std::string UpperText(const std::string& text)
{
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = win::CharLength(text, at);
        if (length == 1 && text[at] >= 'a' && text[at] <= 'z')
            upper += static_cast<char>(text[at] - 'a' + 'A');
        else
            upper.append(text, at, length);
        at += length;
    }
    return upper;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix simply compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsAcknowledged(const std::string& line)
{
    return BeginsWith(line, "E0");
}

int ReplyCode(const std::string& line)
{
    // The number starts at offset 3, so "E1 015" gives 15; a line of three characters or fewer
    // gives 0.
    return line.size() > 3 ? ToInt(line.c_str() + 3) : 0;
}

bool IsListStart(const std::string& line)
{
    return TrimRightText(line) == "EA";
}

bool IsListEnd(const std::string& line)
{
    return TrimRightText(line) == "EN";
}

LoginAnswer AnswerToPrompt(int code)
{
    switch (code) {
    case 400:
        return LoginAnswer::UserName;
    case 401:
    case 407:
    case 408:
        return LoginAnswer::Password;
    case 402:
        return LoginAnswer::Admin;
    case 405:
        return LoginAnswer::UserID;
    case 406:
        return LoginAnswer::Setting;
    case 409:
        return LoginAnswer::Refused;
    default:
        return LoginAnswer::None;
    }
}

bool IsSecretAnswer(LoginAnswer answer)
{
    return answer == LoginAnswer::Password || answer == LoginAnswer::UserID;
}

std::vector<MathChannelLine> ParseMathListing(const std::vector<std::string>& lines)
{
    std::vector<MathChannelLine> channels;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::vector<std::string> fields;
        // The count is tested first, so fields[1] is not read on a line with a single field. Lines
        // that are skipped still advance the index stored in Line.
        if (SplitFields(lines[index], ",", fields) < 2 || fields[1] != "ON")
            continue;
        MathChannelLine channel;
        channel.Line = static_cast<int>(index);
        channel.HasDecimals = fields.size() > kDecimalsField;
        if (channel.HasDecimals)
            channel.Decimals = ToInt(fields[kDecimalsField].c_str());
        channels.push_back(channel);
    }
    return channels;
}

int ParseStatus(const std::vector<std::string>& lines)
{
    return lines.empty() ? 0 : ToInt(lines.front().c_str());
}

std::string UnitTextFromDevice(const std::string& text)
{
    const std::string trimmed = TrimChars(text, " \t\r\n\f\v");
    // "^C" has to be replaced before the lone "^"; the other way round no "^C" would be left to
    // find. "^F" becomes "ﾟF".
    return ReplaceCharacters(ReplaceCharacters(trimmed, "^C", kDegreeCelsius), "^", kDegreeMark);
}

std::string UnitTextToDevice(const std::string& text)
{
    // The degree sign is replaced first, so the half-width conversion does not meet it.
    std::string device = ReplaceCharacters(text, kDegreeCelsius, "^C");
    ConvertToHalfWidth(device);
    return device;
}

std::string ChannelSpan(int first, int lastMeasured, bool withMath, int lastMath)
{
    // Measuring channels 1 to 20 give "1,020"; with math up to 130 the span is "1,130".
    return withMath ? FormatText("%d,%d", first, lastMath) : FormatText("%d,%03d", first, lastMeasured);
}

std::string ClockCommand(long long seconds)
{
    const std::tm t = LocalTimeOf(seconds);
    // The year goes out in two digits, 2024 as 24, and tm_mon counts from 0.
    return FormatText("SD%02d/%02d/%02d,%02d:%02d:%02d", (t.tm_year + 1900) % 100, t.tm_mon + 1, t.tm_mday, t.tm_hour,
        t.tm_min, t.tm_sec);
}

bool ParseCheckLine(const std::string& line, int& value)
{
    const std::size_t comma = line.find(',');
    // The empty test has to precede line[0]. A refused line leaves value unchanged.
    if (line.empty() || (line[0] != 'D' && line[0] != 'N') || comma == std::string::npos)
        return false;
    value = ToInt(line.c_str() + comma + 1);
    return true;
}

// A kind outside the table reads as no alarm, so nothing unknown goes to the recorder.
std::string AlarmCommand(int channel, int level, int kind, bool skipped, int value, const std::string& relay, bool withOn)
{
    // Channel 3, level 1, kind 2, value 150 and relay "I01" with withOn give "SA
    // 3,1,ON,L,150,ON,I01"; without a relay the text ends in "150,OFF".
    if (kind <= 0 || kind >= kAlarmKinds || skipped)
        return FormatText("SA %d,%d,OFF", channel, level);
    const char* on = withOn ? "ON," : "";
    if (!relay.empty())
        return FormatText("SA %d,%d,%s%s,%d,ON,%s", channel, level, on, kAlarmLetters[kind], value, relay.c_str());
    return FormatText("SA %d,%d,%s%s,%d,OFF", channel, level, on, kAlarmLetters[kind], value);
}

int AlarmKindOfLetter(const std::string& letter)
{
    for (int kind = 0; kind < kAlarmKinds; ++kind) {
        if (letter == kAlarmLetters[kind])
            return kind;
    }
    // Distinct from 0, which is the valid kind "OFF", so a caller can tell an unknown letter from
    // no alarm.
    return -1;
}

std::string AlarmKindName(int kind)
{
    return kind >= 0 && kind < kAlarmKinds ? kAlarmNames[kind] : "";
}

std::string ErrorMessage(const std::string& reply)
{
    return FormatErrorReply(reply, &DXSeriesModels::ErrorText);
}

} // namespace DXSeriesProtocol
