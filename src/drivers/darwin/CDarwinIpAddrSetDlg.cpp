#include "drivers/darwin/CDarwinIpAddrSetDlg.h"

#include "win/controls/CComboBox.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate IpAddressTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_DARWIN_IP_ADDRESS_SET;
    dialog.caption = "IPアドレス設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.cx = 200;
    dialog.cy = 96;
    dialog.items = {
        { 0, ControlKind::Static, "IPアドレス", Units(7, 9, 56, 10) },
        { IDC_DARWIN_IP_ADDRESS, ControlKind::IpAddress, "", Units(66, 7, 80, 13) },
        { 0, ControlKind::Static, "サブネットマスク", Units(7, 27, 56, 10) },
        { IDC_DARWIN_IP_MASK, ControlKind::IpAddress, "", Units(66, 25, 80, 13) },
        { 0, ControlKind::Static, "ゲートウェイ", Units(7, 45, 56, 10) },
        { IDC_DARWIN_IP_GATEWAY, ControlKind::IpAddress, "", Units(66, 43, 80, 13) },
        { 0, ControlKind::Static, "Port No.", Units(7, 63, 56, 10) },
        { IDC_DARWIN_IP_PORT, ControlKind::ComboBox, "", Units(66, 61, 50, 40), CBS_DROPDOWNLIST | WS_VSCROLL },
        { IDC_DARWIN_IP_SET, ControlKind::PushButton, "設定", Units(152, 7, 41, 14) },
        { IDOK, ControlKind::PushButton, "閉じる", Units(152, 75, 41, 14), BS_DEFPUSHBUTTON },
    };
    return dialog;
}

} // namespace

CDarwinIpAddrSetDlg::CDarwinIpAddrSetDlg(
    const DarwinAddressBroadcast::Octets& address, int portChoice, win::CWnd* parent)
    : CDialog(IpAddressTemplate(), parent)
    , m_address(address)
    , m_portChoice(portChoice)
{
}

BOOL CDarwinIpAddrSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_addressSet = 0;
    static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_DARWIN_IP_ADDRESS))
        ->SetAddress(m_address[0], m_address[1], m_address[2], m_address[3]);
    auto* port = static_cast<win::CComboBox*>(GetDlgItem(IDC_DARWIN_IP_PORT));
    port->AddString("34150");
    port->AddString("34151");
    port->SetCurSel(m_portChoice);
    return TRUE;
}

DarwinAddressBroadcast::Octets CDarwinIpAddrSetDlg::Field(int id) const
{
    DarwinAddressBroadcast::Octets octets {};
    static_cast<win::CIPAddressCtrl*>(GetDlgItem(id))->GetAddress(octets[0], octets[1], octets[2], octets[3]);
    return octets;
}

void CDarwinIpAddrSetDlg::OnSet()
{
    const win::CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    const DarwinAddressBroadcast::Octets address = Field(IDC_DARWIN_IP_ADDRESS);
    const DarwinAddressBroadcast::Request request
        = DarwinAddressBroadcast::MakeRequest(address, Field(IDC_DARWIN_IP_MASK), Field(IDC_DARWIN_IP_GATEWAY));
    switch (DarwinAddressBroadcast::Exchange(request, DarwinAddressBroadcast::Target())) {
    case DarwinAddressBroadcast::Result::NoSocket:
        return;
    case DarwinAddressBroadcast::Result::Failed:
        win::MessageBox(GetSafeHwnd(), "設定に失敗しました", "エラー", MB_OK | MB_ICONERROR);
        return;
    case DarwinAddressBroadcast::Result::Answered:
        m_addressSet = 1;
        m_address = address;
        return;
    }
}

void CDarwinIpAddrSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int choice = static_cast<win::CComboBox*>(GetDlgItem(IDC_DARWIN_IP_PORT))->GetCurSel();
    m_portChoice = choice < 0 ? 0 : choice;
    EndDialog(IDOK);
}

BOOL CDarwinIpAddrSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DARWIN_IP_SET && HIWORD(wParam) == BN_CLICKED) {
        OnSet();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
