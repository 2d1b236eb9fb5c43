#pragma once
// The channel page of a SMARTDAC+ analogue output: skipped, retransmitting a
// channel or set by hand, its current range, span, preset value and the
// preset behaviour at power-on, at error and at stop.

#include "drivers/smartdac/CSmartDacChannelPage.h"

constexpr UINT IDD_SMARTDAQ_AO_PAGE = 781;
constexpr int IDC_SMARTDAQ_AO_TYPE = 4529;
constexpr int IDC_SMARTDAQ_AO_RANGE = 2842;
constexpr int IDC_SMARTDAQ_AO_UPPER = 2843;
constexpr int IDC_SMARTDAQ_AO_LOWER = 2844;
constexpr int IDC_SMARTDAQ_AO_PRESET = 2846;
constexpr int IDC_SMARTDAQ_AO_REF_KIND = 2847;
constexpr int IDC_SMARTDAQ_AO_REF_CHANNEL = 2848;
constexpr int IDC_SMARTDAQ_AO_PRESET_BOOT = 4530;
constexpr int IDC_SMARTDAQ_AO_PRESET_ERROR = 4531;
constexpr int IDC_SMARTDAQ_AO_PRESET_STOP = 4532;

class CSmartdacAoRangeDlg : public CSmartDacChannelPage {
public:
    CSmartdacAoRangeDlg();

    BOOL CreateForChannel(win::CWnd* parent, CSmartDaq* driver, int channel, int top) override;
    bool StoreSettings() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void LoadControls() override;
    void ReloadAfterReceive() override;

private:
    void OnOutputTypeChanged();
    void LimitCurrent(int id);
    void KeepDigits();

    int m_channel = 0;
};
