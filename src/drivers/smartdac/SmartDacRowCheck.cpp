#include "drivers/smartdac/SmartDacRowCheck.h"

#include "drivers/common/RowCheckRules.h"
#include "drivers/smartdac/CSmartDaq.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by the record's Scale and, from 1, its AlarmType.
const char* const kSmartDacScalings[] = { "OFF", "Delta", "Scale", "Sqrt", "LogT1", "LogT2", "LogT3" };
const char* const kSmartDacAlarmKinds[] = { "HIGH", "LOW", "DH", "DL", "RH", "RL", "TH", "TL" };

// The index of the name in the table, -1 when it is not there.
template <std::size_t N> int SmartDacTableIndex(const char* const (&names)[N], const std::string& text)
{
    const auto found = std::find_if(
        std::begin(names), std::end(names), [&](const char* name) { return RowCheckRules::SameText(text, name); });
    return found == std::end(names) ? -1 : static_cast<int>(found - std::begin(names));
}

} // namespace

SmartDacRowCheck::SmartDacRowCheck(CSmartDaq& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : ChannelRowCheck(driver, row, relays)
    , m_smartDac(driver)
{
}

void SmartDacRowCheck::ListKinds(std::vector<std::string>& kinds)
{
    m_smartDac.GetAllowedKinds(m_row.ModuleType, m_row.LoggerChannel, kinds, true);
}

void SmartDacRowCheck::ListRanges(std::vector<std::string>& names)
{
    m_smartDac.GetRangeList(m_row.ModuleType, m_row.Mode, names);
}

bool SmartDacRowCheck::ChecksRangeLimits() const
{
    return m_row.Mode != "MATH" && m_row.Mode != "COM";
}

bool SmartDacRowCheck::IsWithinLimits(double value, double lower, double upper) const
{
    return IsWithinStoredLimits(value, lower, upper);
}

// A row without a scaling cell is unscaled.
SmartDacRowCheck::Step SmartDacRowCheck::Scaling(const std::string& text)
{
    m_row.Scale = 0;
    if (text.empty())
        return Next;
    const int scale = SmartDacTableIndex(kSmartDacScalings, text);
    if (scale < 0)
        return Refuse("スケール設定に誤りがあります。[%s]", text);
    m_row.Scale = scale;
    return Next;
}

// Delta shows the difference in the range's unit.
bool SmartDacRowCheck::UsesRangeUnit() const
{
    return m_row.Scale <= 1;
}

SmartDacRowCheck::Step SmartDacRowCheck::AlarmKind(int level, const std::string& text)
{
    if (!text.empty())
        m_row.AlarmType[level] = SmartDacTableIndex(kSmartDacAlarmKinds, text) + 1;
    return Next;
}

bool SmartDacRowCheck::TakesScaleLimits() const
{
    return m_row.Scale != 0;
}

// Only new texts of a scale proper say what the decimals are.
bool SmartDacRowCheck::InfersScaleDecimals() const
{
    return !DecimalsGiven() && ScaleTextsChanged() && m_row.Scale > 1;
}

// Decimals that show both scale texts with all their typed digits, else by
// the larger magnitude.
int SmartDacRowCheck::ScaleDecimalsOf(const std::string& low, const std::string& high) const
{
    const int typed = std::max(RowCheckRules::DigitsAfterPoint(low), RowCheckRules::DigitsAfterPoint(high));
    if (typed >= 0)
        return typed;
    return RowCheckRules::DecimalsByMagnitude(RowCheckRules::CellNumber(low), RowCheckRules::CellNumber(high));
}

bool SmartDacRowCheck::ChecksDecimals() const
{
    return m_row.Scale < CSmartDaqRangeInfo::kFirstLogScale;
}
