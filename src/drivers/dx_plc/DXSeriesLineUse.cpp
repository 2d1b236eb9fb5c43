/*
 * Borrows the driver's line for a scope: a line already connected counts as open and is left open
 * by the destructor.
 */
#include "drivers/dx_plc/DXSeriesLineUse.h"

#include "acquisition/engine/CV4Logger.h"

DXSeriesLineUse::DXSeriesLineUse(CV4Logger& driver)
    : m_driver(driver)
{
    if (m_driver.IsConnected())
        return;
    m_open = m_driver.Open();
    m_openedHere = m_open;
}

DXSeriesLineUse::~DXSeriesLineUse()
{
    if (m_openedHere)
        m_driver.Close();
}

void DXSeriesLineUse::CloseAnyway()
{
    m_driver.Close();
    m_openedHere = false;
}
