#pragma once
// The settings of one MX100 unit: its address, the module of each of the six
// slots, the three measuring periods and the period of each slot, the memory
// card's write mode, and the operations that talk to the unit. It edits a
// working copy of the driver, which closing copies into the unit's driver;
// while a measurement runs it only shows the settings.

#include "drivers/common/CUnitSettingsDlg.h"
#include "drivers/common/UnitDialogLayout.h"

#include <array>
#include <memory>

class CMx100;

namespace win {
class CIPAddressCtrl;
}

constexpr UINT IDD_MX100_SET = 632;
constexpr int IDC_MX100_SET_IP_ADDRESS = 2901;
constexpr int IDC_MX100_SET_READ_CONFIG = 2821;
constexpr int IDC_MX100_SET_INITIALIZE = 2820;
constexpr int IDC_MX100_SET_REBUILD = 2819;
constexpr int IDC_MX100_SET_DO = 2823;
constexpr int IDC_MX100_SET_AO = 2824;
constexpr int IDC_MX100_SET_PWM = 2825;
constexpr int IDC_MX100_SET_DETACH = 2826;
constexpr int IDC_MX100_SET_TOTAL = 2818;
constexpr int IDC_MX100_SET_CARD_STATE = 2815;
constexpr int IDC_MX100_SET_CARD_SIZE = 2816;
constexpr int IDC_MX100_SET_CARD_FREE = 2817;
constexpr int IDC_MX100_SET_REPEAT = 2814;
constexpr int IDC_MX100_SET_CARD_UPDATE = 2812;
constexpr int IDC_MX100_SET_CARD_FORMAT = 2813;
constexpr int IDC_MX100_SET_SERIAL = 2810;
constexpr int IDC_MX100_SET_MAC = 2811;
constexpr int IDC_MX100_SET_SEARCH = 2822;

class CMx100SetDlg : public CUnitSettingsDlg {
public:
    static constexpr int kSlots = UnitDialogLayout::kSlots;
    static constexpr int kPeriods = UnitDialogLayout::kPeriods;

    CMx100SetDlg(CMx100& unit, int index, win::CWnd* parent = nullptr);
    ~CMx100SetDlg() override;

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
    // The selection's period; none counts as "500ms".
    int SelectedPeriod(int period);
    void ShowCardInfo();
    void TakeCardMode();
    void Close() override;
    bool OnButton(int id) override;

    void ShowConnectionError();
    void ReadConfiguration();
    void Initialize(int kind);
    void FormatCard();
    void UpdateCard();
    void SelectModule(int slot) override;
    void OpenOutputList(int button);
    void Search();

    CMx100& m_unit;
    std::unique_ptr<CMx100> m_copy;
    int m_index;
    std::array<int, kSlots> m_slotPeriods {};
    int m_totalChannels = 0;
};
