#include "drivers/mw100/CMw100RangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/WindowPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMostDecimals = 4;
constexpr int kRawScaleLimit = 30000;
constexpr int kRjcLimit = 20000;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

void AddText(win::DialogTemplate& page, const char* text, int x, int y, int cx)
{
    page.items.push_back({ 0, win::ControlKind::Static, text, win::Units(x, y, cx, 10) });
}

void AddControl(
    win::DialogTemplate& page, int id, win::ControlKind kind, const char* text, win::Placement place, DWORD style = 0)
{
    page.items.push_back({ id, kind, text, place, style });
}

void AddRangeRows(win::DialogTemplate& page)
{
    using win::ControlKind;
    AddControl(page, 0, ControlKind::GroupBox, "レンジ設定", win::Units(4, 2, 254, 118));
    AddText(page, "モード", 10, 14, 40);
    AddControl(page, IDC_MW100_MODE, ControlKind::ComboBox, "", win::Units(52, 12, 70, 80), kList);
    AddText(page, "レンジ", 130, 14, 40);
    AddControl(page, IDC_MW100_RANGE, ControlKind::ComboBox, "", win::Units(172, 12, 80, 80), kList);
    AddText(page, "最大値", 10, 30, 40);
    AddControl(page, IDC_MW100_RANGE_MAX, ControlKind::Edit, "", win::Units(52, 28, 70, 12));
    AddText(page, "最小値", 130, 30, 40);
    AddControl(page, IDC_MW100_RANGE_MIN, ControlKind::Edit, "", win::Units(172, 28, 80, 12));
    AddControl(page, IDC_MW100_SCALE, ControlKind::CheckBox, "スケーリング設定", win::Units(10, 44, 90, 10));
    AddText(page, "小数点桁", 130, 46, 40);
    AddControl(page, IDC_MW100_DECIMALS, ControlKind::Edit, "", win::Units(172, 44, 30, 12));
    page.items.push_back({ 2866, ControlKind::Static, "最大値", win::Units(10, 60, 40, 10) });
    AddControl(page, IDC_MW100_SCALE_MAX, ControlKind::Edit, "", win::Units(52, 58, 70, 12));
    page.items.push_back({ 2867, ControlKind::Static, "最小値", win::Units(130, 60, 40, 10) });
    AddControl(page, IDC_MW100_SCALE_MIN, ControlKind::Edit, "", win::Units(172, 58, 80, 12));
    AddText(page, "単　位", 10, 76, 40);
    AddControl(page, IDC_MW100_UNIT, ControlKind::Edit, "", win::Units(52, 74, 70, 12));
    AddControl(page, IDC_MW100_DELTA, ControlKind::CheckBox, "差入力使用", win::Units(10, 90, 60, 10));
    AddControl(page, IDC_MW100_DELTA_CHANNEL, ControlKind::ComboBox, "", win::Units(72, 88, 50, 80), kList);
    AddText(page, "RRJC参照チャネル", 130, 90, 70);
    AddControl(page, IDC_MW100_RRJC_CHANNEL, ControlKind::ComboBox, "", win::Units(202, 88, 50, 80), kList);
    AddControl(
        page, IDC_MW100_CHAT_FILTER, ControlKind::CheckBox, "チャタリングフィルタ", win::Units(10, 104, 100, 10));
}

void AddInputRows(win::DialogTemplate& page)
{
    using win::ControlKind;
    AddText(page, "フィルタ", 10, 126, 40);
    AddControl(page, IDC_MW100_FILTER, ControlKind::ComboBox, "", win::Units(52, 124, 50, 80), kList);
    AddText(page, "バーンアウト", 110, 126, 50);
    AddControl(page, IDC_MW100_BURNOUT, ControlKind::ComboBox, "", win::Units(162, 124, 50, 60), kList);
    AddControl(page, 0, ControlKind::GroupBox, "RJC", win::Units(4, 140, 254, 26));
    AddText(page, "タイプ", 10, 152, 30);
    AddControl(page, IDC_MW100_RJC_TYPE, ControlKind::ComboBox, "", win::Units(42, 150, 50, 40), kList);
    AddText(page, "電圧値［μV］", 100, 152, 60);
    AddControl(page, IDC_MW100_RJC_VALUE, ControlKind::Edit, "", win::Units(162, 150, 50, 12));
}

win::DialogTemplate RangeTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_MW100_RANGE_PAGE;
    page.cx = 262;
    page.cy = 306;
    page.fontName = "ＭＳ ゴシック";
    AddRangeRows(page);
    AddInputRows(page);
    AddInputPageAlarmColumns(page);
    using win::ControlKind;
    AddControl(page, IDC_MW100_BALANCE, ControlKind::PushButton, "歪み初期ﾊﾞﾗﾝｽ実行", win::Units(4, 286, 70, 14));
    AddControl(page, IDC_MW100_BALANCE_RESET, ControlKind::PushButton, "歪みﾘｾｯﾄ実行", win::Units(78, 286, 60, 14));
    AddSendReceiveButtons(page, 150, 286, 50, 56);
    return page;
}

bool IsStrainModule(int type)
{
    return type == Mw100Models::kStrainNdi || type == Mw100Models::kStrainB35 || type == Mw100Models::kStrainB12;
}

bool IsDigitalModule(int type)
{
    return type == Mw100Models::kDigital || type == Mw100Models::kDigitalLevel;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

CMw100RangeSetDlg::CMw100RangeSetDlg()
    : CMw100ChannelPage(RangeTemplate(), true)
{
}

BOOL CMw100RangeSetDlg::OnInitDialog()
{
    CMw100ChannelPage::OnInitDialog();
    const bool strain = IsStrainModule(WorkRecord.ModuleType);
    GetDlgItem(IDC_MW100_BALANCE)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MW100_BALANCE_RESET)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring()) {
        GetDlgItem(IDC_MW100_BALANCE)->EnableWindow(FALSE);
        GetDlgItem(IDC_MW100_BALANCE_RESET)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CMw100RangeSetDlg::FillLists()
{
    const char* const filters[] = { "0", "5", "10", "20", "25", "40", "50", "100" };
    win::CComboBox& filter = Combo(IDC_MW100_FILTER);
    filter.ResetContent();
    for (int n = 0; n < 8; ++n)
        filter.SetItemData(filter.AddString(filters[n]), static_cast<DWORD_PTR>(n));
    const char* const burnouts[] = { "off", "up", "down" };
    win::CComboBox& burnout = Combo(IDC_MW100_BURNOUT);
    burnout.ResetContent();
    for (int n = 0; n < 3; ++n)
        burnout.SetItemData(burnout.AddString(burnouts[n]), static_cast<DWORD_PTR>(n));
    win::CComboBox& rjc = Combo(IDC_MW100_RJC_TYPE);
    rjc.ResetContent();
    rjc.SetItemData(rjc.AddString("内部"), 0);
    rjc.SetItemData(rjc.AddString("外部"), 1);
    const std::vector<std::string> names = RelayNames();
    m_relayWidth = !names.empty() && names.front().size() < 4 ? 2 : 4;
    FillRelayLists();
}

BOOL CMw100RangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((code == CBN_SELCHANGE && OnSelection(id)) || (code == BN_CLICKED && OnClick(id))
        || (code == EN_KILLFOCUS && OnFocusLoss(id)))
        return TRUE;
    return CMw100ChannelPage::OnCommand(wParam, lParam);
}

bool CMw100RangeSetDlg::OnSelection(int id)
{
    if (id == IDC_MW100_MODE) {
        FillRangeList(SelectedText(IDC_MW100_MODE));
        Combo(IDC_MW100_RANGE).SetCurSel(0);
        ResetRangeLimits();
        RefillAlarmKinds();
    } else if (id == IDC_MW100_RANGE) {
        ResetRangeLimits();
        UpdateEnabling();
    } else if (id == IDC_MW100_RJC_TYPE) {
        ApplyRjcTypeRule();
    } else {
        return false;
    }
    return true;
}

bool CMw100RangeSetDlg::OnClick(int id)
{
    if (id == IDC_MW100_SCALE || id == IDC_MW100_DELTA) {
        if (IsChecked(IDC_MW100_SCALE) && IsChecked(IDC_MW100_DELTA))
            SetChecked(id == IDC_MW100_SCALE ? IDC_MW100_DELTA : IDC_MW100_SCALE, false);
        RefillAlarmKinds();
    } else if (id == IDC_MW100_BALANCE || id == IDC_MW100_BALANCE_RESET) {
        RunStrain(id == IDC_MW100_BALANCE_RESET);
    } else {
        return false;
    }
    return true;
}

bool CMw100RangeSetDlg::OnFocusLoss(int id)
{
    if (id == IDC_MW100_RANGE_MAX || id == IDC_MW100_RANGE_MIN)
        CheckRangeLimit(id);
    else if (id == IDC_MW100_DECIMALS)
        CheckDecimals();
    else if (id == IDC_MW100_SCALE_MAX || id == IDC_MW100_SCALE_MIN)
        CheckScaleLimit(id);
    else if (id == IDC_MW100_RJC_VALUE)
        CheckRjcValue();
    else if (id == IDC_MW100_UNIT)
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
    else if (id >= IDC_MW100_ALARM_VALUE && id < IDC_MW100_ALARM_VALUE + kMw100PageLevels)
        CheckAlarmValue(id - IDC_MW100_ALARM_VALUE);
    else if (id >= IDC_MW100_ALARM_HYSTERESIS && id < IDC_MW100_ALARM_HYSTERESIS + kMw100PageLevels)
        CheckHysteresis(id - IDC_MW100_ALARM_HYSTERESIS);
    else
        return false;
    return true;
}

void CMw100RangeSetDlg::ShowRecord()
{
    std::vector<std::string> kinds;
    Driver->GetInputKinds(WorkRecord.ModuleType, kinds);
    win::CComboBox& modes = Combo(IDC_MW100_MODE);
    modes.ResetContent();
    for (const std::string& kind : kinds)
        modes.AddString(kind);
    SelectByPrefix(IDC_MW100_MODE, WorkRecord.Mode);
    FillRangeList(WorkRecord.Mode);
    SelectByPrefix(IDC_MW100_RANGE, WorkRecord.Range);
    for (int id : { IDC_MW100_DELTA_CHANNEL, IDC_MW100_RRJC_CHANNEL }) {
        win::CComboBox& box = Combo(id);
        box.ResetContent();
        for (int channel = 0; channel < Driver->GetChannelMax(); ++channel)
            box.AddString(FormatText("%03d", Driver->GetRangeInfo(channel)->LoggerChannel));
    }
    ShowLimits();
    ShowDelta();
    SelectData(IDC_MW100_FILTER, WorkRecord.Filter);
    SelectData(IDC_MW100_BURNOUT, WorkRecord.Burnout);
    SelectData(IDC_MW100_RJC_TYPE, WorkRecord.RjcType);
    SetDlgItemText(IDC_MW100_RJC_VALUE, FormatText("%d", WorkRecord.RjcValue));
    SetChecked(IDC_MW100_CHAT_FILTER, WorkRecord.ChatFilter != 0);
    FillAlarmKinds(WorkRecord);
    ShowAlarms();
    UpdateEnabling();
}

void CMw100RangeSetDlg::ShowLimits()
{
    if (IsDigitalModule(WorkRecord.ModuleType)) {
        WorkRecord.RangeMax = 1;
        WorkRecord.RangeMin = 0;
    }
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    Driver->GetRangeLimits(WorkRecord.Mode, WorkRecord.Range, lower, upper, decimals);
    WorkRecord.RangeFlp = decimals;
    if (WorkRecord.RangeMin != 0 || WorkRecord.RangeMax != 0) {
        lower = WorkRecord.GetRangeMin();
        upper = WorkRecord.GetRangeMax();
    }
    const int shown = WorkRecord.GetRangeDecimals();
    SetDlgItemText(IDC_MW100_RANGE_MAX, FormatText("%.*f", shown, upper));
    SetDlgItemText(IDC_MW100_RANGE_MIN, FormatText("%.*f", shown, lower));
    SetChecked(IDC_MW100_SCALE, WorkRecord.Scale != 0);
    const int scaleDecimals = WorkRecord.GetScaleDecimals();
    SetDlgItemText(IDC_MW100_SCALE_MAX, FormatText("%.*f", scaleDecimals, WorkRecord.GetScaleMax()));
    SetDlgItemText(IDC_MW100_SCALE_MIN, FormatText("%.*f", scaleDecimals, WorkRecord.GetScaleMin()));
    SetDlgItemText(IDC_MW100_DECIMALS, FormatText("%d", scaleDecimals));
    SetDlgItemText(IDC_MW100_UNIT, WorkRecord.Unit);
}

void CMw100RangeSetDlg::ShowDelta()
{
    if (WorkRecord.Scale != 0)
        WorkRecord.DeltaFlag = 0;
    SetChecked(IDC_MW100_DELTA, WorkRecord.DeltaFlag != 0);
    SelectByPrefix(IDC_MW100_DELTA_CHANNEL,
        WorkRecord.DeltaFlag != 0 ? FormatText("%03d", WorkRecord.DeltaChannel) : std::string("\x01"));
    SelectByPrefix(IDC_MW100_RRJC_CHANNEL,
        WorkRecord.RRJCFlag != 0 ? FormatText("%03d", WorkRecord.RRJCChannel) : std::string("\x01"));
}

void CMw100RangeSetDlg::ShowAlarms()
{
    const int decimals = WorkRecord.GetEffectiveDecimals();
    for (int level = 0; level < kMw100PageLevels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_MW100_ALARM_VALUE + level, FormatText("%.*f", decimals, WorkRecord.GetAlarmValue(level)));
        SetDlgItemText(
            IDC_MW100_ALARM_HYSTERESIS + level, FormatText("%.*f", decimals, WorkRecord.GetAlarmHysteresis(level)));
        ColorButtons[level].SetColor(WorkRecord.AlarmColor[level]);
        SelectRelay(level, RelayPrefix(WorkRecord.AlarmRelayNo[level]));
    }
}

std::string CMw100RangeSetDlg::RelayPrefix(const std::string& relay) const
{
    if (m_relayWidth == 2 && relay.size() > 2)
        return relay.substr(relay.size() - 2);
    return relay;
}

void CMw100RangeSetDlg::FillRangeList(const std::string& mode)
{
    std::vector<std::string> names;
    Driver->GetRangeList(WorkRecord.ModuleType, mode, names);
    win::CComboBox& box = Combo(IDC_MW100_RANGE);
    box.ResetContent();
    for (const std::string& name : names)
        box.AddString(name);
}

void CMw100RangeSetDlg::RefillAlarmKinds()
{
    CMw100RangeInfo copy = WorkRecord;
    copy.DeltaFlag = IsChecked(IDC_MW100_DELTA) ? 1 : 0;
    FillAlarmKinds(copy);
    for (int level = 0; level < kMw100PageLevels; ++level)
        Combo(IDC_MW100_ALARM_TYPE + level).SetCurSel(0);
    UpdateEnabling();
}

void CMw100RangeSetDlg::EnableOnly(bool on, std::initializer_list<int> ids)
{
    for (int id : ids)
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

void CMw100RangeSetDlg::EnableAlarms(bool on)
{
    for (int level = 0; level < kMw100PageLevels; ++level) {
        GetDlgItem(IDC_MW100_ALARM_TYPE + level)->EnableWindow(on ? TRUE : FALSE);
        if (on)
            UpdateAlarmRow(level);
        else
            EnableOnly(false,
                { IDC_MW100_ALARM_VALUE + level, IDC_MW100_ALARM_HYSTERESIS + level, IDC_MW100_ALARM_COLOR + level,
                    IDC_MW100_ALARM_RELAY + level });
    }
}

void CMw100RangeSetDlg::UpdateEnabling()
{
    const std::string mode = SelectedText(IDC_MW100_MODE);
    if (mode == "SKIP") {
        EnableOnly(false,
            { IDC_MW100_RJC_TYPE, IDC_MW100_BURNOUT, IDC_MW100_FILTER, IDC_MW100_RRJC_CHANNEL, IDC_MW100_DELTA_CHANNEL,
                IDC_MW100_DELTA, IDC_MW100_RANGE, IDC_MW100_RANGE_MAX, IDC_MW100_RANGE_MIN, IDC_MW100_RJC_VALUE,
                IDC_MW100_DECIMALS, IDC_MW100_SCALE_MAX, IDC_MW100_SCALE_MIN, IDC_MW100_SCALE, IDC_MW100_UNIT,
                IDC_MW100_CHAT_FILTER });
        EnableAlarms(false);
        return;
    }
    if (mode == "RRJC") {
        EnableOnly(true,
            { IDC_MW100_RJC_TYPE, IDC_MW100_BURNOUT, IDC_MW100_FILTER, IDC_MW100_RRJC_CHANNEL, IDC_MW100_RANGE,
                IDC_MW100_RANGE_MAX, IDC_MW100_RANGE_MIN });
        ApplyRjcTypeRule();
        EnableOnly(false,
            { IDC_MW100_DELTA_CHANNEL, IDC_MW100_DELTA, IDC_MW100_DECIMALS, IDC_MW100_SCALE_MAX, IDC_MW100_SCALE_MIN,
                IDC_MW100_SCALE, IDC_MW100_UNIT, IDC_MW100_CHAT_FILTER });
        EnableAlarms(true);
        return;
    }
    EnableOnly(true, { IDC_MW100_RANGE, IDC_MW100_RANGE_MAX, IDC_MW100_RANGE_MIN, IDC_MW100_SCALE, IDC_MW100_DELTA });
    const bool scaled = IsChecked(IDC_MW100_SCALE);
    if (scaled)
        SetChecked(IDC_MW100_DELTA, false);
    EnableOnly(scaled, { IDC_MW100_SCALE_MAX, IDC_MW100_SCALE_MIN, IDC_MW100_DECIMALS, IDC_MW100_UNIT });
    EnableOnly(!scaled && IsChecked(IDC_MW100_DELTA), { IDC_MW100_DELTA_CHANNEL });
    EnableOnly(false, { IDC_MW100_RRJC_CHANNEL });
    EnableOnly(mode != "DI", { IDC_MW100_FILTER });
    EnableOnly(mode == "TC", { IDC_MW100_BURNOUT, IDC_MW100_RJC_TYPE });
    if (mode == "TC")
        ApplyRjcTypeRule();
    else
        EnableOnly(false, { IDC_MW100_RJC_VALUE });
    EnableOnly(mode == "PULSE", { IDC_MW100_CHAT_FILTER });
    EnableAlarms(true);
}

void CMw100RangeSetDlg::ApplyRjcTypeRule()
{
    EnableOnly(SelectedData(IDC_MW100_RJC_TYPE) == 1, { IDC_MW100_RJC_VALUE });
}

CMw100RangeSetDlg::Limits CMw100RangeSetDlg::SelectedRangeLimits() const
{
    Limits limits;
    Driver->GetRangeLimits(
        SelectedText(IDC_MW100_MODE), SelectedText(IDC_MW100_RANGE), limits.Min, limits.Max, limits.Decimals);
    return limits;
}

CMw100RangeSetDlg::Limits CMw100RangeSetDlg::SelectedValueLimits()
{
    if (!IsChecked(IDC_MW100_SCALE))
        return SelectedRangeLimits();
    Limits limits;
    limits.Decimals = std::clamp(IntegerOf(IDC_MW100_DECIMALS), 0, kMostDecimals);
    SetDlgItemText(IDC_MW100_DECIMALS, FormatText("%d", limits.Decimals));
    limits.Min = NumberOf(IDC_MW100_SCALE_MIN);
    limits.Max = NumberOf(IDC_MW100_SCALE_MAX);
    return limits;
}

void CMw100RangeSetDlg::ResetRangeLimits()
{
    const Limits limits = SelectedRangeLimits();
    SetDlgItemText(IDC_MW100_RANGE_MAX, FormatText("%.*f", limits.Decimals, limits.Max));
    SetDlgItemText(IDC_MW100_RANGE_MIN, FormatText("%.*f", limits.Decimals, limits.Min));
}

int CMw100RangeSetDlg::CheckDecimals()
{
    int decimals = IntegerOf(IDC_MW100_DECIMALS);
    if (decimals < -1)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    SetDlgItemText(IDC_MW100_DECIMALS, FormatText("%d", decimals));
    return decimals;
}

void CMw100RangeSetDlg::CheckRangeLimit(int id)
{
    const Limits limits = SelectedRangeLimits();
    const double value = std::clamp(NumberOf(id), std::min(limits.Min, limits.Max), std::max(limits.Min, limits.Max));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, value));
}

void CMw100RangeSetDlg::CheckScaleLimit(int id)
{
    const int decimals = std::max(CheckDecimals(), 0);
    const double largest = kRawScaleLimit / std::pow(10.0, decimals);
    SetDlgItemText(id, FormatText("%.*f", decimals, std::clamp(NumberOf(id), -largest, largest)));
}

void CMw100RangeSetDlg::CheckRjcValue()
{
    SetDlgItemText(
        IDC_MW100_RJC_VALUE, FormatText("%d", std::clamp(IntegerOf(IDC_MW100_RJC_VALUE), -kRjcLimit, kRjcLimit)));
}

void CMw100RangeSetDlg::CheckAlarmValue(int level)
{
    CMw100RangeInfo probe;
    probe.Mode = SelectedText(IDC_MW100_MODE);
    probe.Range = SelectedText(IDC_MW100_RANGE);
    const Limits range = SelectedRangeLimits();
    probe.SetRangeDecimals(range.Decimals);
    probe.SetRangeMin(range.Min);
    probe.SetRangeMax(range.Max);
    int decimals = range.Decimals;
    if (IsChecked(IDC_MW100_SCALE)) {
        decimals = std::max(IntegerOf(IDC_MW100_DECIMALS), 0);
        probe.Scale = 1;
        probe.SetScaleDecimals(decimals);
        probe.SetScaleMax(NumberOf(IDC_MW100_SCALE_MAX));
        probe.SetScaleMin(NumberOf(IDC_MW100_SCALE_MIN));
    }
    probe.DeltaFlag = IsChecked(IDC_MW100_DELTA) ? 1 : 0;
    probe.DeltaChannel = std::atoi(SelectedText(IDC_MW100_DELTA_CHANNEL).c_str());
    const int kind = SelectedAlarmType(level);
    const int id = IDC_MW100_ALARM_VALUE + level;
    const double value
        = std::clamp(NumberOf(id), Driver->GetDisplayMin(kind, probe), Driver->GetDisplayMax(kind, probe));
    SetDlgItemText(id, FormatText("%.*f", decimals, FittingValue(value, decimals)));
}

void CMw100RangeSetDlg::CheckHysteresis(int level)
{
    const Limits limits = SelectedValueLimits();
    const int id = IDC_MW100_ALARM_HYSTERESIS + level;
    const double value = std::clamp(NumberOf(id), 0.0, std::fabs(limits.Max - limits.Min));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, value));
}

bool CMw100RangeSetDlg::StoreRecord()
{
    if (!UpdateData(TRUE))
        return false;
    WorkRecord.Mode = SelectedText(IDC_MW100_MODE);
    WorkRecord.Range = SelectedText(IDC_MW100_RANGE);
    const Limits range = SelectedRangeLimits();
    WorkRecord.RangeFlp = range.Decimals;
    WorkRecord.SetRangeMin(NumberOf(IDC_MW100_RANGE_MIN));
    WorkRecord.SetRangeMax(NumberOf(IDC_MW100_RANGE_MAX));
    WorkRecord.Scale = IsChecked(IDC_MW100_SCALE) ? 1 : 0;
    if (WorkRecord.Scale != 0) {
        WorkRecord.Unit = CleanUnit(GetDlgItemText(IDC_MW100_UNIT));
        WorkRecord.ScalePoint = IntegerOf(IDC_MW100_DECIMALS);
        WorkRecord.SetScaleMax(NumberOf(IDC_MW100_SCALE_MAX));
        WorkRecord.SetScaleMin(NumberOf(IDC_MW100_SCALE_MIN));
    } else {
        WorkRecord.Unit = Driver->GetRangeUnit(WorkRecord.Mode, WorkRecord.Range);
        WorkRecord.ScalePoint = range.Decimals;
        WorkRecord.ScaleMax = kRawScaleLimit;
        WorkRecord.ScaleMin = -kRawScaleLimit;
    }
    WorkRecord.DeltaFlag = IsChecked(IDC_MW100_DELTA) ? 1 : 0;
    WorkRecord.DeltaChannel = std::atoi(SelectedText(IDC_MW100_DELTA_CHANNEL).c_str());
    WorkRecord.RRJCFlag = WorkRecord.Mode == "RRJC" ? 1 : 0;
    WorkRecord.RRJCChannel = std::atoi(SelectedText(IDC_MW100_RRJC_CHANNEL).c_str());
    WorkRecord.Filter = SelectedData(IDC_MW100_FILTER);
    WorkRecord.Burnout = SelectedData(IDC_MW100_BURNOUT);
    WorkRecord.RjcType = SelectedData(IDC_MW100_RJC_TYPE);
    WorkRecord.RjcValue = std::clamp(IntegerOf(IDC_MW100_RJC_VALUE), -kRjcLimit, kRjcLimit);
    WorkRecord.ChatFilter = WorkRecord.Mode == "PULSE" && IsChecked(IDC_MW100_CHAT_FILTER) ? 1 : 0;
    for (int level = 0; level < kMw100PageLevels; ++level) {
        WorkRecord.AlarmType[level] = SelectedAlarmType(level);
        WorkRecord.SetAlarmValue(level, NumberOf(IDC_MW100_ALARM_VALUE + level));
        WorkRecord.SetAlarmHysteresis(level, NumberOf(IDC_MW100_ALARM_HYSTERESIS + level));
        WorkRecord.AlarmColor[level] = ColorButtons[level].GetColor();
        const std::string relay = SelectedRelay(level);
        WorkRecord.AlarmRelayNo[level] = relay.empty() || m_relayWidth == 4 ? relay : "00" + relay;
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    return true;
}

void CMw100RangeSetDlg::RunStrain(bool reset)
{
    win::CWaitCursor wait;
    StoreRecord();
    if (!Driver->Open()) {
        win::MessageBox(GetSafeHwnd(), "MW100に接続出来ません", "", MB_OK);
        return;
    }
    Driver->SetRangeInfo(GetPageIndex(), WorkRecord);
    Driver->SendRangeInfo(GetPageIndex());
    Driver->SendSettings();
    const std::vector<int> channels { GetPageIndex() };
    const bool ok = reset ? Driver->ResetStrainChannels(channels) : Driver->BalanceStrainChannels(channels);
    if (!ok)
        win::MessageBox(
            GetSafeHwnd(), reset ? "歪みのリセットに失敗しました" : "初期バランス実行に失敗しました", "", MB_OK);
    Driver->Close();
}

bool CMw100RangeSetDlg::IsChecked(int id) const
{
    return static_cast<win::CButton*>(GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

void CMw100RangeSetDlg::SetChecked(int id, bool on)
{
    static_cast<win::CButton*>(GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

int CMw100RangeSetDlg::SelectedData(int id) const
{
    const win::CComboBox& box = Combo(id);
    const int selected = box.GetCurSel();
    return selected < 0 ? 0 : static_cast<int>(box.GetItemData(selected));
}

void CMw100RangeSetDlg::SelectData(int id, int data)
{
    win::CComboBox& box = Combo(id);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (static_cast<int>(box.GetItemData(n)) == data) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}

void CMw100RangeSetDlg::SelectByPrefix(int id, const std::string& prefix)
{
    win::CComboBox& box = Combo(id);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (BeginsWith(box.GetLBText(n), prefix)) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}
