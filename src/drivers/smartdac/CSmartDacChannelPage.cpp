#include "drivers/smartdac/CSmartDacChannelPage.h"

#include "core/CZmColorDialog.h"
#include "core/TextUtility.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqHost.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr WPARAM kTextLimit = 1000;
constexpr std::size_t kTextBuffer = 1024;
const char* const kCaption = "エラー";

} // namespace

CSmartDacChannelPage::CSmartDacChannelPage(const win::DialogTemplate& pageTemplate, bool withAlarms)
    : CChannelSetChildDialog(pageTemplate)
    , m_withAlarms(withAlarms)
{
}

void CSmartDacChannelPage::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    if (!m_withAlarms)
        return;
    for (int level = 0; level < kSmartDacPageLevels; ++level)
        win::DDX_Control(pDX, IDC_SMARTDAQ_ALARM_COLOR + level, ColorButtons[level]);
}

BOOL CSmartDacChannelPage::CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top)
{
    Driver = driver;
    WorkRecord.CopyFrom(*driver->GetRangeInfo(channel));
    return CreatePage(channel, GetTemplate().id, parent, top);
}

void CSmartDacChannelPage::DestroyChild()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CSmartDacChannelPage::OnInitDialog()
{
    CChannelSetChildDialog::OnInitDialog();
    FillLists();
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring()) {
        GetDlgItem(IDC_SMARTDAQ_PAGE_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_SMARTDAQ_PAGE_RECEIVE)->EnableWindow(FALSE);
    }
    LoadControls();
    return TRUE;
}

BOOL CSmartDacChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SMARTDAQ_PAGE_SEND) {
        Send();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_SMARTDAQ_PAGE_RECEIVE) {
        Receive();
        return TRUE;
    }
    return CChannelSetChildDialog::OnCommand(wParam, lParam);
}

void CSmartDacChannelPage::Send()
{
    CDriverHost* host = GetDriverHost();
    if (host == nullptr || !host->CheckAdminMode())
        return;
    win::CWaitCursor wait;
    if (!StoreSettings())
        return;
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), "SMARTDACに接続出来ません", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (ExchangesTitle() && Driver->GetTagSync()) {
        WorkRecord.Title = FetchHostText(WM_CHANNEL_GET_TITLE);
        WorkRecord.TagNo = FetchHostText(WM_CHANNEL_GET_TAG);
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    const bool ok = Driver->SendRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    if (!ok)
        ShowFailure("送信に失敗しました。Error(%d)\n", code, text);
}

void CSmartDacChannelPage::Receive()
{
    win::CWaitCursor wait;
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), "SMARTDACに接続出来ません", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const bool ok = Driver->ReceiveRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    WorkRecord.CopyFrom(*Driver->GetRangeInfo(GetPageIndex()));
    ReloadAfterReceive();
    if (!ok) {
        ShowFailure("受信に失敗しました。Error(%d)\n", code, text);
        return;
    }
    win::CWnd* parent = GetParent();
    if (ExchangesTitle() && Driver->GetTagSync() && parent != nullptr) {
        char buffer[kTextBuffer] = {};
        std::strncpy(buffer, WorkRecord.Title.c_str(), kTextLimit);
        parent->SendMessage(WM_CHANNEL_SET_TITLE, 0, reinterpret_cast<LPARAM>(buffer));
        std::memset(buffer, 0, sizeof buffer);
        std::strncpy(buffer, WorkRecord.TagNo.c_str(), kTextLimit);
        parent->SendMessage(WM_CHANNEL_SET_TAG, 0, reinterpret_cast<LPARAM>(buffer));
    }
}

std::string CSmartDacChannelPage::FetchHostText(UINT message)
{
    char buffer[kTextBuffer] = {};
    win::CWnd* parent = GetParent();
    if (parent != nullptr)
        parent->SendMessage(message, kTextLimit, reinterpret_cast<LPARAM>(buffer));
    return std::string(buffer, strnlen(buffer, kTextLimit));
}

void CSmartDacChannelPage::ShowFailure(const char* format, int code, const std::string& text)
{
    std::string message = FormatText(format, code);
    if (!text.empty())
        message += "\n" + text + "\n";
    win::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONERROR);
}

void CSmartDacChannelPage::ResetKeepingHidden(bool keepOutputFields)
{
    const CSmartDaqRangeInfo before = WorkRecord;
    WorkRecord.Reset();
    WorkRecord.Filter = before.Filter;
    std::copy(std::begin(before.AlarmDoType), std::end(before.AlarmDoType), std::begin(WorkRecord.AlarmDoType));
    std::copy(std::begin(before.AlarmDetect), std::end(before.AlarmDetect), std::begin(WorkRecord.AlarmDetect));
    if (!keepOutputFields)
        return;
    WorkRecord.AOType = before.AOType;
    WorkRecord.AOPreset = before.AOPreset;
    WorkRecord.AORefChannelType = before.AORefChannelType;
    WorkRecord.AORefChannel = before.AORefChannel;
    WorkRecord.AOPresetBoot = before.AOPresetBoot;
    WorkRecord.AOPresetError = before.AOPresetError;
    WorkRecord.AOPresetStop = before.AOPresetStop;
}

double CSmartDacChannelPage::NumberOf(int id) const
{
    return std::atof(GetDlgItemText(id).c_str());
}

int CSmartDacChannelPage::IntegerOf(int id) const
{
    return std::atoi(GetDlgItemText(id).c_str());
}

win::CComboBox& CSmartDacChannelPage::Combo(int id) const
{
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

std::string CSmartDacChannelPage::SelectedText(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? std::string() : box.GetLBText(selected);
}

void CSmartDacChannelPage::FillAndSelect(int id, std::initializer_list<const char*> texts, const std::string& selected)
{
    win::CComboBox& box = Combo(id);
    box.ResetContent();
    for (const char* text : texts)
        box.AddString(text);
    const int found = box.FindStringExact(-1, selected);
    box.SetCurSel(found < 0 ? 0 : found);
}

std::vector<std::string> CSmartDacChannelPage::RelayNames() const
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr ? host->RelayNameList() : std::vector<std::string>();
}

void CSmartDacChannelPage::FillRelayLists()
{
    const std::vector<std::string> names = RelayNames();
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_SMARTDAQ_ALARM_RELAY + level);
        box.ResetContent();
        box.AddString("なし");
        for (const std::string& name : names)
            box.AddString(name);
    }
}

void CSmartDacChannelPage::FillAlarmTypes()
{
    std::vector<int> kinds;
    const CSmartDaqRangeInfo copy = WorkRecord;
    Driver->GetValueTypes(kinds, &copy);
    for (int level = 0; level < kSmartDacPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_SMARTDAQ_ALARM_TYPE + level);
        box.ResetContent();
        for (int kind : kinds)
            box.SetItemData(box.AddString(Driver->GetAlarmKindText(kind)), static_cast<DWORD_PTR>(kind));
    }
}

void CSmartDacChannelPage::SelectAlarmType(int level)
{
    win::CComboBox& box = Combo(IDC_SMARTDAQ_ALARM_TYPE + level);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == WorkRecord.AlarmType[level]) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}

int CSmartDacChannelPage::SelectedAlarmType(int level) const
{
    const win::CComboBox& box = Combo(IDC_SMARTDAQ_ALARM_TYPE + level);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void CSmartDacChannelPage::SelectRelay(int level, const std::string& relay)
{
    win::CComboBox& box = Combo(IDC_SMARTDAQ_ALARM_RELAY + level);
    int found = -1;
    for (int n = 1; !relay.empty() && n < box.GetCount() && found < 0; ++n) {
        if (box.GetLBText(n) == relay)
            found = n;
    }
    box.SetCurSel(found < 0 ? 0 : found);
}

void CSmartDacChannelPage::UpdateLevelState(int level, bool withHysteresis)
{
    const BOOL on = SelectedAlarmType(level) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_SMARTDAQ_ALARM_VALUE + level)->EnableWindow(on);
    GetDlgItem(IDC_SMARTDAQ_ALARM_COLOR + level)->EnableWindow(on);
    GetDlgItem(IDC_SMARTDAQ_ALARM_RELAY + level)->EnableWindow(on);
    if (withHysteresis)
        GetDlgItem(IDC_SMARTDAQ_ALARM_HYSTERESIS + level)->EnableWindow(on);
}

void CSmartDacChannelPage::ChooseColor(int level)
{
    CZmColorDialog dialog(ColorButtons[level].GetColor(), 0, this);
    if (dialog.DoModal() == IDOK)
        ColorButtons[level].SetColor(dialog.GetColor());
}

std::string CSmartDacChannelPage::CleanUnit(const std::string& text)
{
    std::string unit = text;
    unit.erase(std::remove_if(
                   unit.begin(), unit.end(), [](char c) { return c == '\'' || c == '\r' || c == '\n' || c == ';'; }),
        unit.end());
    return unit;
}
