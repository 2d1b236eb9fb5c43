#include "drivers/darwin/DarwinReadBack.h"

#include "core/TextUtility.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinRangeInfo.h"
#include "drivers/darwin/DarwinProtocol.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace DarwinReadBack {

namespace {

constexpr std::size_t kUnitColumn = 7;
constexpr int kLevelsHeld = CRangeInfo::kAlarmLevels;

std::vector<std::string> Fields(const std::string& text)
{
    std::vector<std::string> fields;
    SplitFields(text, ",", fields);
    return fields;
}

std::string RightTrimmed(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int Number(const std::string& field)
{
    return std::atoi(field.c_str());
}

bool Begins(const std::string& line, const char* prefix)
{
    return line.rfind(prefix, 0) == 0;
}

int AlarmKindOf(const std::string& code)
{
    static const char* const codes[] = { "H", "L", "dH", "dL", "RH", "RL" };
    static const int kinds[] = { 1, 2, 3, 4, 5, 6 };
    for (int i = 0; i < 6; ++i)
        if (code == codes[i])
            return kinds[i];
    return 0;
}

void ApplyAlarmLine(const std::string& line, CRangeInfo& record)
{
    const std::vector<std::string> f = Fields(RightTrimmed(line));
    if (f.size() < 5)
        return;
    const int level = Number(f[1]) - 1;
    if (level < 0 || level >= kLevelsHeld)
        return;
    record.AlarmType[level] = AlarmKindOf(f[2]);
    if (record.AlarmType[level] == 0)
        return;
    record.AlarmValue[level] = Number(f[3]);
    record.AlarmRelayNo[level] = f[4] == "OFF" ? std::string() : f[4];
}

int TableDecimals(CDarwin& driver, const std::string& mode, const std::string& range)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    driver.GetRangeLimits(mode, range, lower, upper, decimals);
    return decimals;
}

int AcDecimals(CDarwin& driver, const std::string& range, const std::string& item)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    driver.GetAcItemLimits(range, item, lower, upper, decimals);
    return decimals;
}

void Unscaled(CRangeInfo& r)
{
    r.Scale = 0;
    r.ScaleMin = r.RangeMin;
    r.ScaleMax = r.RangeMax;
    r.ScalePoint = r.RangeFlp;
}

void ApplyScaledAc(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    if (f.size() < 11)
        return;
    r.Mode = f[2];
    r.AcKessen = RightTrimmed(f[3]);
    r.Range = RightTrimmed(f[4]);
    r.AcSampleMode = RightTrimmed(f[5]);
    r.RangeMin = Number(f[6]);
    r.RangeMax = Number(f[7]);
    r.RangeFlp = AcDecimals(driver, r.Range, r.AcSampleMode);
    r.Scale = 1;
    r.ScaleMin = Number(f[8]);
    r.ScaleMax = Number(f[9]);
    r.ScalePoint = Number(f[10]);
    r.DeltaFlag = 0;
}

void ApplyScaled(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    if (f.size() < 9)
        return;
    r.Mode = RightTrimmed(f[2]);
    r.Range = RightTrimmed(driver.FindRangeByCode(r.Mode, f[3]));
    r.RangeMin = Number(f[4]);
    r.RangeMax = Number(f[5]);
    r.RangeFlp = TableDecimals(driver, r.Mode, r.Range);
    r.Scale = 1;
    r.ScaleMin = Number(f[6]);
    r.ScaleMax = Number(f[7]);
    r.ScalePoint = Number(f[8]);
    r.DeltaFlag = 0;
}

void ApplyDelta(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    if (f.size() < 5)
        return;
    const int reference = Number(f[2]);
    if (reference < 1 || reference > driver.GetChannelMax())
        return;
    const CRangeInfo& R = *driver.GetRangeInfo(reference - 1);
    r.DeltaFlag = 1;
    r.DeltaChannel = reference;
    r.Mode = R.Mode;
    r.Range = R.Range;
    if (R.Scale != 0) {
        r.RangeMin = R.RangeMin;
        r.RangeMax = R.RangeMax;
        r.ScaleMin = Number(f[3]);
        r.ScaleMax = Number(f[4]);
    } else {
        r.RangeMin = Number(f[3]);
        r.RangeMax = Number(f[4]);
        r.ScaleMin = R.ScaleMin;
        r.ScaleMax = R.ScaleMax;
    }
    r.RangeFlp = TableDecimals(driver, r.Mode, r.Range);
    r.ScalePoint = R.ScalePoint;
    r.Scale = 0;
}

// The mode, the range by its code and the span, each when the line has it.
void ApplyModeRangeSpan(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    r.Mode = RightTrimmed(f[1]);
    r.Range = f.size() >= 3 ? RightTrimmed(driver.FindRangeByCode(r.Mode, f[2])) : std::string();
    r.RangeMin = f.size() >= 4 ? Number(f[3]) : 0;
    r.RangeMax = f.size() >= 5 ? Number(f[4]) : 0;
    r.RangeFlp = TableDecimals(driver, r.Mode, r.Range);
    r.DeltaFlag = 0;
}

void ApplyPulse(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    ApplyModeRangeSpan(f, driver, r);
    r.Option = 0;
    if (f.size() < 8) {
        Unscaled(r);
        return;
    }
    if (f[5] == f[3] && f[6] == f[4] && f[7] == "0") {
        Unscaled(r);
        r.Unit.clear();
    } else {
        r.Scale = 1;
        r.ScaleMin = Number(f[5]);
        r.ScaleMax = Number(f[6]);
        r.ScalePoint = Number(f[7]);
    }
    if (f.size() >= 9)
        r.Option = RightTrimmed(f[8]) == "ON" ? 1 : 0;
}

void ApplyAc(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    if (f.size() < 5)
        return;
    r.Mode = f[1];
    r.AcKessen = RightTrimmed(f[2]);
    r.Range = RightTrimmed(f[3]);
    r.AcSampleMode = RightTrimmed(f[4]);
    r.RangeMin = f.size() >= 7 ? Number(f[5]) : 0;
    r.RangeMax = f.size() >= 7 ? Number(f[6]) : 0;
    r.RangeFlp = AcDecimals(driver, r.Range, r.AcSampleMode);
    Unscaled(r);
    r.DeltaFlag = 0;
    r.Unit = driver.GetRangeUnit("AC", r.AcSampleMode);
}

void ApplyPlain(const std::vector<std::string>& f, CDarwin& driver, CDarwinRangeInfo& r)
{
    ApplyModeRangeSpan(f, driver, r);
    Unscaled(r);
    r.Unit = driver.GetRangeUnit(r.Mode, r.Range);
}

// The number from the fourth character on, less one.
int ListedIndex(const std::string& line)
{
    return line.size() > 3 ? std::atoi(line.c_str() + 3) - 1 : -1;
}

void ApplyMathOnLine(const std::string& line, int records, CalcChannelTable& table)
{
    const int d = ListedIndex(line);
    if (d < 0 || d >= records || d >= CalcChannelTable::kChannels)
        return;
    CalcChannelRecord& math = table.Records[static_cast<std::size_t>(d)];
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 3) {
        math = CalcChannelRecord();
        return;
    }
    if (f.size() < 6)
        return;
    math.Mode = 1;
    math.Flp = Number(f[5]);
    math.Formula = f[2];
    const double scale = std::pow(10.0, -math.Flp);
    math.Min = std::atof(f[3].c_str()) * scale;
    math.Max = std::atof(f[4].c_str()) * scale;
    math.Unit.clear();
}

} // namespace

void ApplyChannelLine(const std::string& line, CDarwinRangeInfo& record, ChannelReply& reply)
{
    if (Begins(line, "SN")) {
        if (record.Unit.empty() && line.size() > kUnitColumn)
            record.Unit = DarwinProtocol::UnitTextFromUnit(line.substr(kUnitColumn));
    } else if (Begins(line, "SR") || Begins(line, "SO")) {
        reply.HasRange = true;
        reply.RangeLine = RightTrimmed(line.substr(2));
    } else if (Begins(line, "SA")) {
        ApplyAlarmLine(line, record);
    } else if (Begins(line, "SV")) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() >= 2)
            record.AverageNum = Number(f[1]);
    }
}

void ApplyInputRange(const std::string& rangeLine, CDarwin& driver, CDarwinRangeInfo& record)
{
    const std::vector<std::string> f = Fields(rangeLine);
    if (f.size() < 2)
        return;
    const std::string& kind = f[1];
    if (kind == "SCL" && f.size() > 2 && f[2] == "AC")
        ApplyScaledAc(f, driver, record);
    else if (kind == "SCL")
        ApplyScaled(f, driver, record);
    else if (kind == "DELTA")
        ApplyDelta(f, driver, record);
    else if (kind == "PULSE")
        ApplyPulse(f, driver, record);
    else if (kind == "AC")
        ApplyAc(f, driver, record);
    else
        ApplyPlain(f, driver, record);
}

void ApplyMathRange(const std::string& rangeLine, CDarwinRangeInfo& record, CalcChannelRecord& math)
{
    const std::vector<std::string> f = Fields(rangeLine);
    if (f.size() <= 5)
        return;
    math.Formula = f[2];
    record.RangeMin = Number(f[3]);
    record.RangeMax = Number(f[4]);
    record.RangeFlp = Number(f[5]);
    const double scale = std::pow(10.0, -record.RangeFlp);
    math.Min = record.RangeMin * scale;
    math.Max = record.RangeMax * scale;
    math.Flp = record.RangeFlp;
    math.Unit = record.Unit;
}

void ApplyMathSettingLine(const std::string& line, int records, CalcChannelTable& table)
{
    if (line.size() <= 2)
        return;
    if (Begins(line, "SO")) {
        ApplyMathOnLine(RightTrimmed(line), records, table);
        return;
    }
    const bool constant = Begins(line, "SK");
    if (!constant && !Begins(line, "SN"))
        return;
    const int d = ListedIndex(line);
    const std::vector<std::string> f = Fields(line);
    if (d < 0 || d >= CalcChannelTable::kChannels || f.size() < 2)
        return;
    if (constant)
        table.Constants[static_cast<std::size_t>(d)] = RightTrimmed(f[1]);
    else
        table.Records[static_cast<std::size_t>(d)].Unit = DarwinProtocol::UnitTextFromUnit(RightTrimmed(f[1]));
}

} // namespace DarwinReadBack
