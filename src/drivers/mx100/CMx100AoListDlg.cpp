#include "drivers/mx100/CMx100AoListDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/OutputValueText.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100AoSetDlg.h"

namespace {

const char kDetachWarning[] = "\"この測定器を一時的に切り離す\"のチェックを外してください。";

} // namespace

CMx100AoListDlg::CMx100AoListDlg(CMx100* driver, win::CWnd* parent)
    : CMx100AoListDlg({ IDD_MX100_AO_LIST, "ＡＯチャネル一覧", 523, 331, "ＭＳ ゴシック", false, true }, driver, parent)
{
    TakeRecords();
}

CMx100AoListDlg::CMx100AoListDlg(const Layout& layout, CMx100* driver, win::CWnd* parent)
    : COutputListDlg(layout, { driver, kDetachWarning, false }, parent)
    , m_driver(driver)
{
}

void CMx100AoListDlg::ListChannels(std::vector<std::string>& names)
{
    m_driver->GetAoChannelList(names, 0);
}

CMx100AoPwmInfo CMx100AoListDlg::ReadRecord(int number)
{
    return m_driver->GetAoPwmInfo(number);
}

void CMx100AoListDlg::WriteRecord(int number, const CMx100AoPwmInfo& record)
{
    m_driver->SetAoPwmInfo(number, record);
}

void CMx100AoListDlg::SetupColumns()
{
    SetupHeadingColumns(m_list,
        { " No ", "  動作  ", "参照ﾁｬﾈﾙ", " レンジ ", " 最小値 ", " 最大値 ", "ﾌﾟﾘｾｯﾄ値", " 電源投入時 ", "  エラー時  " });
}

void CMx100AoListDlg::ShowRow(int row, const std::string& name, CMx100AoPwmInfo& record)
{
    const bool transmission = record.Type == CMx100AoPwmInfo::kAoTransmit;
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(
        row, 1, transmission ? "伝送出力" : record.Type == CMx100AoPwmInfo::kAoManual ? "任意出力" : "SKIP");
    m_list.SetCellText(row, 2, transmission ? FormatText("%02d", record.RefChannel) : "--");
    m_list.SetCellText(row, 3, record.Range != 0 ? "電流" : "電圧");
    m_list.SetCellText(row, 4, ThousandthsText(record.Min));
    m_list.SetCellText(row, 5, ThousandthsText(record.Max));
    m_list.SetCellText(row, 6, ThousandthsText(record.PresetValue));
    m_list.SetCellText(row, 7, OutputModeText(record.PowerOnMode));
    m_list.SetCellText(row, 8, OutputModeText(record.ErrMode));
}

bool CMx100AoListDlg::EditRecord(CMx100AoPwmInfo& record)
{
    CMx100AoSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}

bool CMx100AoListDlg::SendRecords()
{
    return m_driver->SendAoSettings();
}

bool CMx100AoListDlg::ReceiveRecords()
{
    return m_driver->ReceiveAoSettings();
}
