// The unit dialog's connection group: the interface radios with the address
// fields each one uses, and the detach switch.

#include "drivers/wt/CWtSeriesSetDlg.h"

#include "core/TextUtility.h"
#include "drivers/common/AddressControl.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtSeriesContext.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowPositions.h"

#include <cstdlib>

namespace {

// Ties a radio button to the communication type it stands for.
struct InterfaceRadio {
    int Id;
    int CommType;
};

// Read in both directions: ShowConnection finds the radio for a type, StoreConnection the type for
// a checked radio.
const InterfaceRadio kRadios[] = {
    { IDC_WT_SET_USB, WtSeriesContext::kUsb },
    { IDC_WT_SET_ETHERNET, WtSeriesContext::kEthernet },
    { IDC_WT_SET_GPIB, WtSeriesContext::kGpib },
    { IDC_WT_SET_RS232C, WtSeriesContext::kSerial },
};

} // namespace

// OnInitDialog calls this once, before the settings are shown. A type without a radio checks none
// of them and leaves the address fields enabled or disabled as they were.
void CWtSeriesSetDlg::ShowConnection()
{
    const int commType = m_copy->GetCommType();
    for (const InterfaceRadio& radio : kRadios) {
        if (radio.CommType == commType) {
            CheckDlgButton(radio.Id, BST_CHECKED);
            EnableInterface(commType);
        }
    }
    SetDlgItemText(IDC_WT_SET_USB_SERIAL, m_copy->GetUsbSerial());
    // A text that is not a dotted address leaves the control as it was.
    const std::string address = m_copy->CV4Logger::GetConnectionText();
    std::vector<std::string> parts;
    // Just the number of parts is tested, not whether each is a number; the whole text then goes
    // to the control.
    SplitFields(address, ".", parts);
    if (parts.size() == 4)
        ShowAddressText(*static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_WT_SET_IP_ADDRESS)), address);
    SetDlgItemText(IDC_WT_SET_GPIB_ADDRESS, FormatText("%d", m_copy->GetGpibAddress()));
    SetDlgItemText(IDC_WT_SET_COM_PORT, FormatText("%d", m_copy->GetComPort()));
}

// Stores the fields of every interface, not just the chosen one, so values entered for another
// interface are kept. Besides Close, the meter operations and some sub-dialog buttons call it to
// bring the copy up to date. It has no failing path, and callers ignore the result.
BOOL CWtSeriesSetDlg::StoreConnection()
{
    for (const InterfaceRadio& radio : kRadios) {
        // With no radio checked, the loop ends without a call and the copy keeps its type.
        if (IsDlgButtonChecked(radio.Id) == BST_CHECKED) {
            m_copy->SetCommType(radio.CommType);
            break;
        }
    }
    m_copy->SetUsbSerial(GetDlgItemText(IDC_WT_SET_USB_SERIAL));
    m_copy->SetIPAddress(AddressTextOf(*static_cast<win::CIPAddressCtrl*>(GetDlgItem(IDC_WT_SET_IP_ADDRESS))));
    // Text that does not start with a number becomes 0, here and for the port.
    m_copy->SetGpibAddress(std::atoi(GetDlgItemText(IDC_WT_SET_GPIB_ADDRESS).c_str()));
    m_copy->SetComPort(std::atoi(GetDlgItemText(IDC_WT_SET_COM_PORT).c_str()));
    // Reverses the box: checked means detached, so not enabled.
    m_copy->SetEnabled(IsDlgButtonChecked(IDC_WT_SET_DETACH) != BST_CHECKED);
    return TRUE;
}

// A click changes only which fields take input. The type itself reaches the copy in
// StoreConnection, which reads the radios.
bool CWtSeriesSetDlg::OnInterfaceClicked(int id)
{
    switch (id) {
    case IDC_WT_SET_USB:
        OnInterfaceUsb();
        return true;
    case IDC_WT_SET_ETHERNET:
        OnInterfaceEthernet();
        return true;
    case IDC_WT_SET_GPIB:
        OnInterfaceGpib();
        return true;
    case IDC_WT_SET_RS232C:
        OnInterfaceRs232();
        return true;
    default:
        return false;
    }
}

void CWtSeriesSetDlg::OnInterfaceUsb()
{
    EnableInterface(WtSeriesContext::kUsb);
}

void CWtSeriesSetDlg::OnInterfaceEthernet()
{
    EnableInterface(WtSeriesContext::kEthernet);
}

void CWtSeriesSetDlg::OnInterfaceGpib()
{
    EnableInterface(WtSeriesContext::kGpib);
}

void CWtSeriesSetDlg::OnInterfaceRs232()
{
    EnableInterface(WtSeriesContext::kSerial);
}

// Only the chosen interface's address fields take input; the board number goes with GPIB.
void CWtSeriesSetDlg::EnableInterface(int commType)
{
    // Decides three controls: the address, the note and the board number.
    const bool gpib = commType == WtSeriesContext::kGpib;
    GetDlgItem(IDC_WT_SET_IP_ADDRESS)->EnableWindow(commType == WtSeriesContext::kEthernet);
    GetDlgItem(IDC_WT_SET_USB_SERIAL)->EnableWindow(commType == WtSeriesContext::kUsb);
    GetDlgItem(IDC_WT_SET_GPIB_ADDRESS)->EnableWindow(gpib);
    GetDlgItem(IDC_WT_SET_COM_PORT)->EnableWindow(commType == WtSeriesContext::kSerial);
    // The note is hidden, not greyed, since it takes no input.
    GetDlgItem(IDC_WT_SET_GPIB_NOTE)->ShowWindow(gpib ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_WT_SET_BOARD_NO)->EnableWindow(gpib);
}
