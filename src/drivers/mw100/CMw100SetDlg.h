#pragma once
// The settings of one MW100 unit: address and port, the module of each of
// the six slots, the three measuring periods and the period of each slot,
// computation and Modbus client use, the memory card, and the operations
// that talk to the unit. It edits a working copy of the driver, which
// closing copies into the unit's driver; while a measurement runs it only
// shows the settings.

#include "drivers/common/CUnitSettingsDlg.h"
#include "drivers/common/UnitDialogLayout.h"

#include <array>
#include <memory>
#include <string>

class CAllLogger;
class CMw100;

namespace win {
class CIPAddressCtrl;
}

constexpr UINT IDD_MW100_SET = 670;
constexpr int IDC_MW100_SET_IP_ADDRESS = 2901;
constexpr int IDC_MW100_SET_PORT = 2964;
constexpr int IDC_MW100_SET_BROWSER = 4460;
constexpr int IDC_MW100_SET_READ_CONFIG = 2821;
constexpr int IDC_MW100_SET_INITIALIZE = 2820;
constexpr int IDC_MW100_SET_REBUILD = 2819;
constexpr int IDC_MW100_SET_DO = 2823;
constexpr int IDC_MW100_SET_AO = 2824;
constexpr int IDC_MW100_SET_PWM = 2825;
constexpr int IDC_MW100_SET_DETACH = 2826;
constexpr int IDC_MW100_SET_TOTAL = 2818;
constexpr int IDC_MW100_SET_CARD_STATE = 2815;
constexpr int IDC_MW100_SET_CARD_SIZE = 2816;
constexpr int IDC_MW100_SET_CARD_FREE = 2817;
constexpr int IDC_MW100_SET_CARD_UPDATE = 2812;
constexpr int IDC_MW100_SET_CARD_FORMAT = 2813;
constexpr int IDC_MW100_SET_CARD_RECORD = 4083;
constexpr int IDC_MW100_SET_STATUS = 4003;
constexpr int IDC_MW100_SET_CALC = 4000;
constexpr int IDC_MW100_SET_CALC_SET = 3962;
constexpr int IDC_MW100_SET_CLIENT = 3961;
constexpr int IDC_MW100_SET_CLIENT_SET = 3963;
constexpr int IDC_MW100_SET_ID_LABEL = 4511;
constexpr int IDC_MW100_SET_ID = 4512;

class CMw100SetDlg : public CUnitSettingsDlg {
public:
    static constexpr int kSlots = 6;
    static constexpr int kPeriods = 3;

    CMw100SetDlg(CMw100& unit, int index, CAllLogger* devices, win::CWnd* parent = nullptr);
    ~CMw100SetDlg() override;

    // Slot 0 to 5; the period list 0 to 2; the radio button of a slot's period.
    static int SlotButtonId(int slot) { return UnitDialogLayout::SlotButtonId(slot); }
    static int PeriodListId(int period) { return UnitDialogLayout::PeriodListId(period); }
    static int SlotPeriodId(int slot, int period) { return UnitDialogLayout::SlotPeriodId(slot, period); }

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    win::CIPAddressCtrl& AddressControl();
    void FillPeriodLists();
    void ShowNetworkSettings();
    void TakeNetworkSettings() override;
    bool IsCopyEnabled() override;
    void ShowModules();
    void ShowPeriods(bool adjust);
    bool TakePeriods(bool adjust) override;
    void ShowCardInfo();
    void ShowClientControls();
    void UpdateSettingButtons();
    void Close() override;
    bool OnButton(int id) override;

    // The unit operations, on the working copy.
    bool OpenUnit();
    void ReadConfiguration();
    void Reconfigure(int mode);
    void FormatCard();
    void UpdateCardInfo();
    void ShowStatus();
    void SelectModule(int slot) override;
    void OpenOutputList(int button);
    void EditCalcSettings();
    void EditModbusSettings();
    void OpenBrowser();

    CMw100& m_unit;
    std::unique_ptr<CMw100> m_copy;
    int m_index;
    CAllLogger* m_devices;
    bool m_offersClient = false;
    std::array<int, kSlots> m_slotPeriods {};
    int m_modbusClient = 0;
    int m_calc = 0;
    int m_cardRecord = 0;
    std::string m_loggerId;
    int m_totalChannels = 0;
};
