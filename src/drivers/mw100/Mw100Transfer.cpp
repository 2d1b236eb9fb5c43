/*
 * Formats driver records as a command name, a number and comma-separated fields, chaining commands
 * with ";" where one record needs several. Free texts go in as they stand, units by way of
 * UnitForDevice, and the builders do not check them. The FindUnsafe functions therefore have to
 * run before the lines are built, since a line break or ";" inside a text would split the command.
 * Alarm relays go out through RelayTarget, which decides between a DO number and "OFF". Nothing is
 * kept between calls.
 */
#include "drivers/mw100/Mw100Transfer.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <cmath>
#include <utility>

namespace Mw100Transfer {

namespace {

const char* EnergizeText(const CMw100DoInfo& record)
{
    return record.Deenergize != 0 ? ",DE_EN" : ",ENERG";
}

const char* OutputMode(int mode)
{
    return mode == 0 ? ",LAST" : ",PRESET";
}

// The order of the fields is fixed: energizing, hold, AND/OR, then re-alarm where it applies. Hold
// 0, Mode 1 and ReAlm 1 on an energized output give ",ALARM,ENERG,OFF,OR,ON".
std::string AlarmFields(const CMw100DoInfo& record)
{
    std::string fields = ",ALARM";
    fields += EnergizeText(record);
    fields += record.Hold == 1 ? ",ON" : ",OFF";
    fields += record.Mode == 1 ? ",OR" : ",AND";
    // The re-alarm field exists only for an output that does not hold and combines by OR; in other
    // cases the line ends one field earlier.
    if (record.Hold == 0 && record.Mode == 1)
        fields += record.ReAlm != 0 ? ",ON" : ",OFF";
    return fields;
}

std::string ReferenceField(const CMw100AoPwmInfo& record)
{
    return "," + record.GetRefChannelText();
}

// Range 0 is 10V and any other code 20mA. A COM output on 10V with span 0 to 1000 and preset 0
// gives ",AO,COM,10V,0,1000,0"; a TRANS output carries its reference channel as one more field.
std::string AoFields(const CMw100AoPwmInfo& record)
{
    const bool trans = record.Type == CMw100AoPwmInfo::kAoTrans;
    std::string fields = FormatText(",AO,%s,%s,%d,%d,%d", trans ? "TRANS" : "COM", record.Range == 0 ? "10V" : "20mA",
        record.SpanMin, record.SpanMax, record.Preset);
    return trans ? fields + ReferenceField(record) : fields;
}

// Laid out like AoFields, but with the pulse count between the span and the preset.
std::string PwmFields(const CMw100AoPwmInfo& record)
{
    const bool trans = record.Type == CMw100AoPwmInfo::kPwmTrans;
    std::string fields = FormatText(",PWM,%s,%s,%d,%d,%d,%d", trans ? "TRANS" : "COM",
        record.Range == 0 ? "1ms" : "10ms", record.SpanMin, record.SpanMax, record.Pulse, record.Preset);
    return trans ? fields + ReferenceField(record) : fields;
}

bool IsAoType(int type)
{
    return type == CMw100AoPwmInfo::kAoTrans || type == CMw100AoPwmInfo::kAoCom;
}

bool IsPwmType(int type)
{
    return type == CMw100AoPwmInfo::kPwmTrans || type == CMw100AoPwmInfo::kPwmCom;
}

// Returns the command name with a number counted from 1, so index 0 under "WB" is reported as
// "WB001", the same number form as in ModbusCommandLine.
std::string FindUnsafeCommand(const char* prefix, const std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>& commands)
{
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // ModbusCommandLine sends none of the fields of an "OFF" command, so whatever text they
        // hold cannot reach the line.
        if (commands[i].Fields[0] == "OFF")
            continue;
        for (const std::string& field : commands[i].Fields)
            if (IsUnsafeField(field))
                return FormatText("%s%03zu", prefix, i + 1);
    }
    return std::string();
}

} // namespace

std::string DoSettingCommand(int number, const CMw100DoInfo& record)
{
    std::string line = FormatText("XD%03d", number);
    switch (record.Type) {
    case CMw100DoInfo::kAlarm:
        return line + AlarmFields(record);
    case CMw100DoInfo::kCom:
        return line + ",COM" + EnergizeText(record);
    case CMw100DoInfo::kFail:
        return line + ",FAIL";
    case CMw100DoInfo::kError:
        return line + ",ERROR";
    case CMw100DoInfo::kMedia:
        return line + ",MEDIA";
    default:
        return line;
    }
}

// A type that does not belong to the module goes out as SKIP instead of fields the module has no
// use for. The modes follow in either case: output 5 with a foreign type, PowerMode 0 and
// ErrorMode 1 gives "AO005,SKIP;AP005,LAST,PRESET".
std::string AoPwmSettingCommand(int number, const CMw100AoPwmInfo& record, bool pwmModule)
{
    std::string line = FormatText("AO%03d", number);
    if (!pwmModule && IsAoType(record.Type))
        line += AoFields(record);
    else if (pwmModule && IsPwmType(record.Type))
        line += PwmFields(record);
    else
        line += ",SKIP";
    return line + FormatText(";AP%03d", number) + OutputMode(record.PowerMode) + OutputMode(record.ErrorMode);
}

int ScaledCount(double value, int decimals)
{
    // Halves round away from zero: 1.5 at 2 decimals is 150, and -2.5 at 0 decimals is -3.
    const double count = std::round(value * std::pow(10.0, decimals));
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // here as INT_MIN. Both limits are tested before the cast, because converting a double outside
    // the range of int is undefined.
    if (!(count > INT_MIN))
        return INT_MIN;
    return count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

std::string ConstantCommand(int number, const std::string& text)
{
    return FormatText("SKK%02d,%s", number, text.c_str());
}

// Span ends go out as whole counts with the decimals in a field of their own: 0 to 100 with Flp 1
// becomes "0,1000,1". Any Mode other than 0 counts as on.
std::string MathChannelCommand(int channel, const CalcChannelRecord& record)
{
    if (record.Mode == 0)
        return FormatText("SOA%03d,OFF", channel);
    return FormatText("SOA%03d,ON,%s,%d,%d,%d,%s", channel, record.Formula.c_str(), ScaledCount(record.Min, record.Flp),
        ScaledCount(record.Max, record.Flp), record.Flp, Mw100Protocol::UnitForDevice(record.Unit).c_str());
}

std::string MasterTimingCommand(const CMw100ModbusSettings& s)
{
    return FormatText("WA%s,%s,%s,%s,%s", s.MasterInterval.c_str(), s.MasterTimeOut.c_str(), s.MasterRetry.c_str(),
        s.MasterRecoverTime.c_str(), s.MasterWait.c_str());
}

std::string ClientTimingCommand(const CMw100ModbusSettings& s)
{
    return FormatText("WD%s,%s,%s", s.ClientInterval.c_str(), s.ClientRecoverTime.c_str(), s.ClientKeepTime.c_str());
}

// The first field doubles as the switch: "OFF" there drops the other five, and any other text is
// sent as the first field after ON.
std::string ModbusCommandLine(const char* prefix, int number, const ModbusCommandRecord& record)
{
    const auto& f = record.Fields;
    if (f[0] == "OFF")
        return FormatText("%s%03d,OFF", prefix, number);
    return FormatText("%s%03d,ON,%s,%s,%s,%s,%s,%s", prefix, number, f[0].c_str(), f[1].c_str(), f[2].c_str(),
        f[3].c_str(), f[4].c_str(), f[5].c_str());
}

std::string ServerCommand(int number, const ModbusServerRecord& server)
{
    const auto& f = server.Fields;
    return FormatText("WE%02d,%s,%s,%s", number, f[0].c_str(), f[1].c_str(), f[2].c_str());
}

// A comma passes here, unlike in IsUnsafeUnit.
bool IsUnsafeField(const std::string& text)
{
    return text.find_first_of("\r\n;") != std::string::npos;
}

bool IsUnsafeUnit(const std::string& text)
{
    return text.find_first_of("\r\n;,") != std::string::npos;
}

// Constants are all looked at first, whatever the channel count; then the formula and unit of each
// channel that is on. The name returned counts from 1, so the first constant is "K01".
std::string FindUnsafeMathField(const CMw100MathSettings& settings, int channels)
{
    for (std::size_t i = 0; i < settings.Constants.size(); ++i)
        if (IsUnsafeField(settings.Constants[i]))
            return FormatText("K%02zu", i + 1);
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number, and a count beyond the table stops at its end.
    const std::size_t count = std::min(settings.Channels.size(), static_cast<std::size_t>(std::max(channels, 0)));
    for (std::size_t j = 0; j < count; ++j) {
        const CalcChannelRecord& record = settings.Channels[j];
        // A channel that is off goes out as "SOA...,OFF" without its texts, so they need no check.
        if (record.Mode == 0)
            continue;
        if (IsUnsafeField(record.Formula))
            return FormatText("A%03zu 演算式", j + 1);
        if (IsUnsafeField(record.Unit))
            return FormatText("A%03zu 単位", j + 1);
    }
    return std::string();
}

// Looks through the timings, the servers, the master commands and the client commands in that
// order and names only the first hit. A timing is reported by its field name, the others by
// command and number.
std::string FindUnsafeModbusField(const CMw100ModbusSettings& s)
{
    // The table points at the strings of s rather than copying them, so it is valid only as long
    // as s is.
    const std::pair<const char*, const std::string*> timings[] = { { "MasterInterval", &s.MasterInterval },
        { "MasterTimeOut", &s.MasterTimeOut }, { "MasterRetry", &s.MasterRetry },
        { "MasterRecoverTime", &s.MasterRecoverTime }, { "MasterWait", &s.MasterWait },
        { "ClientInterval", &s.ClientInterval }, { "ClientRecoverTime", &s.ClientRecoverTime },
        { "ClientKeepTime", &s.ClientKeepTime } };
    for (const auto& [name, text] : timings)
        if (IsUnsafeField(*text))
            return name;
    for (std::size_t j = 0; j < s.Servers.size(); ++j)
        for (const std::string& field : s.Servers[j].Fields)
            if (IsUnsafeField(field))
                return FormatText("WE%02zu", j + 1);
    const std::string master = FindUnsafeCommand("WB", s.MasterCommands);
    return master.empty() ? FindUnsafeCommand("WF", s.ClientCommands) : master;
}

const char* AlarmKindText(int kind)
{
    static const char* const kKinds[] = { "OFF", "H", "L", "DH", "DL", "RH", "RL", "TH", "TL" };
    return kind >= 0 && kind < static_cast<int>(std::size(kKinds)) ? kKinds[kind] : "OFF";
}

const char* FilterText(int filter)
{
    static const char* const kFilters[] = { "0", "5", "10", "20", "25", "40", "50", "100" };
    return filter >= 1 && filter < static_cast<int>(std::size(kFilters)) ? kFilters[filter] : "0";
}

// The hundreds of the relay number name the unit and the last two digits the DO. For EntryNo 1,
// "112" goes out as "12", while "205" belongs to unit 2 and becomes "OFF".
std::string RelayTarget(const std::string& relayNo, const RelayRule& rule)
{
    if (relayNo.empty() || rule.ServerMode || std::atoi(relayNo.c_str()) / 100 != rule.EntryNo)
        return "OFF";
    const std::string number = relayNo.size() < 2 ? relayNo : relayNo.substr(relayNo.size() - 2);
    // An empty IsComDo means no output is taken as COM; it is tested first because calling an
    // empty std::function throws.
    return rule.IsComDo && rule.IsComDo(std::atoi(number.c_str())) ? "OFF" : number;
}

namespace {

// Levels count from 1 as in the command, the record's arrays from 0. Channel 3, level 1, kind 1,
// value 500 and DO 12 give "SA003,1,H,500,12".
std::string AlarmPiece(const char* command, int channel, int level, const CMw100RangeInfo& r, bool off,
    const RelayRule& rule)
{
    if (off)
        return FormatText("%s%03d,%d,OFF", command, channel, level);
    const int k = level - 1;
    return FormatText("%s%03d,%d,%s,%d,%s", command, channel, level, AlarmKindText(r.AlarmType[k]), r.AlarmValue[k],
        RelayTarget(r.AlarmRelayNo[k], rule).c_str());
}

// The hysteresis count at the record's decimals once more, as the unit takes it.
std::string HysteresisPiece(const CMw100RangeInfo& r, int level)
{
    // A scaled channel counts in ScalePoint decimals, any other in the RangeFlp of its range. The
    // fraction is cut off, not rounded as in ScaledCount: 2.57 at one decimal goes out as 25.
    const double power = std::pow(10.0, r.Scale ? r.ScalePoint : r.RangeFlp);
    return FormatText("VA%03d,%d,%d", r.LoggerChannel, level, static_cast<int>(std::trunc(r.AlarmHist[level - 1] * power)));
}

// The order of the tests settles which form wins when several apply: SKIP, then RRJC, then a
// difference channel, then scaling. A record with both DeltaFlag and Scale set therefore goes out
// as DELTA, without its scale fields.
std::string RangePiece(const CMw100RangeInfo& r, const std::string& range)
{
    const int channel = r.LoggerChannel;
    if (r.Mode == "SKIP")
        return FormatText("SR%03d,SKIP", channel);
    if (r.Mode == "RRJC")
        return FormatText("SR%03d,RRJC,%s,%d,%d,%03d", channel, range.c_str(), r.RangeMin, r.RangeMax, r.RRJCChannel);
    if (r.DeltaFlag)
        return FormatText("SR%03d,%s,%s,%d,%d,DELTA,%03d", channel, r.Mode.c_str(), range.c_str(), r.RangeMin,
            r.RangeMax, r.DeltaChannel);
    if (r.Scale)
        return FormatText("SR%03d,%s,%s,%d,%d,SCALE,%d,%d,%d,%s", channel, r.Mode.c_str(), range.c_str(), r.RangeMin,
            r.RangeMax, r.ScaleMin, r.ScaleMax, r.ScalePoint, Mw100Protocol::UnitForDevice(r.Unit).c_str());
    return FormatText("SR%03d,%s,%s,%d,%d,OFF", channel, r.Mode.c_str(), range.c_str(), r.RangeMin, r.RangeMax);
}

} // namespace

std::string InputChannelLine(const CMw100RangeInfo& r, const std::string& rangeText, bool digitalModule,
    const RelayRule& rule)
{
    const int channel = r.LoggerChannel;
    // The range command comes first and the settings that refine the channel follow it. A skipped
    // channel has all four alarms sent as OFF, whatever kinds the record still holds.
    std::string line = RangePiece(r, rangeText) + ";" + AlarmLine("SA", channel, r, r.Mode == "SKIP", rule);
    // Only levels with an alarm kind get a hysteresis command here, whereas HysteresisLine sends
    // all four.
    for (int level = 1; level <= 4; ++level)
        if (r.AlarmType[level - 1] != 0)
            line += ";" + HysteresisPiece(r, level);
    if (!digitalModule)
        line += FormatText(";SF%03d,%s", channel, FilterText(r.Filter));
    // Burnout and reference junction are sent only for the thermocouple modes. RjcType 1 is an
    // external junction and carries its value; any other type goes out as INT with none.
    if (r.Mode == "TC" || r.Mode == "RRJC") {
        line += FormatText(";XB%03d,%s", channel, r.Burnout == 1 ? "UP" : r.Burnout == 2 ? "DOWN" : "OFF");
        line += r.RjcType == 1 ? FormatText(";XJ%03d,EXT,%d", channel, r.RjcValue) : FormatText(";XJ%03d,INT", channel);
    }
    if (r.Mode == "PULSE")
        line += FormatText(";PF%03d,%s", channel, r.ChatFilter == 1 ? "ON" : "OFF");
    return line;
}

// A level is sent as OFF rather than left out, so the line states all four. The ";" stands only
// between pieces, which lets InputChannelLine append the result after its own separator.
std::string AlarmLine(const char* command, int unitChannel, const CMw100RangeInfo& r, bool allOff, const RelayRule& rule)
{
    std::string line;
    for (int level = 1; level <= 4; ++level)
        line += (level > 1 ? ";" : "") + AlarmPiece(command, unitChannel, level, r, allOff || r.AlarmType[level - 1] == 0, rule);
    return line;
}

// Passes allOff as false, so only levels of kind 0 are switched off.
std::string CalcAlarmLine(int unitChannel, const CMw100RangeInfo& r, const RelayRule& rule)
{
    return AlarmLine("SAA", unitChannel, r, false, rule);
}

// Sends every level, even one without an alarm kind.
std::string HysteresisLine(const CMw100RangeInfo& r)
{
    std::string line;
    for (int level = 1; level <= 4; ++level)
        line += (level > 1 ? ";" : "") + HysteresisPiece(r, level);
    return line;
}

} // namespace Mw100Transfer
