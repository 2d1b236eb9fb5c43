/*
 * Moves one channel's settings between its record and the page's controls, and keeps the controls
 * consistent while the user edits. ShowRecord fills the lists and edits from the record; OnCommand
 * passes notifications to handlers that refill lists, hold typed numbers to their limits and
 * enable or disable controls; StoreRecord reads the controls back and hands the record to the
 * driver. The strain buttons store the page before they talk to the unit. FillLists has to run
 * before ShowRecord, since it fills the fixed lists and sets the relay width that ShowAlarms uses.
 */
#include "drivers/common/CInputChannelPage.h"

#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CV4Logger.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "win/controls/CButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/WindowPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMostDecimals = 4;
constexpr int kRawScaleLimit = 30000;
constexpr int kRjcLimit = 20000;

// Each entry's data is its row, so a family may read either.
void FillIndexed(win::CComboBox& box, std::initializer_list<const char*> texts)
{
    box.ResetContent();
    DWORD_PTR row = 0;
    // The row number is attached at the index AddString returns, so it stays with its text
    // wherever the box places the entry.
    for (const char* text : texts)
        box.SetItemData(box.AddString(text), row++);
}

} // namespace

CInputChannelPage::CInputChannelPage(
    const win::DialogTemplate& pageTemplate, const ChannelPageForm& form, const InputPageForm& input)
    : CDriverChannelPage(pageTemplate, form)
    , m_input(input)
{
}

BOOL CInputChannelPage::OnInitDialog()
{
    CDriverChannelPage::OnInitDialog();
    const bool strain = IsStrainModule();
    GetDlgItem(IDC_INPUT_BALANCE)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_INPUT_BALANCE_RESET)->ShowWindow(strain ? SW_SHOW : SW_HIDE);
    CDriverHost* host = GetDriverHost();
    // The balance buttons talk to the unit through the driver, so they are disabled when the page
    // opens during a measurement. Without a host they keep their state.
    if (host != nullptr && host->IsMeasuring())
        EnableOnly(false, { IDC_INPUT_BALANCE, IDC_INPUT_BALANCE_RESET });
    return TRUE;
}

std::string CInputChannelPage::ShownMode() const
{
    return Record().Mode;
}

void CInputChannelPage::FillLists()
{
    FillIndexed(Combo(IDC_INPUT_FILTER), { "0", "5", "10", "20", "25", "40", "50", "100" });
    FillIndexed(Combo(IDC_INPUT_BURNOUT), { "off", "up", "down" });
    FillIndexed(Combo(IDC_INPUT_RJC_TYPE), { "内部", "外部" });
    const std::vector<std::string> names = RelayNames();
    // The first name decides for the whole list: "01" gives width 2, "0001" gives width 4, and an
    // empty list keeps 4. RelayPrefix and StoreRecord convert relay numbers by this width.
    m_relayWidth = !names.empty() && names.front().size() < 4 ? 2 : 4;
    FillRelayLists();
}

BOOL CInputChannelPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Each handler runs only for its own notification code and returns false for an id it does not
    // know, so the base class still sees the rest. BN_CLICKED is 0, a code that menu commands
    // carry too, which leaves the id tests in OnClick to decide.
    if ((code == CBN_SELCHANGE && OnSelection(id)) || (code == BN_CLICKED && OnClick(id))
        || (code == EN_KILLFOCUS && OnFocusLoss(id)))
        return TRUE;
    return CDriverChannelPage::OnCommand(wParam, lParam);
}

bool CInputChannelPage::OnSelection(int id)
{
    if (id == IDC_INPUT_MODE) {
        // The order matters: the new mode gives the ranges, the first range must be selected
        // before ResetRangeLimits asks for its limits, and RefillAlarmKinds ends by updating the
        // enabling.
        FillRangeList(SelectedMode());
        Combo(IDC_INPUT_RANGE).SetCurSel(0);
        ResetRangeLimits();
        RefillAlarmKinds();
    } else if (id == IDC_INPUT_RANGE) {
        ResetRangeLimits();
        UpdateEnabling();
    } else if (id == IDC_INPUT_RJC_TYPE) {
        ApplyRjcTypeRule();
    } else {
        return false;
    }
    return true;
}

bool CInputChannelPage::OnClick(int id)
{
    if (id == IDC_INPUT_SCALE || id == IDC_INPUT_DELTA) {
        // Scaling and differential input exclude each other, and the box just clicked wins. With
        // scaling checked, a click that checks the differential box clears scaling; a click that
        // unchecks a box leaves the other alone.
        if (IsChecked(IDC_INPUT_SCALE) && IsChecked(IDC_INPUT_DELTA))
            SetChecked(id == IDC_INPUT_SCALE ? IDC_INPUT_DELTA : IDC_INPUT_SCALE, false);
        RefillAlarmKinds();
    } else if (id == IDC_INPUT_BALANCE || id == IDC_INPUT_BALANCE_RESET) {
        RunStrain(id == IDC_INPUT_BALANCE_RESET);
    } else {
        return false;
    }
    return true;
}

bool CInputChannelPage::OnFocusLoss(int id)
{
    // The alarm edits have consecutive ids, one per level, so the id less its base is the level:
    // base + 2 is level 2. A false return passes the notification on to the base class.
    if (id == IDC_INPUT_RANGE_MAX || id == IDC_INPUT_RANGE_MIN)
        CheckRangeLimit(id);
    else if (id == IDC_INPUT_DECIMALS)
        CheckDecimals();
    else if (id == IDC_INPUT_SCALE_MAX || id == IDC_INPUT_SCALE_MIN)
        CheckScaleLimit(id);
    else if (id == IDC_INPUT_RJC_VALUE)
        CheckRjcValue();
    else if (id == IDC_INPUT_UNIT && m_input.CleansUnit)
        SetDlgItemText(id, CleanUnit(GetDlgItemText(id)));
    else if (id >= IDC_CHANNEL_ALARM_VALUE && id < IDC_CHANNEL_ALARM_VALUE + kChannelPageLevels)
        CheckAlarmValue(id - IDC_CHANNEL_ALARM_VALUE);
    else if (id >= IDC_CHANNEL_ALARM_HYSTERESIS && id < IDC_CHANNEL_ALARM_HYSTERESIS + kChannelPageLevels)
        CheckHysteresis(id - IDC_CHANNEL_ALARM_HYSTERESIS);
    else
        return false;
    return true;
}

void CInputChannelPage::ShowRecord()
{
    CRangeInfo& record = Record();
    win::CComboBox& modes = Combo(IDC_INPUT_MODE);
    modes.ResetContent();
    for (const std::string& mode : InputModes())
        modes.AddString(mode);
    SelectByPrefix(IDC_INPUT_MODE, ShownMode());
    // The ranges follow the record's mode rather than the entry selected above, because a family
    // can override ShownMode to select by another text.
    FillRangeList(record.Mode);
    SelectByPrefix(IDC_INPUT_RANGE, record.Range);
    CV4Logger& driver = PageDriver();
    // The entries are channel numbers padded to three digits, so number 7 reads "007".
    // SelectChannel searches for the same format and SelectedChannel parses it back.
    for (int id : { IDC_INPUT_DELTA_CHANNEL, IDC_INPUT_RRJC_CHANNEL }) {
        win::CComboBox& box = Combo(id);
        box.ResetContent();
        for (int channel = 0; channel < driver.GetChannelMax(); ++channel)
            box.AddString(FormatText("%03d", driver.GetChannelNumber(channel)));
    }
    ShowLimits();
    // ShowDelta may clear the record's DeltaFlag, which the alarm kinds depend on, so it runs
    // before FillAlarmKinds. The kinds must be listed before ShowAlarms selects among them, and
    // UpdateEnabling comes last because it reads the finished check boxes and selections.
    ShowDelta();
    ShowOwnFields();
    FillAlarmKinds(record);
    ShowAlarms();
    UpdateEnabling();
}

void CInputChannelPage::ShowLimits()
{
    CRangeInfo& record = Record();
    // A digital module has one fixed range, written into the record itself. As 1 is not zero, the
    // test below then takes the record's limits instead of the driver's.
    if (IsDigitalModule()) {
        record.RangeMax = 1;
        record.RangeMin = 0;
    }
    double lower = 0;
    double upper = 0;
    int decimals = 0;
    PageDriver().GetRangeLimits(record.Mode, record.Range, lower, upper, decimals);
    record.SetRangeDecimals(decimals);
    // Two zero limits count as not set, and the driver's limits for the range stay. One nonzero
    // limit is enough to use the stored pair, so 0 to 1 is shown as stored.
    if (record.RangeMin != 0 || record.RangeMax != 0) {
        lower = record.GetRangeMin();
        upper = record.GetRangeMax();
    }
    const int shown = record.GetRangeDecimals();
    SetDlgItemText(IDC_INPUT_RANGE_MAX, FormatText("%.*f", shown, upper));
    SetDlgItemText(IDC_INPUT_RANGE_MIN, FormatText("%.*f", shown, lower));
    SetChecked(IDC_INPUT_SCALE, record.Scale != 0);
    const int scaleDecimals = record.GetScaleDecimals();
    SetDlgItemText(IDC_INPUT_SCALE_MAX, FormatText("%.*f", scaleDecimals, record.GetScaleMax()));
    SetDlgItemText(IDC_INPUT_SCALE_MIN, FormatText("%.*f", scaleDecimals, record.GetScaleMin()));
    SetDlgItemText(IDC_INPUT_DECIMALS, FormatText("%d", scaleDecimals));
    SetDlgItemText(IDC_INPUT_UNIT, record.Unit);
}

void CInputChannelPage::ShowDelta()
{
    CRangeInfo& record = Record();
    // Scaling takes precedence when a record has both flags set. The flag is cleared in the record
    // as well, so the alarm kinds filled afterwards agree with the check box.
    if (record.Scale != 0)
        record.DeltaFlag = 0;
    SetChecked(IDC_INPUT_DELTA, record.DeltaFlag != 0);
    SelectChannel(IDC_INPUT_DELTA_CHANNEL, record.DeltaFlag != 0, record.DeltaChannel);
}

void CInputChannelPage::ShowAlarms()
{
    const CRangeInfo& record = Record();
    const int decimals = record.GetEffectiveDecimals();
    for (int level = 0; level < kChannelPageLevels; ++level) {
        SelectAlarmType(level);
        SetDlgItemText(IDC_CHANNEL_ALARM_VALUE + level, FormatText("%.*f", decimals, record.GetAlarmValue(level)));
        SetDlgItemText(
            IDC_CHANNEL_ALARM_HYSTERESIS + level, FormatText("%.*f", decimals, record.GetAlarmHysteresis(level)));
        ColorButtons[level].SetColor(record.AlarmColor[level]);
        SelectRelay(level, RelayPrefix(record.AlarmRelayNo[level]));
    }
}

// Matches a stored relay number to the width of the listed names by keeping its last two
// characters: with width 2, "0012" becomes "12". Shorter numbers and width 4 pass unchanged.
// StoreRecord puts the leading "00" back.
std::string CInputChannelPage::RelayPrefix(const std::string& relay) const
{
    if (m_relayWidth == 2 && relay.size() > 2)
        return relay.substr(relay.size() - 2);
    return relay;
}

// Leaves the box without a selection, so the caller has to select a range before anything reads
// the selected one.
void CInputChannelPage::FillRangeList(const std::string& mode)
{
    win::CComboBox& box = Combo(IDC_INPUT_RANGE);
    box.ResetContent();
    for (const std::string& name : RangeNames(mode))
        box.AddString(name);
}

// The kinds offered follow the differential check box before it is stored.
void CInputChannelPage::RefillAlarmKinds()
{
    CRangeInfo& record = Record();
    // FillAlarmKinds takes the record, so the flag is set from the check box just for that call
    // and then restored. The edit stays out of the record until StoreRecord.
    const int stored = record.DeltaFlag;
    record.DeltaFlag = IsChecked(IDC_INPUT_DELTA) ? 1 : 0;
    FillAlarmKinds(record);
    record.DeltaFlag = stored;
    // The lists have been rebuilt, so an old row could now mean another kind; every level goes
    // back to the first entry. The enabling follows, since it depends on the new selections.
    for (int level = 0; level < kChannelPageLevels; ++level)
        Combo(IDC_CHANNEL_ALARM_TYPE + level).SetCurSel(0);
    UpdateEnabling();
}

// Touches the listed controls and no others. A caller that switches between states therefore has
// to name the controls to disable as well as those to enable.
void CInputChannelPage::EnableOnly(bool on, std::initializer_list<int> ids)
{
    for (int id : ids)
        GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE);
}

void CInputChannelPage::EnableAlarms(bool on)
{
    for (int level = 0; level < kChannelPageLevels; ++level) {
        EnableOnly(on, { IDC_CHANNEL_ALARM_TYPE + level });
        // An enabled level leaves the rest of its row to UpdateAlarmRow, while a disabled one
        // turns off its value, hysteresis, color and relay here.
        if (on)
            UpdateAlarmRow(level);
        else
            EnableOnly(false,
                { IDC_CHANNEL_ALARM_VALUE + level, IDC_CHANNEL_ALARM_HYSTERESIS + level,
                    IDC_CHANNEL_ALARM_COLOR + level, IDC_CHANNEL_ALARM_RELAY + level });
    }
}

// Sets the enabling from the selected mode in three cases: SKIP turns off the inputs and alarms,
// the remote junction mode keeps range and junction but no scaling or differential input, and the
// other modes go by the check boxes and the kind of input. It reads control states, so it must run
// after lists and boxes have been changed.
void CInputChannelPage::UpdateEnabling()
{
    const std::string mode = SelectedMode();
    if (mode == "SKIP") {
        EnableOnly(false,
            { IDC_INPUT_RJC_TYPE, IDC_INPUT_BURNOUT, IDC_INPUT_FILTER, IDC_INPUT_RRJC_CHANNEL, IDC_INPUT_DELTA_CHANNEL,
                IDC_INPUT_DELTA, IDC_INPUT_RANGE, IDC_INPUT_RANGE_MAX, IDC_INPUT_RANGE_MIN, IDC_INPUT_RJC_VALUE,
                IDC_INPUT_DECIMALS, IDC_INPUT_SCALE_MAX, IDC_INPUT_SCALE_MIN, IDC_INPUT_SCALE, IDC_INPUT_UNIT });
        if (m_input.ChatFilter)
            EnableOnly(false, { IDC_INPUT_CHAT_FILTER });
        EnableAlarms(false);
        return;
    }
    // The text is compared by content, so a family's RemoteRjcMode must not be null.
    if (mode == m_input.RemoteRjcMode) {
        EnableOnly(true,
            { IDC_INPUT_RJC_TYPE, IDC_INPUT_BURNOUT, IDC_INPUT_FILTER, IDC_INPUT_RRJC_CHANNEL, IDC_INPUT_RANGE,
                IDC_INPUT_RANGE_MAX, IDC_INPUT_RANGE_MIN });
        ApplyRjcTypeRule();
        EnableOnly(false,
            { IDC_INPUT_DELTA_CHANNEL, IDC_INPUT_DELTA, IDC_INPUT_DECIMALS, IDC_INPUT_SCALE_MAX, IDC_INPUT_SCALE_MIN,
                IDC_INPUT_SCALE, IDC_INPUT_UNIT });
        if (m_input.ChatFilter)
            EnableOnly(false, { IDC_INPUT_CHAT_FILTER });
        EnableAlarms(true);
        return;
    }
    EnableOnly(true, { IDC_INPUT_RANGE, IDC_INPUT_RANGE_MAX, IDC_INPUT_RANGE_MIN, IDC_INPUT_SCALE, IDC_INPUT_DELTA });
    const bool scaled = IsChecked(IDC_INPUT_SCALE);
    // With scaling on, the differential box is cleared before it is read below, so its channel
    // list ends up disabled too.
    if (scaled)
        SetChecked(IDC_INPUT_DELTA, false);
    EnableOnly(scaled, { IDC_INPUT_SCALE_MAX, IDC_INPUT_SCALE_MIN, IDC_INPUT_DECIMALS, IDC_INPUT_UNIT });
    EnableOnly(!scaled && IsChecked(IDC_INPUT_DELTA), { IDC_INPUT_DELTA_CHANNEL });
    EnableOnly(false, { IDC_INPUT_RRJC_CHANNEL });
    EnableOnly(!IsDigitalMode(mode), { IDC_INPUT_FILTER });
    // Burnout and junction type apply to thermocouples only. For TC the junction value then
    // follows the selected type; for other modes it is turned off outright.
    EnableOnly(mode == "TC", { IDC_INPUT_BURNOUT, IDC_INPUT_RJC_TYPE });
    if (mode == "TC")
        ApplyRjcTypeRule();
    else
        EnableOnly(false, { IDC_INPUT_RJC_VALUE });
    if (m_input.ChatFilter)
        EnableOnly(mode == "PULSE", { IDC_INPUT_CHAT_FILTER });
    EnableAlarms(true);
}

void CInputChannelPage::ApplyRjcTypeRule()
{
    // Row 1 is the external junction in the order FillLists adds the types, and only that one
    // takes a typed value. The internal type, or no selection, disables the edit.
    EnableOnly(Combo(IDC_INPUT_RJC_TYPE).GetCurSel() == 1, { IDC_INPUT_RJC_VALUE });
}

CInputChannelPage::Limits CInputChannelPage::SelectedRangeLimits() const
{
    Limits limits;
    PageDriver().GetRangeLimits(SelectedMode(), SelectedText(IDC_INPUT_RANGE), limits.Min, limits.Max, limits.Decimals);
    return limits;
}

CInputChannelPage::Limits CInputChannelPage::SelectedValueLimits()
{
    // Unscaled alarm values are bounded by the selected range, scaled ones by the scale ends as
    // typed. These ends may be reversed, so callers must not assume Min is below Max.
    if (!IsChecked(IDC_INPUT_SCALE))
        return SelectedRangeLimits();
    Limits limits;
    // The clamped number is also written back to its edit, which is why this method is not const.
    // A typed 7 becomes 4 and -1 becomes 0.
    limits.Decimals = std::clamp(IntegerOf(IDC_INPUT_DECIMALS), 0, kMostDecimals);
    SetDlgItemText(IDC_INPUT_DECIMALS, FormatText("%d", limits.Decimals));
    limits.Min = NumberOf(IDC_INPUT_SCALE_MIN);
    limits.Max = NumberOf(IDC_INPUT_SCALE_MAX);
    return limits;
}

void CInputChannelPage::ResetRangeLimits()
{
    const Limits limits = SelectedRangeLimits();
    SetDlgItemText(IDC_INPUT_RANGE_MAX, FormatText("%.*f", limits.Decimals, limits.Max));
    SetDlgItemText(IDC_INPUT_RANGE_MIN, FormatText("%.*f", limits.Decimals, limits.Min));
}

int CInputChannelPage::CheckDecimals()
{
    int decimals = IntegerOf(IDC_INPUT_DECIMALS);
    // Lower values than -1 become 0, while -1 itself passes: -3 gives 0, -1 stays, and 9 gives 4.
    // A caller that needs a count of digits has to raise the result to 0 itself.
    if (decimals < -1)
        decimals = 0;
    decimals = std::min(decimals, kMostDecimals);
    SetDlgItemText(IDC_INPUT_DECIMALS, FormatText("%d", decimals));
    return decimals;
}

void CInputChannelPage::CheckRangeLimit(int id)
{
    const Limits limits = SelectedRangeLimits();
    // std::clamp needs its lower bound first, and the two limits may come in either order. Limits
    // of 100 and -20 give the bounds -20 and 100.
    const double value = std::clamp(NumberOf(id), std::min(limits.Min, limits.Max), std::max(limits.Min, limits.Max));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, value));
}

void CInputChannelPage::CheckScaleLimit(int id)
{
    const int decimals = std::max(CheckDecimals(), 0);
    // The scale ends must fit the raw limit once the decimal point is removed. With 0 decimals the
    // bound is 30000, with 2 it is 300.00 and with 4 it is 3.0000, so 450 typed with 2 decimals
    // becomes 300.00.
    const double largest = kRawScaleLimit / std::pow(10.0, decimals);
    SetDlgItemText(id, FormatText("%.*f", decimals, std::clamp(NumberOf(id), -largest, largest)));
}

void CInputChannelPage::CheckRjcValue()
{
    SetDlgItemText(
        IDC_INPUT_RJC_VALUE, FormatText("%d", std::clamp(IntegerOf(IDC_INPUT_RJC_VALUE), -kRjcLimit, kRjcLimit)));
}

void CInputChannelPage::CheckAlarmValue(int level)
{
    // With scaling on, this call may also correct the decimals edit, so the value is clamped and
    // printed with the number of decimals the page then shows.
    const Limits limits = SelectedValueLimits();
    const int id = IDC_CHANNEL_ALARM_VALUE + level;
    const double value = std::clamp(NumberOf(id), std::min(limits.Min, limits.Max), std::max(limits.Min, limits.Max));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, FittingValue(value, limits.Decimals)));
}

void CInputChannelPage::CheckHysteresis(int level)
{
    const Limits limits = SelectedValueLimits();
    const int id = IDC_CHANNEL_ALARM_HYSTERESIS + level;
    // A hysteresis is a distance, so it runs from 0 to the width of the span: limits of -50 and
    // 150 allow up to 200. The absolute value keeps the bound valid when the ends are reversed.
    const double value = std::clamp(NumberOf(id), 0.0, std::fabs(limits.Max - limits.Min));
    SetDlgItemText(id, FormatText("%.*f", limits.Decimals, FittingValue(value, limits.Decimals)));
}

bool CInputChannelPage::StoreRecord()
{
    // A failed exchange returns before the first assignment, so the record keeps its old values.
    if (!UpdateData(TRUE))
        return false;
    CRangeInfo& record = Record();
    record.Mode = SelectedMode();
    record.Range = SelectedText(IDC_INPUT_RANGE);
    // The decimals come from the driver for the selected mode and range; only the two limits are
    // taken from the edits.
    const Limits range = SelectedRangeLimits();
    record.SetRangeDecimals(range.Decimals);
    record.SetRangeMin(NumberOf(IDC_INPUT_RANGE_MIN));
    record.SetRangeMax(NumberOf(IDC_INPUT_RANGE_MAX));
    record.Scale = IsChecked(IDC_INPUT_SCALE) ? 1 : 0;
    if (record.Scale != 0) {
        const std::string unit = GetDlgItemText(IDC_INPUT_UNIT);
        record.Unit = m_input.CleansUnit ? CleanUnit(unit) : unit;
        record.ScalePoint = IntegerOf(IDC_INPUT_DECIMALS);
        record.SetScaleMax(NumberOf(IDC_INPUT_SCALE_MAX));
        record.SetScaleMin(NumberOf(IDC_INPUT_SCALE_MIN));
    } else {
        // Without scaling, the scale edits are ignored: unit and decimals come from the range, and
        // the raw ends are set to the full -30000 to 30000.
        record.Unit = PageDriver().GetRangeUnit(record.Mode, record.Range);
        record.ScalePoint = range.Decimals;
        record.ScaleMax = kRawScaleLimit;
        record.ScaleMin = -kRawScaleLimit;
    }
    record.DeltaFlag = IsChecked(IDC_INPUT_DELTA) ? 1 : 0;
    record.DeltaChannel = SelectedChannel(IDC_INPUT_DELTA_CHANNEL);
    StoreOwnFields();
    for (int level = 0; level < kChannelPageLevels; ++level) {
        record.AlarmType[level] = SelectedAlarmType(level);
        record.SetAlarmValue(level, NumberOf(IDC_CHANNEL_ALARM_VALUE + level));
        record.SetAlarmHysteresis(level, NumberOf(IDC_CHANNEL_ALARM_HYSTERESIS + level));
        record.AlarmColor[level] = ColorButtons[level].GetColor();
        const std::string relay = SelectedRelay(level);
        // Two-character relay numbers are stored with four, so "05" becomes "0005". An empty
        // selection stays empty instead of turning into "00".
        record.AlarmRelayNo[level] = relay.empty() || m_relayWidth == 4 ? relay : "00" + relay;
    }
    PageDriver().SetRangeInfo(GetPageIndex(), record);
    return true;
}

// The unit balances the channel as it is on the page, so the page goes first.
void CInputChannelPage::RunStrain(bool reset)
{
    win::CWaitCursor wait;
    if (!StoreRecord())
        return;
    CV4Logger& driver = PageDriver();
    // When the connection fails, the page has already been stored in the record and the driver,
    // but nothing has been sent.
    if (!driver.Open()) {
        win::MessageBox(GetSafeHwnd(), NoConnectionText(), "", MB_OK);
        return;
    }
    driver.SetRangeInfo(GetPageIndex(), Record());
    // The channel's range and the settings are sent before the strain command, so the unit works
    // with what the page shows. A failed command is reported and still reaches Close, which pairs
    // with the successful Open.
    driver.SendRangeInfo(GetPageIndex());
    driver.SendSettings();
    const std::vector<int> channels { GetPageIndex() };
    const bool ok = reset ? driver.ResetStrainChannels(channels) : driver.BalanceStrainChannels(channels);
    if (!ok)
        win::MessageBox(
            GetSafeHwnd(), reset ? "歪みのリセットに失敗しました" : "初期バランス実行に失敗しました", "", MB_OK);
    driver.Close();
}

int CInputChannelPage::SelectedChannel(int id) const
{
    // Reads the padded number as decimal, so "010" is 10; text that does not start with a number
    // gives 0.
    return std::atoi(SelectedText(id).c_str());
}

void CInputChannelPage::SelectChannel(int id, bool on, int channel)
{
    // No three-digit entry starts with "\x01", so the search fails and SelectByPrefix falls back
    // to the first row.
    SelectByPrefix(id, on ? FormatText("%03d", channel) : std::string("\x01"));
}

bool CInputChannelPage::IsChecked(int id) const
{
    // The cast is unchecked, so the id must belong to a button that exists on the page.
    return static_cast<win::CButton*>(GetDlgItem(id))->GetCheck() == BST_CHECKED;
}

void CInputChannelPage::SetChecked(int id, bool on)
{
    static_cast<win::CButton*>(GetDlgItem(id))->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CInputChannelPage::SelectByPrefix(int id, const std::string& prefix)
{
    win::CComboBox& box = Combo(id);
    for (int n = 0; n < box.GetCount(); ++n) {
        // rfind with position 0 tests only the start of the entry. The first match wins, so the
        // prefix "00" picks "001" ahead of "002"; without a match the first row is selected.
        if (box.GetLBText(n).rfind(prefix, 0) == 0) {
            box.SetCurSel(n);
            return;
        }
    }
    box.SetCurSel(0);
}
