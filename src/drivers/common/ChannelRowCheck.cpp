#include "drivers/common/ChannelRowCheck.h"

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "core/TextUtility.h"
#include "drivers/common/RowCheckRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using RowCheckRules::CellNumber;
using RowCheckRules::FitsAtDecimals;
using RowCheckRules::SameText;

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
constexpr int kAlarmColumns = 4; // kind, value, hysteresis, relay

const char kScaleMessage[] = "スケール設定に誤りがあります。[%s]";

const std::string* FindName(const std::vector<std::string>& names, const std::string& text, bool ignoreCase)
{
    const auto found = std::find_if(
        names.begin(), names.end(), [&](const std::string& n) { return ignoreCase ? SameText(n, text) : n == text; });
    return found == names.end() ? nullptr : &*found;
}

// Digits after the first '.' of the text that has its point further right
// (the maximum on a tie), else by the larger magnitude.
int DecimalsOf(const std::string& low, const std::string& high)
{
    const std::size_t a = low.find('.');
    const std::size_t b = high.find('.');
    if (a == std::string::npos && b == std::string::npos)
        return RowCheckRules::DecimalsByMagnitude(CellNumber(low), CellNumber(high));
    const int lowPoint = a == std::string::npos ? -1 : static_cast<int>(a);
    const int highPoint = b == std::string::npos ? -1 : static_cast<int>(b);
    if (lowPoint > highPoint)
        return static_cast<int>(low.size()) - lowPoint - 1;
    return static_cast<int>(high.size()) - highPoint - 1;
}

// Both limits inclusive; the limits are products of a power of ten, so a
// value equal to one may differ from it in the last bits.
bool IsWithin(double value, double lower, double upper)
{
    const double slack = 1e-9 * std::max({ 1.0, std::fabs(lower), std::fabs(upper) });
    return value >= lower - slack && value <= upper + slack;
}

} // namespace

ChannelRowCheck::ChannelRowCheck(CV4Logger& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : m_row(row)
    , m_driver(driver)
    , m_relays(relays)
{
    m_scaleMin = FormatText("%.*f", std::max(m_row.ScalePoint, 0), m_row.GetScaleMin());
    m_scaleMax = FormatText("%.*f", std::max(m_row.ScalePoint, 0), m_row.GetScaleMax());
    for (int level = 0; level < kLevels; ++level) {
        m_alarms[level] = m_row.GetAlarmValue(level);
        m_hysteresis[level] = m_row.GetAlarmHysteresis(level);
    }
}

bool ChannelRowCheck::Run(int firstColumn, const std::vector<std::string>& texts, const std::vector<int>& ids)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long column = static_cast<long long>(firstColumn) + static_cast<long long>(i);
        if (column < 0 || column >= static_cast<long long>(ids.size()))
            break;
        const Step step = Column(ids[static_cast<std::size_t>(column)], texts[i]);
        if (step == Failed)
            return false;
        if (step == Done)
            return true;
    }
    return Finish();
}

ChannelRowCheck::Step ChannelRowCheck::Column(int id, const std::string& text)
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
    case kUnit:
        return Unit(text);
    case kScaleDecimals:
        if (!text.empty()) {
            m_row.ScalePoint = std::atoi(text.c_str());
            m_decimalsGiven = true;
        }
        return Next;
    default:
        break;
    }
    if (id < kFirstAlarm || id > kLastAlarm)
        return Next;
    return AlarmColumn((id - kFirstAlarm) / kAlarmColumns, (id - kFirstAlarm) % kAlarmColumns, text);
}

ChannelRowCheck::Step ChannelRowCheck::AlarmColumn(int level, int part, const std::string& text)
{
    switch (part) {
    case 0:
        return AlarmKind(level, text);
    case 1:
        if (!text.empty()) {
            m_alarms[level] = CellNumber(text);
            m_alarmTexts[level] = text;
        }
        return Next;
    case 2:
        if (!text.empty() && TakesHysteresis()) {
            m_hysteresis[level] = CellNumber(text);
            m_hysteresisTexts[level] = text;
        }
        return Next;
    default:
        return Relay(level, text);
    }
}

bool ChannelRowCheck::Fail(const char* format, const std::string& text)
{
    m_message = FormatText(format, text.c_str());
    return false;
}

ChannelRowCheck::Step ChannelRowCheck::Refuse(const char* format, const std::string& text)
{
    Fail(format, text);
    return Failed;
}

bool ChannelRowCheck::SameName(const std::string& a, const std::string& b) const
{
    return IgnoresCase() ? SameText(a, b) : a == b;
}

ChannelRowCheck::Step ChannelRowCheck::Kind(const std::string& text)
{
    if (text.empty())
        return EndsAtKeptSkip() && m_row.Mode == SkipKind() ? Done : Next;
    const std::vector<std::string> ownKinds = OwnKinds();
    const std::string* found = FindName(ownKinds, text, IgnoresCase());
    std::vector<std::string> kinds;
    if (found == nullptr) {
        ListKinds(kinds);
        found = FindName(kinds, text, IgnoresCase());
    }
    if (found == nullptr)
        return Refuse("タイプの設定に誤りがあります。[%s]", text);
    m_row.Mode = *found;
    return m_row.Mode == SkipKind() ? Done : Next;
}

ChannelRowCheck::Step ChannelRowCheck::Range(const std::string& text)
{
    if (text.empty())
        return Next;
    std::vector<std::string> names;
    ListRanges(names);
    const std::string* found = FindName(names, text, IgnoresCase());
    if (found == nullptr)
        return Refuse("レンジの設定に誤りがあります。[%s]", text);
    m_row.Range = *found;
    return Next;
}

bool ChannelRowCheck::ChecksRangeLimits() const
{
    return m_row.Mode != "MATH";
}

bool ChannelRowCheck::IsWithinLimits(double value, double lower, double upper) const
{
    return IsWithin(value, lower, upper);
}

bool ChannelRowCheck::IsWithinStoredLimits(double value, double lower, double upper) const
{
    const INT64 stored = RoundToDigits(value, m_row.RangeFlp);
    return stored >= RoundToDigits(lower, m_row.RangeFlp) && stored <= RoundToDigits(upper, m_row.RangeFlp);
}

ChannelRowCheck::Step ChannelRowCheck::RangeLimit(bool upper, const std::string& text)
{
    if (text.empty())
        return Next;
    const char* message = upper ? "入力最大値設定に誤りがあります。[%s]" : "入力最小値設定に誤りがあります。[%s]";
    const double value = CellNumber(text);
    if (ChecksRangeLimits()) {
        double lower = 0.0;
        double top = 0.0;
        m_driver.GetRangeLimits(m_row.Mode, m_row.Range, lower, top, m_row.RangeFlp);
        if (!IsWithinLimits(value, lower, top))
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

ChannelRowCheck::Step ChannelRowCheck::Scaling(const std::string& text)
{
    if (text.empty())
        return Next;
    if (SameName(text, "ON"))
        m_row.Scale = 1;
    else if (SameName(text, "OFF"))
        m_row.Scale = 0;
    else
        return Refuse(kScaleMessage, text);
    return Next;
}

// A text equal to the record's own says nothing new of the decimals.
void ChannelRowCheck::ScaleText(std::string& held, const std::string& text)
{
    if (text.empty() || text == held)
        return;
    held = text;
    m_scaleTextsChanged = true;
}

bool ChannelRowCheck::UsesRangeUnit() const
{
    return m_row.Scale == 0;
}

bool ChannelRowCheck::IsSafeUnit(const std::string& text) const
{
    return RowCheckRules::IsSafeUnit(text);
}

ChannelRowCheck::Step ChannelRowCheck::Unit(const std::string& text)
{
    if (UsesRangeUnit()) {
        m_row.Unit = m_driver.GetRangeUnit(m_row.Mode, m_row.Range);
        return Next;
    }
    if (!IsSafeUnit(text))
        return Refuse("単位の設定に誤りがあります。[%s]", text);
    m_row.Unit = text;
    return Next;
}

ChannelRowCheck::Step ChannelRowCheck::AlarmKind(int level, const std::string& text)
{
    if (text.empty())
        return Next;
    if (SameName(text, "HIGH"))
        m_row.AlarmType[level] = 1;
    else if (SameName(text, "LOW"))
        m_row.AlarmType[level] = 2;
    else if (SameName(text, "OFF"))
        m_row.AlarmType[level] = 0;
    else
        return Refuse("警報の設定に誤りがあります。[%s]", text);
    return Next;
}

bool ChannelRowCheck::IsOfferedRelay(const std::string& text) const
{
    return RowCheckRules::IsOfferedRelay(m_relays, m_driver.GetEntryNo(), text, !IgnoresCase());
}

ChannelRowCheck::Step ChannelRowCheck::Relay(int level, const std::string& text)
{
    if (text.empty()) {
        m_row.AlarmRelayNo[level].clear();
        return Next;
    }
    if (!IsOfferedRelay(text) && !SameName(text, "OFF"))
        return Refuse("警報リレーの設定に誤りがあります。[%s]", text);
    m_row.AlarmRelayNo[level] = text;
    return Next;
}

bool ChannelRowCheck::TakesScaleLimits() const
{
    return m_row.Scale == 1;
}

int ChannelRowCheck::ScaleDecimalsOf(const std::string& low, const std::string& high) const
{
    return DecimalsOf(low, high);
}

bool ChannelRowCheck::StoreScaleLimits()
{
    if (InfersScaleDecimals())
        m_row.ScalePoint = ScaleDecimalsOf(m_scaleMin, m_scaleMax);
    const double low = CellNumber(m_scaleMin);
    const double high = CellNumber(m_scaleMax);
    if (ChecksDecimals() && !FitsAtDecimals(low, m_row.ScalePoint))
        return Fail(kScaleMessage, m_scaleMin);
    if (ChecksDecimals() && !FitsAtDecimals(high, m_row.ScalePoint))
        return Fail(kScaleMessage, m_scaleMax);
    m_row.SetScaleMin(low);
    m_row.SetScaleMax(high);
    return true;
}

const char* ChannelRowCheck::AlarmValueMessage() const
{
    return "警報設定値に誤りがあります。[%s]";
}

std::string ChannelRowCheck::KeptValueText(double value) const
{
    return FormatText("%g", value);
}

// A cell of the row is never empty once typed, so an empty text is a kept value.
std::string ChannelRowCheck::Named(const std::string& typed, double value) const
{
    return typed.empty() ? KeptValueText(value) : typed;
}

bool ChannelRowCheck::StoreAlarms()
{
    const int decimals = m_row.Scale != 0 ? m_row.ScalePoint : m_row.RangeFlp;
    for (int level = 0; ChecksDecimals() && level < kLevels; ++level) {
        if (!FitsAtDecimals(m_alarms[level], decimals))
            return Fail(AlarmValueMessage(), Named(m_alarmTexts[level], m_alarms[level]));
        if (TakesHysteresis() && !FitsAtDecimals(m_hysteresis[level], decimals))
            return Fail(AlarmValueMessage(), Named(m_hysteresisTexts[level], m_hysteresis[level]));
    }
    for (int level = 0; level < kLevels; ++level) {
        m_row.SetAlarmValue(level, m_alarms[level]);
        if (TakesHysteresis())
            m_row.SetAlarmHysteresis(level, m_hysteresis[level]);
    }
    return true;
}

bool ChannelRowCheck::Finish()
{
    if (TakesScaleLimits() && !m_scaleMin.empty() && !m_scaleMax.empty() && !StoreScaleLimits())
        return false;
    return StoreAlarms();
}
