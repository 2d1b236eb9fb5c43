/*
 * Edits one unit's Modbus settings through a working copy, m_settings, and three editable lists.
 * ShowTable loads the copy from the driver's context and shows it; StoreTable reads the controls
 * back into it and writes it to the context, where the transfer calls of the driver can find it.
 * Cell edits arrive as WM_LISTEDIT_VALIDATE and are corrected in the list itself, so m_settings
 * lags behind the screen until TakeControls runs. Code that needs the current edits in m_settings
 * has to call TakeControls first, and code that changes m_settings has to refill the controls
 * afterwards.
 */
#include "drivers/mw100/CMW100ModbusSetDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/mw100/CMW100ModnusCalcChSetDlg.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100ModbusAssignment.h"
#include "drivers/mw100/Mw100ModbusCells.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <utility>
#include <vector>

namespace {

using win::ControlKind;
using win::Units;

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr DWORD kReport = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
constexpr int kCentred = 2;
// Alignment and column kind are OR-ed together because AddColumn takes both in its one format
// argument.
constexpr int kReadOnlyCentred = CListCtrlEdit::kReadOnlyColumn | kCentred;
constexpr int kChoiceCentred = CListCtrlEdit::kChoiceColumn | kCentred;
constexpr int kHeadingWidth = 0;
constexpr int kListFontHeight = 14;

// Offered for the master and the client alike. The settings store these texts themselves, not an
// index, so a respelled entry no longer matches what was stored before.
const std::vector<std::string> kIntervals
    = { "100mS", "200mS", "250mS", "500mS", "1S", "2S", "5S", "10S", "20S", "30S", "40S", "50S", "60S", "90S", "120S" };
// The order agrees with the digits in the dialog's input hint: 0 is OFF, 1 is READ, 2 is WRITE.
// The text OFF is also compared literally when rows are filled, taken and checked, so it cannot be
// respelled here alone.
const std::vector<std::string> kKinds = { "OFF", "READ", "WRITE" };
// Also in the order of the input hint, from 0 for INT16 to 7 for FLOAT_L.
const std::vector<std::string> kDataTypes
    = { "INT16", "UINT16", "INT32_B", "INT32_L", "UINT32_B", "UINT32_L", "FLOAT_B", "FLOAT_L" };
// Stored as the client's keep time, in place of a number of seconds, when the disconnect box is
// not ticked.
const char* const kForever = "FOREVER";

// The master function takes the left half, x 7 to 300, and the client function with its server
// list the right half, x 310 to 613. The strip from y 284 down holds the input hint and the
// buttons. Labels share id 0 because no code looks them up.
win::DialogTemplate ModbusTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MW100_MODBUS_SET;
    dialog.caption = " ";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 620;
    dialog.cy = 330;
    dialog.items = {
        { IDC_MODBUS_MASTER, ControlKind::CheckBox, "マスター設定", Units(7, 7, 80, 10) },
        { 0, ControlKind::Static, "周期", Units(14, 22, 64, 8) },
        { IDC_MODBUS_MASTER_INTERVAL, ControlKind::ComboBox, "", Units(80, 20, 60, 120), kList },
        { 0, ControlKind::Static, "通信タイムアウト", Units(14, 38, 64, 8) },
        { IDC_MODBUS_MASTER_TIMEOUT, ControlKind::ComboBox, "", Units(80, 36, 60, 80), kList },
        { 0, ControlKind::Static, "コマンド間ウェイト", Units(150, 22, 70, 8) },
        { IDC_MODBUS_MASTER_WAIT, ControlKind::ComboBox, "", Units(222, 20, 60, 80), kList },
        { 0, ControlKind::Static, "リトライ回数", Units(150, 38, 70, 8) },
        { IDC_MODBUS_MASTER_RETRY, ControlKind::ComboBox, "", Units(222, 36, 60, 80), kList },
        { 0, ControlKind::Static, "復帰待ち", Units(14, 54, 64, 8) },
        { IDC_MODBUS_MASTER_RECOVER, ControlKind::Edit, "", Units(80, 52, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "S", Units(124, 54, 10, 8) },
        { 0, ControlKind::Static, "コマンドリスト", Units(7, 70, 80, 8) },
        { IDC_MODBUS_MASTER_LIST, ControlKind::ListCtrl, "", Units(7, 80, 293, 200), kReport },
        { IDC_MODBUS_CLIENT, ControlKind::CheckBox, "クライアント設定", Units(310, 7, 80, 10) },
        { 0, ControlKind::Static, "周期", Units(317, 22, 64, 8) },
        { IDC_MODBUS_CLIENT_INTERVAL, ControlKind::ComboBox, "", Units(383, 20, 60, 120), kList },
        { IDC_MODBUS_DISCONNECT, ControlKind::CheckBox, "切断する", Units(453, 21, 60, 10) },
        { 0, ControlKind::Static, "接続維持", Units(317, 38, 64, 8) },
        { IDC_MODBUS_KEEP_TIME, ControlKind::Edit, "", Units(383, 36, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "S", Units(427, 38, 10, 8) },
        { 0, ControlKind::Static, "復帰待ち", Units(453, 38, 44, 8) },
        { IDC_MODBUS_CLIENT_RECOVER, ControlKind::Edit, "", Units(500, 36, 40, 12), ES_AUTOHSCROLL },
        { 0, ControlKind::Static, "S", Units(544, 38, 10, 8) },
        { 0, ControlKind::Static, "サーバーリスト", Units(310, 54, 80, 8) },
        { IDC_MODBUS_SERVER_LIST, ControlKind::ListCtrl, "", Units(310, 64, 303, 60), kReport },
        { 0, ControlKind::Static, "コマンドリスト", Units(310, 128, 80, 8) },
        { IDC_MODBUS_CLIENT_LIST, ControlKind::ListCtrl, "", Units(310, 138, 303, 142), kReport },
        { 0, ControlKind::GroupBox, "コマンドリスト入力法", Units(7, 284, 400, 40) },
        { 0, ControlKind::Static, "種類: 0→OFF 1→READ 2→WRITE", Units(14, 294, 386, 8) },
        { 0, ControlKind::Static,
            "データ型: 0→INT16 1→UINT16 2→INT32_B 3→INT32_L 4→UINT32_B 5→UINT32_L 6→FLOAT_B 7→FLOAT_L",
            Units(14, 303, 386, 8) },
        { 0, ControlKind::Static, "_Bは上位バイトから　_Lは下位バイトから", Units(14, 312, 386, 8) },
        { IDC_MODBUS_ASSIGN, ControlKind::PushButton, "自動割当て", Units(415, 288, 60, 14) },
        { IDC_MODBUS_CALC_CHANNELS, ControlKind::PushButton, "演算CH設定", Units(480, 288, 60, 14) },
        { IDC_MODBUS_SEND, ControlKind::PushButton, "送  信", Units(415, 308, 60, 14) },
        { IDC_MODBUS_RECEIVE, ControlKind::PushButton, "受  信", Units(480, 308, 60, 14) },
        { IDOK, ControlKind::PushButton, "OK", Units(553, 288, 60, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(553, 308, 60, 14) },
    };
    return dialog;
}

// Both command lists get the same columns, so the CommandColumn values index either of them. Only
// the peer heading differs: a slave for the master's commands, a server for the client's.
void AddCommandColumns(CListCtrlEdit& list, const char* peer)
{
    list.AddColumn("番号", kHeadingWidth, CMW100ModbusSetDlg::kNumber, -1, kReadOnlyCentred);
    list.AddColumn("種類", kHeadingWidth, CMW100ModbusSetDlg::kKind, -1, kChoiceCentred);
    list.AddColumn(peer, kHeadingWidth, CMW100ModbusSetDlg::kPeer, -1, 0);
    list.AddColumn("レジスタ", kHeadingWidth, CMW100ModbusSetDlg::kRegister, -1, 0);
    list.AddColumn("データ型", kHeadingWidth, CMW100ModbusSetDlg::kDataType, -1, CListCtrlEdit::kChoiceColumn);
    list.AddColumn("先頭CH", kHeadingWidth, CMW100ModbusSetDlg::kFirstChannel, -1, 0);
    list.AddColumn("最終CH", kHeadingWidth, CMW100ModbusSetDlg::kLastChannel, -1, 0);
    list.SetComboItems(CMW100ModbusSetDlg::kKind, kKinds);
    list.SetComboItems(CMW100ModbusSetDlg::kDataType, kDataTypes);
}

// Column 0 holds the row number, so field n of a record is shown in column n + 1: Fields[0], the
// kind, goes to kKind = 1 and Fields[1] to kPeer = 2. TakeCommands relies on the same shift.
void FillCommands(CListCtrlEdit& list, const std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>& rows)
{
    list.DeleteAllItems();
    for (int row = 0; row < CMw100ModbusSettings::kCommands; ++row) {
        const ModbusCommandRecord& record = rows[static_cast<std::size_t>(row)];
        const bool off = record.Fields[0] == "OFF";
        list.SetCellText(row, CMW100ModbusSetDlg::kNumber, FormatText("%03d", row + 1));
        for (int field = 0; field < ModbusCommandRecord::kFields; ++field) {
            const std::string& text = record.Fields[static_cast<std::size_t>(field)];
            // An OFF row shows its kind alone. Values still present in the record are hidden here,
            // and the next TakeCommands empties them.
            list.SetCellText(row, field + 1, off && field > 0 ? std::string() : text);
        }
    }
}

// The reverse of FillCommands. The kind is read before the other fields because it decides whether
// they are stored at all: an OFF row is stored with empty fields, whatever its cells show.
void TakeCommands(CListCtrlEdit& list, std::array<ModbusCommandRecord, CMw100ModbusSettings::kCommands>& rows)
{
    for (int row = 0; row < CMw100ModbusSettings::kCommands; ++row) {
        ModbusCommandRecord& record = rows[static_cast<std::size_t>(row)];
        record.Fields[0] = list.GetItemText(row, CMW100ModbusSetDlg::kKind);
        const bool off = record.Fields[0] == "OFF";
        for (int field = 1; field < ModbusCommandRecord::kFields; ++field)
            record.Fields[static_cast<std::size_t>(field)] = off ? std::string() : list.GetItemText(row, field + 1);
    }
}

} // namespace

CMW100ModbusSetDlg::CMW100ModbusSetDlg(CMw100& driver, CAllLogger* devices, win::CWnd* parent)
    : CUnitTableDlg(ModbusTemplate(), parent)
    , m_driver(driver)
    , m_devices(devices)
{
}

// Ties the three list members to their windows. CheckCell later compares these window handles to
// tell which list reported an edit.
void CMW100ModbusSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_MODBUS_MASTER_LIST, m_master);
    win::DDX_Control(pDX, IDC_MODBUS_SERVER_LIST, m_servers);
    win::DDX_Control(pDX, IDC_MODBUS_CLIENT_LIST, m_client);
}

BOOL CMW100ModbusSetDlg::OnInitDialog()
{
    CUnitTableDlg::OnInitDialog();
    // Without a device list there are no other units to assign from, so the button disappears.
    // AssignAutomatically tests the pointer again for itself.
    if (m_devices == nullptr)
        GetDlgItem(IDC_MODBUS_ASSIGN)->ShowWindow(SW_HIDE);
    return TRUE;
}

void CMW100ModbusSetDlg::PrepareControls()
{
    LOGFONT font = DefaultFixedPitchFont(kListFontHeight, FW_NORMAL);
    win::SetFaceName(font, DriverListFontFace());
    AddCommandColumns(m_master, "スレーブ");
    AddCommandColumns(m_client, "  サーバー  ");
    m_servers.AddColumn("番号", kHeadingWidth, kServerNumber, -1, kReadOnlyCentred);
    m_servers.AddColumn("   サーバー   ", kHeadingWidth, kServer, -1, 0);
    m_servers.AddColumn("ポート", kHeadingWidth, kPort, -1, 0);
    m_servers.AddColumn("ユニット", kHeadingWidth, kUnitNumber, -1, 0);
    for (CListCtrlEdit* list : { &m_master, &m_servers, &m_client }) {
        list->SetListFont(font);
        list->CreateCellEditors();
        list->EnableContextMenu();
    }
    // Each text is also the stored value: SelectedText returns the chosen entry and TakeControls
    // keeps it as it is.
    const std::pair<int, std::vector<std::string>> combos[] = {
        { IDC_MODBUS_MASTER_INTERVAL, kIntervals },
        { IDC_MODBUS_MASTER_TIMEOUT, { "100mS", "200mS", "250mS", "500mS", "1S" } },
        { IDC_MODBUS_MASTER_WAIT, { "OFF", "10mS", "20mS", "50mS", "100mS" } },
        { IDC_MODBUS_MASTER_RETRY, { "OFF", "1", "2", "3", "4", "5" } },
        { IDC_MODBUS_CLIENT_INTERVAL, kIntervals },
    };
    for (const auto& [id, texts] : combos) {
        auto& box = *static_cast<win::CComboBox*>(GetDlgItem(id));
        // Emptied first, so that preparing the controls again would not double the entries.
        box.ResetContent();
        for (const std::string& text : texts)
            box.AddString(text);
    }
}

// Replaces the working copy, so edits that were not stored are dropped. The copy is loaded first
// because both fill steps read it, and UpdateEnabling comes last because it goes by the check
// boxes ShowSettings has just set.
void CMW100ModbusSetDlg::ShowTable()
{
    m_settings = m_driver.Context().ModbusSettings;
    ShowSettings();
    FillLists();
    UpdateEnabling();
}

void CMW100ModbusSetDlg::ShowSettings()
{
    CheckDlgButton(IDC_MODBUS_MASTER, m_settings.Master != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MODBUS_CLIENT, m_settings.Client != 0 ? BST_CHECKED : BST_UNCHECKED);
    SelectText(IDC_MODBUS_MASTER_INTERVAL, m_settings.MasterInterval);
    SelectText(IDC_MODBUS_MASTER_TIMEOUT, m_settings.MasterTimeOut);
    SelectText(IDC_MODBUS_MASTER_WAIT, m_settings.MasterWait);
    SelectText(IDC_MODBUS_MASTER_RETRY, m_settings.MasterRetry);
    SelectText(IDC_MODBUS_CLIENT_INTERVAL, m_settings.ClientInterval);
    SetDlgItemText(IDC_MODBUS_MASTER_RECOVER, m_settings.MasterRecoverTime);
    SetDlgItemText(IDC_MODBUS_CLIENT_RECOVER, m_settings.ClientRecoverTime);
    // The keep time is split over two controls. FOREVER gives an unticked disconnect box and an
    // empty field; another text, say 30, gives a ticked box with 30 in the field.
    const bool forever = m_settings.ClientKeepTime == kForever;
    CheckDlgButton(IDC_MODBUS_DISCONNECT, forever ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_MODBUS_KEEP_TIME, forever ? std::string() : m_settings.ClientKeepTime);
}

// Rebuilds all three lists from m_settings. Cell edits that TakeControls has not yet collected are
// overwritten.
void CMW100ModbusSetDlg::FillLists()
{
    FillCommands(m_master, m_settings.MasterCommands);
    FillCommands(m_client, m_settings.ClientCommands);
    m_servers.DeleteAllItems();
    for (int row = 0; row < CMw100ModbusSettings::kServers; ++row) {
        const ModbusServerRecord& record = m_settings.Servers[static_cast<std::size_t>(row)];
        m_servers.SetCellText(row, kServerNumber, FormatText("%02d", row + 1));
        // The same shift as in the command lists: Fields[0] goes to kServer = 1, next to the row
        // number.
        for (int field = 0; field < ModbusServerRecord::kFields; ++field)
            m_servers.SetCellText(row, field + 1, record.Fields[static_cast<std::size_t>(field)]);
    }
}

// Collects everything this dialog shows into m_settings. Disabled controls are read too, so
// switching the master or client off does not lose its settings. TopCalcChannel,
// AssignFirstChannel and AssignLastChannel have no control here and keep the values they were
// loaded with.
void CMW100ModbusSetDlg::TakeControls()
{
    m_settings.Master = IsDlgButtonChecked(IDC_MODBUS_MASTER) == BST_CHECKED ? 1 : 0;
    m_settings.MasterInterval = SelectedText(IDC_MODBUS_MASTER_INTERVAL);
    m_settings.MasterTimeOut = SelectedText(IDC_MODBUS_MASTER_TIMEOUT);
    m_settings.MasterWait = SelectedText(IDC_MODBUS_MASTER_WAIT);
    m_settings.MasterRetry = SelectedText(IDC_MODBUS_MASTER_RETRY);
    m_settings.MasterRecoverTime = GetDlgItemText(IDC_MODBUS_MASTER_RECOVER);
    m_settings.Client = IsDlgButtonChecked(IDC_MODBUS_CLIENT) == BST_CHECKED ? 1 : 0;
    m_settings.ClientInterval = SelectedText(IDC_MODBUS_CLIENT_INTERVAL);
    m_settings.ClientRecoverTime = GetDlgItemText(IDC_MODBUS_CLIENT_RECOVER);
    // Undoes the split made in ShowSettings: a ticked box with 30 in the field stores 30, an
    // unticked box stores FOREVER whatever the field holds.
    m_settings.ClientKeepTime
        = IsDlgButtonChecked(IDC_MODBUS_DISCONNECT) == BST_CHECKED ? GetDlgItemText(IDC_MODBUS_KEEP_TIME) : kForever;
    TakeCommands(m_master, m_settings.MasterCommands);
    TakeCommands(m_client, m_settings.ClientCommands);
    for (int row = 0; row < CMw100ModbusSettings::kServers; ++row) {
        ModbusServerRecord& record = m_settings.Servers[static_cast<std::size_t>(row)];
        for (int field = 0; field < ModbusServerRecord::kFields; ++field)
            record.Fields[static_cast<std::size_t>(field)] = m_servers.GetItemText(row, field + 1);
    }
}

// The context's settings are replaced as a whole, including the fields without a control here.
// That is why OpenCalcChannels has to refresh m_settings after the other dialog has changed them.
void CMW100ModbusSetDlg::StoreTable()
{
    TakeControls();
    m_driver.Context().ModbusSettings = m_settings;
}

// The driver is handed no settings, so edits on the screen count only after StoreTable has put
// them into its context.
bool CMW100ModbusSetDlg::SendTable()
{
    return m_driver.SendModbusSettings();
}

// Leaves m_settings and the lists as they are; ShowTable is the step that loads them from the
// context.
bool CMW100ModbusSetDlg::ReceiveTable()
{
    return m_driver.ReceiveModbusSettings();
}

// For a disabled driver the user is told to clear the box in the MW100 settings that temporarily
// detaches the unit, and the answer is false.
bool CMW100ModbusSetDlg::MayReachUnit()
{
    if (m_driver.IsEnabled())
        return true;
    win::MessageBox(GetSafeHwnd(), "MW100設定画面の\"この測定器を一時的に切り離す\"のチェックを外してください。",
        "警告", MB_OK | MB_ICONWARNING);
    return false;
}

// Puts the driver's own error text in brackets after the message: "Failed" with the error "E1"
// becomes "Failed[E1]" and a line break.
std::string CMW100ModbusSetDlg::FailureText(const char* message)
{
    return FormatText("%s[%s]\n", message, m_driver.GetErrorText().c_str());
}

// Greys out the controls of a function that is switched off, without changing their contents. It
// reads the check boxes rather than m_settings, so it can run before the edits are collected.
void CMW100ModbusSetDlg::UpdateEnabling()
{
    const BOOL master = IsDlgButtonChecked(IDC_MODBUS_MASTER) == BST_CHECKED ? TRUE : FALSE;
    for (int id : { IDC_MODBUS_MASTER_LIST, IDC_MODBUS_MASTER_INTERVAL, IDC_MODBUS_MASTER_TIMEOUT,
             IDC_MODBUS_MASTER_WAIT, IDC_MODBUS_MASTER_RETRY, IDC_MODBUS_MASTER_RECOVER })
        GetDlgItem(id)->EnableWindow(master);
    const BOOL client = IsDlgButtonChecked(IDC_MODBUS_CLIENT) == BST_CHECKED ? TRUE : FALSE;
    for (int id : { IDC_MODBUS_CLIENT_INTERVAL, IDC_MODBUS_DISCONNECT, IDC_MODBUS_CLIENT_RECOVER,
             IDC_MODBUS_SERVER_LIST, IDC_MODBUS_CLIENT_LIST })
        GetDlgItem(id)->EnableWindow(client);
    const bool disconnects = IsDlgButtonChecked(IDC_MODBUS_DISCONNECT) == BST_CHECKED;
    // The keep time needs both boxes: the client function must be on and the connection must be
    // one that is cut after a time.
    GetDlgItem(IDC_MODBUS_KEEP_TIME)->EnableWindow(client && disconnects ? TRUE : FALSE);
}

// Keeps the field in step with the box. Unticking clears it, as FOREVER is shown as an empty
// field. Ticking puts 0 into an empty field so that no empty keep time gets stored, and leaves a
// text that is already there.
void CMW100ModbusSetDlg::OnDisconnectClicked()
{
    if (IsDlgButtonChecked(IDC_MODBUS_DISCONNECT) != BST_CHECKED)
        SetDlgItemText(IDC_MODBUS_KEEP_TIME, "");
    else if (GetDlgItemText(IDC_MODBUS_KEEP_TIME).empty())
        SetDlgItemText(IDC_MODBUS_KEEP_TIME, "0");
    UpdateEnabling();
}

BOOL CMW100ModbusSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word carries the notification code, so selection changes in the combo boxes and
    // typing in the edit fields go straight to the base class.
    if (HIWORD(wParam) != BN_CLICKED)
        return CUnitTableDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    // These two flags follow the click at once, so WorkingCopy shows them before the other
    // controls have been collected.
    case IDC_MODBUS_MASTER:
    case IDC_MODBUS_CLIENT:
        m_settings.Master = IsDlgButtonChecked(IDC_MODBUS_MASTER) == BST_CHECKED ? 1 : 0;
        m_settings.Client = IsDlgButtonChecked(IDC_MODBUS_CLIENT) == BST_CHECKED ? 1 : 0;
        UpdateEnabling();
        return TRUE;
    case IDC_MODBUS_DISCONNECT:
        OnDisconnectClicked();
        return TRUE;
    case IDC_MODBUS_CALC_CHANNELS:
        OpenCalcChannels();
        return TRUE;
    case IDC_MODBUS_ASSIGN:
        AssignAutomatically();
        return TRUE;
    // Buttons without a case here, such as send, receive, OK and cancel, are passed on to the base
    // class.
    default:
        return CUnitTableDlg::OnCommand(wParam, lParam);
    }
}

// The lists and controls keep what they show; the assignment's fields come back.
void CMW100ModbusSetDlg::OpenCalcChannels()
{
    CMW100ModnusCalcChSetDlg dialog(m_driver, m_devices, this);
    // On OK the other dialog has written its result to the driver's context. All of m_settings can
    // be reloaded from there because TakeControls later overwrites each field that has a control
    // here. Without the reload, StoreTable would put the old assignment fields back.
    if (dialog.DoModal() == IDOK)
        m_settings = m_driver.Context().ModbusSettings;
}

void CMW100ModbusSetDlg::AssignAutomatically()
{
    // A list with a single device has no second unit to assign commands from.
    if (m_devices == nullptr || m_devices->GetCount() < 2)
        return;
    // The edits are collected first so that the assignment starts from what the user sees. The
    // lists must be refilled afterwards, because StoreTable reads the cells again and would
    // otherwise replace the assigned commands with the old rows.
    TakeControls();
    Mw100ModbusAssignment::AssignCommands(m_settings, *m_devices);
    FillLists();
}

// Typed cells stand after the correction: the lists are always answered 0.
LRESULT CMW100ModbusSetDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTEDIT_VALIDATE)
        return CUnitTableDlg::WindowProc(message, wParam, lParam);
    // The message carries the list's window handle in wParam, the row in the low word of lParam
    // and the column in the high word.
    CheckCell(reinterpret_cast<win::HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// Finds the list by its window handle; a handle that belongs to none of the three is ignored. The
// flag tells CheckCommandCell whether the peer column belongs to the master or the client.
void CMW100ModbusSetDlg::CheckCell(win::HWND list, int row, int column)
{
    if (list == m_master.GetSafeHwnd())
        CheckCommandCell(m_master, true, row, column);
    else if (list == m_client.GetSafeHwnd())
        CheckCommandCell(m_client, false, row, column);
    else if (list == m_servers.GetSafeHwnd())
        CheckServerCell(row, column);
}

// Corrects the one cell that was edited by reading its text and writing the corrected text back to
// the same place. Other cells of the row are left alone.
void CMW100ModbusSetDlg::CheckCommandCell(CListCtrlEdit& list, bool master, int row, int column)
{
    using namespace Mw100ModbusCells;
    const std::string text = list.GetItemText(row, column);
    // The kind is handled before the OFF test below, or an OFF row could never be switched on
    // again. Changing a row to OFF does not clear its other cells here; their values are dropped
    // when TakeCommands reads the row.
    if (column == kKind) {
        list.SetCellText(row, column, Kind(text));
        return;
    }
    // The client's peer is a server and stays as typed, while the master's peer is a slave number
    // and is corrected below.
    if (column == kPeer && !master)
        return;
    // With the kind already handled, this lets columns 2 to 6 through and stops the row number in
    // column 0.
    if (column < kPeer || column > kLastChannel)
        return;
    // An OFF row accepts no values, which matches the empty fields TakeCommands stores for it.
    if (list.GetItemText(row, kKind) == "OFF") {
        list.SetCellText(row, column, "");
        return;
    }
    switch (column) {
    case kPeer:
        list.SetCellText(row, column, Number(text, "1"));
        break;
    case kRegister:
        list.SetCellText(row, column, Number(text, "31001"));
        break;
    case kDataType:
        list.SetCellText(row, column, DataType(text));
        break;
    // After the range test only the first and last channel columns get here, and the flag tells
    // Channel which of the two it is.
    default:
        list.SetCellText(row, column, Channel(text, column == kFirstChannel));
        break;
    }
}

// Only the port and the unit number are corrected; the server column stays as typed.
void CMW100ModbusSetDlg::CheckServerCell(int row, int column)
{
    if (column == kPort)
        m_servers.SetCellText(row, column, Mw100ModbusCells::ServerNumber(m_servers.GetItemText(row, column), "502"));
    else if (column == kUnitNumber)
        m_servers.SetCellText(row, column, Mw100ModbusCells::ServerNumber(m_servers.GetItemText(row, column), "255"));
}

// Selects the entry that matches a stored text. A text that is not on the list selects the first
// entry: a stored master timeout of 2S is shown as 100mS, and the next TakeControls then stores
// 100mS.
void CMW100ModbusSetDlg::SelectText(int id, const std::string& text)
{
    auto& box = *static_cast<win::CComboBox*>(GetDlgItem(id));
    const int found = box.FindStringExact(-1, text);
    box.SetCurSel(found < 0 ? 0 : found);
}

std::string CMW100ModbusSetDlg::SelectedText(int id) const
{
    const auto& box = *static_cast<win::CComboBox*>(GetDlgItem(id));
    const int selected = box.GetCurSel();
    // A box without a selection reports a negative index, which must not be used to fetch a text,
    // so the result is empty.
    return selected < 0 ? std::string() : box.GetLBText(selected);
}
