#pragma once
// Shows the settings of the running measurement: condition, file division,
// start time, sampling interval, monitor mode and the current data file.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_SAMPLE_INFO = 589;
constexpr int IDC_SAMPLE_INFO_CONDITION = 2100;
constexpr int IDC_SAMPLE_INFO_DIVISION = 2101;
constexpr int IDC_SAMPLE_INFO_START = 2102;
constexpr int IDC_SAMPLE_INFO_INTERVAL = 2105;
constexpr int IDC_SAMPLE_INFO_MONITOR = 2108;
constexpr int IDC_SAMPLE_INFO_FILE = 2109;

class CSampleInfoDisp : public win::CDialog {
public:
    explicit CSampleInfoDisp(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
};
