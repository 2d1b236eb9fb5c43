#pragma once
// The channel page of an MP-series controller: the scaling of a register
// channel, its unit and two alarm levels. A bit channel reads 0 or 1 and its
// value fields stay fixed. The page only edits the driver's record: the
// controller is never written.

#include "drivers/dx_plc/CPMPPlcRangeInfo.h"
#include "drivers/dx_plc/CPlcChannelPage.h"

class CCPMPPlc;

constexpr UINT IDD_CPMPPLC_RANGE_SET = 767;
constexpr int IDC_CPMPPLC_DECIMALS = 3531;
constexpr int IDC_CPMPPLC_RANGE_MAX = 3532;
constexpr int IDC_CPMPPLC_RANGE_MIN = 3533;
constexpr int IDC_CPMPPLC_SCALE_MAX = 3534;
constexpr int IDC_CPMPPLC_SCALE_MIN = 3535;
constexpr int IDC_CPMPPLC_UNIT = 2856;

class CCPMPPlcRangeSetDlg : public CPlcChannelPage {
public:
    CCPMPPlcRangeSetDlg();

    // Copies the driver's record of the channel and makes the window in parent.
    BOOL CreateForChannel(win::CWnd* parent, CCPMPPlc* driver, int channel, int top);
    // The controls into the record and the record to the driver.
    bool StoreSettings();

protected:
    CRangeInfo& Record() override { return m_work; }
    const CRangeInfo& Record() const override { return m_work; }
    void ShowPage() override;
    bool StorePage() override { return StoreSettings(); }

private:
    bool IsBitChannel() const;
    void ShowValues(bool bitChannel);

    CPMPPlcRangeInfo m_work;
    CCPMPPlc* m_driver = nullptr;
};
