#include "drivers/mw100/CMw100DoSetListDlg.h"

#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/CMw100DoSetDlg.h"

namespace {

const char kDetachWarning[] = "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。";

const char* TypeText(int type)
{
    switch (type) {
    case CMw100DoInfo::kAlarm:
        return "アラーム";
    case CMw100DoInfo::kCom:
        return "マニュアル";
    case CMw100DoInfo::kFail:
        return "フェイル出力";
    case CMw100DoInfo::kError:
        return "エラー出力";
    case CMw100DoInfo::kMedia:
        return "メディア残量少";
    default:
        return "???";
    }
}

} // namespace

CMw100DoSetListDlg::CMw100DoSetListDlg(CMw100* driver, win::CWnd* parent)
    : COutputListDlg({ IDD_MW100_DO_LIST, "DO 設定リスト", 365, 275, "ＭＳ ゴシック", true, true },
          { driver, kDetachWarning, true }, parent)
    , m_driver(driver)
{
    TakeRecords();
}

void CMw100DoSetListDlg::ListChannels(std::vector<std::string>& names)
{
    m_driver->GetDoChannelList(names, 0);
}

CMw100DoInfo CMw100DoSetListDlg::ReadRecord(int number)
{
    return m_driver->GetDoInfo(number);
}

void CMw100DoSetListDlg::WriteRecord(int number, const CMw100DoInfo& record)
{
    m_driver->SetDoInfo(number, record);
}

void CMw100DoSetListDlg::SetupColumns()
{
    SetupSampleColumns(*this, m_list,
        { { "ChNo.", "ChNo." }, { "種類", "メディア残量少" }, { "励磁", "非励磁" }, { "保持", "非保持" },
            { "動作", "動作" }, { "再ｱﾗｰﾑ", "再ｱﾗｰﾑ" } });
}

void CMw100DoSetListDlg::ShowRow(int row, const std::string& name, CMw100DoInfo& record)
{
    // A manual output always holds.
    if (record.Type == CMw100DoInfo::kCom)
        record.Hold = 1;
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(row, 1, TypeText(record.Type));
    m_list.SetCellText(row, 2, record.Deenergize == 0 ? "励磁" : "非励磁");
    m_list.SetCellText(row, 3, record.Hold == 1 ? "保持" : "非保持");
    m_list.SetCellText(row, 4, record.Mode == 0 ? "AND" : "OR");
    m_list.SetCellText(row, 5, record.ReAlm == 1 ? "ON" : "OFF");
}

bool CMw100DoSetListDlg::EditRecord(CMw100DoInfo& record)
{
    CMw100DoSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}

bool CMw100DoSetListDlg::SendRecords()
{
    return m_driver->SendDoSettings();
}

bool CMw100DoSetListDlg::ReceiveRecords()
{
    return m_driver->ReceiveDoSettings();
}
