#pragma once
// The settings of one DARWIN instrument: the line, the scan interval, the
// modules of the main unit and six sub-units, the math switch, detaching the
// instrument, and the unit operations. It edits a working copy of the
// driver, which closing the dialog copies back; while a measurement runs it
// only shows the settings.

#include "drivers/common/CommSettings.h"
#include "win/dialogs/CDialog.h"

#include <array>
#include <memory>
#include <string>

class CDarwin;
class PictureButton;
namespace win {
class CIPAddressCtrl;
}

constexpr UINT IDD_DARWIN_SET = 643;
constexpr int IDC_DARWIN_SET_ETHERNET = 2960;
constexpr int IDC_DARWIN_SET_RS232C = 2961;
constexpr int IDC_DARWIN_SET_GPIB = 2962;
constexpr int IDC_DARWIN_SET_IP_ADDRESS = 2901;
constexpr int IDC_DARWIN_SET_UNIT_ADDRESS = 2963;
constexpr int IDC_DARWIN_SET_TCP_PORT = 2971;
constexpr int IDC_DARWIN_SET_COM_PORT = 2964;
constexpr int IDC_DARWIN_SET_PORT_SETTINGS = 2965;
constexpr int IDC_DARWIN_SET_GPIB_ADDRESS = 2966;
constexpr int IDC_DARWIN_SET_GPIB_BOARD = 2970;
constexpr int IDC_DARWIN_SET_DETACH = 2826;
constexpr int IDC_DARWIN_SET_EXPANDABLE = 2967;
constexpr int IDC_DARWIN_SET_INTERVAL = 2789;
constexpr int IDC_DARWIN_SET_READ_CONFIG = 2821;
constexpr int IDC_DARWIN_SET_RECONSTRUCT = 2819;
constexpr int IDC_DARWIN_SET_INITIALISE = 2820;
constexpr int IDC_DARWIN_SET_STRAIN = 2968;
constexpr int IDC_DARWIN_SET_SYSTEM = 2823;
constexpr int IDC_DARWIN_SET_DT500 = 2969;
constexpr int IDC_DARWIN_SET_CALC = 4000;
constexpr int IDC_DARWIN_SET_CALC_SET = 3962;
constexpr int IDC_DARWIN_SET_ID_LABEL = 4511;
constexpr int IDC_DARWIN_SET_LOGGER_ID = 4512;
// Slot s (unit x 6 + slot) has the button 3016 + s; sub-unit u the group 3009 + u.
constexpr int IDC_DARWIN_SET_MODULE_FIRST = 3016;
constexpr int IDC_DARWIN_SET_UNIT_GROUP = 3009;

class CDarwinSetDlg : public win::CDialog {
public:
    static constexpr int kSlots = 42;
    static constexpr int kSlotsPerUnit = 6;
    static constexpr int kSubUnits = 6;
    static constexpr int kChannelLimit = 300;

    CDarwinSetDlg(CDarwin& driver, int index, win::CWnd* parent = nullptr);
    ~CDarwinSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    virtual void ArrangeWindow();
    virtual void ShowModules();
    virtual void SelectModule(int slot);
    virtual void FillIntervalList();
    virtual bool StoreSettings();

private:
    RECT ClientRectOf(int id) const;
    win::CIPAddressCtrl& AddressControl() const;
    std::array<BYTE, 4> ShownAddress() const;
    bool ApplyConnection();
    void UpdateLineControls();
    void UpdateCalcButton();
    void OnExpandable();
    void EditPortSettings();
    void EditUnitAddress();
    void ApplyTcpPort();
    void RunUnitCommand(int id);
    void OpenUnitDialog(int id);
    void RefreshAfterConfiguration();
    void LockWhileMeasuring();
    void Close();

    CDarwin& m_live;
    std::unique_ptr<CDarwin> m_copy;
    int m_index;
    bool m_measuring = false;
    int m_unitType = 0;
    int m_commType = 0;
    int m_tcpPort = 0;
    int m_gpibAddress = 0;
    int m_portIndex = 0;
    int m_gpibBoard = 0;
    int m_calcEnabled = 0;
    int m_detached = 0;
    std::string m_loggerId;
    // The serial values, edited only by the port dialog.
    CommSettings m_line;
    BYTE m_strainShown = 0;
    std::array<std::unique_ptr<PictureButton>, 1 + kSubUnits> m_pictures;
};
