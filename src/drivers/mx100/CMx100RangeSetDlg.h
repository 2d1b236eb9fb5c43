#pragma once
// The channel page of an MX100 input channel: mode and range, limits,
// scaling, differential input, remote reference junction, filter, burnout,
// reference junction, four alarm levels and the strain balance of strain
// modules, with send and receive of the channel.

#include "drivers/common/CDriverChannelPage.h"
#include "drivers/mx100/CMx100RangeInfo.h"

#include <initializer_list>
#include <string>

class CMx100;

constexpr UINT IDD_MX100_RANGE_PAGE = 634;
constexpr int IDC_MX100_MODE = 2841;
constexpr int IDC_MX100_RANGE = 2842;
constexpr int IDC_MX100_RANGE_MAX = 2843;
constexpr int IDC_MX100_RANGE_MIN = 2844;
constexpr int IDC_MX100_SCALE = 2845;
constexpr int IDC_MX100_SCALE_MAX = 2846;
constexpr int IDC_MX100_SCALE_MIN = 2847;
constexpr int IDC_MX100_DECIMALS = 2848;
constexpr int IDC_MX100_UNIT = 2849;
constexpr int IDC_MX100_DELTA = 2857;
constexpr int IDC_MX100_DELTA_CHANNEL = 2858;
constexpr int IDC_MX100_FILTER = 2859;
constexpr int IDC_MX100_BURNOUT = 2860;
constexpr int IDC_MX100_RJC_TYPE = 2861;
constexpr int IDC_MX100_RJC_VALUE = 2862;
constexpr int IDC_MX100_RRJC_CHANNEL = 2863;
constexpr int IDC_MX100_CHAT_FILTER = 2897;
constexpr int IDC_MX100_BALANCE = 2898;
constexpr int IDC_MX100_BALANCE_RESET = 2899;

class CMx100RangeSetDlg : public CDriverChannelPage {
public:
    CMx100RangeSetDlg();

    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CMx100* driver, int channel, int top);
    // Moves the controls into the record and hands it to the driver; false
    // when the controls' values cannot be taken.
    bool StoreRecord();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The unit's name of the digital-input mode on a module.
    static std::string ToUnitDiMode(int moduleType, const std::string& mode);

protected:
    CRangeInfo& Record() override { return m_record; }
    const CRangeInfo& Record() const override { return m_record; }
    void FillLists() override;
    void ShowPage() override { ShowRecord(); }
    bool StorePage() override { return StoreRecord(); }
    // The unit takes the channel only with the whole setting.
    bool SendChannel() override;

private:
    struct Limits {
        double Min = 0;
        double Max = 0;
        int Decimals = 0;
    };

    bool OnSelection(int id);
    bool OnClick(int id);
    bool OnFocusLoss(int id);
    void ShowRecord();
    void ShowLimits();
    void ShowDelta();
    void ShowAlarms();
    void FillRangeList(const std::string& mode);
    void FillAlarmKinds(bool delta);
    void RefillAlarmKinds();
    void UpdateEnabling();
    void EnableOnly(bool on, std::initializer_list<int> ids);
    void EnableAlarms(bool on);
    void ApplyRjcTypeRule();
    std::string SelectedMode() const;
    Limits SelectedRangeLimits() const;
    Limits SelectedValueLimits();
    void ResetRangeLimits();
    int CheckDecimals();
    void CheckRangeLimit(int id);
    void CheckScaleLimit(int id);
    void CheckRjcValue();
    void CheckAlarmValue(int level);
    void CheckHysteresis(int level);
    void RunStrain(bool reset);
    bool IsChecked(int id) const;
    void SetChecked(int id, bool on);
    void SelectByPrefix(int id, const std::string& prefix);
    std::string RelayPrefix(const std::string& relay) const;

    CMx100RangeInfo m_record;
    CMx100* m_driver = nullptr;
    int m_relayWidth = 4;
};
