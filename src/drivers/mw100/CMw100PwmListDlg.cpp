#include "drivers/mw100/CMw100PwmListDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/OutputValueText.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100PwmSetDlg.h"

CMw100PwmListDlg::CMw100PwmListDlg(CMw100* driver, win::CWnd* parent)
    : CMw100AoListDlg({ IDD_MW100_PWM_LIST, "PWM 設定リスト", 517, 341, "ＭＳ ゴシック", false, true }, driver, parent)
{
    TakeRecords();
}

void CMw100PwmListDlg::ListChannels(std::vector<std::string>& names)
{
    m_driver->GetPwmChannelList(names, 0);
}

void CMw100PwmListDlg::SetupColumns()
{
    SetupHeadingColumns(m_list,
        { " No ", "  動作  ", "参照ﾁｬﾈﾙ", "分解能", " 最小値 ", " 最大値 ", "周波数", "ﾌﾟﾘｾｯﾄ値", " 電源投入時 ",
            "  エラー時  " });
}

void CMw100PwmListDlg::ShowRow(int row, const std::string& name, CMw100AoPwmInfo& record)
{
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(row, 1,
        record.Type == CMw100AoPwmInfo::kPwmTrans   ? "伝送出力"
            : record.Type == CMw100AoPwmInfo::kPwmCom ? "任意出力"
                                                      : "SKIP");
    m_list.SetCellText(row, 2, record.GetRefChannelText());
    m_list.SetCellText(row, 3, record.Range != 0 ? "10ms" : "1ms");
    m_list.SetCellText(row, 4, ThousandthsText(record.SpanMin));
    m_list.SetCellText(row, 5, ThousandthsText(record.SpanMax));
    m_list.SetCellText(row, 6, FormatText("%d", record.Pulse));
    m_list.SetCellText(row, 7, ThousandthsText(record.Preset));
    m_list.SetCellText(row, 8, OutputModeText(record.PowerMode));
    m_list.SetCellText(row, 9, OutputModeText(record.ErrorMode));
}

bool CMw100PwmListDlg::EditRecord(CMw100AoPwmInfo& record)
{
    CMw100PwmSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}

bool CMw100PwmListDlg::SendRecords()
{
    return m_driver->SendAoPwmSettings(false);
}
