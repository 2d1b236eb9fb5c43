#include "drivers/darwin/DarwinTransfer.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelRecord.h"
#include "drivers/darwin/CDarwinRangeInfo.h"
#include "drivers/darwin/DarwinProtocol.h"

#include <algorithm>
#include <climits>

namespace DarwinTransfer {

namespace {

constexpr int kLevelsSent = 4;

const char* OnOff(int flag)
{
    return flag != 0 ? "ON" : "OFF";
}

std::string RangeBody(const CDarwinRangeInfo& r, const std::string& code)
{
    const char* mode = r.Mode.c_str();
    const char* c = code.c_str();
    if (r.Mode == "SKIP")
        return "SKIP;";
    if (r.DeltaFlag != 0)
        return FormatText("DELTA,%02d,%d,%d;", r.DeltaChannel, r.RangeMin, r.RangeMax);
    if (r.Mode == "PULSE" && r.Scale != 0)
        return FormatText("%s,%s,%d,%d,%d,%d,%d,%s;", mode, c, r.RangeMin, r.RangeMax, r.ScaleMin, r.ScaleMax,
            r.ScalePoint, OnOff(r.Option));
    if (r.Mode == "PULSE")
        return FormatText(
            "%s,%s,%d,%d,%d,%d,0,%s;", mode, c, r.RangeMin, r.RangeMax, r.RangeMin, r.RangeMax, OnOff(r.Option));
    if (r.Mode == "AC" && r.Scale != 0)
        return FormatText("SCL,%s,%s,%s,%s,%d,%d,%d,%d,%d;", mode, r.AcKessen.c_str(), c, r.AcSampleMode.c_str(),
            r.RangeMin, r.RangeMax, r.ScaleMin, r.ScaleMax, r.ScalePoint);
    if (r.Mode == "AC")
        return FormatText(
            "%s,%s,%s,%s,%d,%d;", mode, r.AcKessen.c_str(), c, r.AcSampleMode.c_str(), r.RangeMin, r.RangeMax);
    if (r.Scale != 0)
        return FormatText(
            "SCL,%s,%s,%d,%d,%d,%d,%d;", mode, c, r.RangeMin, r.RangeMax, r.ScaleMin, r.ScaleMax, r.ScalePoint);
    return FormatText("%s,%s,%d,%d;", mode, c, r.RangeMin, r.RangeMax);
}

// The four levels joined by ";"; an alarm that is off carries fixed fields.
std::string AlarmCommands(const std::string& target, const CRangeInfo& r, bool skipped, const char* offTail)
{
    std::string joined;
    for (int v = 0; v < kLevelsSent; ++v) {
        if (v > 0)
            joined += ";";
        const int kind = r.AlarmType[v];
        if (kind == 0 || skipped) {
            joined += FormatText("%s,%d,OFF%s", target.c_str(), v + 1, offTail);
            continue;
        }
        joined += FormatText("%s,%d,%s,%d,%s", target.c_str(), v + 1, DarwinProtocol::AlarmCode(kind),
            r.AlarmValue[v], RelayField(r.AlarmRelayNo[v]).c_str());
    }
    return joined;
}

} // namespace

std::string RelayField(const std::string& relay)
{
    if (relay.empty())
        return "OFF";
    return relay.size() > 3 ? relay.substr(relay.size() - 3) : relay;
}

std::string ChannelLine(const CDarwinRangeInfo& record, const std::string& code)
{
    const int channel = record.LoggerChannel;
    std::string line = FormatText("SR%03d, ", channel) + RangeBody(record, code);
    line += AlarmCommands(FormatText("SA%03d", channel), record, record.Mode == "SKIP", ",1,1") + ";";
    if (!record.Unit.empty())
        line += FormatText("SN%03d,%s;", channel, DarwinProtocol::UnitTextToUnit(record.Unit, true).c_str());
    return line + FormatText("SV%03d,%d\r\n", channel, record.AverageNum);
}

std::string MathOnLine(int number, const CalcChannelRecord& math)
{
    return FormatText("SOA%02d,ON,%s,%d,%d,%d\r\n", number, math.Formula.c_str(), ToUnitInteger(math.Min, math.Flp),
        ToUnitInteger(math.Max, math.Flp), math.Flp);
}

std::string MathOffLine(int number)
{
    return FormatText("SOA%02d,OFF\r\n", number);
}

std::string MathUnitLine(int number, const std::string& unit)
{
    return FormatText("SNA%02d,%s\r\n", number, DarwinProtocol::UnitTextToUnit(unit, false).c_str());
}

std::string MathAlarmLine(int number, const CRangeInfo& record)
{
    return AlarmCommands(FormatText("SAA%02d", number), record, false, "") + "\r\n";
}

std::string ConstantLine(int number, const std::string& constant)
{
    return FormatText("SKK%02d,%s\r\n", number, constant.c_str());
}

int ToUnitInteger(double value, int decimals)
{
    return static_cast<int>(std::clamp<INT64>(RoundToDigits(value, decimals), INT_MIN, INT_MAX));
}

bool IsSendableText(const std::string& text)
{
    return text.find_first_of("\r\n;") == std::string::npos;
}

bool IsSendableField(const std::string& text)
{
    return text.find_first_of("\r\n;,") == std::string::npos;
}

} // namespace DarwinTransfer
