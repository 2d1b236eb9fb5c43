#include "drivers/darwin/CDarwinAcSetDlg.h"

#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinPageTemplates.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/WindowStyles.h"

#include <vector>

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
const char* const kAcMode = "AC";

win::DialogTemplate AcTemplate()
{
    win::DialogTemplate page = DarwinPageTemplate(IDD_DARWIN_AC_SET, 284, 260);
    page.items = {
        { 0, ControlKind::GroupBox, "レンジ設定", Units(5, 5, 153, 114) },
        { 0, ControlKind::Static, "モード", Units(10, 22, 38, 8) },
        { IDC_DARWIN_MODE, ControlKind::ComboBox, "", Units(50, 20, 43, 107), kList },
        { 0, ControlKind::Static, "結線方法", Units(10, 37, 38, 8) },
        { IDC_DARWIN_AC_WIRING, ControlKind::ComboBox, "", Units(50, 35, 104, 201), kList },
        { 0, ControlKind::Static, "入力レンジ", Units(10, 53, 38, 8) },
        { IDC_DARWIN_AC_RANGE, ControlKind::ComboBox, "", Units(50, 51, 104, 201), kList },
        { 0, ControlKind::Static, "測定項目", Units(10, 69, 38, 8) },
        { IDC_DARWIN_AC_ITEM, ControlKind::ComboBox, "", Units(50, 67, 104, 201), kList },
        { 0, ControlKind::Static, "最大値", Units(10, 85, 38, 8) },
        { IDC_DARWIN_RANGE_MAX, ControlKind::Edit, "", Units(50, 83, 40, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Units(10, 101, 38, 8) },
        { IDC_DARWIN_RANGE_MIN, ControlKind::Edit, "", Units(50, 99, 40, 13), ES_AUTOHSCROLL },
    };
    AddDarwinScalingBlock(page, DarwinScalingBlockPlace { 177, 100, 166, 81, 180, 34, 216 });
    page.items.push_back({ IDC_DARWIN_PAGE_SEND, ControlKind::PushButton, "送信", Units(54, 233, 50, 15) });
    page.items.push_back({ IDC_DARWIN_PAGE_RECEIVE, ControlKind::PushButton, "受信", Units(159, 233, 50, 15) });
    AddDarwinAlarmBlock(page, DarwinAlarmBlockPlace { 14, 137, 230, 90, 69, 35, 147, { 163, 177, 193, 207 } });
    return page;
}

} // namespace

CDarwinAcSetDlg::CDarwinAcSetDlg()
    : CDarwinChannelPage(AcTemplate(), false)
{
}

bool CDarwinAcSetDlg::IsFirstOfModule() const
{
    return WorkInfo.LoggerChannel % 10 == 1;
}

void CDarwinAcSetDlg::FillAcLists()
{
    std::vector<std::string> ranges;
    std::vector<std::string> wirings;
    Driver->GetAcLists(0, ranges, wirings);
    win::CComboBox& range = Combo(IDC_DARWIN_AC_RANGE);
    range.ResetContent();
    for (const std::string& name : ranges)
        range.AddString(name);
    win::CComboBox& wiring = Combo(IDC_DARWIN_AC_WIRING);
    wiring.ResetContent();
    for (const std::string& name : wirings)
        wiring.AddString(name);
    Driver->FillAcItemList(GetPageIndex(), Combo(IDC_DARWIN_AC_ITEM));
}

void CDarwinAcSetDlg::GetSelectedLimits(double& lower, double& upper, int& decimals)
{
    WorkInfo.Range = SelectedText(IDC_DARWIN_AC_RANGE);
    WorkInfo.AcSampleMode = Driver->AcTextToCode(SelectedText(IDC_DARWIN_AC_ITEM));
    Driver->GetAcItemLimits(WorkInfo.Range, WorkInfo.AcSampleMode, lower, upper, decimals);
}

// Opening a channel without limits gives the driver's record the item's.
void CDarwinAcSetDlg::ShowPage()
{
    win::CComboBox& mode = Combo(IDC_DARWIN_MODE);
    mode.ResetContent();
    mode.AddString(kAcMode);
    mode.SetCurSel(0);
    FillAcLists();
    SelectByText(IDC_DARWIN_AC_RANGE, WorkInfo.Range);
    SelectByText(IDC_DARWIN_AC_WIRING, Driver->AcCodeToText(WorkInfo.AcKessen));
    win::CComboBox& items = Combo(IDC_DARWIN_AC_ITEM);
    const std::string item = Driver->AcCodeToText(WorkInfo.AcSampleMode);
    if (item.empty() || items.SelectString(-1, item) < 0) {
        items.SetCurSel(0);
        WorkInfo.AcSampleMode = Driver->AcTextToCode(SelectedText(IDC_DARWIN_AC_ITEM));
        WorkInfo.RangeMin = 0;
        WorkInfo.RangeMax = 0;
    }
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetAcItemLimits(WorkInfo.Range, WorkInfo.AcSampleMode, lower, upper, decimals);
    if (!ShowRangeLimits(lower, upper, decimals)) {
        WorkInfo.SetRangeMin(lower);
        WorkInfo.SetRangeMax(upper);
        Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    }
    ShowScaling();
    FillAlarmTypeLists(WorkInfo.DeltaFlag);
    ShowAlarmLevels();
    UpdateControlStates();
}

// The wiring and AC range belong to the module: only its first channel sets them.
void CDarwinAcSetDlg::UpdateControlStates()
{
    for (int id : { IDC_DARWIN_AC_RANGE, IDC_DARWIN_RANGE_MAX, IDC_DARWIN_RANGE_MIN, IDC_DARWIN_SCALE })
        GetDlgItem(id)->EnableWindow(TRUE);
    const bool scaled = IsChecked(IDC_DARWIN_SCALE);
    for (int id : { IDC_DARWIN_SCALE_MAX, IDC_DARWIN_SCALE_MIN, IDC_DARWIN_DECIMALS, IDC_DARWIN_UNIT })
        GetDlgItem(id)->EnableWindow(scaled ? TRUE : FALSE);
    UpdateAlarmStates(true);
    const BOOL first = IsFirstOfModule() ? TRUE : FALSE;
    GetDlgItem(IDC_DARWIN_AC_RANGE)->EnableWindow(first);
    GetDlgItem(IDC_DARWIN_AC_WIRING)->EnableWindow(first);
}

void CDarwinAcSetDlg::OnModeChanged()
{
    FillAcLists();
    Combo(IDC_DARWIN_AC_RANGE).SetCurSel(0);
    ShowSelectedLimits();
    FillAlarmTypeLists(WorkInfo.DeltaFlag);
    ResetAlarmTypes();
    UpdateControlStates();
}

// The module's other channels take the new wiring from the stored first one.
void CDarwinAcSetDlg::OnWiringChanged()
{
    if (IsFirstOfModule())
        StoreSettings();
    win::CComboBox& items = Combo(IDC_DARWIN_AC_ITEM);
    Driver->FillAcItemList(GetPageIndex(), items);
    items.SetCurSel(0);
    ShowSelectedLimits();
}

void CDarwinAcSetDlg::OnScalingClicked()
{
    ResetAlarmTypes();
    UpdateControlStates();
}

void CDarwinAcSetDlg::ClampAlarmValue(int level)
{
    ClampAlarmToDriverBounds(level, ShownRecord(SelectedText(IDC_DARWIN_AC_RANGE)));
}

BOOL CDarwinAcSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_KILLFOCUS && OnLimitFocusLoss(id))
        return TRUE;
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_DARWIN_MODE:
            OnModeChanged();
            return TRUE;
        case IDC_DARWIN_AC_RANGE:
            ShowSelectedLimits();
            UpdateControlStates();
            return TRUE;
        case IDC_DARWIN_AC_WIRING:
            OnWiringChanged();
            return TRUE;
        case IDC_DARWIN_AC_ITEM:
            ShowSelectedLimits();
            return TRUE;
        default:
            break;
        }
    }
    if (code == BN_CLICKED && id == IDC_DARWIN_SCALE) {
        OnScalingClicked();
        return TRUE;
    }
    return CDarwinChannelPage::OnCommand(wParam, lParam);
}

bool CDarwinAcSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    WorkInfo.Mode = SelectedText(IDC_DARWIN_MODE);
    WorkInfo.Range = SelectedText(IDC_DARWIN_AC_RANGE);
    WorkInfo.AcKessen = Driver->AcTextToCode(SelectedText(IDC_DARWIN_AC_WIRING));
    WorkInfo.AcSampleMode = Driver->AcTextToCode(SelectedText(IDC_DARWIN_AC_ITEM));
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetAcItemLimits(WorkInfo.Range, WorkInfo.AcSampleMode, lower, upper, decimals);
    StoreRangeLimits(decimals);
    StoreScaling(decimals, Driver->GetRangeUnit(WorkInfo.Mode, WorkInfo.AcSampleMode));
    StoreAlarmLevels(false);
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    return true;
}
