#pragma once
// Changes how often scans are saved: a multiple of the sampling interval.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_INTERVAL_SET = 592;
constexpr int IDC_INTERVAL_SAMPLING = 2789;
constexpr int IDC_INTERVAL_MULTIPLE = 2790;
constexpr int IDC_INTERVAL_MULTIPLE_SPIN = 2117;

class CIntervalSetDlg : public win::CDialog {
public:
    // Intervals in ms.
    CIntervalSetDlg(int interval, int saveInterval, win::CWnd* parent = nullptr);

    int GetInterval() const { return m_interval; }
    int GetSaveInterval() const { return m_interval * m_multiple; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    int m_interval;
    int m_multiple;
};
