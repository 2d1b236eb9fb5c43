#include "drivers/mx100/CMx100PwmListDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/OutputValueText.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100PwmSetDlg.h"

CMx100PwmListDlg::CMx100PwmListDlg(CMx100* driver, win::CWnd* parent)
    : CMx100AoListDlg({ IDD_MX100_PWM_LIST, "PWMチャネル一覧", 479, 340, "ＭＳ Ｐゴシック", false, false }, driver, parent)
{
    TakeRecords();
}

void CMx100PwmListDlg::ListChannels(std::vector<std::string>& names)
{
    m_driver->GetPwmChannelList(names, 0);
}

void CMx100PwmListDlg::SetupColumns()
{
    SetupHeadingColumns(m_list,
        { " No ", "  動作  ", "参照ﾁｬﾈﾙ", "分解能", " 最小値 ", " 最大値 ", "周波数", "ﾌﾟﾘｾｯﾄ値", " 電源投入時 ",
            "  エラー時  " });
}

void CMx100PwmListDlg::ShowRow(int row, const std::string& name, CMx100AoPwmInfo& record)
{
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(row, 1,
        record.Type == CMx100AoPwmInfo::kPwmTransmit   ? "伝送出力"
            : record.Type == CMx100AoPwmInfo::kPwmManual ? "任意出力"
                                                         : "SKIP");
    m_list.SetCellText(row, 2, FormatText("%02d", record.RefChannel));
    m_list.SetCellText(row, 3, record.Range != 0 ? "10ms" : "1ms");
    m_list.SetCellText(row, 4, ThousandthsText(record.Min));
    m_list.SetCellText(row, 5, ThousandthsText(record.Max));
    m_list.SetCellText(row, 6, FormatText("%d", record.Hz));
    m_list.SetCellText(row, 7, ThousandthsText(record.PresetValue));
    m_list.SetCellText(row, 8, OutputModeText(record.PowerOnMode));
    m_list.SetCellText(row, 9, OutputModeText(record.ErrMode));
}

bool CMx100PwmListDlg::EditRecord(CMx100AoPwmInfo& record)
{
    CMx100PwmSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}
