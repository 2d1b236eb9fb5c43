/*
 * Forwards the four hooks of the shared math table dialog to one DARWIN driver: two exchange the
 * table with the driver, two have it send or receive the math settings. The driver is held by
 * reference and must outlive the dialog.
 */
#include "drivers/darwin/CDarwinCalcSetDlg.h"

#include "drivers/darwin/CDarwin.h"

namespace {

constexpr int kWidth = 644;
constexpr int kHeight = 308;
constexpr int kFormulaWidth = 360;

} // namespace

CDarwinCalcSetDlg::CDarwinCalcSetDlg(CDarwin& driver, win::CWnd* parent)
    : CCalcTableDlg(CalcTemplate(IDD_DARWIN_CALC_SET, kWidth, kHeight), CalcChannelTable::kChannels, kFormulaWidth,
          parent)
    , m_driver(driver)
{
}

void CDarwinCalcSetDlg::GetDriverTable(CalcChannelTable& table)
{
    m_driver.GetCalcTable(table);
}

void CDarwinCalcSetDlg::SetDriverTable(const CalcChannelTable& table)
{
    m_driver.SetCalcTable(table);
}

bool CDarwinCalcSetDlg::SendTable()
{
    return m_driver.SendMathSettings();
}

bool CDarwinCalcSetDlg::ReceiveTable()
{
    return m_driver.ReceiveMathSettings(CalcChannelTable::kChannels);
}
