/*
 * Supplies the shared column walk with the driver's choices: kinds follow the row's module type,
 * ranges follow the mode the row holds when asked.
 */
#include "drivers/dx_plc/DXSeriesRowCheck.h"

#include "drivers/dx_plc/CDXSeries.h"

DXSeriesRowCheck::DXSeriesRowCheck(CDXSeries& driver, CRangeInfo& row, const std::vector<std::string>& relays)
    : ChannelRowCheck(driver, row, relays)
    , m_dx(driver)
{
}

void DXSeriesRowCheck::ListKinds(std::vector<std::string>& kinds)
{
    m_dx.GetModeList(m_row.ModuleType, kinds);
}

void DXSeriesRowCheck::ListRanges(std::vector<std::string>& names)
{
    m_dx.ListRanges(m_row.Mode, names);
}
