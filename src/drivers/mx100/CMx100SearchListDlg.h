#pragma once
// The MX100 units a network search found: the user picks one, shows a
// pattern on its segment display to tell it apart, or gives it new network
// settings. The records belong to the search; the dialog lists them.

#include "drivers/mx100/Mx100FoundUnits.h"
#include "win/controls/CEdit.h"
#include "win/controls/CIPAddressCtrl.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr UINT IDD_MX100_SEARCH_LIST = 635;
constexpr int IDC_MX100_SEARCH_LIST = 25410;
constexpr int IDC_MX100_SEARCH_HOST = 2900;
constexpr int IDC_MX100_SEARCH_ADDRESS = 2901;
constexpr int IDC_MX100_SEARCH_MASK = 2902;
constexpr int IDC_MX100_SEARCH_GATEWAY = 2903;
constexpr int IDC_MX100_SEARCH_UPDATE = 2904;
constexpr int IDC_MX100_SEARCH_IDENTIFY = 2905;

class CMx100SearchListDlg : public win::CDialog {
public:
    CMx100SearchListDlg(int handle, std::vector<Mx100FoundUnit>& units, std::uint32_t editedAddress,
        win::CWnd* parent = nullptr);

    // The chosen row after OK; -1 when none.
    int GetSelection() const { return m_selection; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    void FillList();
    void ShowSelected();
    void Identify();
    void UpdateUnit();

    int m_handle;
    std::vector<Mx100FoundUnit>& m_units;
    std::uint32_t m_editedAddress;
    int m_selection = -1;
    std::string m_hostName;
    win::CListBox m_list;
    win::CIPAddressCtrl m_address;
    win::CIPAddressCtrl m_mask;
    win::CIPAddressCtrl m_gateway;
};
