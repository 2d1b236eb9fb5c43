#include "drivers/mx100/CMx100RangeSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/ChannelPageLayout.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Models.h"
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

using win::ControlKind;
using win::Units;

constexpr int kMostDecimals = 4;
constexpr int kRawScaleLimit = 30000;
constexpr int kRjcLimit = 20000;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
const char kNoConnection[] = "MX100に接続出来ません";

void Add(win::DialogTemplate& page, int id, ControlKind kind, const char* text, win::Placement place, DWORD style = 0)
{
    page.items.push_back({ id, kind, text, place, style });
}

void AddText(win::DialogTemplate& page, const char* text, int x, int y, int cx)
{
    Add(page, 0, ControlKind::Static, text, Units(x, y, cx, 10));
}

void AddRangeRows(win::DialogTemplate& page)
{
    Add(page, 0, ControlKind::GroupBox, "レンジ設定", Units(4, 2, 254, 118));
    AddText(page, "モード", 10, 14, 40);
    Add(page, IDC_MX100_MODE, ControlKind::ComboBox, "", Units(52, 12, 70, 80), kList);
    AddText(page, "レンジ", 130, 14, 40);
    Add(page, IDC_MX100_RANGE, ControlKind::ComboBox, "", Units(172, 12, 80, 80), kList);
    AddText(page, "最大値", 10, 30, 40);
    Add(page, IDC_MX100_RANGE_MAX, ControlKind::Edit, "", Units(52, 28, 70, 12));
    AddText(page, "最小値", 130, 30, 40);
    Add(page, IDC_MX100_RANGE_MIN, ControlKind::Edit, "", Units(172, 28, 80, 12));
    Add(page, IDC_MX100_SCALE, ControlKind::CheckBox, "スケーリング設定", Units(10, 44, 90, 10));
    AddText(page, "小数点桁", 130, 46, 40);
    Add(page, IDC_MX100_DECIMALS, ControlKind::Edit, "", Units(172, 44, 30, 12));
    Add(page, 2866, ControlKind::Static, "最大値", Units(10, 60, 40, 10));
    Add(page, IDC_MX100_SCALE_MAX, ControlKind::Edit, "", Units(52, 58, 70, 12));
    Add(page, 2867, ControlKind::Static, "最小値", Units(130, 60, 40, 10));
    Add(page, IDC_MX100_SCALE_MIN, ControlKind::Edit, "", Units(172, 58, 80, 12));
    AddText(page, "単　位", 10, 76, 40);
    Add(page, IDC_MX100_UNIT, ControlKind::Edit, "", Units(52, 74, 70, 12));
    Add(page, IDC_MX100_DELTA, ControlKind::CheckBox, "差入力使用", Units(10, 90, 60, 10));
    Add(page, IDC_MX100_DELTA_CHANNEL, ControlKind::ComboBox, "", Units(72, 88, 50, 80), kList);
    AddText(page, "RRJC参照チャネル", 130, 90, 70);
    Add(page, IDC_MX100_RRJC_CHANNEL, ControlKind::ComboBox, "", Units(202, 88, 50, 80), kList);
    Add(page, IDC_MX100_CHAT_FILTER, ControlKind::CheckBox, "チャタリングフィルタ", Units(10, 104, 100, 10));
}

void AddInputRows(win::DialogTemplate& page)
{
    AddText(page, "フィルタ", 10, 126, 40);
    Add(page, IDC_MX100_FILTER, ControlKind::ComboBox, "", Units(52, 124, 50, 80), kList);
    AddText(page, "バーンアウト", 110, 126, 50);
    Add(page, IDC_MX100_BURNOUT, ControlKind::ComboBox, "", Units(162, 124, 50, 60), kList);
    Add(page, 0, ControlKind::GroupBox, "RJC", Units(4, 140, 254, 26));
    AddText(page, "タイプ", 10, 152, 30);
    Add(page, IDC_MX100_RJC_TYPE, ControlKind::ComboBox, "", Units(42, 150, 50, 40), kList);
    AddText(page, "電圧値［μV］", 100, 152, 60);
    Add(page, IDC_MX100_RJC_VALUE, ControlKind::Edit, "", Units(162, 150, 50, 12));
}

win::DialogTemplate RangeTemplate()
{
    win::DialogTemplate page;
    page.id = IDD_MX100_RANGE_PAGE;
    page.cx = 261;
    page.cy = 306;
    page.fontName = "ＭＳ ゴシック";
    AddRangeRows(page);
    AddInputRows(page);
    AddInputPageAlarmColumns(page);
    Add(page, IDC_MX100_BALANCE, ControlKind::PushButton, "歪み初期バランス実行", Units(4, 286, 70, 14));
    Add(page, IDC_MX100_BALANCE_RESET, ControlKind::PushButton, "歪みリセット実行", Units(78, 286, 60, 14));
    AddSendReceiveButtons(page, 150, 286, 50, 56);
    return page;
}

bool IsStrainModule(int type)
{
    return type == Mx100Models::kStrainNdi || type == Mx100Models::kStrainB35 || type == Mx100Models::kStrainB12;
}

bool IsDigitalModule(int type)
{
    return type == Mx100Models::kDigital5V || type == Mx100Models::kDigital24V;
}

bool IsUniversalModule(int type)
{
    return type == Mx100Models::kUniversalH04 || type == Mx100Models::kUniversalM10;
}

bool IsDigitalMode(const std::string& mode)
{
    return mode == "DI" || mode == "A4DI" || mode == "ADI" || mode == "DI24";
}

ChannelPageForm Mx100Form()
{
    ChannelPageForm form;
    form.NoConnection = kNoConnection;
    form.Hysteresis = true;
    form.RelayByPrefix = true;
    return form;
}

} // namespace

CMx100RangeSetDlg::CMx100RangeSetDlg()
    : CDriverChannelPage(RangeTemplate(), Mx100Form())
{
}

std::string CMx100RangeSetDlg::ToUnitDiMode(int moduleType, const std::string& mode)
{
    if (mode != "DI")
        return mode;
    if (moduleType == Mx100Models::kDigital24V)
        return "DI24";
    if (moduleType == Mx100Models::kUniversalH04)
        return "A4DI";
    if (moduleType == Mx100Models::kUniversalM10)
        return "ADI";
    return mode;
}

BOOL CMx100RangeSetDlg::CreateForChannel(win::CWnd* parent, CMx100* driver, int channel, int top)
{
    m_driver = driver;
    return CreateForDriver(parent, driver, channel, top);
}

BOOL CMx100RangeSetDlg::OnInitDialog()
{
    CDriverChannelPage::OnInitDialog();
    const bool strain = IsStrainModule(m_record.ModuleType);
    GetDlgItem(IDC_MX100_BALANCE)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MX100_BALANCE_RESET)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring())
        EnableOnly(false, { IDC_MX100_BALANCE, IDC_MX100_BALANCE_RESET });
    return TRUE;
}

void CMx100RangeSetDlg::FillLists()
{
    FillAndSelect(IDC_MX100_FILTER, { "0", "5", "10", "20", "25", "40", "50", "100" }, "");
    FillAndSelect(IDC_MX100_BURNOUT, { "off", "up", "down" }, "");
    FillAndSelect(IDC_MX100_RJC_TYPE, { "内部", "外部" }, "");
    const std::vector<std::string> names = RelayNames();
    m_relayWidth = !names.empty() && names.front().size() < 4 ? 2 : 4;
    FillRelayLists();
}

BOOL CMx100RangeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if ((code == CBN_SELCHANGE && OnSelection(id)) || (code == BN_CLICKED && OnClick(id))
        || (code == EN_KILLFOCUS && OnFocusLoss(id)))
        return TRUE;
    return CDriverChannelPage::OnCommand(wParam, lParam);
}

bool CMx100RangeSetDlg::OnSelection(int id)
{
    if (id == IDC_MX100_MODE) {
        FillRangeList(SelectedMode());
        Combo(IDC_MX100_RANGE).SetCurSel(0);
        ResetRangeLimits();
        RefillAlarmKinds();
    } else if (id == IDC_MX100_RANGE) {
        ResetRangeLimits();
        UpdateEnabling();
    } else if (id == IDC_MX100_RJC_TYPE) {
        ApplyRjcTypeRule();
    } else {
        return false;
    }
    return true;
}

bool CMx100RangeSetDlg::OnClick(int id)
{
    if (id == IDC_MX100_SCALE || id == IDC_MX100_DELTA) {
        if (IsChecked(IDC_MX100_SCALE) && IsChecked(IDC_MX100_DELTA))
            SetChecked(id == IDC_MX100_SCALE ? IDC_MX100_DELTA : IDC_MX100_SCALE, false);
        RefillAlarmKinds();
    } else if (id == IDC_MX100_BALANCE || id == IDC_MX100_BALANCE_RESET) {
        RunStrain(id == IDC_MX100_BALANCE_RESET);
    } else {
        return false;
    }
    return true;
}

bool CMx100RangeSetDlg::OnFocusLoss(int id)
{
    if (id == IDC_MX100_RANGE_MAX || id == IDC_MX100_RANGE_MIN)
        CheckRangeLimit(id);
    else if (id == IDC_MX100_DECIMALS)
        CheckDecimals();
    else if (id == IDC_MX100_SCALE_MAX || id == IDC_MX100_SCALE_MIN)
        CheckScaleLimit(id);
    else if (id == IDC_MX100_RJC_VALUE)
        CheckRjcValue();
    else if (id >= IDC_CHANNEL_ALARM_VALUE && id < IDC_CHANNEL_ALARM_VALUE + kChannelPageLevels)
        CheckAlarmValue(id - IDC_CHANNEL_ALARM_VALUE);
    else if (id >= IDC_CHANNEL_ALARM_HYSTERESIS && id < IDC_CHANNEL_ALARM_HYSTERESIS + kChannelPageLevels)
        CheckHysteresis(id - IDC_CHANNEL_ALARM_HYSTERESIS);
    else
        return false;
    return true;
}

void CMx100RangeSetDlg::ShowRecord()
{
    std::vector<std::string> kinds;
    CMx100::GetInputKinds(m_record.ModuleType, kinds);
    win::CComboBox& modes = Combo(IDC_MX100_MODE);
    modes.ResetContent();
    for (const std::string& kind : kinds)
        modes.AddString(kind);
    const bool shownAsDi = IsUniversalModule(m_record.ModuleType) && IsDigitalMode(m_record.Mode);
    SelectByPrefix(IDC_MX100_MODE, shownAsDi ? std::string("DI") : m_record.Mode);
    FillRangeList(m_record.Mode);
    SelectByPrefix(IDC_MX100_RANGE, m_record.Range);
    for (int id : { IDC_MX100_DELTA_CHANNEL, IDC_MX100_RRJC_CHANNEL }) {
        win::CComboBox& box = Combo(id);
        box.ResetContent();
        for (int channel = 0; channel < m_driver->GetChannelMax(); ++channel)
            box.AddString(FormatText("%03d", m_driver->GetChannelNumber(channel)));
    }
    ShowLimits();
    ShowDelta();
    for (const auto& [id, row] : { std::pair { IDC_MX100_FILTER, m_record.Filter },
             std::pair { IDC_MX100_BURNOUT, m_record.Burnout }, std::pair { IDC_MX100_RJC_TYPE, m_record.RjcType } })
        Combo(id).SetCurSel(row >= 0 && row < Combo(id).GetCount() ? row : -1);
    SetDlgItemText(IDC_MX100_RJC_VALUE, FormatText("%d", m_record.RjcValue));
    FillAlarmKinds(m_record.DeltaFlag != 0);
    ShowAlarms();
    UpdateEnabling();
}

void CMx100RangeSetDlg::ShowLimits()
{
    if (IsDigitalModule(m_record.ModuleType)) {
        m_record.RangeMax = 1;
        m_record.RangeMin = 0;
    }
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    m_driver->GetRangeLimits(m_record.Mode, m_record.Range, lower, upper, decimals);
    m_record.SetRangeDecimals(decimals);
    if (m_record.RangeMin != 0 || m_record.RangeMax != 0) {
        lower = m_record.GetRangeMin();
        upper = m_record.GetRangeMax();
    }
    const int shown = m_record.GetRangeDecimals();
    SetDlgItemText(IDC_MX100_RANGE_MAX, FormatText("%.*f", shown, upper));
    SetDlgItemText(IDC_MX100_RANGE_MIN, FormatText("%.*f", shown, lower));
    SetChecked(IDC_MX100_SCALE, m_record.Scale != 0);
    const int scaleDecimals = m_record.GetScaleDecimals();
    SetDlgItemText(IDC_MX100_SCALE_MAX, FormatText("%.*f", scaleDecimals, m_record.GetScaleMax()));
    SetDlgItemText(IDC_MX100_SCALE_MIN, FormatText("%.*f", scaleDecimals, m_record.GetScaleMin()));
    SetDlgItemText(IDC_MX100_DECIMALS, FormatText("%d", scaleDecimals));
    SetDlgItemText(IDC_MX100_UNIT, m_record.Unit);
}

void CMx100RangeSetDlg::ShowDelta()
{
    if (m_record.Scale != 0)
        m_record.DeltaFlag = 0;
    SetChecked(IDC_MX100_DELTA, m_record.DeltaFlag != 0);
    SelectByPrefix(IDC_MX100_DELTA_CHANNEL,
        m_record.DeltaFlag != 0 ? FormatText("%03d", m_record.DeltaChannel) : std::string("\x01"));
    SelectByPrefix(IDC_MX100_RRJC_CHANNEL,
        m_record.RRJCFlag != 0 ? FormatText("%03d", m_record.RRJCChannel) : std::string("\x01"));
}

void CMx100RangeSetDlg::ShowAlarms()
{
    const int decimals = m_record.GetEffectiveDecimals();
    for (int level = 0; level < kChannelPageLevels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_CHANNEL_ALARM_VALUE + level, FormatText("%.*f", decimals, m_record.GetAlarmValue(level)));
        SetDlgItemText(
            IDC_CHANNEL_ALARM_HYSTERESIS + level, FormatText("%.*f", decimals, m_record.GetAlarmHysteresis(level)));
        ColorButtons[level].SetColor(m_record.AlarmColor[level]);
        SelectRelay(level, RelayPrefix(m_record.AlarmRelayNo[level]));
    }
}

std::string CMx100RangeSetDlg::RelayPrefix(const std::string& relay) const
{
    if (m_relayWidth == 2 && relay.size() > 2)
        return relay.substr(relay.size() - 2);
    return relay;
}

void CMx100RangeSetDlg::FillRangeList(const std::string& mode)
{
    std::vector<std::string> names;
    CMx100::GetRangeNames(m_record.ModuleType, mode, names);
    win::CComboBox& box = Combo(IDC_MX100_RANGE);
    box.ResetContent();
    for (const std::string& name : names)
        box.AddString(name);
}

void CMx100RangeSetDlg::FillAlarmKinds(bool delta)
{
    CMx100RangeInfo copy = m_record;
    copy.DeltaFlag = delta ? 1 : 0;
    CDriverChannelPage::FillAlarmKinds(copy);
}

void CMx100RangeSetDlg::RefillAlarmKinds()
{
    FillAlarmKinds(IsChecked(IDC_MX100_DELTA));
    for (int level = 0; level < kChannelPageLevels; ++level)
        Combo(IDC_CHANNEL_ALARM_TYPE + level).SetCurSel(0);
    UpdateEnabling();
}

void CMx100RangeSetDlg::EnableOnly(bool on, std::initializer_list<int> ids)
{
    for (int id : ids)
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

void CMx100RangeSetDlg::EnableAlarms(bool on)
{
    for (int level = 0; level < kChannelPageLevels; ++level) {
        EnableOnly(on, { IDC_CHANNEL_ALARM_TYPE + level });
        if (on)
            UpdateAlarmRow(level);
        else
            EnableOnly(false,
                { IDC_CHANNEL_ALARM_VALUE + level, IDC_CHANNEL_ALARM_HYSTERESIS + level,
                    IDC_CHANNEL_ALARM_COLOR + level, IDC_CHANNEL_ALARM_RELAY + level });
    }
}

void CMx100RangeSetDlg::UpdateEnabling()
{
    const std::string mode = SelectedMode();
    if (mode == "SKIP") {
        EnableOnly(false,
            { IDC_MX100_RJC_TYPE, IDC_MX100_BURNOUT, IDC_MX100_FILTER, IDC_MX100_RRJC_CHANNEL, IDC_MX100_DELTA_CHANNEL,
                IDC_MX100_RANGE, IDC_MX100_DELTA, IDC_MX100_RANGE_MAX, IDC_MX100_RANGE_MIN, IDC_MX100_RJC_VALUE,
                IDC_MX100_DECIMALS, IDC_MX100_SCALE_MAX, IDC_MX100_SCALE_MIN, IDC_MX100_SCALE, IDC_MX100_UNIT });
        EnableAlarms(false);
        return;
    }
    if (mode == "RRJC(TC)") {
        EnableOnly(true, { IDC_MX100_RJC_TYPE, IDC_MX100_BURNOUT, IDC_MX100_FILTER, IDC_MX100_RRJC_CHANNEL });
        ApplyRjcTypeRule();
        EnableOnly(false, { IDC_MX100_DELTA_CHANNEL, IDC_MX100_DELTA });
        EnableOnly(true, { IDC_MX100_RANGE, IDC_MX100_RANGE_MAX, IDC_MX100_RANGE_MIN });
        EnableOnly(
            false, { IDC_MX100_DECIMALS, IDC_MX100_SCALE_MAX, IDC_MX100_SCALE_MIN, IDC_MX100_SCALE, IDC_MX100_UNIT });
        EnableAlarms(true);
        return;
    }
    EnableOnly(true, { IDC_MX100_RANGE, IDC_MX100_RANGE_MAX, IDC_MX100_RANGE_MIN, IDC_MX100_SCALE, IDC_MX100_DELTA });
    const bool scaled = IsChecked(IDC_MX100_SCALE);
    if (scaled)
        SetChecked(IDC_MX100_DELTA, false);
    EnableOnly(scaled, { IDC_MX100_SCALE_MAX, IDC_MX100_SCALE_MIN, IDC_MX100_DECIMALS, IDC_MX100_UNIT });
    EnableOnly(!scaled && IsChecked(IDC_MX100_DELTA), { IDC_MX100_DELTA_CHANNEL });
    EnableOnly(false, { IDC_MX100_RRJC_CHANNEL });
    EnableOnly(!IsDigitalMode(mode), { IDC_MX100_FILTER });
    EnableOnly(mode == "TC", { IDC_MX100_BURNOUT, IDC_MX100_RJC_TYPE });
    if (mode == "TC")
        ApplyRjcTypeRule();
    else
        EnableOnly(false, { IDC_MX100_RJC_VALUE });
    EnableAlarms(true);
}

void CMx100RangeSetDlg::ApplyRjcTypeRule()
{
    EnableOnly(Combo(IDC_MX100_RJC_TYPE).GetCurSel() == 1, { IDC_MX100_RJC_VALUE });
}

std::string CMx100RangeSetDlg::SelectedMode() const
{
    return ToUnitDiMode(m_record.ModuleType, SelectedText(IDC_MX100_MODE));
}

CMx100RangeSetDlg::Limits CMx100RangeSetDlg::SelectedRangeLimits() const
{
    Limits limits;
    m_driver->GetRangeLimits(SelectedMode(), SelectedText(IDC_MX100_RANGE), limits.Min, limits.Max, limits.Decimals);
    return limits;
}

CMx100RangeSetDlg::Limits CMx100RangeSetDlg::SelectedValueLimits()
{
    if (!IsChecked(IDC_MX100_SCALE))
        return SelectedRangeLimits();
    Limits limits;
    limits.Decimals = std::clamp(IntegerOf(IDC_MX100_DECIMALS), 0, kMostDecimals);
    SetDlgItemText(IDC_MX100_DECIMALS, FormatText("%d", limits.Decimals));
    limits.Min = NumberOf(IDC_MX100_SCALE_MIN);
    limits.Max = NumberOf(IDC_MX100_SCALE_MAX);
    return limits;
}

void CMx100RangeSetDlg::ResetRangeLimits()
{
    const Limits limits = SelectedRangeLimits();
    SetDlgItemText(IDC_MX100_RANGE_MAX, FormatText("%.*f", limits.Decimals, limits.Max));
    SetDlgItemText(IDC_MX100_RANGE_MIN, FormatText("%.*f", limits.Decimals, limits.Min));
}

int CMx100RangeSetDlg::CheckDecimals()
{
    int decimals = IntegerOf(IDC_MX100_DECIMALS);
    if (decimals < -1)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    SetDlgItemText(IDC_MX100_DECIMALS, FormatText("%d", decimals));
    return decimals;
}

void CMx100RangeSetDlg::CheckRangeLimit(int id)
{
    const Limits limits = SelectedRangeLimits();
    const double value = std::clamp(NumberOf(id), std::min(limits.Min, limits.Max), std::max(limits.Min, limits.Max));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, value));
}

void CMx100RangeSetDlg::CheckScaleLimit(int id)
{
    const int decimals = std::max(CheckDecimals(), 0);
    const double largest = kRawScaleLimit / std::pow(10.0, decimals);
    SetDlgItemText(id, FormatText("%.*f", decimals, std::clamp(NumberOf(id), -largest, largest)));
}

void CMx100RangeSetDlg::CheckRjcValue()
{
    SetDlgItemText(
        IDC_MX100_RJC_VALUE, FormatText("%d", std::clamp(IntegerOf(IDC_MX100_RJC_VALUE), -kRjcLimit, kRjcLimit)));
}

void CMx100RangeSetDlg::CheckAlarmValue(int level)
{
    const Limits limits = SelectedValueLimits();
    const int id = IDC_CHANNEL_ALARM_VALUE + level;
    const double value = std::clamp(NumberOf(id), std::min(limits.Min, limits.Max), std::max(limits.Min, limits.Max));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, FittingValue(value, limits.Decimals)));
}

void CMx100RangeSetDlg::CheckHysteresis(int level)
{
    const Limits limits = SelectedValueLimits();
    const int id = IDC_CHANNEL_ALARM_HYSTERESIS + level;
    const double value = std::clamp(NumberOf(id), 0.0, std::fabs(limits.Max - limits.Min));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, FittingValue(value, limits.Decimals)));
}

bool CMx100RangeSetDlg::StoreRecord()
{
    if (!UpdateData(TRUE))
        return false;
    m_record.Mode = SelectedMode();
    m_record.Range = SelectedText(IDC_MX100_RANGE);
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    m_driver->GetRangeLimits(m_record.Mode, m_record.Range, lower, upper, decimals);
    m_record.SetRangeDecimals(decimals);
    m_record.SetRangeMin(NumberOf(IDC_MX100_RANGE_MIN));
    m_record.SetRangeMax(NumberOf(IDC_MX100_RANGE_MAX));
    m_record.Scale = IsChecked(IDC_MX100_SCALE) ? 1 : 0;
    if (m_record.Scale != 0) {
        m_record.Unit = GetDlgItemText(IDC_MX100_UNIT);
        m_record.ScalePoint = IntegerOf(IDC_MX100_DECIMALS);
        m_record.SetScaleMax(NumberOf(IDC_MX100_SCALE_MAX));
        m_record.SetScaleMin(NumberOf(IDC_MX100_SCALE_MIN));
    } else {
        m_record.Unit = m_driver->GetRangeUnit(m_record.Mode, m_record.Range);
        m_record.ScalePoint = decimals;
        m_record.ScaleMax = kRawScaleLimit;
        m_record.ScaleMin = -kRawScaleLimit;
    }
    m_record.DeltaFlag = IsChecked(IDC_MX100_DELTA) ? 1 : 0;
    m_record.DeltaChannel = std::atoi(SelectedText(IDC_MX100_DELTA_CHANNEL).c_str());
    m_record.RRJCFlag = m_record.Mode == "RRJC(TC)" ? 1 : 0;
    m_record.RRJCChannel = std::atoi(SelectedText(IDC_MX100_RRJC_CHANNEL).c_str());
    m_record.Filter = Combo(IDC_MX100_FILTER).GetCurSel();
    m_record.Burnout = Combo(IDC_MX100_BURNOUT).GetCurSel();
    m_record.RjcType = Combo(IDC_MX100_RJC_TYPE).GetCurSel();
    m_record.RjcValue = IntegerOf(IDC_MX100_RJC_VALUE);
    for (int level = 0; level < kChannelPageLevels; ++level) {
        m_record.AlarmType[level] = SelectedAlarmType(level);
        m_record.SetAlarmValue(level, NumberOf(IDC_CHANNEL_ALARM_VALUE + level));
        m_record.SetAlarmHysteresis(level, NumberOf(IDC_CHANNEL_ALARM_HYSTERESIS + level));
        m_record.AlarmColor[level] = ColorButtons[level].GetColor();
        const std::string name = SelectedRelay(level);
        m_record.AlarmRelayNo[level] = name.empty() || m_relayWidth == 4 ? name : "00" + name;
    }
    m_driver->SetRangeInfo(GetPageIndex(), m_record);
    return true;
}

bool CMx100RangeSetDlg::SendChannel()
{
    m_driver->SendRangeInfo(GetPageIndex());
    return m_driver->SendSettings();
}

void CMx100RangeSetDlg::RunStrain(bool reset)
{
    win::CWaitCursor wait;
    if (!StoreRecord())
        return;
    if (!m_driver->Open()) {
        win::MessageBox(GetSafeHwnd(), kNoConnection, "", MB_OK);
        return;
    }
    m_driver->SetRangeInfo(GetPageIndex(), m_record);
    m_driver->SendRangeInfo(GetPageIndex());
    m_driver->SendSettings();
    const bool ok = reset ? m_driver->ResetBalance(GetPageIndex()) : m_driver->RunBalance(GetPageIndex());
    if (!ok)
        win::MessageBox(
            GetSafeHwnd(), reset ? "歪みのリセットに失敗しました" : "初期バランス実行に失敗しました", "", MB_OK);
    m_driver->Close();
}

bool CMx100RangeSetDlg::IsChecked(int id) const
{
    return static_cast<win::CButton*>(GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

void CMx100RangeSetDlg::SetChecked(int id, bool on)
{
    static_cast<win::CButton*>(GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CMx100RangeSetDlg::SelectByPrefix(int id, const std::string& prefix)
{
    win::CComboBox& box = Combo(id);
    for (int n = 0; n < box.GetCount(); ++n) {
        if (box.GetLBText(n).rfind(prefix, 0) == 0) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}
