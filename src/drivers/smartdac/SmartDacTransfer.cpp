#include "drivers/smartdac/SmartDacTransfer.h"

#include "core/TextUtility.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>

namespace SmartDacTransfer {

namespace {

constexpr int kLevels = CSmartDaqRangeInfo::kDeviceAlarmLevels;

std::string Utf8(const std::string& text)
{
    return win::Cp932ToUtf8(text);
}

const char* OutputText(int doType)
{
    return doType == 1 ? "SW" : "DO";
}

std::string LastFour(const std::string& relay)
{
    return relay.size() > 4 ? relay.substr(relay.size() - 4) : relay;
}

int LowCutTenths(double percent)
{
    return static_cast<int>(percent * 10 + 0.5);
}

std::string LowCutSuffix(const CSmartDaqRangeInfo& r)
{
    if (r.Mode != "GS")
        return "";
    return r.LowCutEnable != 0 ? FormatText(",On,%d", LowCutTenths(r.LowCutTen)) : ",Off";
}

std::string LowCutPart(const CSmartDaqRangeInfo& r)
{
    if (r.LowCutEnable == 0)
        return "Off";
    return FormatText("On,%d,%s", LowCutTenths(r.LowCutTen), r.LowCutOut != 0 ? "Linear" : "Zero");
}

std::string ScaledBody(const CSmartDaqRangeInfo& r, const std::string& range, const char* kind)
{
    return FormatText("%s,%s,%s,%d,%d,%d,%d,%d,%d,'%s'", r.Mode.c_str(), range.c_str(), kind, r.RangeMin, r.RangeMax,
        r.Bias, r.ScalePoint, r.ScaleMin, r.ScaleMax, Utf8(r.Unit).c_str());
}

std::string AnalogueBody(const CSmartDaqRangeInfo& r, const std::string& range, bool current)
{
    const char* mode = r.Mode.c_str();
    if (r.Mode == "Skip")
        return "Skip";
    switch (r.Scale) {
    case 1:
        return FormatText(
            "%s,%s,Delta,%d,%d,%d,%02d", mode, range.c_str(), r.RangeMin, r.RangeMax, r.Bias, r.DeltaChannel);
    case 2:
        return ScaledBody(r, range, "Scale") + LowCutSuffix(r);
    case 3:
        return ScaledBody(r, range, "Sqrt") + "," + LowCutPart(r);
    case 4:
    case 5:
    case 6:
        if (!current)
            return FormatText("%s,%s,LogT%d,%d,%d,%d,%d,%1.2E,%1.2E,'%s'", mode, range.c_str(), r.Scale - 3, r.RangeMin,
                r.RangeMax, r.Bias, r.ScalePoint, r.LogMin, r.LogMax, Utf8(r.Unit).c_str());
        break;
    default:
        break;
    }
    return FormatText("%s,%s,Off,%d,%d,%d", mode, range.c_str(), r.RangeMin, r.RangeMax, r.Bias);
}

std::string DigitalBody(const CSmartDaqRangeInfo& r, const std::string& range)
{
    const char* mode = r.Mode.c_str();
    if (r.Mode == "Skip")
        return "Skip";
    if (r.Scale == 1)
        return FormatText("%s,%s,Delta,%d,%d,%02d", mode, range.c_str(), r.RangeMin, r.RangeMax, r.DeltaChannel);
    if (r.Scale < 1)
        return FormatText("%s,%s,Off", mode, range.c_str());
    return FormatText("%s,%s,Scale,%d,%d,%d,%d,%d,'%s'", mode, range.c_str(), r.RangeMin, r.RangeMax, r.ScalePoint,
        r.ScaleMin, r.ScaleMax, Utf8(r.Unit).c_str());
}

std::string PulseBody(const CSmartDaqRangeInfo& r, const std::string& range)
{
    if (r.Mode == "Skip")
        return "Skip";
    const char* filter = r.Filter != 0 ? "On" : "Off";
    if (r.Scale == 1)
        return FormatText(
            "PulseInput,%s,%s,Delta,%d,%d,%02d", range.c_str(), filter, r.RangeMin, r.RangeMax, r.DeltaChannel);
    if (r.Scale == 2)
        return FormatText("PulseInput,%s,%s,Scale,%d,%d,%d,%d,%d,'%s'", range.c_str(), filter, r.RangeMin, r.RangeMax,
            r.ScalePoint, r.ScaleMin, r.ScaleMax, Utf8(r.Unit).c_str());
    return FormatText("PulseInput,%s,%s,Off,%d,%d", range.c_str(), filter, r.RangeMin, r.RangeMax);
}

const char* Preset(int last)
{
    return last != 0 ? "Last" : "Preset";
}

std::string OutputBody(const std::string& label, const CSmartDaqRangeInfo& r, const std::string& range)
{
    if (r.AOType == 0)
        return "Skip";
    std::string body;
    if (r.AOType == 1) {
        const char* reference = r.AORefChannelType == 1 ? "Math" : r.AORefChannelType == 2 ? "Com" : "Input";
        body = FormatText("Trans,%s,%d,%d,%d,%s,%s", range.c_str(), r.RangeMin, r.RangeMax, r.AOPreset, reference,
            r.AORefChannel.c_str());
    } else {
        body = FormatText("ManualAO,%s,%d,%d,%d", range.c_str(), r.RangeMin, r.RangeMax, r.AOPreset);
    }
    return body
        + FormatText("\r\nSPresetAO,%s,%s,%s,%s\r\n", label.c_str(), Preset(r.AOPresetBoot), Preset(r.AOPresetError),
            Preset(r.AOPresetStop));
}

std::string LevelOn(const char* head, const std::string& label, int level, const CSmartDaqRangeInfo& r, bool relayOn)
{
    const int n = level - 1;
    const std::string on = FormatText("%s,%s,%d,On,%s,%d,On,", head, label.c_str(), level,
        SmartDacProtocol::AlarmTypeCommand(r.AlarmType[n]).c_str(), r.AlarmValue[n]);
    if (!relayOn)
        return on + "Off";
    return on + FormatText("%s,%s", OutputText(r.AlarmDoType[n]), LastFour(r.AlarmRelayNo[n]).c_str());
}

// The four levels of a math or communication channel.
std::string ComputedAlarms(const char* head, const std::string& label, const CSmartDaqRangeInfo& r)
{
    std::string line;
    for (int level = 1; level <= kLevels; ++level) {
        if (level > 1)
            line += ";";
        if (r.AlarmType[level - 1] == 0)
            line += FormatText("%s,%s,%d,Off", head, label.c_str(), level);
        else
            line += LevelOn(head, label, level, r, !r.AlarmRelayNo[level - 1].empty());
    }
    return line;
}

template <class T> bool SameArray(const T* a, const T* b)
{
    return std::equal(a, a + kLevels, b);
}

} // namespace

IoKind KindOf(const CSmartDaqRangeInfo& record)
{
    switch (record.ModuleType) {
    case 1:
    case 2:
    case 3:
        return IoKind::AnalogueInput;
    case 4:
        return IoKind::CurrentInput;
    case 5:
        return IoKind::DigitalInput;
    case 6:
        return IoKind::DigitalOutput;
    case 7: {
        const int channel = record.LoggerChannel % 100;
        if (channel >= 1 && channel <= 8)
            return IoKind::DigitalInput;
        return channel >= 9 && channel <= 14 ? IoKind::DigitalOutput : IoKind::None;
    }
    case 9:
        return IoKind::Pulse;
    case 10:
        return IoKind::AnalogueOutput;
    default:
        return IoKind::None;
    }
}

bool IsAnalogue(const CSmartDaqRangeInfo& record)
{
    return record.ModuleType >= 1 && record.ModuleType <= 4;
}

bool HasAlarms(const CSmartDaqRangeInfo& record)
{
    const IoKind kind = KindOf(record);
    return kind == IoKind::AnalogueInput || kind == IoKind::CurrentInput || kind == IoKind::DigitalInput;
}

std::string Label(int first, int last)
{
    return first == last ? FormatText("%04d", first) : FormatText("%04d-%04d", first, last);
}

std::string ShortLabel(int first, int last)
{
    return first == last ? FormatText("%03d", first) : FormatText("%03d-%03d", first, last);
}

std::string Finished(const std::string& line)
{
    if (!line.empty() && line.back() == '\n')
        return line;
    const std::size_t end = line.find_last_not_of(';');
    return (end == std::string::npos ? std::string() : line.substr(0, end + 1)) + "\r\n";
}

int Scaled(double value, int decimals)
{
    return static_cast<int>(std::lround(value * std::pow(10.0, decimals)));
}

// A decimal point read back from the unit may be any number, also INT_MIN.
double Unscaled(int value, int decimals)
{
    return value / std::pow(10.0, decimals);
}

bool SameRange(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.Mode == b.Mode && a.Range == b.Range && a.ModuleType == b.ModuleType && a.RangeMin == b.RangeMin
        && a.RangeMax == b.RangeMax && a.RangeFlp == b.RangeFlp && a.Scale == b.Scale && a.ScalePoint == b.ScalePoint
        && a.ScaleMax == b.ScaleMax && a.ScaleMin == b.ScaleMin && a.Unit == b.Unit && a.DeltaChannel == b.DeltaChannel
        && a.AverageNum == b.AverageNum && a.Bias == b.Bias && a.RjcType == b.RjcType && a.RjcTemp == b.RjcTemp
        && a.LowCutEnable == b.LowCutEnable && a.LowCutTen == b.LowCutTen && a.LowCutOut == b.LowCutOut
        && a.BurnOut == b.BurnOut && a.Filter == b.Filter && a.LogMin == b.LogMin && a.LogMax == b.LogMax
        && a.DOP6 == b.DOP6 && a.DOP7 == b.DOP7 && a.DOP8 == b.DOP8 && a.DOP9 == b.DOP9 && a.AOType == b.AOType
        && a.AOPreset == b.AOPreset && a.AORefChannelType == b.AORefChannelType && a.AORefChannel == b.AORefChannel
        && a.AOPresetBoot == b.AOPresetBoot && a.AOPresetError == b.AOPresetError && a.AOPresetStop == b.AOPresetStop;
}

bool SameRjc(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.ModuleType == b.ModuleType && a.RjcType == b.RjcType && a.RjcTemp == b.RjcTemp;
}

bool SameBurnOut(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.ModuleType == b.ModuleType && a.BurnOut == b.BurnOut;
}

bool SameMoveAve(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.ModuleType == b.ModuleType && a.AverageNum == b.AverageNum;
}

bool SameAlarms(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.ModuleType == b.ModuleType && SameArray(a.AlarmType, b.AlarmType) && SameArray(a.AlarmValue, b.AlarmValue)
        && SameArray(a.AlarmHist, b.AlarmHist) && SameArray(a.AlarmRelayNo, b.AlarmRelayNo)
        && SameArray(a.AlarmDoType, b.AlarmDoType) && SameArray(a.AlarmDetect, b.AlarmDetect);
}

bool SameTag(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.Mode == b.Mode && a.Title == b.Title && a.TagNo == b.TagNo;
}

bool SameComRange(const CSmartDaqRangeInfo& a, const CSmartDaqRangeInfo& b)
{
    return a.RangeMin == b.RangeMin && a.RangeMax == b.RangeMax && a.RangeFlp == b.RangeFlp && a.Unit == b.Unit;
}

bool SameMathEntry(const MathChannelEntry& a, const MathChannelEntry& b)
{
    if (a.Mode != b.Mode)
        return false;
    return a.Mode == 0
        || (a.Unit == b.Unit && a.Formula == b.Formula && a.Flp == b.Flp && Scaled(a.Min, a.Flp) == Scaled(b.Min, b.Flp)
            && Scaled(a.Max, a.Flp) == Scaled(b.Max, b.Flp));
}

bool SameComEntry(const ComChannelEntry& a, const ComChannelEntry& b)
{
    if (a.Mode != b.Mode)
        return false;
    return a.Mode == 0
        || (a.Unit == b.Unit && a.Flp == b.Flp && Scaled(a.Min, a.Flp) == Scaled(b.Min, b.Flp)
            && Scaled(a.Max, a.Flp) == Scaled(b.Max, b.Flp));
}

std::string RangeParameter(const RangeDefinitionTable& table, const CSmartDaqRangeInfo& record)
{
    const auto kind = table.find(record.Mode);
    if (kind != table.end()) {
        const auto row = kind->second.find(record.Range);
        if (row != kind->second.end() && !row->second.CommandText.empty())
            return row->second.CommandText;
    }
    return record.Range;
}

std::string RangeLine(const std::string& label, const CSmartDaqRangeInfo& r, const std::string& range)
{
    const char* at = label.c_str();
    switch (KindOf(r)) {
    case IoKind::AnalogueInput:
        return FormatText("SRangeAI,%s,", at) + AnalogueBody(r, range, false);
    case IoKind::CurrentInput:
        return FormatText("SRangeAICurrent,%s,", at) + AnalogueBody(r, range, true);
    case IoKind::DigitalInput:
        return FormatText("SRangeDI,%s,", at) + DigitalBody(r, range);
    case IoKind::DigitalOutput:
        return FormatText("SRangeDO,%s,%s,%d,%d,'%s',%s,%s,%s,%s", at, r.Range.c_str(), r.RangeMin, r.RangeMax,
            Utf8(r.Unit).c_str(), r.DOP6 == "励磁" ? "Energize" : "De_energize", r.DOP7.c_str(),
            r.DOP8 == "保持" ? "Hold" : "Nonhold", r.DOP9.c_str());
    case IoKind::Pulse:
        return FormatText("SRangePulse,%s,", at) + PulseBody(r, range);
    case IoKind::AnalogueOutput:
        return FormatText("SRangeAO,%s,", at) + OutputBody(label, r, range);
    case IoKind::None:
        break;
    }
    return "";
}

std::string RjcLine(const std::string& label, const CSmartDaqRangeInfo& r)
{
    if (!IsAnalogue(r))
        return "";
    if (r.RjcType == 1)
        return FormatText("SRjc,%s,External,%d", label.c_str(), Scaled(r.RjcTemp, 1));
    return FormatText("SRjc,%s,Internal", label.c_str());
}

std::string BurnOutLine(const std::string& label, const CSmartDaqRangeInfo& r)
{
    if (!IsAnalogue(r))
        return "";
    return FormatText("SBurnOut,%s,%s", label.c_str(), r.BurnOut == 1 ? "Up" : r.BurnOut == 2 ? "Down" : "Off");
}

std::string MoveAveLine(const std::string& label, const CSmartDaqRangeInfo& r)
{
    if (!IsAnalogue(r))
        return "";
    if (r.AverageNum != 0)
        return FormatText("SMoveAve,%s,On,%d", label.c_str(), r.AverageNum + 1);
    return FormatText("SMoveAve,%s,Off", label.c_str());
}

std::string IoAlarmLine(const std::string& label, const CSmartDaqRangeInfo& r, int entryNo)
{
    if (!HasAlarms(r))
        return "";
    std::string line = SmartDacProtocol::AlarmCommands(label, r, entryNo);
    if (r.Mode == "Skip")
        return line;
    for (int level = 1; level <= kLevels; ++level) {
        if (r.AlarmType[level - 1] != 0)
            line += FormatText(";SAlmHysIO,%s,%d,%d", label.c_str(), level, r.AlarmHist[level - 1]);
    }
    return line;
}

std::string MathAlarmLine(const std::string& label, const CSmartDaqRangeInfo& r)
{
    return ComputedAlarms("SAlarmMath", label, r);
}

std::string ComAlarmLine(int entry, const CSmartDaqRangeInfo& r)
{
    return ComputedAlarms("SAlarmCom", FormatText("%03d", entry + 1), r);
}

std::string TagLine(const char* command, const std::string& label, const CSmartDaqRangeInfo& r)
{
    return FormatText("%s,%s,'%s','%s'", command, label.c_str(), Utf8(r.Title).c_str(), Utf8(r.TagNo).c_str());
}

std::string MathRangeLine(const std::string& label, const MathChannelEntry& e)
{
    if (e.Mode == 0)
        return FormatText("SRangeMath,%s,Off", label.c_str());
    return FormatText("SRangeMath,%s,On,Normal,'%s',%d,%d,%d,'%s'", label.c_str(), e.Formula.c_str(), e.Flp,
        Scaled(e.Min, e.Flp), Scaled(e.Max, e.Flp), Utf8(e.Unit).c_str());
}

std::string ComRangeLine(const std::string& label, const ComChannelEntry& e)
{
    if (e.Mode == 0)
        return FormatText("SRangeCom,%s,Off", label.c_str());
    return FormatText("SRangeCom,%s,On,%d,%d,%d,'%s'", label.c_str(), e.Flp, Scaled(e.Min, e.Flp), Scaled(e.Max, e.Flp),
        Utf8(e.Unit).c_str());
}

std::string ConstantLine(int number, const std::string& text)
{
    return FormatText("SKConst,%d,%s", number, text.c_str());
}

bool IsQuotable(const std::string& text)
{
    return text.find_first_of("'\r\n;") == std::string::npos;
}

bool IsPlain(const std::string& text)
{
    return text.find_first_of("'\r\n;,") == std::string::npos;
}

bool IsSendable(const CSmartDaqRangeInfo& r, bool measuring)
{
    if (!IsQuotable(r.Unit) || !IsQuotable(r.Title) || !IsQuotable(r.TagNo) || !IsPlain(r.Mode) || !IsPlain(r.Range))
        return false;
    for (int level = 0; level < kLevels; ++level) {
        if (!IsPlain(r.AlarmRelayNo[level]))
            return false;
    }
    if (!measuring)
        return true;
    const IoKind kind = KindOf(r);
    if (kind == IoKind::DigitalOutput && (!IsPlain(r.DOP7) || !IsPlain(r.DOP9)))
        return false;
    return kind != IoKind::AnalogueOutput
        || std::all_of(r.AORefChannel.begin(), r.AORefChannel.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsSendable(const MathChannelEntry& entry)
{
    return IsQuotable(entry.Formula) && IsQuotable(entry.Unit);
}

bool IsSendable(const ComChannelEntry& entry)
{
    return IsQuotable(entry.Unit);
}

} // namespace SmartDacTransfer
