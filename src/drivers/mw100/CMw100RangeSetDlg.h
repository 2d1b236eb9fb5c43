/*
 * Lays out an input channel's settings page on top of CMw100ChannelPage, with overrides for
 * filling the lists, showing the record and storing it. Private handlers are split by kind of
 * event, a selection, a click or a loss of focus, and each is given the id of the control
 * concerned. Limits is the form in which both limit queries return a pair of bounds together with
 * a count of decimals.
 */
#pragma once
// The channel page of an MW100 input channel: mode and range, limits,
// scaling, differential input, reference junction, filters, four alarm
// levels with hysteresis and the strain balance of strain modules.

#include "drivers/mw100/CMw100ChannelPage.h"

constexpr UINT IDD_MW100_RANGE_PAGE = 671;
constexpr int IDC_MW100_MODE = 2841;
constexpr int IDC_MW100_RANGE = 2842;
constexpr int IDC_MW100_RANGE_MAX = 2843;
constexpr int IDC_MW100_RANGE_MIN = 2844;
constexpr int IDC_MW100_SCALE = 2845;
constexpr int IDC_MW100_SCALE_MAX = 2846;
constexpr int IDC_MW100_SCALE_MIN = 2847;
constexpr int IDC_MW100_DECIMALS = 2848;
constexpr int IDC_MW100_UNIT = 2849;
constexpr int IDC_MW100_DELTA = 2857;
constexpr int IDC_MW100_DELTA_CHANNEL = 2858;
constexpr int IDC_MW100_FILTER = 2859;
constexpr int IDC_MW100_BURNOUT = 2860;
constexpr int IDC_MW100_RJC_TYPE = 2861;
constexpr int IDC_MW100_RJC_VALUE = 2862;
constexpr int IDC_MW100_RRJC_CHANNEL = 2863;
// Takes over the shared id instead of a number of its own, so both names address the same control
// and a change there applies here too.
constexpr int IDC_MW100_ALARM_HYSTERESIS = IDC_CHANNEL_ALARM_HYSTERESIS;
constexpr int IDC_MW100_CHAT_FILTER = 2897;
constexpr int IDC_MW100_BALANCE = 2898;
constexpr int IDC_MW100_BALANCE_RESET = 2899;

class CMw100RangeSetDlg : public CMw100ChannelPage {
public:
    CMw100RangeSetDlg();

    bool StoreRecord() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void ShowRecord() override;

private:
    // A fresh Limits spans 0 to 0 with no decimals until it is filled.
    struct Limits {
        double Min = 0;
        double Max = 0;
        int Decimals = 0;
    };

    bool OnSelection(int id);
    bool OnClick(int id);
    bool OnFocusLoss(int id);
    void FillRangeList(const std::string& mode);
    void ShowLimits();
    void ShowDelta();
    void ShowAlarms();
    void UpdateEnabling();
    void EnableOnly(bool on, std::initializer_list<int> ids);
    void EnableAlarms(bool on);
    void ApplyRjcTypeRule();
    void RefillAlarmKinds();
    Limits SelectedRangeLimits() const;
    // Not const, unlike SelectedRangeLimits, so it can't be called from a const method.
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
    int SelectedData(int id) const;
    void SelectData(int id, int data);
    void SelectByPrefix(int id, const std::string& prefix);
    std::string RelayPrefix(const std::string& relay) const;

    int m_relayWidth = 4;
};
