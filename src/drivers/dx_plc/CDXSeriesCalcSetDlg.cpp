#include "drivers/dx_plc/CDXSeriesCalcSetDlg.h"

#include "drivers/dx_plc/CDXSeries.h"

namespace {

constexpr int kWidth = 674;
constexpr int kHeight = 308;
constexpr int kFormulaWidth = 400;

} // namespace

CDXSeriesCalcSetDlg::CDXSeriesCalcSetDlg(CDXSeries& driver, win::CWnd* parent)
    : CCalcTableDlg(CalcTemplate(IDD_DX_CALC_SET, kWidth, kHeight), driver.GetModelMathChannels(), kFormulaWidth,
          parent)
    , m_driver(driver)
{
}

void CDXSeriesCalcSetDlg::GetDriverTable(CalcChannelTable& table)
{
    m_driver.GetCalcTable(table);
}

void CDXSeriesCalcSetDlg::SetDriverTable(const CalcChannelTable& table)
{
    m_driver.SetCalcTable(table);
}

bool CDXSeriesCalcSetDlg::SendTable()
{
    return m_driver.SendCalcSettings(CalcChannelTable::kChannels);
}

bool CDXSeriesCalcSetDlg::ReceiveTable()
{
    return m_driver.ReceiveCalcSettings(CalcChannelTable::kChannels);
}
