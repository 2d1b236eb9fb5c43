#pragma once
// The system settings kept in the DARWIN unit itself: alarm intervals and
// hysteresis, the alarm hold, the command DO, integration times, the filter,
// the measuring interval and the burnout of every input channel. Opening reads
// them from the unit, "設定" writes them; only the measuring interval stays in
// the driver (DarwinInterval).

#include "win/dialogs/CDialog.h"

#include <vector>

class CDarwin;

namespace win {
class CComboBox;
}

constexpr UINT IDD_DARWIN_SYSTEM_SET = 648;
constexpr int IDC_DARWIN_SYS_HOLD_OFF = 2911;
constexpr int IDC_DARWIN_SYS_HOLD_ON = 2912;
constexpr int IDC_DARWIN_SYS_DO_UNIT = 3070;
constexpr int IDC_DARWIN_SYS_LAST_CHANNEL = 3071;
constexpr int IDC_DARWIN_SYS_RISE_INTERVAL = 4084;
constexpr int IDC_DARWIN_SYS_FALL_INTERVAL = 4085;
constexpr int IDC_DARWIN_SYS_HYSTERESIS = 4086;
constexpr int IDC_DARWIN_SYS_BURNOUT_OFF = 4087;
constexpr int IDC_DARWIN_SYS_BURNOUT_UP = 4088;
constexpr int IDC_DARWIN_SYS_BURNOUT_DOWN = 4089;
constexpr int IDC_DARWIN_SYS_BURNOUT_LIST = 4090;
constexpr int IDC_DARWIN_SYS_INTERVAL = 4092;
constexpr int IDC_DARWIN_SYS_FILTER = 4093;
// Sub-units 0 to 5 follow.
constexpr int IDC_DARWIN_SYS_INTEGRATION_FIRST = 4094;

class CDarwinCmndAlmSetDlg : public win::CDialog {
public:
    static constexpr int kChannels = 360;
    static constexpr int kUnits = 6;

    CDarwinCmndAlmSetDlg(CDarwin& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    win::CComboBox& Combo(int id);
    void FillLists();
    bool ReadFromUnit();
    void FillBurnoutList();
    void SetSelectedBurnout(int value);
    void RoundLastChannel();
    int SelectedData(int id, int fallback);

    CDarwin& m_driver;
    int m_doUnit = 0;
    int m_lastChannel = 0;
    int m_alarmHold = 0;
    std::vector<int> m_burnout;
};
