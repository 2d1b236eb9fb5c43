#include "drivers/darwin/CDarwinSetDlg.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitDialogControls.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinCalcSetDlg.h"
#include "drivers/darwin/CDarwinCmndAlmSetDlg.h"
#include "drivers/darwin/CDarwinCommSetDlg.h"
#include "drivers/darwin/CDarwinIpAddrSetDlg.h"
#include "drivers/darwin/CDarwinModuleSelDlg.h"
#include "drivers/darwin/CDarwinStrainInitDlg.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinImages.h"
#include "drivers/darwin/DarwinModels.h"
#include "drivers/darwin/DarwinSetDlgTemplate.h"
#include "ui/controls/PictureButton.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <iterator>

namespace {

constexpr int kComPorts = 9;
constexpr int kEdgeMargin = 10;
constexpr int kInitialise = 1;
constexpr int kReconstruct = 2;
constexpr int kReadConfiguration = 3;
constexpr int kFirstSubUnitSlot = 6;
constexpr int kLowestTcpPort = 1;
constexpr int kHighestTcpPort = 65535;
constexpr int kEthernet = 0;

struct Interval {
    const char* Text;
    int Milliseconds;
};

const Interval kIntervals[] = { { "500ms", 500 }, { "1s", 1000 }, { "2s", 2000 }, { "3s", 3000 }, { "4s", 4000 },
    { "5s", 5000 }, { "6s", 6000 }, { "10s", 10000 }, { "12s", 12000 }, { "15s", 15000 }, { "20s", 20000 },
    { "30s", 30000 }, { "1min", 60000 }, { "2min", 120000 } };

const char* const kModuleTexts[] = { "none", "DU100\nDU200\n\nﾕﾆﾊﾞ\nｰｻﾙ", "DU300\n\nmA", "DU400\n\nAC", "DU500\n\n歪み",
    "DU600\n\nパルス", "DU700\n\nﾃﾞｼﾞﾀﾙ", "DT100\n\nDI/DO", "DT200\n\nｱﾗｰﾑ", "DT300\n\n通信" };

const char* ModuleText(int kind)
{
    if (kind == -1)
        return "XXXXX";
    return kind >= 0 && kind < static_cast<int>(std::size(kModuleTexts)) ? kModuleTexts[kind] : kModuleTexts[0];
}

const char* FailureText(int id)
{
    switch (id) {
    case IDC_DARWIN_SET_INITIALISE:
        return "初期化に失敗しました";
    case IDC_DARWIN_SET_RECONSTRUCT:
        return "再構築に失敗しました";
    default:
        return "モジュール構成の取得に失敗しました";
    }
}

} // namespace

CDarwinSetDlg::CDarwinSetDlg(CDarwin& driver, int index, win::CWnd* parent)
    : CDialog(DarwinSetDlgTemplate(), parent)
    , m_live(driver)
    , m_copy(NewWorkingCopy<CDarwin>(DeviceKind::Darwin))
    , m_index(index)
{
    RegisterDarwinImages();
    m_copy->CopySettings(driver);
    m_pictures[0] = std::make_unique<PictureButton>(kDarwinMainUnitBitmap);
    for (int unit = 1; unit <= kSubUnits; ++unit)
        m_pictures[static_cast<std::size_t>(unit)] = std::make_unique<PictureButton>(kDarwinSubUnitBitmap);
}

CDarwinSetDlg::~CDarwinSetDlg() = default;

void CDarwinSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    for (std::size_t unit = 0; unit < m_pictures.size(); ++unit)
        win::DDX_Control(pDX, IDC_DARWIN_SET_PICTURE_FIRST + static_cast<int>(unit), *m_pictures[unit]);
    win::DDX_Radio(pDX, IDC_DARWIN_SET_ETHERNET, m_commType);
    win::DDX_Text(pDX, IDC_DARWIN_SET_TCP_PORT, m_tcpPort);
    // Only the line in use must have a port the unit can be reached on.
    if (m_commType == kEthernet)
        win::DDV_MinMaxInt(pDX, m_tcpPort, kLowestTcpPort, kHighestTcpPort);
    win::DDX_CBIndex(pDX, IDC_DARWIN_SET_COM_PORT, m_portIndex);
    win::DDX_Text(pDX, IDC_DARWIN_SET_GPIB_ADDRESS, m_gpibAddress);
    win::DDX_Text(pDX, IDC_DARWIN_SET_GPIB_BOARD, m_gpibBoard);
    win::DDX_Check(pDX, IDC_DARWIN_SET_DETACH, m_detached);
    win::DDX_Check(pDX, IDC_DARWIN_SET_EXPANDABLE, m_unitType);
    win::DDX_Check(pDX, IDC_DARWIN_SET_CALC, m_calcEnabled);
    win::DDX_Text(pDX, IDC_DARWIN_SET_LOGGER_ID, m_loggerId);
}

BOOL CDarwinSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* com = static_cast<win::CComboBox*>(GetDlgItem(IDC_DARWIN_SET_COM_PORT));
    for (int n = 1; n <= kComPorts; ++n)
        com->AddString(FormatText("COM%d", n));
    FillIntervalList();
    m_copy->GetCommSettings(m_line);
    m_commType = m_line.CommType;
    m_tcpPort = m_copy->GetPort();
    m_gpibAddress = m_line.GpibAddress;
    m_portIndex = m_line.Rs232cPotrNo;
    m_gpibBoard = m_copy->GetGpibBoardNo();
    ShowAddressText(AddressControl(), m_line.Address);
    m_unitType = m_copy->Context().UnitType != 0 ? 1 : 0;
    m_calcEnabled = m_copy->GetCalcEnable() != 0 ? 1 : 0;
    m_detached = m_copy->IsEnabled() ? 0 : 1;
    m_loggerId = m_copy->GetLoggerID();
    UpdateData(FALSE);
    ArrangeWindow();
    m_measuring = IsDriverHostMeasuring();
    ShowModules();
    UpdateLineControls();
    UpdateCalcButton();
    if (m_measuring)
        LockWhileMeasuring();
    return TRUE;
}

win::CIPAddressCtrl& CDarwinSetDlg::AddressControl() const
{
    return *static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_DARWIN_SET_IP_ADDRESS));
}

std::array<BYTE, 4> CDarwinSetDlg::ShownAddress() const
{
    std::array<BYTE, 4> octets {};
    AddressControl().GetAddress(octets[0], octets[1], octets[2], octets[3]);
    return octets;
}

// A running measurement reads the live driver: nothing but closing is offered.
void CDarwinSetDlg::LockWhileMeasuring()
{
    DisableAllControlsBut(*this, IDOK);
}

void CDarwinSetDlg::FillIntervalList()
{
    auto* combo = static_cast<win::CComboBox*>(GetDlgItem(IDC_DARWIN_SET_INTERVAL));
    combo->ResetContent();
    const DarwinContext& context = m_copy->Context();
    int selected = 0;
    for (const Interval& interval : kIntervals) {
        if (interval.Milliseconds < context.BasicInterval)
            continue;
        const int index = combo->AddString(interval.Text);
        combo->SetItemData(index, static_cast<DWORD_PTR>(interval.Milliseconds));
        if (interval.Milliseconds == context.DarwinInterval)
            selected = index;
    }
    combo->SetCurSel(selected);
}

RECT CDarwinSetDlg::ClientRectOf(int id) const
{
    RECT rect {};
    GetDlgItem(id)->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

// The plain unit shows the line, the actions and the main unit; the
// expandable one all six sub-units too.
void CDarwinSetDlg::ArrangeWindow()
{
    int width = 0;
    int height = 0;
    if (m_unitType == 0) {
        width = ClientRectOf(IDC_DARWIN_SET_INITIALISE).right + kEdgeMargin;
        height = ClientRectOf(IDC_DARWIN_SET_UNIT_GROUP + 1).top;
    } else {
        width = ClientRectOf(IDC_DARWIN_SET_UNIT_GROUP + 4).right + kEdgeMargin;
        height = ClientRectOf(IDC_DARWIN_SET_UNIT_GROUP + 3).bottom;
    }
    RECT window {};
    RECT client {};
    GetWindowRect(&window);
    GetClientRect(&client);
    const int frameWidth = (window.right - window.left) - client.right;
    const int frameHeight = (window.bottom - window.top) - client.bottom;
    SetWindowPos(nullptr, 0, 0, width + frameWidth, height + frameHeight, SWP_NOMOVE | SWP_NOZORDER);
    const RECT close = ClientRectOf(IDOK);
    const int closeWidth = close.right - close.left;
    GetDlgItem(IDOK)->MoveWindow(width - kEdgeMargin - closeWidth, close.top, closeWidth, close.bottom - close.top);
    CenterWindow();
}

void CDarwinSetDlg::ShowModules()
{
    m_strainShown = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        win::CWnd* button = GetDlgItem(IDC_DARWIN_SET_MODULE_FIRST + slot);
        const int kind = m_copy->GetModuleType(slot);
        button->SetWindowText(ModuleText(kind));
        button->EnableWindow(!m_measuring);
        if (kind != DarwinModels::kStrainModule || slot + 1 >= kSlots)
            continue;
        m_strainShown = 1;
        win::CWnd* second = GetDlgItem(IDC_DARWIN_SET_MODULE_FIRST + slot + 1);
        second->SetWindowText(ModuleText(kind));
        second->EnableWindow(FALSE);
        ++slot;
    }
    GetDlgItem(IDC_DARWIN_SET_STRAIN)->ShowWindow(m_strainShown != 0 ? SW_SHOW : SW_HIDE);
}

// A strain module takes its slot and the next one.
void CDarwinSetDlg::SelectModule(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    const int old = m_copy->GetModuleType(slot);
    CDarwinModuleSelDlg dialog(slot, old, this);
    if (dialog.DoModal() != IDOK)
        return;
    const int chosen = dialog.GetModuleType();
    const bool hasNext = slot + 1 < kSlots;
    if (old == DarwinModels::kStrainModule && hasNext)
        m_copy->SetModuleType(slot + 1, DarwinModels::kNoModule);
    m_copy->SetModuleType(slot, chosen);
    if (chosen == DarwinModels::kStrainModule && hasNext)
        m_copy->SetModuleType(slot + 1, DarwinModels::kNoModule);
    if (m_copy->GetChannelMax() > kChannelLimit) {
        win::MessageBox(GetSafeHwnd(), "最大チャネル数は、３００チャネルです", "警告", MB_OK | MB_ICONWARNING);
        m_copy->SetModuleType(slot, DarwinModels::kNoModule);
    }
    ShowModules();
}

// The control values into the working copy's line, unit type and math switch.
bool CDarwinSetDlg::ApplyConnection()
{
    if (!UpdateData(TRUE))
        return false;
    m_line.Address = AddressTextOf(AddressControl());
    m_line.CommType = m_commType < 0 ? 0 : m_commType;
    m_line.GpibAddress = m_gpibAddress;
    m_line.Rs232cPotrNo = m_portIndex < 0 ? 0 : m_portIndex;
    m_copy->SetUnitType(m_unitType);
    m_copy->SetCommSettings(m_line);
    ApplyTcpPort();
    m_copy->SetCalcEnable(m_calcEnabled);
    return true;
}

// The unit's own two ports keep their meaning when typed: 34151 refuses setting commands.
void CDarwinSetDlg::ApplyTcpPort()
{
    m_copy->SetPort(m_tcpPort);
    if (m_tcpPort == CDarwin::kSettingRefusedPort)
        m_copy->Context().PortCmdMode = 1;
    else if (m_tcpPort == CDarwin::kDefaultPort)
        m_copy->Context().PortCmdMode = 0;
}

void CDarwinSetDlg::UpdateLineControls()
{
    if (m_measuring)
        return;
    const struct {
        int Id;
        int CommType;
    } owners[] = { { IDC_DARWIN_SET_IP_ADDRESS, 0 }, { IDC_DARWIN_SET_UNIT_ADDRESS, 0 }, { IDC_DARWIN_SET_TCP_PORT, 0 },
        { IDC_DARWIN_SET_COM_PORT, 1 },
        { IDC_DARWIN_SET_PORT_SETTINGS, 1 }, { IDC_DARWIN_SET_GPIB_ADDRESS, 2 }, { IDC_DARWIN_SET_GPIB_BOARD, 2 } };
    for (const auto& owner : owners)
        GetDlgItem(owner.Id)->EnableWindow(owner.CommType == m_commType);
}

void CDarwinSetDlg::UpdateCalcButton()
{
    if (!m_measuring)
        GetDlgItem(IDC_DARWIN_SET_CALC_SET)->EnableWindow(m_calcEnabled != 0);
}

// Clearing the box takes the sub-units away.
void CDarwinSetDlg::OnExpandable()
{
    if (!UpdateData(TRUE))
        return;
    ArrangeWindow();
    if (m_unitType != 0)
        return;
    for (int slot = kFirstSubUnitSlot; slot < kSlots; ++slot)
        m_copy->SetModuleType(slot, DarwinModels::kNoModule);
    ShowModules();
}

// The dialog's own serial values change; the working copy takes them with the next apply.
void CDarwinSetDlg::EditPortSettings()
{
    if (!UpdateData(TRUE))
        return;
    CommSettings line = m_line;
    CDarwinCommSetDlg dialog(line, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_line.Rs232cBaudRate = line.Rs232cBaudRate;
    m_line.Rs232cDataLength = line.Rs232cDataLength;
    m_line.Rs232cStopBits = line.Rs232cStopBits;
    m_line.Rs232cParity = line.Rs232cParity;
}

void CDarwinSetDlg::EditUnitAddress()
{
    DarwinContext& context = m_copy->Context();
    CDarwinIpAddrSetDlg dialog(ShownAddress(), context.PortCmdMode, this);
    dialog.DoModal();
    if (dialog.IsAddressSet()) {
        const DarwinAddressBroadcast::Octets& octets = dialog.GetAddress();
        AddressControl().SetAddress(octets[0], octets[1], octets[2], octets[3]);
        m_copy->SetIPAddress(AddressTextOf(AddressControl()));
    }
    const bool refusingPort = dialog.GetPortChoice() == 1;
    context.PortCmdMode = refusingPort ? 1 : 0;
    m_tcpPort = refusingPort ? CDarwin::kSettingRefusedPort : CDarwin::kDefaultPort;
    m_copy->SetPort(m_tcpPort);
    SetDlgItemText(IDC_DARWIN_SET_TCP_PORT, FormatText("%d", m_tcpPort));
}

// Clearing or rebuilding the unit asks for the administrator first.
void CDarwinSetDlg::RunUnitCommand(int id)
{
    if (!ApplyConnection())
        return;
    if (id != IDC_DARWIN_SET_READ_CONFIG && !HostAdmitsAdministrator())
        return;
    const int kind = id == IDC_DARWIN_SET_INITIALISE ? kInitialise
        : id == IDC_DARWIN_SET_RECONSTRUCT           ? kReconstruct
                                                     : kReadConfiguration;
    bool done = false;
    {
        const win::CWaitCursor wait;
        done = m_copy->RunSystemCommand(kind);
    }
    if (!done) {
        win::MessageBox(GetSafeHwnd(), FailureText(id), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    if (kind == kReadConfiguration)
        m_copy->BuildChannelList();
    if (kind != kInitialise)
        RefreshAfterConfiguration();
}

void CDarwinSetDlg::RefreshAfterConfiguration()
{
    m_unitType = m_copy->Context().UnitType != 0 ? 1 : 0;
    ArrangeWindow();
    UpdateData(FALSE);
    FillIntervalList();
    ShowModules();
}

void CDarwinSetDlg::OpenUnitDialog(int id)
{
    if (!ApplyConnection())
        return;
    if (id == IDC_DARWIN_SET_SYSTEM) {
        CDarwinCmndAlmSetDlg dialog(*m_copy, this);
        dialog.DoModal();
    } else if (id == IDC_DARWIN_SET_STRAIN) {
        CDarwinStrainInitDlg dialog(*m_copy, this);
        dialog.DoModal();
    } else {
        CDarwinCalcSetDlg dialog(*m_copy, this);
        dialog.DoModal();
    }
}

bool CDarwinSetDlg::StoreSettings()
{
    if (!ApplyConnection())
        return false;
    if (m_index == 0 && m_copy->GetChannelMax() == 0)
        win::MessageBox(GetSafeHwnd(), "１台目のDARWINには、入力モジュールが必要です", "警告", MB_OK | MB_ICONWARNING);
    m_copy->SetGpibBoardNo(m_gpibBoard);
    auto* interval = static_cast<win::CComboBox*>(GetDlgItem(IDC_DARWIN_SET_INTERVAL));
    if (interval->GetCurSel() >= 0)
        m_copy->Context().DarwinInterval = static_cast<int>(interval->GetItemData(interval->GetCurSel()));
    m_copy->SetEnabled(m_detached == 0);
    m_copy->SetLoggerID(m_loggerId);
    return true;
}

// "閉じる", Esc and the close box all store, except while a measurement runs.
void CDarwinSetDlg::Close()
{
    if (m_measuring) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_copy->IsConnected()) {
        win::MessageBox(GetSafeHwnd(), "現在測定中です。設定出来ません。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!StoreSettings())
        return;
    m_live.CopySettings(*m_copy);
    EndDialog(IDOK);
}

void CDarwinSetDlg::OnOK()
{
    Close();
}

void CDarwinSetDlg::OnCancel()
{
    Close();
}

BOOL CDarwinSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED || m_measuring)
        return CDialog::OnCommand(wParam, lParam);
    if (id >= IDC_DARWIN_SET_MODULE_FIRST && id < IDC_DARWIN_SET_MODULE_FIRST + kSlots) {
        SelectModule(id - IDC_DARWIN_SET_MODULE_FIRST);
        return TRUE;
    }
    switch (id) {
    case IDC_DARWIN_SET_ETHERNET:
    case IDC_DARWIN_SET_RS232C:
    case IDC_DARWIN_SET_GPIB:
        if (UpdateData(TRUE))
            UpdateLineControls();
        return TRUE;
    case IDC_DARWIN_SET_EXPANDABLE:
        OnExpandable();
        return TRUE;
    case IDC_DARWIN_SET_CALC:
        if (UpdateData(TRUE))
            UpdateCalcButton();
        return TRUE;
    case IDC_DARWIN_SET_PORT_SETTINGS:
        EditPortSettings();
        return TRUE;
    case IDC_DARWIN_SET_UNIT_ADDRESS:
        EditUnitAddress();
        return TRUE;
    case IDC_DARWIN_SET_INITIALISE:
    case IDC_DARWIN_SET_RECONSTRUCT:
    case IDC_DARWIN_SET_READ_CONFIG:
        RunUnitCommand(id);
        return TRUE;
    case IDC_DARWIN_SET_SYSTEM:
    case IDC_DARWIN_SET_STRAIN:
    case IDC_DARWIN_SET_CALC_SET:
        OpenUnitDialog(id);
        return TRUE;
    case IDC_DARWIN_SET_DT500:
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}
