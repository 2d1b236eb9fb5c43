#pragma once
// The channel page of an MW100 input channel, on the shared input page: the
// unit's modes and ranges by module, the chattering filter of pulse inputs
// and alarm values held to what the alarm kind can show.

#include "drivers/common/CInputChannelPage.h"
#include "drivers/mw100/CMw100ChannelPage.h"

constexpr UINT IDD_MW100_RANGE_PAGE = 671;
constexpr int IDC_MW100_MODE = IDC_INPUT_MODE;
constexpr int IDC_MW100_RANGE = IDC_INPUT_RANGE;
constexpr int IDC_MW100_RANGE_MAX = IDC_INPUT_RANGE_MAX;
constexpr int IDC_MW100_RANGE_MIN = IDC_INPUT_RANGE_MIN;
constexpr int IDC_MW100_SCALE = IDC_INPUT_SCALE;
constexpr int IDC_MW100_SCALE_MAX = IDC_INPUT_SCALE_MAX;
constexpr int IDC_MW100_SCALE_MIN = IDC_INPUT_SCALE_MIN;
constexpr int IDC_MW100_DECIMALS = IDC_INPUT_DECIMALS;
constexpr int IDC_MW100_UNIT = IDC_INPUT_UNIT;
constexpr int IDC_MW100_DELTA = IDC_INPUT_DELTA;
constexpr int IDC_MW100_DELTA_CHANNEL = IDC_INPUT_DELTA_CHANNEL;
constexpr int IDC_MW100_FILTER = IDC_INPUT_FILTER;
constexpr int IDC_MW100_BURNOUT = IDC_INPUT_BURNOUT;
constexpr int IDC_MW100_RJC_TYPE = IDC_INPUT_RJC_TYPE;
constexpr int IDC_MW100_RJC_VALUE = IDC_INPUT_RJC_VALUE;
constexpr int IDC_MW100_RRJC_CHANNEL = IDC_INPUT_RRJC_CHANNEL;
constexpr int IDC_MW100_ALARM_HYSTERESIS = IDC_CHANNEL_ALARM_HYSTERESIS;
constexpr int IDC_MW100_CHAT_FILTER = IDC_INPUT_CHAT_FILTER;
constexpr int IDC_MW100_BALANCE = IDC_INPUT_BALANCE;
constexpr int IDC_MW100_BALANCE_RESET = IDC_INPUT_BALANCE_RESET;

class CMw100RangeSetDlg : public CInputChannelPage {
public:
    CMw100RangeSetDlg();

    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CMw100* driver, int channel, int top);

protected:
    CRangeInfo& Record() override { return m_record; }
    const CRangeInfo& Record() const override { return m_record; }
    std::vector<std::string> InputModes() const override;
    std::vector<std::string> RangeNames(const std::string& mode) const override;
    bool IsStrainModule() const override;
    bool IsDigitalModule() const override;
    bool IsDigitalMode(const std::string& mode) const override;
    void ShowOwnFields() override;
    void StoreOwnFields() override;
    void CheckAlarmValue(int level) override;

private:
    int SelectedData(int id) const;
    void SelectData(int id, int data);

    CMw100RangeInfo m_record;
    CMw100* m_driver = nullptr;
};
