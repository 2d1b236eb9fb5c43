/*
 * Lets the shared calculation-table dialog work on one MW100 driver by converting between its
 * CalcChannelTable and the driver's CMw100MathSettings, with m_work holding the full settings from
 * GetDriverTable until SetDriverTable writes them back.
 */
#include "drivers/mw100/CMW100CalcSetDlg.h"

#include "drivers/mw100/CMw100.h"
#include "win/dialogs/MessageBox.h"

#include <algorithm>

namespace {

constexpr int kWidth = 681;
constexpr int kHeight = 310;
constexpr int kFormulaWidth = 400;

} // namespace

CMW100CalcSetDlg::CMW100CalcSetDlg(CMw100& driver, win::CWnd* parent)
    : CCalcTableDlg(CalcTemplate(IDD_MW100_CALC_SET, kWidth, kHeight, "ＭＳ ゴシック"), CalcChannelTable::kChannels,
        kFormulaWidth, parent)
    , m_driver(driver)
{
}

void CMW100CalcSetDlg::GetDriverTable(CalcChannelTable& table)
{
    // The whole settings object is kept, because only the leading entries go into the table and
    // the rest must still be there on the way back.
    m_work = m_driver.Context().MathSettings;
    std::copy_n(m_work.Constants.begin(), CalcChannelTable::kChannels, table.Constants.begin());
    std::copy_n(m_work.Channels.begin(), CalcChannelTable::kChannels, table.Records.begin());
}

void CMW100CalcSetDlg::SetDriverTable(const CalcChannelTable& table)
{
    // Overwrites the leading entries only, so GetDriverTable must have filled m_work before.
    std::copy(table.Constants.begin(), table.Constants.end(), m_work.Constants.begin());
    std::copy(table.Records.begin(), table.Records.end(), m_work.Channels.begin());
    m_driver.SetMathSettings(m_work);
}

bool CMW100CalcSetDlg::SendTable()
{
    return m_driver.SendMathSettings(CalcChannelTable::kChannels);
}

bool CMW100CalcSetDlg::ReceiveTable()
{
    return m_driver.ReceiveMathSettings(CalcChannelTable::kChannels);
}

bool CMW100CalcSetDlg::MayReachUnit()
{
    if (m_driver.IsEnabled())
        return true;
    win::MessageBox(GetSafeHwnd(), "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。",
        "警告", MB_OK | MB_ICONWARNING);
    return false;
}
