#include "drivers/mx100/Mx100RowCheck.h"

#include "core/TextUtility.h"
#include "drivers/mx100/CMx100.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

using namespace Mx100Models;

// Column kinds of the channel list.
enum ColumnKind {
    kMode = 4,
    kRange = 5,
    kSpanLower = 6,
    kSpanUpper = 7,
    kScaling = 8,
    kScaleLower = 9,
    kScaleUpper = 10,
    kUnit = 11,
    kFirstAlarm = 12,
    kLastAlarm = 27,
    kScaleDecimals = 31,
};
constexpr int kAlarmColumns = 4; // type, value, hysteresis, relay
constexpr std::size_t kShortRelayName = 3;

constexpr char kScaleMessage[] = "スケール設定に誤りがあります。[%s]";
constexpr char kAlarmMessage[] = "警報の設定に誤りがあります。[%s]";

bool SameText(const std::string& a, const std::string& b)
{
    return win::CompareMultibyteNoCase(a, b) == 0;
}

double ReadNumber(const std::string& text)
{
    return std::atof(text.c_str());
}

// The record holds the value as a 32-bit count at the decimals.
bool Fits(double value, int decimals)
{
    const INT64 scaled = RoundToDigits(value, decimals);
    return scaled >= std::numeric_limits<int>::min() && scaled <= std::numeric_limits<int>::max();
}

// Where the first '.' stands, -1 without one.
int PointIndex(const std::string& text)
{
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? -1 : static_cast<int>(dot);
}

// The digits after the '.' of the text whose '.' stands further in (the
// upper one on a tie), else by the larger magnitude.
int InferDecimals(const std::string& low, const std::string& high)
{
    const int lowPoint = PointIndex(low);
    const int highPoint = PointIndex(high);
    if (lowPoint >= 0 || highPoint >= 0) {
        const std::string& text = lowPoint > highPoint ? low : high;
        const int point = std::max(lowPoint, highPoint);
        return static_cast<int>(text.size()) - point - 1;
    }
    const double m = std::max(std::fabs(ReadNumber(low)), std::fabs(ReadNumber(high)));
    if (m <= 3)
        return 4;
    if (m <= 30)
        return 3;
    if (m <= 300)
        return 2;
    return m <= 3000 ? 1 : 0;
}

} // namespace

Mx100RowCheck::Mx100RowCheck(CMx100& driver, const CMx100RangeInfo& record, const std::vector<std::string>& relays)
    : m_driver(driver)
    , m_row(record)
    , m_relays(relays)
{
    const int decimals = std::max(0, m_row.ScalePoint);
    m_scaleMin = FormatText("%.*f", decimals, m_row.GetScaleMin());
    m_scaleMax = FormatText("%.*f", decimals, m_row.GetScaleMax());
    for (int level = 0; level < kLevels; ++level) {
        m_alarmValues[level] = m_row.GetAlarmValue(level);
        m_hysteresis[level] = m_row.GetAlarmHysteresis(level);
    }
}

bool Mx100RowCheck::Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& kinds)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t column = static_cast<std::size_t>(firstColumn) + i;
        if (firstColumn < 0 || column >= kinds.size())
            break;
        const Step step = Column(kinds[column], texts[i]);
        if (step == Failed)
            return false;
        if (step == Done)
            return true;
    }
    return Finish();
}

Mx100RowCheck::Step Mx100RowCheck::Column(int kind, const std::string& text)
{
    if (kind == kUnit) {
        m_row.Unit = m_row.Scale != 0 ? text : m_driver.GetRangeUnit(m_row.Mode, m_row.Range);
        return Next;
    }
    if (text.empty())
        return Next;
    switch (kind) {
    case kMode:
        return Mode(text);
    case kRange:
        return Range(text);
    case kSpanLower:
    case kSpanUpper:
        return SpanLimit(kind == kSpanUpper, text);
    case kScaling:
        return Scaling(text);
    case kScaleLower:
        m_scaleMin = text;
        return Next;
    case kScaleUpper:
        m_scaleMax = text;
        return Next;
    case kScaleDecimals:
        m_row.ScalePoint = std::atoi(text.c_str());
        m_decimalsGiven = true;
        return Next;
    default:
        return kind >= kFirstAlarm && kind <= kLastAlarm ? AlarmColumn(kind, text) : Next;
    }
}

Mx100RowCheck::Step Mx100RowCheck::Mode(const std::string& text)
{
    if (SameText(text, "MATH")) {
        m_row.Mode = "MATH";
        return Next;
    }
    std::vector<std::string> modes;
    CMx100::GetInputKinds(m_row.ModuleType, modes);
    const auto found = std::find_if(modes.begin(), modes.end(), [&](const std::string& m) { return SameText(text, m); });
    if (found == modes.end())
        return Refuse("タイプの設定に誤りがあります。[%s]", text);
    m_row.Mode = *found;
    return m_row.Mode == "SKIP" ? Done : Next;
}

// The names come for the mode as the row has it; a universal module then
// measures digital inputs in its own mode.
Mx100RowCheck::Step Mx100RowCheck::Range(const std::string& text)
{
    std::vector<std::string> names;
    CMx100::GetRangeNames(m_row.ModuleType, m_row.Mode, names);
    if (m_row.Mode == "DI" && (m_row.ModuleType == kUniversalM10 || m_row.ModuleType == kVtd))
        m_row.Mode = "ADI";
    else if (m_row.Mode == "DI" && m_row.ModuleType == kUniversalH04)
        m_row.Mode = "A4DI";
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameText(text, n); });
    if (found != names.end()) {
        m_row.Range = *found;
        return Next;
    }
    for (auto [contact, mode] : { std::pair { "CONTACT(SC)", "ADI" }, std::pair { "CONTACT(HS)", "A4DI" } })
        if (SameText(text, contact)) {
            m_row.Mode = mode;
            m_row.Range = contact;
            return Next;
        }
    return Refuse("レンジの設定に誤りがあります。[%s]", text);
}

Mx100RowCheck::Step Mx100RowCheck::SpanLimit(bool upper, const std::string& text)
{
    double lower = 0.0;
    double higher = 0.0;
    m_driver.GetRangeLimits(m_row.Mode, m_row.Range, lower, higher, m_row.RangeFlp);
    const double x = ReadNumber(text);
    if (x < lower || x > higher)
        return Refuse(upper ? "入力最大値設定に誤りがあります。[%s]" : "入力最小値設定に誤りがあります。[%s]", text);
    m_row.Scale = 0;
    if (upper)
        m_row.SetRangeMax(x);
    else
        m_row.SetRangeMin(x);
    return Next;
}

Mx100RowCheck::Step Mx100RowCheck::Scaling(const std::string& text)
{
    if (SameText(text, "ON"))
        m_row.Scale = 1;
    else if (SameText(text, "OFF"))
        m_row.Scale = 0;
    else
        return Refuse(kScaleMessage, text);
    return Next;
}

Mx100RowCheck::Step Mx100RowCheck::AlarmColumn(int kind, const std::string& text)
{
    const int level = (kind - kFirstAlarm) / kAlarmColumns;
    switch ((kind - kFirstAlarm) % kAlarmColumns) {
    case 0:
        if (SameText(text, "HIGH"))
            m_row.AlarmType[level] = 1;
        else if (SameText(text, "LOW"))
            m_row.AlarmType[level] = 2;
        else if (SameText(text, "OFF"))
            m_row.AlarmType[level] = 0;
        else
            return Refuse(kAlarmMessage, text);
        return Next;
    case 1:
        m_alarmValues[level] = ReadNumber(text);
        m_alarmTexts[level] = text;
        return Next;
    case 2:
        m_hysteresis[level] = ReadNumber(text);
        m_hysteresisTexts[level] = text;
        return Next;
    default:
        return Relay(level, text);
    }
}

// A short relay name is the DO channel of this unit: the unit's number goes before it.
Mx100RowCheck::Step Mx100RowCheck::Relay(int level, const std::string& text)
{
    if (SameText(text, "OFF")) {
        m_row.AlarmRelayNo[level] = "OFF";
        return Next;
    }
    for (const std::string& name : m_relays) {
        const std::string full = name.size() < kShortRelayName ? FormatText("%02d%s", m_driver.GetEntryNo(), name.c_str())
                                                                : name;
        if (SameText(text, full)) {
            m_row.AlarmRelayNo[level] = text;
            return Next;
        }
    }
    return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
}

bool Mx100RowCheck::Finish()
{
    if (m_row.Scale == 1 && !m_scaleMin.empty() && !m_scaleMax.empty()) {
        if (!m_decimalsGiven)
            m_row.ScalePoint = InferDecimals(m_scaleMin, m_scaleMax);
        if (!StoreScaleValues())
            return false;
    }
    return StoreAlarms();
}

bool Mx100RowCheck::StoreScaleValues()
{
    for (const std::string* text : { &m_scaleMin, &m_scaleMax })
        if (!Fits(ReadNumber(*text), m_row.ScalePoint)) {
            Refuse(kScaleMessage, *text);
            return false;
        }
    m_row.SetScaleMin(ReadNumber(m_scaleMin));
    m_row.SetScaleMax(ReadNumber(m_scaleMax));
    return true;
}

bool Mx100RowCheck::StoreAlarms()
{
    const int decimals = m_row.Scale != 0 ? m_row.ScalePoint : m_row.RangeFlp;
    for (int level = 0; level < kLevels; ++level) {
        const std::string* refused = !Fits(m_alarmValues[level], decimals) ? &m_alarmTexts[level]
            : !Fits(m_hysteresis[level], decimals)                        ? &m_hysteresisTexts[level]
                                                                          : nullptr;
        if (refused != nullptr) {
            Refuse(kAlarmMessage, *refused);
            return false;
        }
        m_row.SetAlarmValue(level, m_alarmValues[level]);
        m_row.SetAlarmHysteresis(level, m_hysteresis[level]);
    }
    return true;
}

Mx100RowCheck::Step Mx100RowCheck::Refuse(const char* format, const std::string& text)
{
    m_message = FormatText(format, text.c_str());
    return Failed;
}
