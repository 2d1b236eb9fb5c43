#pragma once
// The settings of one DX recorder: its address and log-in, the model, the
// recorder's scan interval and integration time, its alarm settings, the
// burn-out and reference junction of every channel and the math function.
// It edits a working copy of the driver, which every store copies back; from
// it the recorder is searched for, sent its settings and read.

#include "drivers/dx_plc/SettingTexts.h"
#include "ui/controls/CListCtrlEdit.h"
#include "win/dialogs/CDialog.h"

#include <memory>
#include <string>
#include <vector>

class CDXSeries;

namespace win {
class CComboBox;
}

constexpr UINT IDD_DX_SET = 738;
constexpr int IDC_DX_SET_IP_ADDRESS = 2901;
constexpr int IDC_DX_SET_SEARCH = 2822;
constexpr int IDC_DX_SET_DETACH = 2826;
constexpr int IDC_DX_SET_MODEL = 4013;
constexpr int IDC_DX_SET_USER_NAME = 4022;
constexpr int IDC_DX_SET_USER_ID = 4026;
constexpr int IDC_DX_SET_PASSWORD = 4023;
constexpr int IDC_DX_SET_INTERVAL = 2789;
constexpr int IDC_DX_SET_INTEGRATION = 4020;
constexpr int IDC_DX_SET_REFLASH = 4031;
constexpr int IDC_DX_SET_AND = 4032;
constexpr int IDC_DX_SET_ENERGIZE = 4033;
constexpr int IDC_DX_SET_RELAY_HOLD = 4034;
constexpr int IDC_DX_SET_DISPLAY_HOLD = 4035;
constexpr int IDC_DX_SET_RATE_LOW = 4036;
constexpr int IDC_DX_SET_RATE_HIGH = 4037;
constexpr int IDC_DX_SET_HYSTERESIS = 4038;
constexpr int IDC_DX_SET_MEASURE_HYSTERESIS = 4024;
constexpr int IDC_DX_SET_MATH_HYSTERESIS = 4025;
constexpr int IDC_DX_SET_MEASURE_LABEL = 4041;
constexpr int IDC_DX_SET_MATH_LABEL = 4042;
constexpr int IDC_DX_SET_MEASURE_PERCENT = 4043;
constexpr int IDC_DX_SET_MATH_PERCENT = 4044;
constexpr int IDC_DX_SET_CHANNELS = 4021;
constexpr int IDC_DX_SET_CALC = 4000;
constexpr int IDC_DX_SET_CALC_SET = 3962;
constexpr int IDC_DX_SET_SEND = 2864;
constexpr int IDC_DX_SET_RECEIVE = 2865;

// In the order of the fields of the alarm settings text.
constexpr int kDxAlarmCombos[] = { IDC_DX_SET_REFLASH, IDC_DX_SET_AND, IDC_DX_SET_ENERGIZE, IDC_DX_SET_RELAY_HOLD,
    IDC_DX_SET_DISPLAY_HOLD, IDC_DX_SET_RATE_LOW, IDC_DX_SET_RATE_HIGH, IDC_DX_SET_HYSTERESIS };

class CDXSeriesSetDlg : public win::CDialog {
public:
    enum ChannelColumn { kChannelNumber, kBurnout, kJunction, kJunctionValue };

    explicit CDXSeriesSetDlg(CDXSeries& driver);
    ~CDXSeriesSetDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    win::CComboBox& Combo(int id);
    std::string SelectedText(int id);
    // The entry of that text (case ignored), else the first.
    void SelectText(int id, const std::string& text);
    void FillCombo(int id, const std::vector<std::string>& texts);
    void PrepareChannelList();
    void FillAlarmCombos();
    void FillIntervals();
    void ShowAddress();
    void FillFromTexts();
    void FillChannels();
    void FillAlarms();
    void StoreControls();
    void StoreAlarms();
    void StoreChannels();

    void OnModelChanged();
    void UpdateHysteresis();
    void UpdateCalcButton();
    void NormaliseCell(int row, int column);
    void OnSend();
    void OnReceive();
    void OnCalcSettings();
    void OnSearch();
    void LockWhileMeasuring();
    void Close();

    CDXSeries& m_driver;
    std::unique_ptr<CDXSeries> m_copy;
    SettingTexts m_texts;
    int m_calcEnable = 0;
    std::string m_userName;
    std::string m_userId;
    std::string m_password;
    bool m_measuring = false;
    CListCtrlEdit m_channels;
};
