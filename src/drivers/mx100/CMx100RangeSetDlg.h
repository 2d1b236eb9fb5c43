#pragma once
// The channel page of an MX100 input channel, on the shared input page: the
// unit's digital-input modes, its modules and the send of the channel with
// the whole setting.

#include "drivers/common/CInputChannelPage.h"
#include "drivers/mx100/CMx100RangeInfo.h"

#include <string>

class CMx100;

constexpr UINT IDD_MX100_RANGE_PAGE = 634;
constexpr int IDC_MX100_MODE = IDC_INPUT_MODE;
constexpr int IDC_MX100_RANGE = IDC_INPUT_RANGE;
constexpr int IDC_MX100_RANGE_MAX = IDC_INPUT_RANGE_MAX;
constexpr int IDC_MX100_RANGE_MIN = IDC_INPUT_RANGE_MIN;
constexpr int IDC_MX100_SCALE = IDC_INPUT_SCALE;
constexpr int IDC_MX100_SCALE_MAX = IDC_INPUT_SCALE_MAX;
constexpr int IDC_MX100_SCALE_MIN = IDC_INPUT_SCALE_MIN;
constexpr int IDC_MX100_DECIMALS = IDC_INPUT_DECIMALS;
constexpr int IDC_MX100_UNIT = IDC_INPUT_UNIT;
constexpr int IDC_MX100_DELTA = IDC_INPUT_DELTA;
constexpr int IDC_MX100_DELTA_CHANNEL = IDC_INPUT_DELTA_CHANNEL;
constexpr int IDC_MX100_FILTER = IDC_INPUT_FILTER;
constexpr int IDC_MX100_BURNOUT = IDC_INPUT_BURNOUT;
constexpr int IDC_MX100_RJC_TYPE = IDC_INPUT_RJC_TYPE;
constexpr int IDC_MX100_RJC_VALUE = IDC_INPUT_RJC_VALUE;
constexpr int IDC_MX100_RRJC_CHANNEL = IDC_INPUT_RRJC_CHANNEL;
constexpr int IDC_MX100_CHAT_FILTER = IDC_INPUT_CHAT_FILTER;
constexpr int IDC_MX100_BALANCE = IDC_INPUT_BALANCE;
constexpr int IDC_MX100_BALANCE_RESET = IDC_INPUT_BALANCE_RESET;

class CMx100RangeSetDlg : public CInputChannelPage {
public:
    CMx100RangeSetDlg();

    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CMx100* driver, int channel, int top);

    // The unit's name of the digital-input mode on a module.
    static std::string ToUnitDiMode(int moduleType, const std::string& mode);

protected:
    CRangeInfo& Record() override { return m_record; }
    const CRangeInfo& Record() const override { return m_record; }
    std::vector<std::string> InputModes() const override;
    std::vector<std::string> RangeNames(const std::string& mode) const override;
    bool IsStrainModule() const override;
    bool IsDigitalModule() const override;
    bool IsDigitalMode(const std::string& mode) const override;
    std::string ShownMode() const override;
    std::string SelectedMode() const override;
    void ShowOwnFields() override;
    void StoreOwnFields() override;
    // The unit takes the channel only with the whole setting.
    bool SendChannel() override;

private:
    CMx100RangeInfo m_record;
    CMx100* m_driver = nullptr;
};
