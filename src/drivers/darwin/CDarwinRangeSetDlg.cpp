#include "drivers/darwin/CDarwinRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinModels.h"
#include "drivers/darwin/DarwinPageTemplates.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/WindowStyles.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kLongestAverage = 64;

win::DialogTemplate RangeTemplate()
{
    win::DialogTemplate page = DarwinPageTemplate(IDD_DARWIN_RANGE_SET, 260, 236);
    page.items = {
        { 0, ControlKind::GroupBox, "レンジ設定", Units(5, 5, 119, 80) },
        { 0, ControlKind::Static, "モード", Units(10, 22, 44, 8) },
        { IDC_DARWIN_MODE, ControlKind::ComboBox, "", Units(56, 20, 60, 107), kList },
        { 0, ControlKind::Static, "レンジ", Units(10, 37, 44, 8) },
        { IDC_DARWIN_RANGE, ControlKind::ComboBox, "", Units(56, 35, 60, 201), kList },
        { 0, ControlKind::Static, "最大値", Units(10, 52, 44, 8) },
        { IDC_DARWIN_RANGE_MAX, ControlKind::Edit, "", Units(56, 50, 40, 13), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Units(10, 67, 44, 8) },
        { IDC_DARWIN_RANGE_MIN, ControlKind::Edit, "", Units(56, 65, 40, 13), ES_AUTOHSCROLL },
    };
    AddDarwinScalingBlock(page, DarwinScalingBlockPlace { 137, 110, 142, 84, 142, 48, 192 });
    page.items.insert(page.items.end(),
        {
            { IDC_DARWIN_DELTA, ControlKind::CheckBox, "差入力使用", Units(10, 97, 55, 10) },
            { IDC_DARWIN_DELTA_CHANNEL, ControlKind::ComboBox, "", Units(70, 95, 35, 159), kList },
            { IDC_DARWIN_FILTER, ControlKind::CheckBox, "フィルター", Units(112, 97, 55, 10) },
            { 0, ControlKind::Static, "移動平均", Units(175, 98, 37, 8) },
            { IDC_DARWIN_AVERAGE, ControlKind::ComboBox, "", Units(214, 96, 28, 144), kList },
            { IDC_DARWIN_PAGE_SEND, ControlKind::PushButton, "送信", Units(40, 215, 50, 15) },
            { IDC_DARWIN_PAGE_RECEIVE, ControlKind::PushButton, "受信", Units(145, 215, 50, 15) },
        });
    AddDarwinAlarmBlock(page, DarwinAlarmBlockPlace { 5, 120, 242, 90, 74, 35, 133, { 146, 160, 175, 190 } });
    return page;
}

} // namespace

CDarwinRangeSetDlg::CDarwinRangeSetDlg()
    : CDarwinChannelPage(RangeTemplate(), true)
{
}

void CDarwinRangeSetDlg::FillLists()
{
    CDarwinChannelPage::FillLists();
    win::CComboBox& average = Combo(IDC_DARWIN_AVERAGE);
    average.ResetContent();
    average.SetItemData(average.AddString("OFF"), 0);
    for (int count = 2; count <= kLongestAverage; ++count)
        average.SetItemData(average.AddString(FormatText("%2d", count)), static_cast<DWORD_PTR>(count));
}

void CDarwinRangeSetDlg::FillRangeList(const std::string& mode)
{
    win::CComboBox& box = Combo(IDC_DARWIN_RANGE);
    box.ResetContent();
    std::vector<std::string> names;
    Driver->GetRangeList(mode, names);
    for (const std::string& name : names)
        box.AddString(name);
}

// The earlier channels without scaling, by their 1-based numbers.
void CDarwinRangeSetDlg::FillReferenceList()
{
    win::CComboBox& box = Combo(IDC_DARWIN_DELTA_CHANNEL);
    box.ResetContent();
    for (int channel = 0; channel < GetPageIndex(); ++channel) {
        const CRangeInfo* record = Driver->GetRangeInfo(channel);
        if (record != nullptr && record->Scale == 0)
            box.AddString(FormatText("%02d", channel + 1));
    }
}

void CDarwinRangeSetDlg::ShowPage()
{
    win::CComboBox& modes = Combo(IDC_DARWIN_MODE);
    modes.ResetContent();
    std::vector<std::string> names;
    Driver->GetModeList(WorkInfo.ModuleType, names);
    for (const std::string& name : names)
        modes.AddString(name);
    if (WorkInfo.ModuleType == DarwinModels::kDigitalInputModule) {
        WorkInfo.Mode = "DI";
        WorkInfo.RangeMax = 1;
        WorkInfo.RangeMin = 0;
    }
    SelectByText(IDC_DARWIN_MODE, WorkInfo.Mode);
    FillRangeList(WorkInfo.Mode);
    SelectByText(IDC_DARWIN_RANGE, WorkInfo.Range);
    FillReferenceList();

    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetRangeLimits(WorkInfo.Mode, WorkInfo.Range, lower, upper, decimals);
    ShowRangeLimits(lower, upper, decimals);

    ShowScaling();

    win::CComboBox& references = Combo(IDC_DARWIN_DELTA_CHANNEL);
    if (references.GetCount() == 0) {
        CheckDlgButton(IDC_DARWIN_DELTA, BST_UNCHECKED);
    } else {
        if (WorkInfo.Scale != 0)
            WorkInfo.DeltaFlag = 0;
        CheckDlgButton(IDC_DARWIN_DELTA, WorkInfo.DeltaFlag != 0 ? BST_CHECKED : BST_UNCHECKED);
        if (WorkInfo.DeltaFlag == 0)
            references.SetCurSel(0);
        else if (references.SelectString(-1, FormatText("%02d", WorkInfo.DeltaChannel)) < 0)
            references.SetCurSel(-1);
    }
    FillAlarmTypeLists(WorkInfo.DeltaFlag);
    ShowAlarmLevels();
    CheckDlgButton(IDC_DARWIN_FILTER, WorkInfo.Option != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A damaged file's count above the list shows no entry.
    const int average = WorkInfo.AverageNum;
    Combo(IDC_DARWIN_AVERAGE).SetCurSel(average == 0 ? 0 : average <= kLongestAverage ? average - 1 : -1);
    UpdateControlStates();
}

void CDarwinRangeSetDlg::UpdateControlStates()
{
    const std::string mode = SelectedText(IDC_DARWIN_MODE);
    const bool skip = mode == "SKIP";
    for (int id : { IDC_DARWIN_RANGE, IDC_DARWIN_RANGE_MAX, IDC_DARWIN_RANGE_MIN, IDC_DARWIN_SCALE })
        GetDlgItem(id)->EnableWindow(!skip);
    const bool references = Combo(IDC_DARWIN_DELTA_CHANNEL).GetCount() > 0;
    GetDlgItem(IDC_DARWIN_DELTA)->EnableWindow(!skip && references);
    const bool scaled = IsChecked(IDC_DARWIN_SCALE);
    if (!skip && scaled)
        CheckDlgButton(IDC_DARWIN_DELTA, BST_UNCHECKED);
    GetDlgItem(IDC_DARWIN_DELTA_CHANNEL)->EnableWindow(!skip && !scaled && IsChecked(IDC_DARWIN_DELTA));
    for (int id : { IDC_DARWIN_SCALE_MAX, IDC_DARWIN_SCALE_MIN, IDC_DARWIN_DECIMALS, IDC_DARWIN_UNIT })
        GetDlgItem(id)->EnableWindow(!skip && scaled);
    if (!skip)
        GetDlgItem(IDC_DARWIN_FILTER)->EnableWindow(mode == "PULSE");
    UpdateAlarmStates(!skip);
}

void CDarwinRangeSetDlg::GetSelectedLimits(double& lower, double& upper, int& decimals)
{
    Driver->GetRangeLimits(SelectedText(IDC_DARWIN_MODE), SelectedText(IDC_DARWIN_RANGE), lower, upper, decimals);
}

void CDarwinRangeSetDlg::OnModeChanged()
{
    FillRangeList(SelectedText(IDC_DARWIN_MODE));
    Combo(IDC_DARWIN_RANGE).SetCurSel(0);
    OnRangeChanged();
    FillAlarmTypeLists(IsChecked(IDC_DARWIN_DELTA) ? 1 : 0);
    ResetAlarmTypes();
    UpdateControlStates();
}

void CDarwinRangeSetDlg::OnRangeChanged()
{
    ShowSelectedLimits();
    UpdateControlStates();
}

void CDarwinRangeSetDlg::OnScalingClicked()
{
    if (IsChecked(IDC_DARWIN_SCALE) && IsChecked(IDC_DARWIN_DELTA))
        CheckDlgButton(IDC_DARWIN_DELTA, BST_UNCHECKED);
    FillAlarmTypeLists(IsChecked(IDC_DARWIN_DELTA) ? 1 : 0);
    ResetAlarmTypes();
    UpdateControlStates();
}

// Scaling and difference input never stay on together.
void CDarwinRangeSetDlg::OnDeltaClicked()
{
    if (IsChecked(IDC_DARWIN_DELTA)) {
        CheckDlgButton(IDC_DARWIN_SCALE, BST_UNCHECKED);
        OnDeltaChannelChanged();
    }
    FillAlarmTypeLists(IsChecked(IDC_DARWIN_DELTA) ? 1 : 0);
    ResetAlarmTypes();
    UpdateControlStates();
}

int CDarwinRangeSetDlg::SelectedReference() const
{
    const std::string text = SelectedText(IDC_DARWIN_DELTA_CHANNEL);
    return text.empty() ? 0 : std::atoi(text.c_str());
}

// A difference channel takes the mode and range of its reference.
void CDarwinRangeSetDlg::OnDeltaChannelChanged()
{
    const int reference = SelectedReference();
    if (reference <= 0)
        return;
    CRangeInfo* record = Driver->CreateRangeInfo();
    record->CopyFrom(*Driver->GetRangeInfo(reference - 1));
    SelectByText(IDC_DARWIN_MODE, record->Mode);
    OnModeChanged();
    SelectByText(IDC_DARWIN_RANGE, record->Range);
    OnRangeChanged();
    Driver->DeleteRangeInfo(record);
}

// The bounds of the level's kind for the mode, range and scaling shown, not
// the limits typed.
void CDarwinRangeSetDlg::ClampAlarmValue(int level)
{
    CDarwinRangeInfo shown = ShownRecord(SelectedText(IDC_DARWIN_RANGE));
    shown.DeltaFlag = IsChecked(IDC_DARWIN_DELTA) ? 1 : 0;
    shown.DeltaChannel = SelectedReference();
    ClampAlarmToDriverBounds(level, shown);
}

BOOL CDarwinRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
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
        case IDC_DARWIN_RANGE:
            OnRangeChanged();
            return TRUE;
        case IDC_DARWIN_DELTA_CHANNEL:
            OnDeltaChannelChanged();
            return TRUE;
        default:
            break;
        }
    }
    if (code == BN_CLICKED && id == IDC_DARWIN_SCALE) {
        OnScalingClicked();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DARWIN_DELTA) {
        OnDeltaClicked();
        return TRUE;
    }
    return CDarwinChannelPage::OnCommand(wParam, lParam);
}

bool CDarwinRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    WorkInfo.Mode = SelectedText(IDC_DARWIN_MODE);
    WorkInfo.Range = SelectedText(IDC_DARWIN_RANGE);
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetRangeLimits(WorkInfo.Mode, WorkInfo.Range, lower, upper, decimals);
    StoreRangeLimits(decimals);
    StoreScaling(decimals, Driver->GetRangeUnit(WorkInfo.Mode, WorkInfo.Range));
    WorkInfo.DeltaFlag = IsChecked(IDC_DARWIN_DELTA) ? 1 : 0;
    const int reference = SelectedReference();
    WorkInfo.DeltaChannel = reference > 0 ? reference : 1;
    StoreAlarmLevels(true);
    WorkInfo.Option = IsChecked(IDC_DARWIN_FILTER) ? 1 : 0;
    // Without an entry (a damaged count) the record keeps its own.
    win::CComboBox& average = Combo(IDC_DARWIN_AVERAGE);
    if (average.GetCurSel() >= 0)
        WorkInfo.AverageNum = static_cast<int>(average.GetItemData(average.GetCurSel()));
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    return true;
}
