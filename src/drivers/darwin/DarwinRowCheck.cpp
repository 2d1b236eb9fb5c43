#include "drivers/darwin/DarwinRowCheck.h"

#include "core/TextUtility.h"
#include "drivers/common/RowCheckRules.h"
#include "drivers/darwin/CDarwin.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Column codes of the channel list.
enum ColumnCode {
    kType = 4,
    kRange = 5,
    kRangeMin = 6,
    kRangeMax = 7,
    kScaling = 8,
    kScaleMin = 9,
    kScaleMax = 10,
    kUnit = 11,
    kFirstAlarm = 12,
    kLastAlarm = 27,
    kScaleDecimals = 31,
};
constexpr int kAlarmColumns = 4; // kind, value, hysteresis, relay

constexpr const char* kAlarmMessage = "警報の設定に誤りがあります。[%s]";

using RowCheckRules::CellNumber;
using RowCheckRules::DigitsAfterPoint;
using RowCheckRules::FitsAtDecimals;

bool Holds(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

DarwinRowCheck::DarwinRowCheck(CDarwin& driver, const CDarwinRangeInfo& record, const std::vector<std::string>& relays)
    : m_driver(driver)
    , m_relays(relays)
{
    m_row.CopyFrom(record);
    m_scaleMin = FormatText("%.*f", m_row.ScalePoint, m_row.GetScaleMin());
    m_scaleMax = FormatText("%.*f", m_row.ScalePoint, m_row.GetScaleMax());
    for (int level = 0; level < kLevels; ++level) {
        m_alarms[level] = m_row.GetAlarmValue(level);
        m_alarmTexts[level] = FormatText("%g", m_alarms[level]);
    }
}

bool DarwinRowCheck::Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& codes)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column < 0 || column >= static_cast<long long>(codes.size()))
            break;
        const Step step = Column(codes[static_cast<std::size_t>(column)], texts[i]);
        if (step == Failed)
            return false;
        if (step == Done)
            return true;
    }
    return Finish();
}

DarwinRowCheck::Step DarwinRowCheck::Column(int code, const std::string& text)
{
    if (code == kUnit)
        return Unit(text);
    if (text.empty()) {
        if (code >= kFirstAlarm && code <= kLastAlarm && (code - kFirstAlarm) % kAlarmColumns == 3)
            m_row.AlarmRelayNo[(code - kFirstAlarm) / kAlarmColumns].clear();
        return code == kType && m_row.Mode == "SKIP" ? Done : Next;
    }
    switch (code) {
    case kType:
        return Type(text);
    case kRange:
        return Range(text);
    case kRangeMin:
    case kRangeMax:
        return RangeLimit(code == kRangeMax, text);
    case kScaling:
        return Scaling(text);
    case kScaleMin:
        m_scaleMin = text;
        return Next;
    case kScaleMax:
        m_scaleMax = text;
        return Next;
    case kScaleDecimals:
        m_row.ScalePoint = std::atoi(text.c_str());
        m_decimalsGiven = true;
        return Next;
    default:
        break;
    }
    if (code < kFirstAlarm || code > kLastAlarm)
        return Next;
    return AlarmColumn(code, text);
}

DarwinRowCheck::Step DarwinRowCheck::Type(const std::string& text)
{
    std::vector<std::string> modes;
    m_driver.GetModeList(m_row.ModuleType, modes);
    if (text != "MATH" && !Holds(modes, text))
        return Refuse("タイプの設定に誤りがあります。[%s]", text);
    m_row.Mode = text;
    return m_row.Mode == "SKIP" ? Done : Next;
}

DarwinRowCheck::Step DarwinRowCheck::Range(const std::string& text)
{
    std::vector<std::string> names;
    m_driver.GetRangeList(m_row.Mode, names);
    if (!Holds(names, text))
        return Refuse("レンジの設定に誤りがあります。[%s]", text);
    m_row.Range = text;
    return Next;
}

DarwinRowCheck::Step DarwinRowCheck::RangeLimit(bool upper, const std::string& text)
{
    const char* message = upper ? "入力最大値設定に誤りがあります。[%s]" : "入力最小値設定に誤りがあります。[%s]";
    const double value = CellNumber(text);
    if (m_row.Mode != "MATH") {
        double lower = 0.0;
        double upperLimit = 0.0;
        m_driver.GetRangeLimits(m_row.Mode, m_row.Range, lower, upperLimit, m_row.RangeFlp);
        // Compared as the stored integers, so a limit typed exactly always passes.
        const INT64 stored = RoundToDigits(value, m_row.RangeFlp);
        if (stored < RoundToDigits(lower, m_row.RangeFlp) || stored > RoundToDigits(upperLimit, m_row.RangeFlp))
            return Refuse(message, text);
    }
    if (!FitsAtDecimals(value, m_row.RangeFlp))
        return Refuse(message, text);
    m_row.Scale = 0;
    if (upper)
        m_row.SetRangeMax(value);
    else
        m_row.SetRangeMin(value);
    return Next;
}

DarwinRowCheck::Step DarwinRowCheck::Scaling(const std::string& text)
{
    if (text == "ON")
        m_row.Scale = 1;
    else if (text == "OFF")
        m_row.Scale = 0;
    else
        return Refuse("スケール設定に誤りがあります。[%s]", text);
    return Next;
}

DarwinRowCheck::Step DarwinRowCheck::Unit(const std::string& text)
{
    if (m_row.Scale == 0) {
        m_row.Unit = m_driver.GetRangeUnit(m_row.Mode, m_row.Range);
        return Next;
    }
    if (!RowCheckRules::IsSafeUnit(text))
        return Refuse("単位の設定に誤りがあります。[%s]", text);
    m_row.Unit = text;
    return Next;
}

DarwinRowCheck::Step DarwinRowCheck::AlarmColumn(int code, const std::string& text)
{
    const int level = (code - kFirstAlarm) / kAlarmColumns;
    switch ((code - kFirstAlarm) % kAlarmColumns) {
    case 0:
        if (text == "HIGH")
            m_row.AlarmType[level] = 1;
        else if (text == "LOW")
            m_row.AlarmType[level] = 2;
        else if (text == "OFF")
            m_row.AlarmType[level] = 0;
        else
            return Refuse(kAlarmMessage, text);
        return Next;
    case 1:
        m_alarms[level] = CellNumber(text);
        m_alarmTexts[level] = text;
        return Next;
    case 3:
        return Relay(level, text);
    default:
        return Next;
    }
}

DarwinRowCheck::Step DarwinRowCheck::Relay(int level, const std::string& text)
{
    if (text != "OFF" && !RowCheckRules::IsOfferedRelay(m_relays, m_driver.GetEntryNo(), text, true))
        return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
    m_row.AlarmRelayNo[level] = text;
    return Next;
}

bool DarwinRowCheck::Finish()
{
    if (m_row.Scale == 1 && !m_scaleMin.empty() && !m_scaleMax.empty()) {
        if (!m_decimalsGiven)
            InferScaleDecimals();
        for (const std::string* text : { &m_scaleMin, &m_scaleMax })
            if (!FitsAtDecimals(CellNumber(*text), m_row.ScalePoint))
                return Fail("スケール設定に誤りがあります。[%s]", *text);
        m_row.SetScaleMin(CellNumber(m_scaleMin));
        m_row.SetScaleMax(CellNumber(m_scaleMax));
    }
    const int decimals = m_row.Scale != 0 ? m_row.ScalePoint : m_row.RangeFlp;
    for (int level = 0; level < kLevels; ++level)
        if (!FitsAtDecimals(m_alarms[level], decimals))
            return Fail(kAlarmMessage, m_alarmTexts[level]);
    for (int level = 0; level < kLevels; ++level)
        m_row.SetAlarmValue(level, m_alarms[level]);
    return true;
}

// Decimals from the scale texts: by magnitude without a point, else the
// digits after the point of the text whose point lies further right.
void DarwinRowCheck::InferScaleDecimals()
{
    const std::size_t p = m_scaleMin.find('.');
    const std::size_t q = m_scaleMax.find('.');
    if (p == std::string::npos && q == std::string::npos) {
        m_row.ScalePoint = RowCheckRules::DecimalsByMagnitude(CellNumber(m_scaleMin), CellNumber(m_scaleMax));
        return;
    }
    const long long pAt = p == std::string::npos ? -1 : static_cast<long long>(p);
    const long long qAt = q == std::string::npos ? -1 : static_cast<long long>(q);
    m_row.ScalePoint = pAt > qAt ? DigitsAfterPoint(m_scaleMin) : DigitsAfterPoint(m_scaleMax);
}

bool DarwinRowCheck::Fail(const char* format, const std::string& text)
{
    m_message = FormatText(format, text.c_str());
    return false;
}

DarwinRowCheck::Step DarwinRowCheck::Refuse(const char* format, const std::string& text)
{
    Fail(format, text);
    return Failed;
}
