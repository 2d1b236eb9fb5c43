#pragma once
// The RS-232 line of a WT unit: baud rate, character format and handshake,
// each list item carrying the code the instrument library takes.

#include "win/dialogs/CDialog.h"

class CWtSeries;

constexpr UINT IDD_WT_COM_SET = 726;
constexpr int IDC_WT_COM_BAUD_RATE = 3920;
constexpr int IDC_WT_COM_FORMAT = 3921;
constexpr int IDC_WT_COM_HANDSHAKE = 3922;

class CWtSeriesComSetDlg : public win::CDialog {
public:
    explicit CWtSeriesComSetDlg(CWtSeries& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    void FillLists();
    void ShowSettings();
    void StoreSettings();

private:
    void SelectByItemData(int id, int code);
    int SelectedCode(int id) const;

    CWtSeries& m_driver;
};
