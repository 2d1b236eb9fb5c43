#pragma once
// The Ethernet account of a WT unit: the user name and the password, which
// is only ever shown masked.

#include "win/dialogs/CDialog.h"

class CWtSeries;

constexpr UINT IDD_WT_ACCOUNT_SET = 727;
constexpr int IDC_WT_ACCOUNT_USER = 3923;
constexpr int IDC_WT_ACCOUNT_PASSWORD = 3924;

class CWtSeriesAccountSetDlg : public win::CDialog {
public:
    explicit CWtSeriesAccountSetDlg(CWtSeries& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void ShowSettings();

private:
    CWtSeries& m_driver;
};
