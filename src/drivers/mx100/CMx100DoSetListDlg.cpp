#include "drivers/mx100/CMx100DoSetListDlg.h"

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100DoSetDlg.h"

namespace {

const char* TypeText(int type)
{
    switch (type) {
    case CMx100DoInfo::kAlarm:
        return "アラーム";
    case CMx100DoInfo::kManual:
        return "マニュアル";
    case CMx100DoInfo::kFail:
        return "フェイル出力";
    case CMx100DoInfo::kError:
        return "エラー出力";
    default:
        return "???";
    }
}

} // namespace

CMx100DoSetListDlg::CMx100DoSetListDlg(CMx100* driver, win::CWnd* parent)
    : COutputListDlg({ IDD_MX100_DO_LIST, "DO 設定リスト", 290, 277, "ＭＳ ゴシック", true, false },
          { driver, "", false }, parent)
    , m_driver(driver)
{
    TakeRecords();
}

void CMx100DoSetListDlg::ListChannels(std::vector<std::string>& names)
{
    m_driver->GetDoChannelList(names, 0);
}

CMx100DoInfo CMx100DoSetListDlg::ReadRecord(int number)
{
    return m_driver->GetDoInfo(number);
}

void CMx100DoSetListDlg::WriteRecord(int number, const CMx100DoInfo& record)
{
    m_driver->SetDoInfo(number, record);
}

void CMx100DoSetListDlg::SetupColumns()
{
    SetupSampleColumns(
        *this, m_list, { { "ChNo.", "ChNo." }, { "種類", "メディア残量少" }, { "励磁", "非励磁" }, { "保持", "非保持" } });
}

void CMx100DoSetListDlg::ShowRow(int row, const std::string& name, CMx100DoInfo& record)
{
    m_list.SetCellText(row, 0, name);
    m_list.SetCellText(row, 1, TypeText(record.Type));
    m_list.SetCellText(row, 2, record.Deenergize == 0 ? "励磁" : "非励磁");
    m_list.SetCellText(row, 3, record.Hold == 1 ? "保持" : "非保持");
}

bool CMx100DoSetListDlg::EditRecord(CMx100DoInfo& record)
{
    CMx100DoSetDlg detail(record, this);
    return detail.DoModal() == IDOK;
}
