#pragma once
// The settings of one SMARTDAC+ instrument: line, login, scan interval, the
// module of each of the 46 slots, math and communication use, tag
// synchronisation and the unit operations. It edits a working copy of the
// driver, which closing the dialog copies back. The measurement build shows a
// reduced form: the main unit only, without math and communication.

#include "drivers/common/CommSettings.h"
#include "win/dialogs/CDialog.h"

#include <memory>

class CSmartDaq;
namespace win {
class CIPAddressCtrl;
}

constexpr UINT IDD_SMARTDAQ_SET = 770;
constexpr int IDC_SMARTDAQ_ETHERNET = 2960;
constexpr int IDC_SMARTDAQ_RS232C = 2961;
constexpr int IDC_SMARTDAQ_IP_ADDRESS = 2901;
constexpr int IDC_SMARTDAQ_PORT = 4535;
constexpr int IDC_SMARTDAQ_COM_PORT = 2964;
constexpr int IDC_SMARTDAQ_PORT_SETTINGS = 2965;
constexpr int IDC_SMARTDAQ_USER_NAME = 4022;
constexpr int IDC_SMARTDAQ_USER_ID = 4026;
constexpr int IDC_SMARTDAQ_PASSWORD = 4023;
constexpr int IDC_SMARTDAQ_DETACH = 2826;
constexpr int IDC_SMARTDAQ_INTERVAL = 2789;
constexpr int IDC_SMARTDAQ_CALC = 4000;
constexpr int IDC_SMARTDAQ_CALC_SET = 3962;
constexpr int IDC_SMARTDAQ_COM = 4001;
constexpr int IDC_SMARTDAQ_COM_SET = 3963;
constexpr int IDC_SMARTDAQ_TAG_SYNC = 4527;
constexpr int IDC_SMARTDAQ_LOGGER_ID = 4512;
constexpr int IDC_SMARTDAQ_READ_CONFIG = 2821;
constexpr int IDC_SMARTDAQ_RECONFIGURE = 2819;
constexpr int IDC_SMARTDAQ_CLEAR_MEMORY = 2820;
constexpr int IDC_SMARTDAQ_BROWSER = 4460;

class CSmartDaqSetDlg : public win::CDialog {
public:
    static constexpr int kModuleSlots = 46;
    static constexpr int kMainSlots = 10;
    // The build option of the measurement program that asks for the reduced form.
    static constexpr unsigned kReducedOption = 8;

    CSmartDaqSetDlg(CSmartDaq& driver, int index, win::CWnd* parent = nullptr);
    ~CSmartDaqSetDlg() override;

    // The button of a module slot (position as the driver counts them).
    static int ModuleButtonId(int position);
    static std::string ModuleButtonText(int code);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    virtual void ShowModules();
    virtual void SelectModule(int position);
    virtual void FillIntervals();
    virtual bool Apply();
    virtual bool StoreControls();

private:
    bool IsReduced() const { return m_reduced; }
    win::CIPAddressCtrl& AddressControl();
    void LoadControls();
    void UpdateLineControls();
    void UpdateSettingButtons();
    void EditComputedChannels(int button);
    void LockWhileMeasuring();
    void HideFullFormControls();
    void Close();
    void EditPortSettings();
    void RunUnitOperation(int operation);
    void RefreshAfterOperation();
    void OpenBrowser();
    bool AreLoginTextsSafe();

    CSmartDaq& m_live;
    std::unique_ptr<CSmartDaq> m_copy;
    int m_index;
    bool m_reduced;
    bool m_measuring = false;
    int m_port = 0;
    std::string m_userName;
    std::string m_userId;
    std::string m_password;
    std::string m_loggerId;
    // The serial parameters the port dialog returned, for the next store.
    CommSettings m_line;
};
