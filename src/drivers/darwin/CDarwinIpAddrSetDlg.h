#pragma once
// Gives a DARWIN unit its network address by broadcast, and carries the
// choice of the TCP port the program talks to the unit through.

#include "drivers/darwin/DarwinAddressBroadcast.h"
#include "win/dialogs/CDialog.h"

constexpr UINT IDD_DARWIN_IP_ADDRESS_SET = 647;
constexpr int IDC_DARWIN_IP_ADDRESS = 2901;
constexpr int IDC_DARWIN_IP_MASK = 2902;
constexpr int IDC_DARWIN_IP_GATEWAY = 2903;
constexpr int IDC_DARWIN_IP_PORT = 2964;
constexpr int IDC_DARWIN_IP_SET = 2002;

class CDarwinIpAddrSetDlg : public win::CDialog {
public:
    // Port choice 0 is the setting port 34150, 1 the port 34151.
    CDarwinIpAddrSetDlg(const DarwinAddressBroadcast::Octets& address, int portChoice, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSet();

    bool IsAddressSet() const { return m_addressSet != 0; }
    const DarwinAddressBroadcast::Octets& GetAddress() const { return m_address; }
    int GetPortChoice() const { return m_portChoice; }

private:
    DarwinAddressBroadcast::Octets Field(int id) const;

    DarwinAddressBroadcast::Octets m_address;
    int m_portChoice;
    BYTE m_addressSet = 0;
};
