#include "drivers/mw100/CMw100ChannelPage.h"

#include "core/CZmColorDialog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/mw100/CMw100.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

const char* const kCaption = "エラー";
const char* const kNoConnection = "MW100に接続出来ません";

} // namespace

CMw100ChannelPage::CMw100ChannelPage(const win::DialogTemplate& pageTemplate)
    : CChannelSetChildDialog(pageTemplate)
{
}

void CMw100ChannelPage::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    for (int level = 0; level < kMw100PageLevels; ++level)
        win::DDX_Control(pDX, IDC_MW100_ALARM_COLOR + level, ColorButtons[level]);
}

BOOL CMw100ChannelPage::CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top)
{
    Driver = driver;
    WorkRecord.CopyFrom(*driver->GetRangeInfo(channel));
    return CreatePage(channel, GetTemplate().id, parent, top);
}

void CMw100ChannelPage::DestroyChild()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CMw100ChannelPage::OnInitDialog()
{
    CChannelSetChildDialog::OnInitDialog();
    FillLists();
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring()) {
        GetDlgItem(IDC_MW100_PAGE_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_MW100_PAGE_RECEIVE)->EnableWindow(FALSE);
    }
    ShowRecord();
    return TRUE;
}

BOOL CMw100ChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_MW100_PAGE_SEND) {
        Send();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_MW100_PAGE_RECEIVE) {
        Receive();
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_MW100_ALARM_COLOR && id < IDC_MW100_ALARM_COLOR + kMw100PageLevels) {
        ChooseColor(id - IDC_MW100_ALARM_COLOR);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id >= IDC_MW100_ALARM_TYPE && id < IDC_MW100_ALARM_TYPE + kMw100PageLevels) {
        UpdateAlarmRow(id - IDC_MW100_ALARM_TYPE);
        return TRUE;
    }
    return CChannelSetChildDialog::OnCommand(wParam, lParam);
}

void CMw100ChannelPage::Send()
{
    CDriverHost* host = GetDriverHost();
    if (host == nullptr || !host->CheckAdminMode())
        return;
    win::CWaitCursor wait;
    StoreRecord();
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), kNoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    const bool ok = Driver->SendRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    if (!ok)
        ShowFailure("送信に失敗しました。Error(%d)\n", code, text);
}

void CMw100ChannelPage::Receive()
{
    win::CWaitCursor wait;
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), kNoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const bool ok = Driver->ReceiveRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    WorkRecord.CopyFrom(*Driver->GetRangeInfo(GetPageIndex()));
    ShowRecord();
    if (!ok)
        ShowFailure("受信に失敗しました。Error(%d)\n", code, text);
}

void CMw100ChannelPage::ShowFailure(const char* format, int code, const std::string& text)
{
    std::string message = FormatText(format, code);
    if (!text.empty())
        message += "\n" + text + "\n";
    win::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONERROR);
}

double CMw100ChannelPage::NumberOf(int id) const
{
    return std::atof(GetDlgItemText(id).c_str());
}

int CMw100ChannelPage::IntegerOf(int id) const
{
    return std::atoi(GetDlgItemText(id).c_str());
}

win::CComboBox& CMw100ChannelPage::Combo(int id) const
{
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

std::string CMw100ChannelPage::SelectedText(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? std::string() : box.GetLBText(selected);
}

void CMw100ChannelPage::FillRelayLists()
{
    CDriverHost* host = GetDriverHost();
    const std::vector<std::string> names = host != nullptr ? host->RelayNameList() : std::vector<std::string>();
    for (int level = 0; level < kMw100PageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_MW100_ALARM_RELAY + level);
        box.ResetContent();
        box.AddString("なし");
        for (const std::string& name : names)
            box.AddString(name);
    }
}

void CMw100ChannelPage::FillAlarmKinds(const CMw100RangeInfo& record)
{
    std::vector<int> kinds;
    const CMw100RangeInfo copy = record;
    Driver->GetValueTypes(kinds, &copy);
    for (int level = 0; level < kMw100PageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_MW100_ALARM_TYPE + level);
        box.ResetContent();
        for (int kind : kinds)
            box.SetItemData(box.AddString(Driver->GetAlarmKindText(kind)), static_cast<DWORD_PTR>(kind));
    }
}

void CMw100ChannelPage::SelectAlarmType(int level)
{
    win::CComboBox& box = Combo(IDC_MW100_ALARM_TYPE + level);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == WorkRecord.AlarmType[level]) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}

int CMw100ChannelPage::SelectedAlarmType(int level) const
{
    const win::CComboBox& box = Combo(IDC_MW100_ALARM_TYPE + level);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void CMw100ChannelPage::SelectRelay(int level, const std::string& relay)
{
    win::CComboBox& box = Combo(IDC_MW100_ALARM_RELAY + level);
    int found = -1;
    for (int n = 1; !relay.empty() && n < box.GetCount() && found < 0; ++n) {
        if (box.GetLBText(n).rfind(relay, 0) == 0)
            found = n;
    }
    box.SetCurSel(found < 0 ? 0 : found);
}

std::string CMw100ChannelPage::SelectedRelay(int level) const
{
    const int id = IDC_MW100_ALARM_RELAY + level;
    return Combo(id).GetCurSel() > 0 ? SelectedText(id) : std::string();
}

void CMw100ChannelPage::UpdateAlarmRow(int level)
{
    const BOOL on = SelectedAlarmType(level) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_MW100_ALARM_VALUE + level)->EnableWindow(on);
    GetDlgItem(IDC_MW100_ALARM_COLOR + level)->EnableWindow(on);
    GetDlgItem(IDC_MW100_ALARM_RELAY + level)->EnableWindow(on);
}

void CMw100ChannelPage::ChooseColor(int level)
{
    CZmColorDialog dialog(ColorButtons[level].GetColor(), 0, this);
    if (dialog.DoModal() == IDOK)
        ColorButtons[level].SetColor(dialog.GetColor());
}

double CMw100ChannelPage::FittingValue(double value, int decimals)
{
    const double largest = std::numeric_limits<int>::max() / std::pow(10.0, std::max(decimals, 0));
    return std::clamp(value, -largest, largest);
}

std::string CMw100ChannelPage::CleanUnit(const std::string& text)
{
    std::string unit = text;
    unit.erase(
        std::remove_if(unit.begin(), unit.end(), [](char c) { return c == '\r' || c == '\n' || c == ';' || c == ','; }),
        unit.end());
    return unit;
}
