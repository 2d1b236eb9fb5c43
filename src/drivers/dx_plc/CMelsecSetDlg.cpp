#include "drivers/dx_plc/CMelsecSetDlg.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/common/CDriverHost.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/common/UnitDialogControls.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "drivers/dx_plc/MelsecProtocol.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowStyles.h"

#include <cstdlib>

namespace {

using win::Cell;
using win::ControlKind;

constexpr int kNetworkGroup = 29001;
constexpr int kBlock1Group = 29002;
constexpr int kBlock2Group = 29003;
constexpr int kDataCodeGroup = 29004;
constexpr int kDefaultShortestInterval = 10;
constexpr unsigned long kPortMask = 0xFFFF;

struct IntervalChoice {
    const char* Text;
    int Milliseconds;
};

constexpr IntervalChoice kIntervals[] = { { "100ms", 100 }, { "200ms", 200 }, { "500ms", 500 }, { "1s", 1000 },
    { "2s", 2000 }, { "5s", 5000 }, { "10s", 10000 }, { "20s", 20000 }, { "30s", 30000 }, { "60s", 60000 } };

constexpr int kDeviceEdits[]
    = { IDC_MELSEC_SET_START1, IDC_MELSEC_SET_END1, IDC_MELSEC_SET_START2, IDC_MELSEC_SET_END2 };

win::DialogTemplate SetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_MELSEC_SET;
    dialog.caption = "Melsec設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.items = {
        { kNetworkGroup, ControlKind::GroupBox, "ネットワーク設定", Cell(0, 0, 1, 4) },
        { 0, ControlKind::Static, "IPｱﾄﾞﾚｽ", Cell(0, 0), 0, kNetworkGroup },
        { IDC_MELSEC_SET_IP_ADDRESS, ControlKind::IpAddress, "", Cell(0, 1), 0, kNetworkGroup },
        { 0, ControlKind::Static, "PortNo.(16進数)", Cell(0, 2), 0, kNetworkGroup },
        { IDC_MELSEC_SET_PORT, ControlKind::Edit, "", Cell(0, 3), ES_AUTOHSCROLL, kNetworkGroup },
        { kBlock1Group, ControlKind::GroupBox, "取得デバイス(1)", Cell(1, 0, 1, 4) },
        { 0, ControlKind::Static, "先頭アドレス", Cell(0, 0), 0, kBlock1Group },
        { IDC_MELSEC_SET_START1, ControlKind::Edit, "", Cell(0, 1), ES_AUTOHSCROLL, kBlock1Group },
        { 0, ControlKind::Static, "最終アドレス", Cell(0, 2), 0, kBlock1Group },
        { IDC_MELSEC_SET_END1, ControlKind::Edit, "", Cell(0, 3), ES_AUTOHSCROLL, kBlock1Group },
        { kBlock2Group, ControlKind::GroupBox, "取得デバイス(2)", Cell(2, 0, 1, 4) },
        { 0, ControlKind::Static, "先頭アドレス", Cell(0, 0), 0, kBlock2Group },
        { IDC_MELSEC_SET_START2, ControlKind::Edit, "", Cell(0, 1), ES_AUTOHSCROLL, kBlock2Group },
        { 0, ControlKind::Static, "最終アドレス", Cell(0, 2), 0, kBlock2Group },
        { IDC_MELSEC_SET_END2, ControlKind::Edit, "", Cell(0, 3), ES_AUTOHSCROLL, kBlock2Group },
        { 0, ControlKind::Static, "合計チャネル数", Cell(3, 0) },
        { IDC_MELSEC_SET_TOTAL, ControlKind::Edit, "", Cell(3, 1), ES_AUTOHSCROLL | ES_NUMBER },
        { 0, ControlKind::Static, "周期", Cell(3, 2) },
        { IDC_MELSEC_SET_INTERVAL, ControlKind::ComboBox, "", Cell(3, 3), CBS_DROPDOWNLIST | WS_VSCROLL },
        // Frames are binary whichever code is chosen, so the choice is not offered.
        { kDataCodeGroup, ControlKind::GroupBox, "データコード", Cell(4, 0, 1, 4), 0, 0, true },
        { IDC_MELSEC_SET_ASCII, ControlKind::RadioButton, "ASCII", Cell(0, 0), WS_GROUP, kDataCodeGroup, true },
        { IDC_MELSEC_SET_BINARY, ControlKind::RadioButton, "ﾊﾞｲﾅﾘｰ", Cell(0, 1), 0, kDataCodeGroup, true },
        { IDOK, ControlKind::PushButton, "OK", Cell(5, 2), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(5, 3) },
    };
    return dialog;
}

int ShortestInterval()
{
    CDriverHost* host = GetDriverHost();
    return host != nullptr ? host->ShortestInterval() : kDefaultShortestInterval;
}

bool IsDeviceEdit(int id)
{
    for (int edit : kDeviceEdits) {
        if (edit == id)
            return true;
    }
    return false;
}

bool SameDevice(const std::string& start, const std::string& end)
{
    return !end.empty() && start.front() == end.front();
}

} // namespace

CMelsecSetDlg::CMelsecSetDlg(CMelsecPLC& driver, win::CWnd* parent)
    : CDialog(SetTemplate(), parent)
    , m_driver(driver)
    , m_copy(NewWorkingCopy<CMelsecPLC>(DeviceKind::Melsec))
{
    m_copy->CopyFrom(driver);
}

CMelsecSetDlg::~CMelsecSetDlg() = default;

void CMelsecSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Text(pDX, IDC_MELSEC_SET_PORT, m_port);
    win::DDX_Text(pDX, IDC_MELSEC_SET_START1, m_start1);
    win::DDX_Text(pDX, IDC_MELSEC_SET_END1, m_end1);
    win::DDX_Text(pDX, IDC_MELSEC_SET_START2, m_start2);
    win::DDX_Text(pDX, IDC_MELSEC_SET_END2, m_end2);
    win::DDX_Radio(pDX, IDC_MELSEC_SET_ASCII, m_dataCode);
}

BOOL CMelsecSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_measuring = IsDriverHostMeasuring();
    FillIntervals();
    ShowAddressText(AddressControl(), m_copy->GetConnectionText());
    m_port = FormatText("%X", m_copy->GetPort());
    m_start1 = m_copy->GetRegisterStart(0);
    m_end1 = m_copy->GetRegisterEnd(0);
    m_start2 = m_copy->GetRegisterStart(1);
    m_end2 = m_copy->GetRegisterEnd(1);
    m_dataCode = m_copy->GetDataCodeType();
    UpdateData(FALSE);
    SetDlgItemText(IDC_MELSEC_SET_TOTAL, FormatText("%d", m_copy->GetChannelMax()));
    if (m_measuring) {
        // The reader thread uses the driver: the settings are shown, not edited.
        DisableAllControlsBut(*this, IDOK);
        GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    }
    return TRUE;
}

win::CComboBox& CMelsecSetDlg::IntervalList()
{
    return *static_cast<win::CComboBox*>(GetDlgItem(IDC_MELSEC_SET_INTERVAL));
}

win::CIPAddressCtrl& CMelsecSetDlg::AddressControl()
{
    return *static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_MELSEC_SET_IP_ADDRESS));
}

void CMelsecSetDlg::FillIntervals()
{
    win::CComboBox& list = IntervalList();
    list.ResetContent();
    const int shortest = ShortestInterval();
    const int current = m_copy->GetMinimumInterval();
    for (const IntervalChoice& choice : kIntervals) {
        if (choice.Milliseconds < shortest)
            continue;
        const int item = list.AddString(choice.Text);
        list.SetItemData(item, static_cast<DWORD_PTR>(choice.Milliseconds));
        if (choice.Milliseconds == current)
            list.SetCurSel(item);
    }
}

BOOL CMelsecSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_KILLFOCUS && !m_measuring && (IsDeviceEdit(id) || id == IDC_MELSEC_SET_TOTAL)) {
        if (id != IDC_MELSEC_SET_TOTAL)
            NormaliseDevice(id);
        ShowTotal();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CMelsecSetDlg::NormaliseDevice(int id)
{
    const std::string typed = GetDlgItemText(id);
    const std::string device = MelsecProtocol::NormalisedDevice(typed);
    if (device != typed)
        SetDlgItemText(id, device);
}

void CMelsecSetDlg::NormaliseDevices()
{
    for (int id : kDeviceEdits)
        NormaliseDevice(id);
}

long CMelsecSetDlg::CountedTotal() const
{
    return MelsecProtocol::DeviceCount(GetDlgItemText(IDC_MELSEC_SET_START1), GetDlgItemText(IDC_MELSEC_SET_END1))
        + MelsecProtocol::DeviceCount(GetDlgItemText(IDC_MELSEC_SET_START2), GetDlgItemText(IDC_MELSEC_SET_END2));
}

void CMelsecSetDlg::ShowTotal()
{
    const std::string total = FormatText("%ld", CountedTotal());
    if (GetDlgItemText(IDC_MELSEC_SET_TOTAL) != total)
        SetDlgItemText(IDC_MELSEC_SET_TOTAL, total);
}

void CMelsecSetDlg::OnOK()
{
    if (m_measuring) {
        EndDialog(IDCANCEL);
        return;
    }
    NormaliseDevices();
    ShowTotal();
    if (!UpdateData(TRUE) || !CheckBlocks())
        return;
    StoreIntoCopy();
    m_driver.CopyFrom(*m_copy);
    EndDialog(IDOK);
}

void CMelsecSetDlg::RefuseWith(const std::string& message)
{
    win::MessageBox(GetSafeHwnd(), message, "エラー", MB_OK | MB_ICONERROR);
}

bool CMelsecSetDlg::CheckBlocks()
{
    if (m_start1.empty()) {
        RefuseWith("取得デバイス(1)を設定してください。");
        return false;
    }
    if (IsMelsecBitDevice(m_start1) == 0) {
        RefuseWith("取得デバイス(1)のデバイスが不明です");
        return false;
    }
    if (!SameDevice(m_start1, m_end1)) {
        RefuseWith("取得デバイス(1)の先頭アドレスと最終アドレスは、同じデバイスにしてください。");
        return false;
    }
    if (!m_start2.empty() && IsMelsecBitDevice(m_start2) == 0) {
        RefuseWith("取得デバイス(2)のデバイスが不明です");
        return false;
    }
    if (!m_start2.empty() && !SameDevice(m_start2, m_end2)) {
        RefuseWith("取得デバイス(2)の先頭アドレスと最終アドレスは、同じデバイスにしてください。");
        return false;
    }
    const long total = CountedTotal();
    if (total <= 0) {
        RefuseWith("合計チャネル数が0となります。デバイス範囲を確認してください。");
        return false;
    }
    if (total > MelsecContext::kRecords) {
        RefuseWith(FormatText("設定できる合計チャネル数は、最大%dチャネルです。", MelsecContext::kRecords));
        return false;
    }
    return true;
}

void CMelsecSetDlg::StoreIntoCopy()
{
    m_copy->SetIPAddress(AddressTextOf(AddressControl()));
    m_copy->SetRegisterBlock(0, m_start1, m_end1);
    m_copy->SetRegisterBlock(1, m_start2, m_end2);
    m_copy->SetDataCodeType(m_dataCode);
    m_copy->SetPort(static_cast<int>(std::strtoul(m_port.c_str(), nullptr, 16) & kPortMask));
    m_copy->SetChannelMax(static_cast<int>(CountedTotal()));
    win::CComboBox& list = IntervalList();
    if (list.GetCurSel() >= 0)
        m_copy->SetModuleIntervals(static_cast<int>(list.GetItemData(list.GetCurSel())));
}
