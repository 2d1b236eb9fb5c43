/*
 * Adapts the shared output list dialog to AO channels by supplying the column headings, the row
 * texts and the calls that read, write, edit and transfer records. Records come from the CMw100
 * driver and go back to it by channel number, so sending transmits the driver's own table, not the
 * texts in the rows.
 */
#include "drivers/mw100/CMw100AoListDlg.h"

#include "drivers/common/OutputValueText.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100AoSetDlg.h"

namespace {

const char kDetachWarning[] = "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。";

} // namespace

CMw100AoListDlg::CMw100AoListDlg(CMw100* driver, win::CWnd* parent)
    : CMw100AoListDlg({ IDD_MW100_AO_LIST, "AO 設定リスト", 532, 333, "ＭＳ ゴシック", false, true }, driver, parent)
{
    // Not done in the protected constructor, so a derived class using that one has to load its
    // records itself; virtual calls made during construction would stop at this class's overrides.
    TakeRecords();
}

CMw100AoListDlg::CMw100AoListDlg(const Layout& layout, CMw100* driver, win::CWnd* parent)
    : COutputListDlg(layout, { driver, kDetachWarning, false }, parent)
    , m_driver(driver)
{
}

void CMw100AoListDlg::ListChannels(std::vector<std::string>& names)
{
    // Filter 0 passes every type, so SKIP outputs stay listed and can be edited.
    m_driver->GetAoChannelList(names, 0);
}

CMw100AoPwmInfo CMw100AoListDlg::ReadRecord(int number)
{
    return m_driver->GetAoPwmInfo(number);
}

void CMw100AoListDlg::WriteRecord(int number, const CMw100AoPwmInfo& record)
{
    m_driver->SetAoPwmInfo(number, record);
}

void CMw100AoListDlg::SetupColumns()
{
    SetupHeadingColumns(m_list,
        { " No ", "  動作  ", "参照ﾁｬﾈﾙ", " レンジ ", " 最小値 ", " 最大値 ", "ﾌﾟﾘｾｯﾄ値", " 電源投入時 ", "  エラー時  " });
}

void CMw100AoListDlg::ShowRow(int row, const std::string& name, CMw100AoPwmInfo& record)
{
    const bool transmission = record.Type == CMw100AoPwmInfo::kAoTrans;
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(row, 1, transmission ? "伝送出力" : record.Type == CMw100AoPwmInfo::kAoCom ? "任意出力" : "SKIP");
    // The stored reference matters only to a transmission output, so other types show "--" even
    // when a number is kept.
    m_list.SetCellText(row, 2, transmission ? record.GetRefChannelText() : "--");
    m_list.SetCellText(row, 3, record.Range != 0 ? "電流" : "電圧");
    m_list.SetCellText(row, 4, ThousandthsText(record.SpanMin));
    m_list.SetCellText(row, 5, ThousandthsText(record.SpanMax));
    m_list.SetCellText(row, 6, ThousandthsText(record.Preset));
    m_list.SetCellText(row, 7, OutputModeText(record.PowerMode));
    m_list.SetCellText(row, 8, OutputModeText(record.ErrorMode));
}

bool CMw100AoListDlg::EditRecord(CMw100AoPwmInfo& record)
{
    // The dialog keeps a pointer to this record and writes its edits straight into it.
    CMw100AoSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}

bool CMw100AoListDlg::SendRecords()
{
    return m_driver->SendAoPwmSettings(true);
}

bool CMw100AoListDlg::ReceiveRecords()
{
    return m_driver->ReceiveAoSettings();
}
