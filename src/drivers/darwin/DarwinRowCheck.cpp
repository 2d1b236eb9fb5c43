#include "drivers/darwin/DarwinRowCheck.h"

#include "acquisition/engine/CRangeInfo.h"
#include "drivers/darwin/CDarwin.h"

DarwinRowCheck::DarwinRowCheck(CDarwin& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : ChannelRowCheck(driver, row, relays)
    , m_darwin(driver)
{
}

void DarwinRowCheck::ListKinds(std::vector<std::string>& kinds)
{
    m_darwin.GetModeList(m_row.ModuleType, kinds);
}

void DarwinRowCheck::ListRanges(std::vector<std::string>& names)
{
    m_darwin.GetRangeList(m_row.Mode, names);
}

bool DarwinRowCheck::IsWithinLimits(double value, double lower, double upper) const
{
    return IsWithinStoredLimits(value, lower, upper);
}

const char* DarwinRowCheck::AlarmValueMessage() const
{
    return "警報の設定に誤りがあります。[%s]";
}
