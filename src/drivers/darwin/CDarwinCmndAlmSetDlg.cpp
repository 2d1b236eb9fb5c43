/*
 * Shows the system settings read from a DARWIN unit and sends them back as one set. On opening,
 * the lists are filled first, then the unit is read and its values selected in them. The output
 * unit, last channel and alarm hold pass through data exchange; the other combos are set and read
 * directly, and the burnout codes live in m_burnout, with the list box only displaying them. OK
 * closes the dialog only after the unit has accepted the settings.
 */
#include "drivers/darwin/CDarwinCmndAlmSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinUnitSettings.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/DialogTemplate.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kIntervalItems = 15;
// Eleven entries in tenths, from 0.0 to 1.0.
constexpr int kHysteresisItems = 11;
constexpr int kLastChannelMax = 60;
constexpr int kDefaultIntervalMs = 500;
constexpr const char* kNotConnected = "DARWINと接続できません";

struct IntervalChoice {
    const char* Text;
    int Milliseconds;
};

// The milliseconds become the item data, which is what is sent and compared. The first entry is
// also the fallback when the unit reports an interval that is not listed.
const IntervalChoice kIntervals[] = { { "500ms", 500 }, { "1s", 1000 }, { "2s", 2000 }, { "3s", 3000 }, { "4s", 4000 },
    { "5s", 5000 }, { "6s", 6000 }, { "10s", 10000 }, { "12s", 12000 }, { "15s", 15000 }, { "20s", 20000 },
    { "30s", 30000 }, { "60s", 60000 } };

// The position in each of these three tables is the code exchanged with the driver, so reordering
// or inserting entries would change what is sent.
const char* const kDoUnits[] = { "NONE", "I", "0", "1", "2", "3", "4", "5" };
const char* const kIntegrations[] = { "AUTO", "50Hz", "60Hz", "100ms" };
// The order must also match the ids of the OFF, UP and DOWN buttons, which are turned into codes
// by subtraction.
const char* const kBurnouts[] = { "OFF", "UP", "DOWN" };

win::DialogTemplate SystemTemplate()
{
    using win::ControlKind;
    using win::Units;
    constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
    win::DialogTemplate dialog;
    dialog.id = IDD_DARWIN_SYSTEM_SET;
    dialog.caption = "システム設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 330;
    dialog.cy = 250;
    dialog.items = {
        { 0, ControlKind::Static, "変化率上昇限ｱﾗｰﾑのｲﾝﾀｰﾊﾞﾙ", Units(7, 9, 100, 10) },
        { IDC_DARWIN_SYS_RISE_INTERVAL, ControlKind::ComboBox, "", Units(110, 7, 40, 120), kList },
        { 0, ControlKind::Static, "変化率下降限ｱﾗｰﾑのｲﾝﾀｰﾊﾞﾙ", Units(7, 25, 100, 10) },
        { IDC_DARWIN_SYS_FALL_INTERVAL, ControlKind::ComboBox, "", Units(110, 23, 40, 120), kList },
        { 0, ControlKind::Static, "アラームヒステリシス", Units(7, 41, 100, 10) },
        { IDC_DARWIN_SYS_HYSTERESIS, ControlKind::ComboBox, "", Units(110, 39, 40, 120), kList },
        { 0, ControlKind::Static, "アラーム表示ホールド", Units(7, 57, 100, 10) },
        { IDC_DARWIN_SYS_HOLD_OFF, ControlKind::RadioButton, "OFF", Units(110, 57, 35, 10), WS_GROUP },
        { IDC_DARWIN_SYS_HOLD_ON, ControlKind::RadioButton, "ON", Units(150, 57, 35, 10) },
        { 0, ControlKind::Static, "(DC100,DRのみ)", Units(7, 69, 100, 10) },
        { 0, ControlKind::Static, "出力アラーム搭載ユニット", Units(7, 87, 100, 10) },
        { IDC_DARWIN_SYS_DO_UNIT, ControlKind::ComboBox, "", Units(110, 85, 40, 120), kList },
        { 0, ControlKind::Static, "設定最終チャネル", Units(7, 103, 100, 10) },
        { IDC_DARWIN_SYS_LAST_CHANNEL, ControlKind::Edit, "", Units(110, 101, 40, 12), ES_NUMBER },
        { 0, ControlKind::Static, "フィルタ", Units(7, 119, 100, 10) },
        { IDC_DARWIN_SYS_FILTER, ControlKind::ComboBox, "", Units(110, 117, 40, 60), kList },
        { 0, ControlKind::Static, "測定周期", Units(7, 135, 100, 10) },
        { IDC_DARWIN_SYS_INTERVAL, ControlKind::ComboBox, "", Units(110, 133, 40, 120), kList },
        { 0, ControlKind::GroupBox, "A/D積分時間", Units(7, 151, 150, 72) },
        { 0, ControlKind::GroupBox, "バーンアウトの設定", Units(165, 7, 158, 216) },
        { IDC_DARWIN_SYS_BURNOUT_LIST, ControlKind::ListBox, "", Units(172, 19, 144, 180),
            LBS_EXTENDEDSEL | WS_VSCROLL },
        { IDC_DARWIN_SYS_BURNOUT_OFF, ControlKind::PushButton, "OFF", Units(172, 203, 44, 14) },
        { IDC_DARWIN_SYS_BURNOUT_UP, ControlKind::PushButton, "UP", Units(222, 203, 44, 14) },
        { IDC_DARWIN_SYS_BURNOUT_DOWN, ControlKind::PushButton, "DOWN", Units(272, 203, 44, 14) },
        { IDOK, ControlKind::PushButton, "設定", Units(213, 229, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(273, 229, 50, 14) },
    };
    // The integration combos run down in threes and then into the next column: unit 4 lands at x =
    // 14 + 72 = 86 and y = 163 + 18 = 181.
    for (int unit = 0; unit < CDarwinCmndAlmSetDlg::kUnits; ++unit) {
        const int y = 163 + (unit % 3) * 18;
        const int x = 14 + (unit / 3) * 72;
        dialog.items.push_back({ 0, ControlKind::Static, FormatText("Unit %d", unit), Units(x, y + 2, 24, 10) });
        dialog.items.push_back(
            { IDC_DARWIN_SYS_INTEGRATION_FIRST + unit, ControlKind::ComboBox, "", Units(x + 26, y, 40, 80), kList });
    }
    return dialog;
}

DWORD_PTR ItemData(int value)
{
    // Widening through intptr_t keeps the sign, so SelectedData can turn a negative value back
    // into the same int.
    return static_cast<DWORD_PTR>(static_cast<std::intptr_t>(value));
}

// The item whose data is the value, else the one with data 0.
void SelectByData(win::CComboBox& combo, int value)
{
    SelectComboByDataOr(&combo, ItemData(value), ItemData(0));
}

void AddItem(win::CComboBox& combo, const std::string& text, int data)
{
    combo.SetItemData(combo.AddString(text), ItemData(data));
}

} // namespace

CDarwinCmndAlmSetDlg::CDarwinCmndAlmSetDlg(CDarwin& driver, win::CWnd* parent)
    : CDialog(SystemTemplate(), parent)
    , m_driver(driver)
    , m_burnout(kChannels, 0)
{
}

// The cast is unchecked, so the id must be that of a combo box in this dialog's template.
win::CComboBox& CDarwinCmndAlmSetDlg::Combo(int id)
{
    return static_cast<win::CComboBox&>(*GetDlgItem(id));
}

void CDarwinCmndAlmSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_CBIndex(pDX, IDC_DARWIN_SYS_DO_UNIT, m_doUnit);
    win::DDX_Text(pDX, IDC_DARWIN_SYS_LAST_CHANNEL, m_lastChannel);
    // The check follows the exchange of the same edit because it tests the value just read. A
    // number outside 0 to 60 makes UpdateData(TRUE) fail, which stops both the rounding and OnOK.
    win::DDV_MinMaxInt(pDX, m_lastChannel, 0, kLastChannelMax);
    // The radio group starts at the OFF button, so m_alarmHold is 0 for OFF and 1 for ON.
    win::DDX_Radio(pDX, IDC_DARWIN_SYS_HOLD_OFF, m_alarmHold);
}

void CDarwinCmndAlmSetDlg::FillLists()
{
    // Entries are added in code order and must stay so: this combo is exchanged by index, not by
    // item data.
    for (int unit = 0; unit < static_cast<int>(std::size(kDoUnits)); ++unit)
        AddItem(Combo(IDC_DARWIN_SYS_DO_UNIT), kDoUnits[unit], unit);
    for (int interval = 1; interval <= kIntervalItems; ++interval) {
        AddItem(Combo(IDC_DARWIN_SYS_RISE_INTERVAL), FormatText("%d", interval), interval);
        AddItem(Combo(IDC_DARWIN_SYS_FALL_INTERVAL), FormatText("%d", interval), interval);
    }
    for (int tenth = 0; tenth < kHysteresisItems; ++tenth)
        AddItem(Combo(IDC_DARWIN_SYS_HYSTERESIS), FormatText("%.1f", tenth / 10.0), tenth);
    AddItem(Combo(IDC_DARWIN_SYS_FILTER), "OFF", 0);
    AddItem(Combo(IDC_DARWIN_SYS_FILTER), "ON", 1);
    for (int unit = 0; unit < kUnits; ++unit)
        for (int code = 0; code < static_cast<int>(std::size(kIntegrations)); ++code)
            AddItem(Combo(IDC_DARWIN_SYS_INTEGRATION_FIRST + unit), kIntegrations[code], code);
    for (const IntervalChoice& choice : kIntervals)
        AddItem(Combo(IDC_DARWIN_SYS_INTERVAL), choice.Text, choice.Milliseconds);
}

BOOL CDarwinCmndAlmSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Must come before ReadFromUnit, which can only select entries that already exist.
    FillLists();
    if (!ReadFromUnit()) {
        const std::string error = m_driver.GetErrorText();
        win::AfxMessageBox(error.empty() ? std::string(kNotConnected) : "エラー" + error);
        // Without the unit's values there is nothing to edit, so the dialog ends as cancelled
        // after the message.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Shows the three exchanged members; ReadFromUnit has already set the other controls itself.
    UpdateData(FALSE);
    return TRUE;
}

bool CDarwinCmndAlmSetDlg::ReadFromUnit()
{
    // The members are reset before the read, so a failed one leaves no values from an earlier
    // attempt.
    m_doUnit = 0;
    m_lastChannel = 0;
    m_alarmHold = 0;
    std::fill(m_burnout.begin(), m_burnout.end(), 0);
    DarwinUnitSettings settings;
    if (!m_driver.ReadCommandAlarmSettings(settings))
        return false;
    m_doUnit = settings.DoCode;
    m_lastChannel = settings.DoValue;
    m_alarmHold = settings.AlarmHold;
    // The copy has no length check: settings.Burnout must not hold more entries than the kChannels
    // of m_burnout.
    std::copy(std::begin(settings.Burnout), std::end(settings.Burnout), m_burnout.begin());
    // The interval lists start at 1, so interval 5 is entry 4. OnOK adds the 1 back.
    Combo(IDC_DARWIN_SYS_RISE_INTERVAL).SetCurSel(settings.RateUpInterval - 1);
    Combo(IDC_DARWIN_SYS_FALL_INTERVAL).SetCurSel(settings.RateDownInterval - 1);
    // The cast cuts off the fraction, so the small addition lifts a product that falls just short
    // of a whole number: 2.9999999999 becomes entry 3 instead of 2.
    Combo(IDC_DARWIN_SYS_HYSTERESIS).SetCurSel(static_cast<int>(settings.Hysteresis * 10.0 + 1e-9));
    SelectByData(Combo(IDC_DARWIN_SYS_FILTER), settings.FilterOn);
    for (int unit = 0; unit < kUnits; ++unit)
        SelectByData(Combo(IDC_DARWIN_SYS_INTEGRATION_FIRST + unit), settings.IntegrationTime[unit]);
    // Needs m_burnout already filled, since the lines are built from it.
    FillBurnoutList();
    // SelectByData would not do here, because no interval has data 0 to fall back on; an unlisted
    // value selects 500ms instead.
    SelectComboByDataOr(
        &Combo(IDC_DARWIN_SYS_INTERVAL), ItemData(settings.ScanInterval), ItemData(kIntervals[0].Milliseconds));
    return true;
}

// Rebuilds the lines from m_burnout, one per channel in order, so that a line number is also the
// channel index. A code outside the table is shown as OFF but stays unchanged in m_burnout.
// Clearing the list also drops the user's selection.
void CDarwinCmndAlmSetDlg::FillBurnoutList()
{
    auto& list = static_cast<win::CListBox&>(*GetDlgItem(IDC_DARWIN_SYS_BURNOUT_LIST));
    list.ResetContent();
    const int channels = std::min(m_driver.GetChannelMax(), kChannels);
    for (int channel = 0; channel < channels; ++channel) {
        const int value = m_burnout[static_cast<std::size_t>(channel)];
        const char* text = value >= 0 && value < static_cast<int>(std::size(kBurnouts)) ? kBurnouts[value] : "OFF";
        list.AddString(FormatText("%s  %s", m_driver.GetChannelLabel(channel).c_str(), text));
    }
}

void CDarwinCmndAlmSetDlg::SetSelectedBurnout(int value)
{
    auto& list = static_cast<win::CListBox&>(*GetDlgItem(IDC_DARWIN_SYS_BURNOUT_LIST));
    // The selection has to be read before the refill below, which clears it.
    for (int line : GetSelectedListItems(list))
        if (line < kChannels)
            m_burnout[static_cast<std::size_t>(line)] = value;
    FillBurnoutList();
}

// Cuts the last channel down to a multiple of ten: 47 becomes 40 and 7 becomes 0. If the exchange
// fails, the edit keeps what was typed.
void CDarwinCmndAlmSetDlg::RoundLastChannel()
{
    if (!UpdateData(TRUE))
        return;
    m_lastChannel = m_lastChannel / 10 * 10;
    SetDlgItemText(IDC_DARWIN_SYS_LAST_CHANNEL, FormatText("%d", m_lastChannel));
}

BOOL CDarwinCmndAlmSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_DARWIN_SYS_LAST_CHANNEL && code == EN_KILLFOCUS) {
        RoundLastChannel();
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_DARWIN_SYS_BURNOUT_OFF && id <= IDC_DARWIN_SYS_BURNOUT_DOWN) {
        // The three button ids are consecutive, so the offset from OFF is the burnout code: 0, 1
        // or 2.
        SetSelectedBurnout(id - IDC_DARWIN_SYS_BURNOUT_OFF);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

int CDarwinCmndAlmSetDlg::SelectedData(int id, int fallback)
{
    // Preloaded with the fallback, which stands if the helper stores nothing.
    DWORD_PTR data = ItemData(fallback);
    GetComboSelectedData(&Combo(id), &data);
    return static_cast<int>(static_cast<std::intptr_t>(data));
}

void CDarwinCmndAlmSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int rise = Combo(IDC_DARWIN_SYS_RISE_INTERVAL).GetCurSel() + 1;
    const int fall = Combo(IDC_DARWIN_SYS_FALL_INTERVAL).GetCurSel() + 1;
    // Entry 3 stands for 0.3, the reverse of the selection made in ReadFromUnit.
    const double hysteresis = Combo(IDC_DARWIN_SYS_HYSTERESIS).GetCurSel() / 10.0;
    const bool filter = SelectedData(IDC_DARWIN_SYS_FILTER, 0) != 0;
    std::vector<int> integration(kUnits, 0);
    for (int unit = 0; unit < kUnits; ++unit)
        integration[static_cast<std::size_t>(unit)] = SelectedData(IDC_DARWIN_SYS_INTEGRATION_FIRST + unit, 0);
    const int interval = SelectedData(IDC_DARWIN_SYS_INTERVAL, kDefaultIntervalMs);
    // A refused send shows the driver's error text, or a general message if there is none, and
    // leaves the dialog open with the entries in place for another try.
    if (!m_driver.SendSystemSettings(m_doUnit, m_lastChannel, rise, fall, hysteresis, m_alarmHold != 0, m_burnout,
            interval, filter, integration)) {
        const std::string error = m_driver.GetErrorText();
        win::MessageBox(
            GetSafeHwnd(), error.empty() ? std::string("設定に失敗しました") : error, "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    // The driver's context takes the new interval only after a successful send, so a failed one
    // leaves the old value in use.
    m_driver.Context().DarwinInterval = interval;
    EndDialog(IDOK);
}
