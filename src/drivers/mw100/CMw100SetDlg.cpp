/*
 * Edits one MW100's settings in a working copy that is filled from the live unit when the dialog
 * is built. OnInitDialog shows the copy, the controls and members are brought together through
 * UpdateData, and Close checks the entries and hands the copy back to the unit. The three
 * measuring periods pass between lists and copy through ShowPeriods and TakePeriods, which keep
 * them rising. During a measurement the controls are disabled and closing discards the copy.
 */
#include "drivers/mw100/CMw100SetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/CommSettings.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/common/UnitDialogLayout.h"
#include "drivers/common/UnitModuleViews.h"
#include "drivers/mw100/Mw100Images.h"
#include "drivers/mw100/Mw100Models.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

using win::Cell;
using win::ControlKind;

// Used twice, to create the working copy and to recognise other MW100s in the device list, so both
// must keep to the same number.
constexpr int kMw100Kind = 10;
constexpr int kNetworkGroup = 29101;
constexpr int kModuleGroup = 29102;
constexpr int kCardGroup = 29103;
constexpr int kMaxPort = 65535;

struct Period {
    const char* Text;
    int Milliseconds;
};

// Rows must stay in rising order with OFF first, because NextPeriod takes the following row as the
// next longer period.
const Period kPeriodRows[] = { { "OFF", 0 }, { "10ms", 10 }, { "50ms", 50 }, { "100ms", 100 }, { "200ms", 200 },
    { "500ms", 500 }, { "1s", 1000 }, { "2s", 2000 }, { "5s", 5000 }, { "10s", 10000 }, { "20s", 20000 },
    { "30s", 30000 }, { "60s", 60000 } };
constexpr int kPeriodRowCount = static_cast<int>(std::size(kPeriodRows));

const char* const kMixedPeriods
    = "モジュール毎の測定周期が違う場合、コンピューターに負荷がかかり測定できない場合があります。";

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MW100_SET;
    dialog.caption = "MW100設定";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.items = {
        { kNetworkGroup, ControlKind::GroupBox, "ネットワーク設定", Cell(0, 0, 1, 6) },
        { 0, ControlKind::Static, "IPアドレス", Cell(0, 0), 0, kNetworkGroup },
        { IDC_MW100_SET_IP_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1), 0, kNetworkGroup },
        { 0, ControlKind::Static, "ポートNo.", Cell(0, 2), 0, kNetworkGroup },
        { IDC_MW100_SET_PORT, ControlKind::Edit, "", Cell(0, 3), ES_AUTOHSCROLL, kNetworkGroup },
        { IDC_MW100_SET_BROWSER, ControlKind::PushButton, "ブラウザ起動", Cell(0, 4), 0, kNetworkGroup },
        { IDC_MW100_SET_CARD_UPDATE, ControlKind::PushButton, "更新", Cell(1, 0), 0, kCardGroup },
        { IDC_MW100_SET_CARD_FORMAT, ControlKind::PushButton, "フォーマット", Cell(1, 1), 0, kCardGroup },
        { IDC_MW100_SET_CARD_RECORD, ControlKind::CheckBox, "測定開始時にCF記録を開始する", Cell(1, 2, 1, 4), 0,
            kCardGroup },
        { IDC_MW100_SET_STATUS, ControlKind::PushButton, "動作状態", Cell(5, 0) },
        { IDC_MW100_SET_DO, ControlKind::PushButton, "DO設定", Cell(5, 1) },
        { IDC_MW100_SET_AO, ControlKind::PushButton, "AO設定", Cell(5, 2) },
        { IDC_MW100_SET_PWM, ControlKind::PushButton, "PWM設定", Cell(5, 3) },
        { IDC_MW100_SET_CALC, ControlKind::CheckBox, "演算機能", Cell(6, 0) },
        { IDC_MW100_SET_CALC_SET, ControlKind::PushButton, "設定", Cell(6, 1) },
        { IDC_MW100_SET_CLIENT, ControlKind::CheckBox, "MODBUSクライアント", Cell(6, 2) },
        { IDC_MW100_SET_CLIENT_SET, ControlKind::PushButton, "設定", Cell(6, 3) },
        { IDC_MW100_SET_ID_LABEL, ControlKind::Static, "計器ID", Cell(7, 0), 0, 0, true },
        { IDC_MW100_SET_ID, ControlKind::Edit, "", Cell(7, 1), ES_AUTOHSCROLL, 0, true },
        { IDOK, ControlKind::PushButton, "閉じる", Cell(7, 5), BS_DEFPUSHBUTTON },
    };
    UnitDialogLayout::AddUnitRows(dialog.items, kCardGroup);
    UnitDialogLayout::AddModuleControls(dialog.items, kModuleGroup, 2);
    return dialog;
}

// The port typed, held to what a port can be; no digits count 0.
int TypedPort(const std::string& text)
{
    // Parsed as a wide number and clamped before narrowing, so a long run of digits can't wrap:
    // 70000 gives 65535, -5 gives 0.
    const long long typed = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(typed, 0, kMaxPort));
}

// The period of the row after the one given; OFF after the last or none.
int NextPeriod(int row)
{
    // Row 3, 100ms, gives 200; row -1, a list with nothing selected, gives 0.
    return row < 0 || row + 1 >= kPeriodRowCount ? 0 : kPeriodRows[row + 1].Milliseconds;
}

bool HasModule(CMw100& driver, int code)
{
    for (int slot = 0; slot < CMw100SetDlg::kSlots; ++slot) {
        if (driver.GetModuleType(slot) == code)
            return true;
    }
    return false;
}

} // namespace

CMw100SetDlg::CMw100SetDlg(CMw100& unit, int index, CAllLogger* devices, win::CWnd* parent)
    : CUnitSettingsDlg(SetTemplate(), kMw100UnitBitmap, parent)
    , m_unit(unit)
    , m_copy(NewWorkingCopy<CMw100>(kMw100Kind))
    , m_index(index)
    , m_devices(devices)
{
    RegisterMw100Images();
    // Edits stay in the copy from here on, and Close carries them back.
    m_copy->CopySettings(unit);
}

CMw100SetDlg::~CMw100SetDlg() = default;

void CMw100SetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CUnitSettingsDlg::DoDataExchange(pDX);
    // Each slot's radio buttons are addressed by the id of the first one, and the member holds the
    // chosen button counted from 0.
    for (int slot = 0; slot < kSlots; ++slot)
        win::DDX_Radio(pDX, SlotPeriodId(slot, 0), m_slotPeriods[static_cast<std::size_t>(slot)]);
    win::DDX_Check(pDX, IDC_MW100_SET_CLIENT, m_modbusClient);
    win::DDX_Check(pDX, IDC_MW100_SET_CALC, m_calc);
    win::DDX_Check(pDX, IDC_MW100_SET_CARD_RECORD, m_cardRecord);
    win::DDX_Text(pDX, IDC_MW100_SET_ID, m_loggerId);
}

// The lists must be filled before ShowPeriods can select in them. Members, controls and button
// states then follow in that order, since each step reads what the one before it set.
BOOL CMw100SetDlg::OnInitDialog()
{
    CUnitSettingsDlg::OnInitDialog();
    FillPeriodLists();
    ShowNetworkSettings();
    ShowModules();
    ShowPeriods(true);
    ShowCardInfo();
    CheckDlgButton(IDC_MW100_SET_DETACH, m_copy->IsEnabled() ? BST_UNCHECKED : BST_CHECKED);
    ShowClientControls();
    m_calc = m_copy->GetCalcEnable();
    // Read after ShowCardInfo, which clears RecordOn in the copy when no card is usable.
    m_cardRecord = m_copy->Context().RecordOn;
    m_loggerId = m_copy->GetLoggerID();
    // ShowPeriods has already pushed the members to the controls once, before these were loaded,
    // so they are pushed again here.
    UpdateData(FALSE);
    UpdateSettingButtons();
    // Comes last so that no earlier step can enable a control again.
    if (IsMeasuring())
        DisableAllButClosing();
    return TRUE;
}

win::CIPAddressCtrl& CMw100SetDlg::AddressControl()
{
    return *static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_MW100_SET_IP_ADDRESS));
}

// The list index doubles as a row of the period table in NextPeriod, so the lists have to keep the
// table's order.
void CMw100SetDlg::FillPeriodLists()
{
    for (int period = 0; period < kPeriods; ++period) {
        for (const Period& row : kPeriodRows) {
            const int item = PeriodList(period).AddString(row.Text);
            // The milliseconds travel as item data, so a selection can be read as a number without
            // parsing its text.
            PeriodList(period).SetItemData(item, static_cast<DWORD_PTR>(row.Milliseconds));
        }
    }
}

// A unit on a serial line shows the IP address it keeps.
void CMw100SetDlg::ShowNetworkSettings()
{
    CommSettings line;
    m_copy->GetCommSettings(line);
    const std::string connection = m_copy->GetConnectionText();
    ShowAddressText(AddressControl(), line.CommType == Mw100Context::kTcp ? connection : line.Address);
    SetDlgItemText(IDC_MW100_SET_PORT, FormatText("%u", static_cast<unsigned>(line.Port)));
}

void CMw100SetDlg::TakeNetworkSettings()
{
    m_copy->SetIPAddress(AddressTextOf(AddressControl()));
    CommSettings line;
    // Fetched after the address has been set, so the settings written back below are not a
    // snapshot from before that change.
    m_copy->GetCommSettings(line);
    line.Port = TypedPort(GetDlgItem(IDC_MW100_SET_PORT)->GetWindowText());
    m_copy->SetCommSettings(line);
    // The box means detached, so the enabled flag is its opposite.
    m_copy->SetEnabled(IsDlgButtonChecked(IDC_MW100_SET_DETACH) != BST_CHECKED);
}

void CMw100SetDlg::ShowModules()
{
    int total = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = m_copy->GetModuleType(slot);
        const UnitModuleViews::ModuleView& view = UnitModuleViews::ViewOf(code);
        GetDlgItem(SlotButtonId(slot))->SetWindowText(view.ButtonText);
        total += view.Channels;
        // A kVtd module offers the choice only in the slot where it starts; its other slots keep
        // their radio buttons disabled.
        const bool choosesPeriod
            = view.ChoosesPeriod && (code != Mw100Models::kVtd || m_copy->IsModuleSlotStart(slot));
        for (int period = 0; period < kPeriods; ++period)
            GetDlgItem(SlotPeriodId(slot, period))->EnableWindow(choosesPeriod && !IsMeasuring());
    }
    m_totalChannels = total;
    SetDlgItemText(IDC_MW100_SET_TOTAL, FormatText("%d", total));
    // The output buttons follow the modules in the copy, so they appear or vanish whenever the
    // modules are shown again.
    GetDlgItem(IDC_MW100_SET_DO)->ShowWindow(HasModule(*m_copy, Mw100Models::kDoModule) ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MW100_SET_AO)->ShowWindow(HasModule(*m_copy, Mw100Models::kAoModule) ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MW100_SET_PWM)->ShowWindow(HasModule(*m_copy, Mw100Models::kPwmModule) ? SW_SHOW : SW_HIDE);
}

// Shows the copy's periods and, with adjust, first makes them strictly rising and writes them back
// to the copy. The slots' radio choices are refreshed in either case.
void CMw100SetDlg::ShowPeriods(bool adjust)
{
    for (int period = 0; period < kPeriods; ++period)
        SelectPeriod(period, m_copy->GetSelInterval(period));
    if (adjust) {
        int chosen[kPeriods] = { SelectedPeriod(0, 0), SelectedPeriod(1, 0), SelectedPeriod(2, 0) };
        // A later period that isn't OFF must exceed the one before it. 100ms, 100ms, 200ms becomes
        // 100ms, 200ms, 500ms: the second moves to the next row, and the third then collides with
        // it and moves too. After 60s there is no next row, so the later period turns OFF.
        for (int later = 1; later < kPeriods; ++later) {
            if (chosen[later] != 0 && chosen[later - 1] >= chosen[later])
                chosen[later] = NextPeriod(PeriodList(later - 1).GetCurSel());
            // Has to happen inside the loop, since the next pass reads this list's selection to
            // find the following row.
            SelectPeriod(later, chosen[later]);
        }
        for (int period = 0; period < kPeriods; ++period)
            m_copy->SetSelInterval(period, chosen[period]);
        m_copy->NormalizeIntervals();
        // The lists show what the modules made of the periods.
        for (int period = 0; period < kPeriods; ++period)
            SelectPeriod(period, m_copy->GetSelInterval(period));
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        // The copy numbers period groups from 1 and the radio buttons from 0, so group 2 selects
        // button 1; a group out of range falls back to the first button.
        const int choice = m_copy->GetModuleIntervalGroup(slot) - 1;
        m_slotPeriods[static_cast<std::size_t>(slot)] = choice >= 0 && choice < kPeriods ? choice : 0;
    }
    UpdateData(FALSE);
}

// Moves periods and slot choices from the controls to the copy. With adjust, falling periods are
// raised; without it they are refused with a warning and false.
bool CMw100SetDlg::TakePeriods(bool adjust)
{
    if (!UpdateData(TRUE))
        return false;
    int p1 = SelectedPeriod(0, 0);
    int p2 = SelectedPeriod(1, 0);
    int p3 = SelectedPeriod(2, 0);
    if (adjust) {
        // Both rises compare with the periods as chosen.
        const int chosen2 = p2;
        // For 500ms, 200ms, 100ms the second rises to 500ms and the third only to 200ms, the
        // second as chosen. ShowPeriods below then spreads them to 500ms, 1s, 2s before the copy
        // normalises them.
        if (p2 != 0 && p1 > p2)
            p2 = p1;
        if (p3 != 0 && chosen2 > p3)
            p3 = chosen2;
        SelectPeriod(0, p1);
        SelectPeriod(1, p2);
        SelectPeriod(2, p3);
    } else if ((p2 != 0 && p1 > p2) || (p3 != 0 && p1 > p3) || (p3 != 0 && p2 > p3) || p1 + p2 + p3 == 0) {
        // Reached when a period that isn't OFF is shorter than an earlier one, or when all three
        // are OFF. The first and third are compared directly as well, which catches 200ms, OFF,
        // 100ms. Equal periods get through and are parted by ShowPeriods(true).
        win::MessageBox(GetSafeHwnd(), UnitDialogLayout::kPeriodOrderWarning, "警告", MB_OK | MB_ICONWARNING);
        GetDlgItem(PeriodListId(0))->SetFocus();
        return false;
    }
    m_copy->SetSelInterval(0, p1);
    m_copy->SetSelInterval(1, p2);
    m_copy->SetSelInterval(2, p3);
    bool mixed = false;
    for (int slot = 0; slot < kSlots; ++slot) {
        m_copy->SetModuleIntervalGroup(slot, m_slotPeriods[static_cast<std::size_t>(slot)] + 1);
        // Every slot is compared with slot 0; one that differs is enough for the warning, which
        // informs but doesn't stop the settings from being taken.
        mixed = mixed || m_slotPeriods[static_cast<std::size_t>(slot)] != m_slotPeriods[0];
    }
    if (mixed)
        win::MessageBox(GetSafeHwnd(), kMixedPeriods, "警告", MB_OK | MB_ICONWARNING);
    // Brings the lists in line with what the copy made of the periods, which may differ from what
    // was chosen.
    ShowPeriods(true);
    return true;
}

void CMw100SetDlg::ShowCardInfo()
{
    const Mw100Context& c = m_copy->Context();
    SetDlgItemText(IDC_MW100_SET_CARD_STATE, UnitDialogLayout::CardStateText(c.CFInfoOk, c.CFInfoEnable));
    SetDlgItemText(IDC_MW100_SET_CARD_SIZE, UnitDialogLayout::CardSizeText(c.CFInfoMaxSize));
    SetDlgItemText(IDC_MW100_SET_CARD_FREE, UnitDialogLayout::CardSizeText(c.CFInfoFreeSize));
    if (c.CFInfoOk != 0 && c.CFInfoEnable != 0) {
        GetDlgItem(IDC_MW100_SET_CARD_RECORD)->EnableWindow(!IsMeasuring());
        return;
    }
    // Without a usable card, recording is switched off in the copy, the member and the box alike.
    // Close writes the member back to RecordOn, so clearing the copy alone would not last.
    m_copy->Context().RecordOn = 0;
    m_cardRecord = 0;
    GetDlgItem(IDC_MW100_SET_CARD_RECORD)->EnableWindow(FALSE);
    CheckDlgButton(IDC_MW100_SET_CARD_RECORD, BST_UNCHECKED);
}

// Only the first unit of a condition of several may be a Modbus client.
void CMw100SetDlg::ShowClientControls()
{
    const bool single = (CAllLogger::GetBuildOptions() & CAllLogger::kSingleLoggerOption) != 0;
    m_offersClient = m_index == 0 && !single && m_devices != nullptr;
    if (!m_offersClient) {
        GetDlgItem(IDC_MW100_SET_CLIENT)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_MW100_SET_CLIENT_SET)->ShowWindow(SW_HIDE);
        // Set to 0 so that Close stores client mode off for a unit that doesn't offer it.
        m_modbusClient = 0;
        return;
    }
    m_modbusClient = m_copy->Context().ModbusSettings.ModbusClientMode;
}

void CMw100SetDlg::UpdateSettingButtons()
{
    // Leaves at once during a measurement, as enabling a button here would undo
    // DisableAllButClosing.
    if (IsMeasuring())
        return;
    // Reads the boxes themselves, so a change to a member shows here only after UpdateData(FALSE).
    GetDlgItem(IDC_MW100_SET_CLIENT_SET)->EnableWindow(IsDlgButtonChecked(IDC_MW100_SET_CLIENT) == BST_CHECKED);
    GetDlgItem(IDC_MW100_SET_CALC_SET)->EnableWindow(IsDlgButtonChecked(IDC_MW100_SET_CALC) == BST_CHECKED);
}

// Ends with IDCANCEL during a measurement and takes nothing over. Otherwise it returns without
// closing when the data exchange or the periods are refused.
void CMw100SetDlg::Close()
{
    if (IsMeasuring()) {
        EndDialog(IDCANCEL);
        return;
    }
    if (!UpdateData(TRUE))
        return;
    // Goes into the copy before the periods are checked, so a refused close keeps the typed
    // address and port there while the dialog stays open.
    TakeNetworkSettings();
    if (!TakePeriods(false))
        return;
    m_copy->Context().ModbusSettings.ModbusClientMode = m_modbusClient;
    // The first unit's client mode becomes the server mode of every other MW100 in the list. This
    // is written straight to those units, not to copies, which is why it waits until the periods
    // have been accepted.
    if (m_index == 0 && m_devices != nullptr) {
        for (int n = 1; n < m_devices->GetCount(); ++n) {
            auto* other = dynamic_cast<CMw100*>(m_devices->GetLogger(n));
            if (m_devices->GetLoggerKind(n) == kMw100Kind && other != nullptr)
                other->SetModbusServerMode(m_modbusClient);
        }
    }
    m_copy->SetCalcEnable(m_calc);
    m_copy->Context().RecordOn = m_cardRecord;
    m_copy->SetLoggerID(m_loggerId);
    // The reverse of the constructor's copy: the live unit takes over everything gathered above.
    m_unit.CopySettings(*m_copy);
    EndDialog(IDOK);
}

// Answers for the copy, whose flag TakeNetworkSettings updates from the detach box, so it can
// differ from the live unit's.
bool CMw100SetDlg::IsCopyEnabled()
{
    return m_copy->IsEnabled();
}

// True means the id was handled here; any other id returns false and is left to the caller.
bool CMw100SetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_MW100_SET_READ_CONFIG:
        ReadConfiguration();
        return true;
    case IDC_MW100_SET_INITIALIZE:
        Reconfigure(CMw100::kInitializeUnit);
        return true;
    case IDC_MW100_SET_REBUILD:
        Reconfigure(CMw100::kRebuildModules);
        return true;
    case IDC_MW100_SET_CARD_FORMAT:
        FormatCard();
        return true;
    case IDC_MW100_SET_CARD_UPDATE:
        UpdateCardInfo();
        return true;
    case IDC_MW100_SET_STATUS:
        ShowStatus();
        return true;
    case IDC_MW100_SET_DO:
    case IDC_MW100_SET_AO:
    case IDC_MW100_SET_PWM:
        OpenOutputList(id);
        return true;
    case IDC_MW100_SET_CALC:
    case IDC_MW100_SET_CLIENT:
        // Brings the members in line with the box just clicked before the settings buttons are
        // enabled or disabled to match.
        UpdateData(TRUE);
        UpdateSettingButtons();
        return true;
    case IDC_MW100_SET_CALC_SET:
        EditCalcSettings();
        return true;
    case IDC_MW100_SET_CLIENT_SET:
        EditModbusSettings();
        return true;
    case IDC_MW100_SET_BROWSER:
        OpenBrowser();
        return true;
    default:
        return false;
    }
}
