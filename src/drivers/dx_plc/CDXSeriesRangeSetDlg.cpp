#include "drivers/dx_plc/CDXSeriesRangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/common/PageEditClamps.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr int kRawScaleLimit = 30000;
// The delay alarms "tH" and "tL" use the alarm delay time.
constexpr int kDelayHigh = 7;
constexpr int kDelayLow = 8;

bool HasFilter(int model)
{
    return model == 0 || model == 1 || model == 4 || model == 5;
}

win::DialogTemplate RangeTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_DX_RANGE_SET;
    page.cx = 262;
    page.cy = 262;
    page.fontName = "ＭＳ ゴシック";
    page.pointSize = 9;
    page.items = {
        { 0, ControlKind::GroupBox, "レンジ設定", Units(4, 2, 254, 120) },
        { 0, ControlKind::Static, "モード", Units(10, 14, 40, 10) },
        { IDC_INPUT_MODE, ControlKind::ComboBox, "", Units(52, 12, 70, 80), kList },
        { 0, ControlKind::Static, "レンジ", Units(130, 14, 40, 10) },
        { IDC_INPUT_RANGE, ControlKind::ComboBox, "", Units(172, 12, 80, 120), kList },
        { 0, ControlKind::Static, "最大値", Units(10, 30, 40, 10) },
        { IDC_INPUT_RANGE_MAX, ControlKind::Edit, "", Units(52, 28, 70, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "最小値", Units(130, 30, 40, 10) },
        { IDC_INPUT_RANGE_MIN, ControlKind::Edit, "", Units(172, 28, 80, 12), ES_AUTOHSCROLL },
        { IDC_INPUT_SCALE, ControlKind::CheckBox, "スケーリング設定", Units(10, 44, 90, 10) },
        { 0, ControlKind::Static, "小数点桁", Units(130, 46, 40, 10) },
        { IDC_INPUT_DECIMALS, ControlKind::Edit, "", Units(172, 44, 30, 12), ES_AUTOHSCROLL },
        { 2866, ControlKind::Static, "最大値", Units(10, 60, 40, 10) },
        { IDC_INPUT_SCALE_MAX, ControlKind::Edit, "", Units(52, 58, 70, 12), ES_AUTOHSCROLL },
        { 2867, ControlKind::Static, "最小値", Units(130, 60, 40, 10) },
        { IDC_INPUT_SCALE_MIN, ControlKind::Edit, "", Units(172, 58, 80, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "単　位", Units(10, 76, 40, 10) },
        { IDC_INPUT_UNIT, ControlKind::Edit, "", Units(52, 74, 70, 12), ES_AUTOHSCROLL },
        { IDC_INPUT_DELTA, ControlKind::CheckBox, "差入力使用", Units(10, 92, 60, 10) },
        { IDC_INPUT_DELTA_CHANNEL, ControlKind::ComboBox, "", Units(72, 90, 50, 120), kList },
        { 0, ControlKind::Static, "フィルタ", Units(130, 92, 40, 10) },
        { IDC_INPUT_FILTER, ControlKind::ComboBox, "", Units(172, 90, 50, 60), kList },
        { 0, ControlKind::Static, "アラームディレイ時間", Units(10, 226, 90, 10) },
        { IDC_DX_ALARM_DELAY, ControlKind::Edit, "", Units(102, 224, 40, 12), ES_AUTOHSCROLL },
    };
    AlarmColumnsPlace alarms;
    alarms.Top = 126;
    alarms.Width = 254;
    alarms.Height = 114;
    alarms.LabelWidth = 50;
    alarms.FirstX = 60;
    alarms.Step = 49;
    alarms.ColumnWidth = 46;
    AddAlarmColumns(page, alarms);
    AddSendReceiveButtons(page, 60, 244, 50, 90);
    return page;
}

} // namespace

CDXSeriesRangeSetDlg::CDXSeriesRangeSetDlg()
    : CDXSeriesChannelPage(RangeTemplate())
{
}

void CDXSeriesRangeSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDXSeriesChannelPage::DoDataExchange(pDX);
    win::DDX_Text(pDX, IDC_DX_ALARM_DELAY, AlarmDelayValue);
}

void CDXSeriesRangeSetDlg::FillLists()
{
    FillRelayLists();
    win::CComboBox& filter = Combo(IDC_INPUT_FILTER);
    filter.ResetContent();
    int code = 0;
    for (const char* text : { "0", "2", "5", "10" })
        filter.SetItemData(filter.AddString(text), static_cast<DWORD_PTR>(code++));
}

void CDXSeriesRangeSetDlg::FillRangeList(const std::string& mode)
{
    win::CComboBox& box = Combo(IDC_INPUT_RANGE);
    box.ResetContent();
    std::vector<std::string> names;
    Driver->ListRanges(mode, names);
    for (const std::string& name : names)
        box.AddString(name);
}

void CDXSeriesRangeSetDlg::FillReferenceList()
{
    win::CComboBox& box = Combo(IDC_INPUT_DELTA_CHANNEL);
    box.ResetContent();
    for (int channel = 0; channel < Driver->GetChannelMax(); ++channel)
        box.AddString(FormatText("%03d", Driver->GetChannelNumber(channel)));
}

void CDXSeriesRangeSetDlg::FillAlarmTypeLists(int deltaFlag)
{
    CDXSeriesRangeInfo copy(WorkInfo);
    copy.DeltaFlag = deltaFlag;
    FillAlarmKinds(copy);
}

void CDXSeriesRangeSetDlg::ResetAlarmTypes()
{
    for (int level = 0; level < kChannelPageLevels; ++level)
        Combo(IDC_CHANNEL_ALARM_TYPE + level).SetCurSel(0);
}

namespace {

// The first entry beginning with the text, case aside; else the first entry.
void SelectByText(win::CComboBox& box, const std::string& text)
{
    if (text.empty() || box.SelectString(-1, text) < 0)
        box.SetCurSel(0);
}

} // namespace

void CDXSeriesRangeSetDlg::ShowPage()
{
    win::CComboBox& modes = Combo(IDC_INPUT_MODE);
    modes.ResetContent();
    std::vector<std::string> names;
    Driver->GetModeList(WorkInfo.ModuleType, names);
    for (const std::string& name : names)
        modes.AddString(name);
    SelectByText(modes, WorkInfo.Mode);
    FillRangeList(WorkInfo.Mode);
    SelectByText(Combo(IDC_INPUT_RANGE), WorkInfo.Range);
    FillReferenceList();

    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetRangeLimits(WorkInfo.Mode, WorkInfo.Range, lower, upper, decimals);
    WorkInfo.RangeFlp = decimals;
    if (WorkInfo.RangeMin != 0 || WorkInfo.RangeMax != 0) {
        lower = WorkInfo.GetRangeMin();
        upper = WorkInfo.GetRangeMax();
    }
    PageEditClamps::SetNumber(*this, IDC_INPUT_RANGE_MAX, upper, std::max(decimals, 0));
    PageEditClamps::SetNumber(*this, IDC_INPUT_RANGE_MIN, lower, std::max(decimals, 0));

    const int scaleDecimals = std::max(WorkInfo.ScalePoint, 0);
    CheckDlgButton(IDC_INPUT_SCALE, WorkInfo.Scale != 0 ? BST_CHECKED : BST_UNCHECKED);
    PageEditClamps::SetNumber(*this, IDC_INPUT_SCALE_MAX, WorkInfo.GetScaleMax(), scaleDecimals);
    PageEditClamps::SetNumber(*this, IDC_INPUT_SCALE_MIN, WorkInfo.GetScaleMin(), scaleDecimals);
    SetDlgItemText(IDC_INPUT_DECIMALS, FormatText("%d", scaleDecimals));
    SetDlgItemText(IDC_INPUT_UNIT, WorkInfo.Unit);

    if (WorkInfo.Scale != 0)
        WorkInfo.DeltaFlag = 0;
    CheckDlgButton(IDC_INPUT_DELTA, WorkInfo.DeltaFlag != 0 ? BST_CHECKED : BST_UNCHECKED);
    win::CComboBox& references = Combo(IDC_INPUT_DELTA_CHANNEL);
    if (WorkInfo.DeltaFlag == 0)
        references.SetCurSel(0);
    else if (references.SelectString(-1, FormatText("%03d", WorkInfo.DeltaChannel)) < 0)
        references.SetCurSel(-1);

    win::CComboBox& filter = Combo(IDC_INPUT_FILTER);
    filter.SetCurSel(0);
    for (int n = 0; n < filter.GetCount(); ++n) {
        if (static_cast<int>(filter.GetItemData(n)) == WorkInfo.Filter)
            filter.SetCurSel(n);
    }
    ShowAlarmLevels();
    AlarmDelayValue = WorkInfo.AlarmDelay;
    SetDlgItemText(IDC_DX_ALARM_DELAY, FormatText("%d", AlarmDelayValue));
    UpdateControlStates();
}

bool CDXSeriesRangeSetDlg::IsChecked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void CDXSeriesRangeSetDlg::UpdateControlStates()
{
    const std::string mode = SelectedText(IDC_INPUT_MODE);
    const bool on = mode != "SKIP";
    for (int id : { IDC_INPUT_RANGE, IDC_INPUT_RANGE_MAX, IDC_INPUT_RANGE_MIN, IDC_INPUT_SCALE, IDC_INPUT_DELTA })
        GetDlgItem(id)->EnableWindow(on);
    const bool scaled = IsChecked(IDC_INPUT_SCALE);
    if (on && scaled)
        CheckDlgButton(IDC_INPUT_DELTA, BST_UNCHECKED);
    GetDlgItem(IDC_INPUT_DELTA_CHANNEL)->EnableWindow(on && !scaled && IsChecked(IDC_INPUT_DELTA));
    for (int id : { IDC_INPUT_SCALE_MAX, IDC_INPUT_SCALE_MIN, IDC_INPUT_DECIMALS, IDC_INPUT_UNIT })
        GetDlgItem(id)->EnableWindow(on && scaled);
    GetDlgItem(IDC_INPUT_FILTER)->EnableWindow(on && mode != "DI" && HasFilter(Driver->GetTargetLogger()));
    for (int level = 0; level < kChannelPageLevels; ++level) {
        GetDlgItem(IDC_CHANNEL_ALARM_TYPE + level)->EnableWindow(on);
        if (on) {
            UpdateAlarmRow(level);
            continue;
        }
        for (int first : { IDC_CHANNEL_ALARM_VALUE, IDC_CHANNEL_ALARM_COLOR, IDC_CHANNEL_ALARM_RELAY })
            GetDlgItem(first + level)->EnableWindow(FALSE);
    }
}

void CDXSeriesRangeSetDlg::UpdateAlarmRow(int level)
{
    CDXSeriesChannelPage::UpdateAlarmRow(level);
    bool delayed = false;
    for (int n = 0; n < kChannelPageLevels; ++n) {
        const int kind = SelectedAlarmType(n);
        delayed = delayed || kind == kDelayHigh || kind == kDelayLow;
    }
    GetDlgItem(IDC_DX_ALARM_DELAY)->EnableWindow(delayed);
}

void CDXSeriesRangeSetDlg::GetTableLimits(double& lower, double& upper, int& decimals)
{
    lower = 0.0;
    upper = 0.0;
    decimals = 0;
    Driver->GetRangeLimits(SelectedText(IDC_INPUT_MODE), SelectedText(IDC_INPUT_RANGE), lower, upper, decimals);
}

void CDXSeriesRangeSetDlg::ShowTableLimits()
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetTableLimits(lower, upper, decimals);
    PageEditClamps::SetNumber(*this, IDC_INPUT_RANGE_MAX, upper, decimals);
    PageEditClamps::SetNumber(*this, IDC_INPUT_RANGE_MIN, lower, decimals);
}

void CDXSeriesRangeSetDlg::OnModeChanged()
{
    FillRangeList(SelectedText(IDC_INPUT_MODE));
    Combo(IDC_INPUT_RANGE).SetCurSel(0);
    ShowTableLimits();
    FillAlarmTypeLists(IsChecked(IDC_INPUT_DELTA) ? 1 : 0);
    ResetAlarmTypes();
    UpdateControlStates();
}

void CDXSeriesRangeSetDlg::OnRangeChanged()
{
    ShowTableLimits();
    UpdateControlStates();
}

void CDXSeriesRangeSetDlg::OnScalingOrDeltaClicked(int clicked, int other)
{
    if (IsChecked(clicked) && IsChecked(other))
        CheckDlgButton(other, BST_UNCHECKED);
    FillAlarmTypeLists(IsChecked(IDC_INPUT_DELTA) ? 1 : 0);
    ResetAlarmTypes();
    UpdateControlStates();
}

int CDXSeriesRangeSetDlg::SelectedReference() const
{
    const std::string text = SelectedText(IDC_INPUT_DELTA_CHANNEL);
    return text.empty() ? 0 : std::atoi(text.c_str());
}

bool CDXSeriesRangeSetDlg::OnFocusLoss(int id)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    switch (id) {
    case IDC_INPUT_RANGE_MAX:
    case IDC_INPUT_RANGE_MIN:
        GetTableLimits(lower, upper, decimals);
        PageEditClamps::ClampNumber(*this, id, lower, upper, decimals);
        return true;
    case IDC_INPUT_DECIMALS:
        PageEditClamps::ClampDecimals(*this, id);
        return true;
    case IDC_INPUT_SCALE_MAX:
    case IDC_INPUT_SCALE_MIN:
        PageEditClamps::ClampScaleLimit(*this, id, IDC_INPUT_DECIMALS);
        return true;
    case IDC_INPUT_UNIT:
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
        return true;
    default:
        if (id >= IDC_CHANNEL_ALARM_VALUE && id < IDC_CHANNEL_ALARM_VALUE + kChannelPageLevels) {
            ClampAlarmValue(id - IDC_CHANNEL_ALARM_VALUE);
            return true;
        }
        return false;
    }
}

// The bounds of the level's kind for the mode, range and scaling shown, not
// the range limits typed.
void CDXSeriesRangeSetDlg::ClampAlarmValue(int level)
{
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    GetTableLimits(lower, upper, decimals);
    CDXSeriesRangeInfo shown;
    shown.Mode = SelectedText(IDC_INPUT_MODE);
    shown.Range = SelectedText(IDC_INPUT_RANGE);
    shown.RangeFlp = decimals;
    shown.SetRangeMin(lower);
    shown.SetRangeMax(upper);
    shown.Scale = IsChecked(IDC_INPUT_SCALE) ? 1 : 0;
    if (shown.Scale != 0) {
        shown.ScalePoint = PageEditClamps::IntegerIn(*this, IDC_INPUT_DECIMALS);
        shown.SetScaleMax(NumberOf(IDC_INPUT_SCALE_MAX));
        shown.SetScaleMin(NumberOf(IDC_INPUT_SCALE_MIN));
    }
    shown.DeltaFlag = IsChecked(IDC_INPUT_DELTA) ? 1 : 0;
    shown.DeltaChannel = SelectedReference();
    const int kind = SelectedAlarmType(level);
    PageEditClamps::ClampNumber(*this, IDC_CHANNEL_ALARM_VALUE + level, Driver->GetDisplayMin(kind, shown),
        Driver->GetDisplayMax(kind, shown), shown.GetEffectiveDecimals());
}

BOOL CDXSeriesRangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_KILLFOCUS && OnFocusLoss(id))
        return TRUE;
    if (code == CBN_SELCHANGE && id == IDC_INPUT_MODE) {
        OnModeChanged();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == IDC_INPUT_RANGE) {
        OnRangeChanged();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_INPUT_SCALE) {
        OnScalingOrDeltaClicked(IDC_INPUT_SCALE, IDC_INPUT_DELTA);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_INPUT_DELTA) {
        OnScalingOrDeltaClicked(IDC_INPUT_DELTA, IDC_INPUT_SCALE);
        return TRUE;
    }
    return CDXSeriesChannelPage::OnCommand(wParam, lParam);
}

bool CDXSeriesRangeSetDlg::StoreSettings()
{
    if (!UpdateData(TRUE))
        return false;
    WorkInfo.Mode = SelectedText(IDC_INPUT_MODE);
    WorkInfo.Range = SelectedText(IDC_INPUT_RANGE);
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    Driver->GetRangeLimits(WorkInfo.Mode, WorkInfo.Range, lower, upper, decimals);
    WorkInfo.RangeFlp = decimals;
    WorkInfo.SetRangeMin(NumberOf(IDC_INPUT_RANGE_MIN));
    WorkInfo.SetRangeMax(NumberOf(IDC_INPUT_RANGE_MAX));
    WorkInfo.Scale = IsChecked(IDC_INPUT_SCALE) ? 1 : 0;
    if (WorkInfo.Scale != 0) {
        WorkInfo.Unit = CleanUnit(GetDlgItemText(IDC_INPUT_UNIT));
        WorkInfo.ScalePoint = PageEditClamps::IntegerIn(*this, IDC_INPUT_DECIMALS);
        WorkInfo.SetScaleMax(NumberOf(IDC_INPUT_SCALE_MAX));
        WorkInfo.SetScaleMin(NumberOf(IDC_INPUT_SCALE_MIN));
    } else {
        WorkInfo.Unit = Driver->GetRangeUnit(WorkInfo.Mode, WorkInfo.Range);
        WorkInfo.ScalePoint = decimals;
        WorkInfo.ScaleMax = kRawScaleLimit;
        WorkInfo.ScaleMin = -kRawScaleLimit;
    }
    WorkInfo.DeltaFlag = IsChecked(IDC_INPUT_DELTA) ? 1 : 0;
    WorkInfo.DeltaChannel = SelectedReference();
    win::CComboBox& filter = Combo(IDC_INPUT_FILTER);
    WorkInfo.Filter = filter.GetCurSel() < 0 ? 0 : static_cast<int>(filter.GetItemData(filter.GetCurSel()));
    StoreAlarmColumns();
    WorkInfo.AlarmDelay = AlarmDelayValue;
    Driver->SetRangeInfo(GetPageIndex(), WorkInfo);
    return true;
}
