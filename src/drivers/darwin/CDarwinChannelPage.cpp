#include "drivers/darwin/CDarwinChannelPage.h"

#include "core/CZmColorDialog.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/darwin/CDarwin.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const char* const kCaption = "エラー";
const char* const kNoConnection = "DARWINに接続出来ません";
constexpr std::size_t kRelayLength = 3;
constexpr double kRawScaleLimit = 30000.0;

} // namespace

CDarwinChannelPage::CDarwinChannelPage(const win::DialogTemplate& pageTemplate, bool filterRelays)
    : CChannelSetChildDialog(pageTemplate)
    , m_filterRelays(filterRelays)
{
}

void CDarwinChannelPage::DoDataExchange(win::CDataExchange* pDX)
{
    CChannelSetChildDialog::DoDataExchange(pDX);
    for (int level = 0; level < kDarwinPageLevels; ++level)
        win::DDX_Control(pDX, IDC_DARWIN_ALARM_COLOR + level, ColorButtons[level]);
}

BOOL CDarwinChannelPage::CreateForChannel(win::CWnd* parent, CDarwin* driver, int channel, int top)
{
    Driver = driver;
    WorkInfo.CopyFrom(*driver->GetRangeInfo(channel));
    return CreatePage(channel, GetTemplate().id, parent, top);
}

void CDarwinChannelPage::DestroyChild()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CDarwinChannelPage::OnInitDialog()
{
    CChannelSetChildDialog::OnInitDialog();
    FillRelayLists();
    FillLists();
    if (IsDriverHostMeasuring()) {
        GetDlgItem(IDC_DARWIN_PAGE_SEND)->EnableWindow(FALSE);
        GetDlgItem(IDC_DARWIN_PAGE_RECEIVE)->EnableWindow(FALSE);
    }
    LoadControls();
    return TRUE;
}

BOOL CDarwinChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    const auto level = [id](int first) { return id >= first && id < first + kDarwinPageLevels ? id - first : -1; };
    if (code == BN_CLICKED && id == IDC_DARWIN_PAGE_SEND) {
        Send();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DARWIN_PAGE_RECEIVE) {
        Receive();
        return TRUE;
    }
    if (code == BN_CLICKED && level(IDC_DARWIN_ALARM_COLOR) >= 0) {
        ChooseAlarmColor(level(IDC_DARWIN_ALARM_COLOR));
        return TRUE;
    }
    if (code == CBN_SELCHANGE && level(IDC_DARWIN_ALARM_TYPE) >= 0) {
        UpdateAlarmLevelState(level(IDC_DARWIN_ALARM_TYPE));
        return TRUE;
    }
    if (code == EN_KILLFOCUS && level(IDC_DARWIN_ALARM_VALUE) >= 0) {
        ClampAlarmValue(level(IDC_DARWIN_ALARM_VALUE));
        return TRUE;
    }
    return CChannelSetChildDialog::OnCommand(wParam, lParam);
}

// The page's settings reach the driver before the line opens, so they stay
// even when sending fails.
void CDarwinChannelPage::Send()
{
    if (!HostAdmitsAdministrator())
        return;
    const win::CWaitCursor wait;
    StoreSettings();
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), kNoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    const bool sent = Driver->SendRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    if (!sent)
        ShowFailure("送信に失敗しました。Error(%d)\n", code, text);
}

// Whatever the unit answered, the page shows the driver's record afterwards.
void CDarwinChannelPage::Receive()
{
    const win::CWaitCursor wait;
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), kNoConnection, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    const bool received = Driver->ReceiveRangeInfo(GetPageIndex());
    const int code = Driver->CheckConfiguration();
    const std::string text = Driver->GetErrorText();
    Driver->Close();
    WorkInfo.CopyFrom(*Driver->GetRangeInfo(GetPageIndex()));
    LoadControls();
    if (!received)
        ShowFailure("受信に失敗しました。Error(%d)\n", code, text);
}

void CDarwinChannelPage::ShowFailure(const char* format, int code, const std::string& text)
{
    std::string message = FormatText(format, code);
    if (!text.empty())
        message += "\n" + text + "\n";
    win::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONERROR);
}

double CDarwinChannelPage::NumberOf(int id) const
{
    return PageEditClamps::NumberIn(*this, id);
}

int CDarwinChannelPage::IntegerOf(int id) const
{
    return PageEditClamps::IntegerIn(*this, id);
}

void CDarwinChannelPage::SetNumber(int id, double value, int decimals)
{
    PageEditClamps::SetNumber(*this, id, value, decimals);
}

int CDarwinChannelPage::ClampDecimalsIn(int id)
{
    return PageEditClamps::ClampDecimals(*this, id);
}

void CDarwinChannelPage::ClampScaleLimit(int id)
{
    PageEditClamps::ClampScaleLimit(*this, id, IDC_DARWIN_DECIMALS);
}

void CDarwinChannelPage::ClampNumber(int id, double lower, double upper, int decimals)
{
    PageEditClamps::ClampNumber(*this, id, lower, upper, decimals);
}

void CDarwinChannelPage::GetSelectedLimits(double& lower, double& upper, int& decimals)
{
    lower = 0.0;
    upper = 0.0;
    decimals = 0;
}

void CDarwinChannelPage::ShowSelectedLimits()
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetSelectedLimits(lower, upper, decimals);
    SetNumber(IDC_DARWIN_RANGE_MAX, upper, decimals);
    SetNumber(IDC_DARWIN_RANGE_MIN, lower, decimals);
}

bool CDarwinChannelPage::ShowRangeLimits(double lower, double upper, int decimals)
{
    WorkInfo.RangeFlp = decimals;
    const bool own = WorkInfo.RangeMin != 0 || WorkInfo.RangeMax != 0;
    if (own) {
        lower = WorkInfo.GetRangeMin();
        upper = WorkInfo.GetRangeMax();
    }
    SetNumber(IDC_DARWIN_RANGE_MAX, upper, std::max(decimals, 0));
    SetNumber(IDC_DARWIN_RANGE_MIN, lower, std::max(decimals, 0));
    return own;
}

bool CDarwinChannelPage::OnLimitFocusLoss(int id)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    switch (id) {
    case IDC_DARWIN_RANGE_MAX:
    case IDC_DARWIN_RANGE_MIN:
        GetSelectedLimits(lower, upper, decimals);
        ClampNumber(id, lower, upper, decimals);
        return true;
    case IDC_DARWIN_DECIMALS:
        ClampDecimalsIn(id);
        return true;
    case IDC_DARWIN_SCALE_MAX:
    case IDC_DARWIN_SCALE_MIN:
        ClampScaleLimit(id);
        return true;
    case IDC_DARWIN_UNIT:
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
        return true;
    default:
        return false;
    }
}

CDarwinRangeInfo CDarwinChannelPage::ShownRecord(const std::string& range)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetSelectedLimits(lower, upper, decimals);
    CDarwinRangeInfo shown;
    shown.Mode = SelectedText(IDC_DARWIN_MODE);
    shown.Range = range;
    shown.RangeFlp = decimals;
    shown.SetRangeMin(lower);
    shown.SetRangeMax(upper);
    shown.Scale = IsChecked(IDC_DARWIN_SCALE) ? 1 : 0;
    if (shown.Scale != 0) {
        shown.ScalePoint = IntegerOf(IDC_DARWIN_DECIMALS);
        shown.SetScaleMax(NumberOf(IDC_DARWIN_SCALE_MAX));
        shown.SetScaleMin(NumberOf(IDC_DARWIN_SCALE_MIN));
    }
    return shown;
}

void CDarwinChannelPage::ClampAlarmToDriverBounds(int level, const CDarwinRangeInfo& shown)
{
    const int kind = SelectedAlarmType(level);
    ClampNumber(IDC_DARWIN_ALARM_VALUE + level, Driver->GetDisplayMin(kind, shown), Driver->GetDisplayMax(kind, shown),
        shown.GetEffectiveDecimals());
}

bool CDarwinChannelPage::IsChecked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CDarwinChannelPage::ShowScaling()
{
    CheckDlgButton(IDC_DARWIN_SCALE, WorkInfo.Scale != 0 ? BST_CHECKED : BST_UNCHECKED);
    const int decimals = std::max(WorkInfo.ScalePoint, 0);
    SetNumber(IDC_DARWIN_SCALE_MAX, WorkInfo.GetScaleMax(), decimals);
    SetNumber(IDC_DARWIN_SCALE_MIN, WorkInfo.GetScaleMin(), decimals);
    SetDlgItemText(IDC_DARWIN_DECIMALS, FormatText("%d", decimals));
    SetDlgItemText(IDC_DARWIN_UNIT, WorkInfo.Unit);
}

void CDarwinChannelPage::StoreScaling(int rangeDecimals, const std::string& rangeUnit)
{
    WorkInfo.Scale = IsChecked(IDC_DARWIN_SCALE) ? 1 : 0;
    if (WorkInfo.Scale != 0) {
        WorkInfo.Unit = CleanUnit(GetDlgItemText(IDC_DARWIN_UNIT));
        WorkInfo.ScalePoint = IntegerOf(IDC_DARWIN_DECIMALS);
        WorkInfo.SetScaleMax(NumberOf(IDC_DARWIN_SCALE_MAX));
        WorkInfo.SetScaleMin(NumberOf(IDC_DARWIN_SCALE_MIN));
        return;
    }
    WorkInfo.Unit = rangeUnit;
    WorkInfo.ScalePoint = rangeDecimals;
    WorkInfo.ScaleMax = static_cast<int>(kRawScaleLimit);
    WorkInfo.ScaleMin = -static_cast<int>(kRawScaleLimit);
}

void CDarwinChannelPage::StoreRangeLimits(int decimals)
{
    WorkInfo.RangeFlp = decimals;
    WorkInfo.SetRangeMin(NumberOf(IDC_DARWIN_RANGE_MIN));
    WorkInfo.SetRangeMax(NumberOf(IDC_DARWIN_RANGE_MAX));
}

win::CComboBox& CDarwinChannelPage::Combo(int id) const
{
    return *static_cast<win::CComboBox*>(GetDlgItem(id));
}

std::string CDarwinChannelPage::SelectedText(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? std::string() : box.GetLBText(selected);
}

void CDarwinChannelPage::SelectByText(int id, const std::string& text)
{
    win::CComboBox& box = Combo(id);
    if (text.empty() || box.SelectString(-1, text) < 0)
        box.SetCurSel(0);
}

void CDarwinChannelPage::FillRelayLists()
{
    CDriverHost* host = GetDriverHost();
    const std::vector<std::string> names = host != nullptr ? host->RelayNameList() : std::vector<std::string>();
    if (!names.empty())
        RelayNameLength = static_cast<int>(names.front().size());
    const bool byUnit = m_filterRelays && RelayNameLength > static_cast<int>(kRelayLength);
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_DARWIN_ALARM_RELAY + level);
        box.ResetContent();
        box.AddString("なし");
        for (const std::string& name : names) {
            if (!byUnit || std::atoi(name.substr(0, 2).c_str()) == Driver->GetEntryNo())
                box.AddString(name);
        }
    }
}

void CDarwinChannelPage::FillAlarmTypeLists(int deltaFlag)
{
    CDarwinRangeInfo copy(WorkInfo);
    copy.DeltaFlag = deltaFlag;
    std::vector<int> kinds;
    Driver->GetValueTypes(kinds, &copy);
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_DARWIN_ALARM_TYPE + level);
        box.ResetContent();
        for (int kind : kinds)
            box.SetItemData(box.AddString(Driver->GetAlarmKindText(kind)), static_cast<DWORD_PTR>(kind));
    }
}

void CDarwinChannelPage::SelectAlarmTypes()
{
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        win::CComboBox& box = Combo(IDC_DARWIN_ALARM_TYPE + level);
        box.SetCurSel(0);
        for (int n = 0; n < box.GetCount(); ++n) {
            if (static_cast<int>(box.GetItemData(n)) == WorkInfo.AlarmType[level])
                box.SetCurSel(n);
        }
    }
}

void CDarwinChannelPage::ResetAlarmTypes()
{
    for (int level = 0; level < kDarwinPageLevels; ++level)
        Combo(IDC_DARWIN_ALARM_TYPE + level).SetCurSel(0);
}

int CDarwinChannelPage::SelectedAlarmType(int level) const
{
    const win::CComboBox& box = Combo(IDC_DARWIN_ALARM_TYPE + level);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

// Names of another unit's relays carry its entry number in front.
void CDarwinChannelPage::SelectRelay(int level, const std::string& relay)
{
    win::CComboBox& box = Combo(IDC_DARWIN_ALARM_RELAY + level);
    const bool byUnit = m_filterRelays && RelayNameLength > static_cast<int>(kRelayLength);
    const std::string text = byUnit ? FormatText("%02d%s", Driver->GetEntryNo(), relay.c_str()) : relay;
    if (relay.empty() || box.SelectString(0, text) <= 0)
        box.SetCurSel(0);
}

std::string CDarwinChannelPage::SelectedRelay(int level) const
{
    const int id = IDC_DARWIN_ALARM_RELAY + level;
    return Combo(id).GetCurSel() > 0 ? SelectedText(id) : std::string();
}

void CDarwinChannelPage::ShowAlarmLevels()
{
    const int decimals = std::max(WorkInfo.GetEffectiveDecimals(), 0);
    SelectAlarmTypes();
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        SetNumber(IDC_DARWIN_ALARM_VALUE + level, WorkInfo.GetAlarmValue(level), decimals);
        ColorButtons[level].SetColor(WorkInfo.AlarmColor[level]);
        SelectRelay(level, WorkInfo.AlarmRelayNo[level]);
    }
}

void CDarwinChannelPage::StoreAlarmLevels(bool lastThreeOfRelay)
{
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        WorkInfo.AlarmType[level] = SelectedAlarmType(level);
        WorkInfo.SetAlarmValue(level, NumberOf(IDC_DARWIN_ALARM_VALUE + level));
        WorkInfo.AlarmColor[level] = ColorButtons[level].GetColor();
        const std::string relay = SelectedRelay(level);
        WorkInfo.AlarmRelayNo[level]
            = lastThreeOfRelay && relay.size() > kRelayLength ? relay.substr(relay.size() - kRelayLength) : relay;
    }
}

void CDarwinChannelPage::UpdateAlarmStates(bool typesEnabled)
{
    for (int level = 0; level < kDarwinPageLevels; ++level) {
        GetDlgItem(IDC_DARWIN_ALARM_TYPE + level)->EnableWindow(typesEnabled ? TRUE : FALSE);
        if (typesEnabled) {
            UpdateAlarmLevelState(level);
            continue;
        }
        for (int first : { IDC_DARWIN_ALARM_VALUE, IDC_DARWIN_ALARM_COLOR, IDC_DARWIN_ALARM_RELAY })
            GetDlgItem(first + level)->EnableWindow(FALSE);
    }
}

void CDarwinChannelPage::UpdateAlarmLevelState(int level)
{
    const BOOL on = SelectedAlarmType(level) != 0 ? TRUE : FALSE;
    GetDlgItem(IDC_DARWIN_ALARM_VALUE + level)->EnableWindow(on);
    GetDlgItem(IDC_DARWIN_ALARM_COLOR + level)->EnableWindow(on);
    GetDlgItem(IDC_DARWIN_ALARM_RELAY + level)->EnableWindow(on);
}

void CDarwinChannelPage::ChooseAlarmColor(int level)
{
    CZmColorDialog dialog(ColorButtons[level].GetColor(), 0, this);
    if (dialog.DoModal() == IDOK)
        ColorButtons[level].SetColor(dialog.GetColor());
}

std::string CDarwinChannelPage::CleanUnit(const std::string& text)
{
    std::string unit = text;
    unit.erase(std::remove_if(
                   unit.begin(), unit.end(), [](char c) { return c == '\'' || c == '\r' || c == '\n' || c == ';'; }),
        unit.end());
    return unit;
}
