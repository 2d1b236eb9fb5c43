/*
 * Turns driver requests into command text and reply lines into records and small result codes. The
 * functions keep no state between calls except SysConfReader, which remembers the current unit
 * because a module line does not name its own. Replies are parsed by fixed columns or by splitting
 * into fields, and the field counts are checked before a record or status array is written. Line
 * ends are not uniform: login, clock, FIFO, data and output commands carry CR LF, while scan
 * interval and alarm texts come without it.
 */
#include "drivers/smartdac/SmartDacProtocol.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/ComChannelTable.h"
#include "drivers/smartdac/MathChannelTable.h"
#include "drivers/smartdac/SmartDacModels.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace SmartDacProtocol {

namespace {

// The leading decimal integer of a text; 0 when none stands there.
int LeadingInteger(const std::string& text)
{
    return std::atoi(text.c_str());
}

} // namespace

// The whole command must match, so the text is passed without its line end or arguments. A table
// query gets its table size plus 16; any other text gets 16 alone.
std::size_t ReplyLineLimit(const std::string& command)
{
    struct Table {
        const char* command;
        std::size_t lines;
    };
    static constexpr Table kTables[] = {
        { "SRangeMath?", MathChannelTable::kEntries },
        { "SKConst?", MathChannelTable::kConstants },
        { "SRangeCom?", ComChannelTable::kEntries },
    };
    for (const Table& table : kTables) {
        if (command == table.command)
            return table.lines + kReplySlack;
    }
    return kReplySlack;
}

std::string WithLineEnd(const std::string& command)
{
    return command + "\r\n";
}

// When the line holds nothing but blanks and line ends, the search returns npos, which is handled
// apart because npos + 1 would wrap to 0.
std::string RightTrimmed(const std::string& line)
{
    const std::size_t end = line.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// A line shorter than the head compares unequal, so callers need no length test before asking.
bool BeginsWith(const std::string& line, const char* head)
{
    return line.compare(0, std::strlen(head), head) == 0;
}

// For "E1,401:2" the text after the comma is "401:2", which gives fields 2, code 401 and detail 2.
// A bare "E1" or "E1," is still Refused but returns before the split, with fields, code and detail
// at 0. Anything that starts with neither E0 nor E1 stays Other.
Ack ParseAck(const std::string& line)
{
    Ack ack;
    if (BeginsWith(line, "E0")) {
        ack.kind = Ack::Accepted;
        return ack;
    }
    if (!BeginsWith(line, "E1"))
        return ack;
    ack.kind = Ack::Refused;
    const std::string rest = line.size() > 3 ? line.substr(3) : std::string();
    if (rest.empty())
        return ack;
    std::vector<std::string> fields;
    ack.fields = SplitFields(rest, ":", fields);
    ack.code = LeadingInteger(fields[0]);
    if (ack.fields >= 2)
        ack.detail = LeadingInteger(fields[1]);
    return ack;
}

// The comma is part of the test, so a bare "E1" gives -1, while "E1," with no number after it
// gives 0.
int LoginPromptCode(const std::string& line)
{
    return BeginsWith(line, "E1,") ? LeadingInteger(line.substr(3)) : -1;
}

bool IsSafeCredential(const std::string& text)
{
    return text.find_first_of("'\r\n") == std::string::npos;
}

// Any prompt but 401 gets the three-field form, so the caller decides beforehand which prompts it
// answers. The texts go between single quotes unescaped, which is why a credential must pass
// IsSafeCredential first.
std::string LoginCommand(int prompt, const std::string& user, const std::string& id, const std::string& password)
{
    if (prompt == 401)
        return FormatText("CLogin,'%s','%s'\r\n", user.c_str(), password.c_str());
    return FormatText("CLogin,'%s','%s','%s'\r\n", user.c_str(), id.c_str(), password.c_str());
}

// Searches backwards for the last quote and the one before it, and replaces what lies between
// them, so both login forms work: CLogin,'a','b' becomes CLogin,'a','****'. A quote inside the
// password would move that pair and leave part of it readable; IsSafeCredential rules such
// passwords out. Text after the closing quote, such as the line end, is kept.
std::string TraceText(const std::string& command)
{
    if (!BeginsWith(command, "CLogin,"))
        return command;
    // The password is the last quoted field.
    const std::size_t close = command.rfind('\'');
    const std::size_t open
        = close == std::string::npos || close == 0 ? std::string::npos : command.rfind('\'', close - 1);
    if (open == std::string::npos)
        return command;
    std::string masked = command;
    masked.replace(open + 1, close - open - 1, "****");
    return masked;
}

// The count must match exactly, since the copy fills the fixed array Fields without a bound of its
// own. On false the product keeps its former content.
bool ParseProductLine(const std::string& line, CSmartDaqDevInf& product)
{
    std::vector<std::string> fields;
    if (SplitFields(line, ",", fields) != CSmartDaqDevInf::kFields)
        return false;
    std::copy(fields.begin(), fields.end(), product.Fields);
    return true;
}

bool ParseSpecLine(const std::string& line, CSmartDaqDevCod& spec)
{
    std::vector<std::string> fields;
    if (SplitFields(line, ",", fields) != CSmartDaqDevCod::kFields)
        return false;
    std::copy(fields.begin(), fields.end(), spec.Fields);
    return true;
}

// Plain option codes are tried first, and the first match ends the call. A /UX or /CR line instead
// carries up to two characters after the head: "/UX12" stores "1" and "2", and a missing character
// stores an empty string.
void ApplyOptionLine(const std::string& line, CSmartDaqDevOpt& options)
{
    for (int flag = 0; flag < CSmartDaqDevOpt::kUsedFlags; ++flag) {
        if (BeginsWith(line, CSmartDaqDevOpt::kCodes[flag])) {
            options.Flags[flag] = 1;
            return;
        }
    }
    const bool ux = BeginsWith(line, "/UX");
    if (!ux && !BeginsWith(line, "/CR"))
        return;
    const std::string first = line.size() > 3 ? line.substr(3, 1) : std::string();
    const std::string second = line.size() > 4 ? line.substr(4, 1) : std::string();
    (ux ? options.UX1 : options.CR1) = first;
    (ux ? options.UX2 : options.CR2) = second;
}

// A "Unit:" line sets the unit for the module lines after it, so lines must arrive in reply order.
// A module line has its colon at index 2: "03:" gives module 3, since the number parse stops at
// the colon. Lines of any other shape count as Handled and change nothing.
SysConfReader::Line SysConfReader::Take(const std::string& line)
{
    if (BeginsWith(line, "Unit:")) {
        const int unit = LeadingInteger(line.substr(5));
        // The module lines of a unit out of range are skipped with it.
        m_unit = unit >= 0 && unit <= SmartDacModels::kExpansionUnits ? unit : -1;
        return m_unit < 0 ? UnitOutOfRange : Handled;
    }
    if (line.size() < 3 || line[2] != ':')
        return Handled;
    const int position = SmartDacModels::ModulePosition(m_unit, LeadingInteger(line));
    if (position < 0)
        return ModuleOutOfRange;
    const std::string text = line.size() > kModuleColumn ? line.substr(kModuleColumn) : std::string();
    m_codes[position] = SmartDacModels::MatchModuleText(text);
    return Handled;
}

// An 'E' in front or an 'N' in second place is enough; "EN" meets both tests.
bool SysConfReader::Ends(const std::string& line)
{
    return (!line.empty() && line[0] == 'E') || (line.size() > 1 && line[1] == 'N');
}

// Columns are fixed: status at 0, number at 2 to 5, text at 7 to 16, value from 18. The minimum of
// 17 is just the end of the text column, so a line without a value is still an entry, with value
// 0. End and TooShort leave the channel untouched.
ChannelLine ParseChannelLine(const std::string& line, CSmartDaqChInfo& channel)
{
    if (BeginsWith(line, "EN"))
        return ChannelLine::End;
    if (line.size() < kChannelLineMinimum)
        return ChannelLine::TooShort;
    channel.Reset();
    channel.Status = line[0];
    line.copy(channel.Number, 4, 2);
    // The ten bytes arrive as UTF-8, and the text is cut to ten bytes again after conversion, so
    // the copy below writes at most ten.
    const std::string text = win::TruncateBytes(RightTrimmed(win::Utf8ToCp932(line.substr(7, 10))), 10);
    text.copy(channel.Text, text.size());
    channel.Value = line.size() > 18 ? LeadingInteger(line.substr(18)) : 0;
    return ChannelLine::Entry;
}

bool EndsChannelReply(const std::string& line)
{
    return line.size() > 1 && line[1] == 'E';
}

// The code tells which step failed: sending, reading the acknowledgement or reading a line. Codes
// not listed, -107 among them, take the E1 text.
std::string CommandErrorText(int code, const std::string& command)
{
    const char* format = "Cmd Error.(E1):%s";
    switch (code) {
    case -101:
    case -103:
    case -105:
        format = "Cmd Error.(DWSend):%s";
        break;
    case -102:
    case -104:
        format = "Cmd Error.(GetAck):%s";
        break;
    case -106:
        format = "Cmd Error.(DWLineInput):%s";
        break;
    default:
        break;
    }
    return FormatText(format, command.c_str());
}

// From 1000 on the interval goes out in whole seconds, below that in milliseconds: 2000 gives
// "2s", 500 gives "500ms".
std::string ScanIntervalSetting(int milliseconds)
{
    if (milliseconds >= 1000)
        return FormatText("SScan,1,%ds", milliseconds / 1000);
    return FormatText("SScan,1,%dms", milliseconds);
}

// The status bytes are written only after the count of four is confirmed, so a false result leaves
// the caller's old values.
bool ParseStatusLine(const std::string& line, BYTE status[4])
{
    std::vector<std::string> fields;
    if (SplitFields(line, ".", fields) != 4)
        return false;
    for (int n = 0; n < 4; ++n)
        status[n] = static_cast<BYTE>(LeadingInteger(fields[n]));
    return true;
}

// The field is trimmed before the comparison because, as the last one on the line, it may still
// carry the line end.
bool HasSecondField(const std::string& line, const char* field)
{
    std::vector<std::string> fields;
    return SplitFields(line, ",", fields) >= 2 && RightTrimmed(fields[1]) == field;
}

// std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 2 are sent as
// 2024/03.
std::string ClockCommand(const std::tm& time)
{
    return FormatText("OSetTime,%02d/%02d/%02d %02d:%02d:%02d\r\n", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
        time.tm_hour, time.tm_min, time.tm_sec);
}

std::string FifoPositionCommand()
{
    return "FFifoCur,1,1\r\n";
}

std::string FifoDataCommand(const std::string& first, const std::string& last, INT64 position)
{
    return FormatText(
        "FFifoCur,0,1,%s,%s,%lld,-1,9999\r\n", first.c_str(), last.c_str(), static_cast<long long>(position));
}

std::string CurrentDataCommand(const std::string& first, const std::string& last)
{
    return FormatText("FData,1,%s,%s\r\n", first.c_str(), last.c_str());
}

std::string RelayCommand(int channelNumber, bool on)
{
    return FormatText("OCmdRelay,%04d-%s\r\n", channelNumber, on ? "On" : "Off");
}

std::string AoCommand(int channelNumber, int value)
{
    return FormatText("OCmdAO,%04d,%d\r\n", channelNumber, value);
}

namespace {

// Both tables are indexed by the alarm type, 0 for off up to 8 for TL, and must stay in the same
// order and at nine entries, the bound tested in the two functions below.
const char* const kKindTexts[] = { "OFF", "High", "Low", "DH", "DL", "RH", "RL", "TH", "TL" };
const char* const kTypeCommands[] = { "", "H", "L", "DH", "DL", "RH", "RL", "TH", "TL" };

} // namespace

std::string AlarmKindText(int type)
{
    return type >= 0 && type <= 8 ? kKindTexts[type] : "";
}

std::string AlarmTypeCommand(int type)
{
    return type >= 0 && type <= 8 ? kTypeCommands[type] : "";
}

// With entry number 2, "020103" is usable because its first two characters read as 2; "030103" is
// not. Four characters pass without a unit check, and anything shorter fails.
bool IsUsableRelay(const std::string& relay, int entryNo)
{
    if (relay.size() == 4)
        return true;
    return relay.size() > 4 && LeadingInteger(relay.substr(0, 2)) == entryNo;
}

std::string AlarmCommands(int channelNumber, const CSmartDaqRangeInfo& record, int entryNo)
{
    return AlarmCommands(FormatText("%04d", channelNumber), record, entryNo);
}

// Each level yields one command, so the line also switches unused levels off. Type 1, value 500
// and relay "0101" on label 0001 give "SAlarmIO,0001,1,On,H,500,On,DO,0101". An alarm whose relay
// is not usable stays on and ends in "Off" instead of an output.
std::string AlarmCommands(const std::string& label, const CSmartDaqRangeInfo& record, int entryNo)
{
    std::string line;
    for (int level = 0; level < CSmartDaqRangeInfo::kDeviceAlarmLevels; ++level) {
        if (level > 0)
            line += ";";
        const int type = record.AlarmType[level];
        // A skipped channel gets its alarms switched off even where the record still holds a type.
        if (type == 0 || record.Mode == "Skip") {
            line += FormatText("SAlarmIO,%s,%d,Off", label.c_str(), level + 1);
            continue;
        }
        const std::string& relay = record.AlarmRelayNo[level];
        const std::string head = FormatText("SAlarmIO,%s,%d,On,%s,%d,On,", label.c_str(), level + 1,
            AlarmTypeCommand(type).c_str(), record.AlarmValue[level]);
        // IsUsableRelay has ensured at least four characters, which the substr from size - 4
        // relies on; it drops the entry number in front.
        if (IsUsableRelay(relay, entryNo))
            line += head
                + FormatText(
                    "%s,%s", record.AlarmDoType[level] == 1 ? "SW" : "DO", relay.substr(relay.size() - 4).c_str());
        else
            line += head + "Off";
    }
    return line;
}

} // namespace SmartDacProtocol
