/*
 * Converts unit settings between the recorder's comma-separated lines and the driver's records, in
 * both directions. Model numbers found by ModelOf steer the interval, filter and voltage rules;
 * the parsers split a line, check its field count before indexing, and report a refusal through
 * their return value. Channel, level and constant numbers are shifted to indexes from 0 when read.
 * Nothing is kept between calls, and sending and receiving are left to the caller.
 */
#include "drivers/dx_plc/DXSeriesTransfer.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/common/ErrorReplyText.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace DXSeriesTransfer {

namespace {

using DXSeriesProtocol::ToInt;

struct ModelRow {
    const char* Name;
    int Channels;
    int Model;
};

// Name and channel count together pick the model, and the names ending in "P" share the numbers of
// the plain ones.
const ModelRow kModelRows[] = {
    { "DX100", 2, 0 }, { "DX100", 4, 1 }, { "DX100", 6, 2 }, { "DX100", 12, 3 },
    { "DX100P", 2, 0 }, { "DX100P", 4, 1 }, { "DX100P", 6, 2 }, { "DX100P", 12, 3 },
    { "DX200", 4, 4 }, { "DX200", 8, 5 }, { "DX200", 10, 6 }, { "DX200", 20, 7 }, { "DX200", 30, 8 },
    { "DX200P", 4, 4 }, { "DX200P", 8, 5 }, { "DX200P", 10, 6 }, { "DX200P", 20, 7 }, { "DX200P", 30, 8 },
    { "DX1000", 2, 9 }, { "DX1000", 4, 10 }, { "DX1000", 6, 11 }, { "DX1000", 12, 12 },
    { "DX2000", 4, 13 }, { "DX2000", 8, 14 }, { "DX2000", 10, 15 }, { "DX2000", 20, 16 }, { "DX2000", 30, 17 },
    { "DX2000", 40, 18 }, { "DX2000", 48, 19 },
};

constexpr int kAlarmFields = 4;
constexpr int kRelayFields = 3;
constexpr int kJoinedAlarmFields = 7;
constexpr std::size_t kMathFields = 7;
// A product this close to a whole number is that number.
constexpr double kWholeTolerance = 1e-6;

bool IsOneOf(int model, std::initializer_list<int> models)
{
    for (int m : models) {
        if (m == model)
            return true;
    }
    return false;
}

// The small models whose slow intervals the recorder takes only as 250 ms.
bool IsIntervalLimitedSmall(int model)
{
    // By the table above these are the DX100 with 2 or 4 channels and the DX200 with 4 or 8.
    return IsOneOf(model, { 0, 1, 4, 5 });
}

bool IsFastCapableLarge(int model)
{
    // The DX1000 with 2 or 4 channels and the DX2000 with 4 or 8.
    return IsOneOf(model, { 9, 10, 13, 14 });
}

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    return fields;
}

} // namespace

int ModelOf(const std::string& name, int channels)
{
    // Only the given name is raised to upper case, so the names in the table must be written in
    // capitals. An unknown pair gives -1.
    const std::string upper = DXSeriesProtocol::UpperText(name);
    for (const ModelRow& row : kModelRows) {
        if (upper == row.Name && channels == row.Channels)
            return row.Model;
    }
    return -1;
}

std::string ScanIntervalCommand(int model, const std::string& interval, const std::string& integration)
{
    const bool slow = interval == "1s" || interval == "2s";
    if (!DXSeriesModels::IsLargeModel(model)) {
        // Model 0 at "1s" gets "XV250ms", while model 2 gets "XV1s".
        if (IsIntervalLimitedSmall(model) && slow)
            return "XV250ms";
        return "XV" + interval;
    }
    // Only the model's one fast interval selects FAST, and the integration argument is then
    // ignored. Model 9 at "25ms" gives "XV1,FAST,25ms,600Hz"; at "125ms" it stays NORMAL, whereas
    // model 11 goes FAST there.
    const char* fast = IsFastCapableLarge(model) ? "25ms" : "125ms";
    if (interval == fast)
        return FormatText("XV1,FAST,%s,600Hz", interval.c_str());
    if (IsFastCapableLarge(model) && slow)
        return FormatText("XV1,NORMAL,250ms,%s", integration.c_str());
    return FormatText("XV1,NORMAL,%s,%s", interval.c_str(), integration.c_str());
}

bool JoinAlarmOutputs(const std::string& alarmLine, const std::string& relayLine, std::string& joined)
{
    const std::vector<std::string> a = Fields(alarmLine);
    const std::vector<std::string> b = Fields(relayLine);
    // Both lines are checked before joined is written, so a refusal leaves it unchanged.
    if (a.size() < kAlarmFields || b.size() < kRelayFields)
        return false;
    joined = a[0] + "," + b[0] + "," + b[1] + "," + b[2] + "," + a[2] + "," + a[3] + "," + a[1];
    return true;
}

bool AlarmOutputCommands(const std::string& joined, std::string& alarm, std::string& relay)
{
    const std::vector<std::string> s = Fields(joined);
    if (s.size() < kJoinedAlarmFields)
        return false;
    alarm = FormatText("WO ALARM,%s,%s,%s,%s", s[0].c_str(), s[5].c_str(), s[6].c_str(), s[4].c_str());
    // The last field is fixed, because the joined text carries just three relay fields.
    relay = FormatText("WO RLY,%s,%s,%s,NORMAL", s[1].c_str(), s[2].c_str(), s[3].c_str());
    return true;
}

bool ChannelSettingText(const std::string& line, std::string& text)
{
    // The two-character command name is cut off before splitting, so "XB1,up" gives "01,UP".
    const std::vector<std::string> fields = Fields(DXSeriesProtocol::UpperText(line.size() > 2 ? line.substr(2) : ""));
    if (fields.size() < 2)
        return false;
    text = FormatText("%02d,%s", ToInt(fields[0].c_str()), fields[1].c_str());
    return true;
}

bool HasUnsafeCharacters(const std::string& text)
{
    // CommandLine ends a command with CR and LF, so either of them inside a text would split the
    // command in two.
    return text.find_first_of("\r\n;") != std::string::npos;
}

int ScaledInteger(double value, int decimals)
{
    const double scaled = value * std::pow(10.0, decimals);
    const double whole = std::round(scaled);
    // 1.15 times 100 comes out just below 115 in binary floating point, and plain truncation would
    // give 114. A product not near a whole number is cut toward zero: 1.239 with two decimals
    // gives 123.
    return static_cast<int>(std::fabs(scaled - whole) < kWholeTolerance ? whole : std::trunc(scaled));
}

MathLine ParseMathLine(const std::string& line, int firstChannel, int& index, CalcChannelRecord& record)
{
    const std::string trimmed = TrimRightText(line);
    if (trimmed.size() <= 2)
        return MathLine::Ignored;
    // The channel number follows a two-character name: 31 with a firstChannel of 31 is index 0.
    // The index is written even when the line is then ignored, so it counts only with On or Off.
    index = ToInt(trimmed.c_str() + 2) - firstChannel;
    if (index < 0 || index >= CalcChannelTable::kChannels)
        return MathLine::Ignored;
    const std::vector<std::string> f = Fields(trimmed);
    // Fewer than three fields means the channel is off, and the record returns to its defaults.
    // Three to six fields are ignored and leave the record alone.
    if (f.size() < 3) {
        record = CalcChannelRecord();
        return MathLine::Off;
    }
    if (f.size() < kMathFields)
        return MathLine::Ignored;
    record.Mode = 1;
    record.Flp = ToInt(f[5].c_str());
    record.Formula = f[2];
    // Limits arrive as whole numbers without their decimal point: "1000" with an Flp of 2 becomes
    // 10.0. Flp must therefore be read first.
    const double scale = std::pow(10.0, -record.Flp);
    record.Min = std::atof(f[3].c_str()) * scale;
    record.Max = std::atof(f[4].c_str()) * scale;
    record.Unit = DXSeriesProtocol::UnitTextFromDevice(f[6]);
    return MathLine::On;
}

bool ParseConstantLine(const std::string& line, int& index, std::string& text)
{
    if (line.size() <= 3)
        return false;
    // The number starts at the fourth character and counts from 1, so "05" there is index 4.
    index = ToInt(line.c_str() + 3) - 1;
    const std::vector<std::string> f = Fields(line);
    if (index < 0 || index >= CalcChannelTable::kChannels || f.size() < 2)
        return false;
    text = TrimRightText(f[1]);
    return true;
}

std::string FilterText(int filter)
{
    switch (filter) {
    case 1:
        return "2S";
    case 2:
        return "5S";
    case 3:
        return "10S";
    default:
        return "OFF";
    }
}

int FilterCode(const std::string& text)
{
    for (int code = 1; code <= 3; ++code) {
        // Searching through FilterText keeps both directions in step. The match is exact, and
        // "OFF" or any unlisted text gives 0.
        if (text == FilterText(code))
            return code;
    }
    return 0;
}

bool TakesFilter(int model)
{
    return IsIntervalLimitedSmall(model);
}

bool UsesVoltageRule(int model, const std::string& mode)
{
    return !DXSeriesModels::IsLargeModel(model) && mode == "VOLT";
}

std::string RangeCommand(const CDXSeriesRangeInfo& r, const std::string& rangeCommand, bool voltageRule)
{
    // Under the voltage rule the limits lose their last digit, 20000 becoming 2000; the scale
    // limits below are sent undivided.
    const int divisor = voltageRule ? 10 : 1;
    const int lower = r.RangeMin / divisor;
    const int upper = r.RangeMax / divisor;
    const char* mode = r.Mode.c_str();
    const char* range = rangeCommand.c_str();
    // The order of these tests is the precedence: SKIP wins over a delta, and a delta over
    // scaling.
    if (r.Mode == "SKIP")
        return FormatText("SR %d,SKIP", r.LoggerChannel);
    if (r.DeltaFlag != 0)
        return FormatText("SR %d,DELTA,%s,%s,%d,%d,%d", r.LoggerChannel, mode, range, lower, upper, r.DeltaChannel);
    if (r.Scale != 0)
        return FormatText("SR %d,SCALE, %s, %s, %d, %d, %d, %d, %d,%s", r.LoggerChannel, mode, range, lower, upper,
            r.ScaleMin, r.ScaleMax, r.ScalePoint, DXSeriesProtocol::UnitTextToDevice(r.Unit).c_str());
    return FormatText("SR %d,%s, %s, %d, %d", r.LoggerChannel, mode, range, lower, upper);
}

bool ParseAlarmReply(const std::vector<std::string>& f, const CRangeInfo& record, bool mathChannel, AlarmReply& reply)
{
    if (f.size() < 3)
        return false;
    reply.Level = ToInt(f[1].c_str()) - 1;
    // Checked before the level is used to index the record's alarm types.
    if (reply.Level < 0 || reply.Level >= CRangeInfo::kAlarmLevels)
        return false;
    const bool on = f[2] == "ON";
    if (on && f.size() < 4)
        return false;
    if (mathChannel) {
        // Math channels know only H and L here; any other letter counts as no alarm.
        reply.Type = on && f[3] == "H" ? 1 : on && f[3] == "L" ? 2 : 0;
    } else {
        const int kind = on ? DXSeriesProtocol::AlarmKindOfLetter(f[3]) : 0;
        // An unknown letter on a measuring channel keeps the type the record already has.
        reply.Type = kind < 0 ? record.AlarmType[reply.Level] : kind;
    }
    // With no alarm the reply is complete, and Value and Relay keep what they held.
    if (reply.Type == 0)
        return true;
    // The relay name is required only when the relay is not OFF. The fields 1,2,ON,H,150,ON,I01
    // give level 1, type 1, value 150 and relay "I01".
    if (f.size() < 6 || (f[5] != "OFF" && f.size() < 7))
        return false;
    reply.Value = ToInt(f[4].c_str());
    reply.Relay = f[5] == "OFF" ? std::string() : f[6];
    return true;
}

} // namespace DXSeriesTransfer
