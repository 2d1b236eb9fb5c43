#include "drivers/smartdac/SmartDacRowCheck.h"

#include "core/TextUtility.h"
#include "drivers/common/RowCheckRules.h"
#include "drivers/smartdac/CSmartDaq.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Column ids of the channel list.
enum ColumnId {
    kKind = 4,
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
constexpr int kAlarmColumns = 4; // type, value, hysteresis, relay

const char* const kScalings[] = { "OFF", "Delta", "Scale", "Sqrt", "LogT1", "LogT2", "LogT3" };
const char* const kAlarmKinds[] = { "HIGH", "LOW", "DH", "DL", "RH", "RL", "TH", "TL" };

using RowCheckRules::CellNumber;
using RowCheckRules::DigitsAfterPoint;
using RowCheckRules::FitsAtDecimals;
using RowCheckRules::SameText;

int AlarmKind(const std::string& text)
{
    for (int i = 0; i < static_cast<int>(std::size(kAlarmKinds)); ++i) {
        if (SameText(text, kAlarmKinds[i]))
            return i + 1;
    }
    return 0;
}

// Decimals that show both scale texts with all their typed digits, else by
// the larger magnitude.
int DecimalsOf(const std::string& low, const std::string& high)
{
    const int typed = std::max(DigitsAfterPoint(low), DigitsAfterPoint(high));
    return typed >= 0 ? typed : RowCheckRules::DecimalsByMagnitude(CellNumber(low), CellNumber(high));
}

} // namespace

SmartDacRowCheck::SmartDacRowCheck(
    CSmartDaq& driver, const CSmartDaqRangeInfo& record, const std::vector<std::string>& relays)
    : m_driver(driver)
    , m_row(record)
    , m_relays(relays)
{
    m_scaleMin = FormatText("%.*f", m_row.ScalePoint, m_row.GetScaleMin());
    m_scaleMax = FormatText("%.*f", m_row.ScalePoint, m_row.GetScaleMax());
    for (int level = 0; level < kLevels; ++level) {
        m_alarms[level] = m_row.GetAlarmValue(level);
        m_alarmTexts[level] = FormatText("%g", m_alarms[level]);
    }
}

bool SmartDacRowCheck::Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& keys)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long key = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (key < 0 || key >= static_cast<long long>(keys.size()))
            break;
        const Step step = Column(keys[static_cast<std::size_t>(key)], texts[i]);
        if (step == Failed)
            return false;
        if (step == Done)
            return true;
    }
    return Finish();
}

SmartDacRowCheck::Step SmartDacRowCheck::Column(int id, const std::string& text)
{
    switch (id) {
    case kKind:
        return Kind(text);
    case kRange:
        return Range(text);
    case kRangeMin:
    case kRangeMax:
        return RangeLimit(id == kRangeMax, text);
    case kScaling:
        return Scaling(text);
    case kScaleMin:
    case kScaleMax:
        ScaleText(id == kScaleMin ? m_scaleMin : m_scaleMax, text);
        return Next;
    case kScaleDecimals:
        if (!text.empty()) {
            m_row.ScalePoint = std::atoi(text.c_str());
            m_decimalsGiven = true;
        }
        return Next;
    case kUnit:
        return Unit(text);
    default:
        break;
    }
    if (id < kFirstAlarm || id > kLastAlarm)
        return Next;
    const int level = (id - kFirstAlarm) / kAlarmColumns;
    switch ((id - kFirstAlarm) % kAlarmColumns) {
    case 0:
        if (!text.empty())
            m_row.AlarmType[level] = AlarmKind(text);
        return Next;
    case 1:
        if (!text.empty()) {
            m_alarms[level] = CellNumber(text);
            m_alarmTexts[level] = text;
        }
        return Next;
    case 3:
        return Relay(level, text);
    default:
        return Next;
    }
}

bool SmartDacRowCheck::IsOwnChannel() const
{
    return m_row.Mode == "MATH" || m_row.Mode == "COM";
}

bool SmartDacRowCheck::Fail(const char* format, const std::string& text)
{
    m_message = FormatText(format, text.c_str());
    return false;
}

SmartDacRowCheck::Step SmartDacRowCheck::Refuse(const char* format, const std::string& text)
{
    Fail(format, text);
    return Failed;
}

SmartDacRowCheck::Step SmartDacRowCheck::Kind(const std::string& text)
{
    if (SameText(text, "MATH") || SameText(text, "COM")) {
        m_row.Mode = SameText(text, "MATH") ? "MATH" : "COM";
    } else if (!text.empty()) {
        std::vector<std::string> kinds;
        m_driver.GetAllowedKinds(m_row.ModuleType, m_row.LoggerChannel, kinds, true);
        const auto found
            = std::find_if(kinds.begin(), kinds.end(), [&](const std::string& k) { return SameText(k, text); });
        if (found == kinds.end())
            return Refuse("タイプの設定に誤りがあります。[%s]", text);
        m_row.Mode = *found;
    }
    return m_row.Mode == "Skip" ? Done : Next;
}

SmartDacRowCheck::Step SmartDacRowCheck::Range(const std::string& text)
{
    if (text.empty())
        return Next;
    std::vector<std::string> names;
    m_driver.GetRangeList(m_row.ModuleType, m_row.Mode, names);
    const auto found
        = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, text); });
    if (found == names.end())
        return Refuse("レンジの設定に誤りがあります。[%s]", text);
    m_row.Range = *found;
    return Next;
}

SmartDacRowCheck::Step SmartDacRowCheck::RangeLimit(bool upper, const std::string& text)
{
    if (text.empty())
        return Next;
    const char* message = upper ? "入力最大値設定に誤りがあります。[%s]" : "入力最小値設定に誤りがあります。[%s]";
    const double value = CellNumber(text);
    if (!IsOwnChannel()) {
        double lower = 0.0;
        double top = 0.0;
        m_driver.GetRangeLimits(m_row.Mode, m_row.Range, lower, top, m_row.RangeFlp);
        // Compared in the record's integer form, as the value is stored.
        const INT64 scaled = RoundToDigits(value, m_row.RangeFlp);
        if (scaled < RoundToDigits(lower, m_row.RangeFlp) || scaled > RoundToDigits(top, m_row.RangeFlp))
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

SmartDacRowCheck::Step SmartDacRowCheck::Scaling(const std::string& text)
{
    m_row.Scale = 0;
    if (text.empty())
        return Next;
    for (int i = 0; i < static_cast<int>(std::size(kScalings)); ++i) {
        if (SameText(text, kScalings[i])) {
            m_row.Scale = i;
            return Next;
        }
    }
    return Refuse("スケール設定に誤りがあります。[%s]", text);
}

SmartDacRowCheck::Step SmartDacRowCheck::Unit(const std::string& text)
{
    if (m_row.Scale <= 1) {
        m_row.Unit = m_driver.GetRangeUnit(m_row.Mode, m_row.Range);
        return Next;
    }
    if (!RowCheckRules::IsSafeUnit(text))
        return Refuse("単位の設定に誤りがあります。[%s]", text);
    m_row.Unit = text;
    return Next;
}

SmartDacRowCheck::Step SmartDacRowCheck::Relay(int level, const std::string& text)
{
    if (text.empty()) {
        m_row.AlarmRelayNo[level].clear();
        return Next;
    }
    if (!RowCheckRules::IsOfferedRelay(m_relays, m_driver.GetEntryNo(), text) && !SameText(text, "OFF"))
        return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
    m_row.AlarmRelayNo[level] = text;
    return Next;
}

// A text equal to the record's own says nothing new of the decimals.
void SmartDacRowCheck::ScaleText(std::string& held, const std::string& text)
{
    if (text.empty() || text == held)
        return;
    held = text;
    m_scaleTextsChanged = true;
}

void SmartDacRowCheck::InferScaleDecimals()
{
    m_row.ScalePoint = DecimalsOf(m_scaleMin, m_scaleMax);
}

bool SmartDacRowCheck::StoreScaleLimits()
{
    const double low = CellNumber(m_scaleMin);
    const double high = CellNumber(m_scaleMax);
    if (!m_row.IsLogScale()) {
        if (!FitsAtDecimals(low, m_row.ScalePoint))
            return Fail("スケール設定に誤りがあります。[%s]", m_scaleMin);
        if (!FitsAtDecimals(high, m_row.ScalePoint))
            return Fail("スケール設定に誤りがあります。[%s]", m_scaleMax);
    }
    m_row.SetScaleMin(low);
    m_row.SetScaleMax(high);
    return true;
}

bool SmartDacRowCheck::Finish()
{
    const bool haveTexts = !m_scaleMin.empty() && !m_scaleMax.empty();
    if (haveTexts && m_row.Scale != 0) {
        if (!m_decimalsGiven && m_scaleTextsChanged && m_row.Scale > 1)
            InferScaleDecimals();
        if (!StoreScaleLimits())
            return false;
    }
    const int decimals = m_row.Scale == 0 ? m_row.RangeFlp : m_row.ScalePoint;
    for (int level = 0; level < kLevels; ++level) {
        if (!m_row.IsLogScale() && !FitsAtDecimals(m_alarms[level], decimals))
            return Fail("警報設定値に誤りがあります。[%s]", m_alarmTexts[level]);
        m_row.SetAlarmValue(level, m_alarms[level]);
    }
    return true;
}
