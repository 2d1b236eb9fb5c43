#pragma once
// The WT1800 harmonics settings: one group ("/G5") or two ("/G6") with the
// elements assigned to them, and each group's PLL source, order span and THD
// formula. It sends and reads through a working copy of its own and gives
// the driver it was opened for only the harmonics record, on OK.

#include "drivers/wt/CWtWorkingCopyDlg.h"

#include <string>

constexpr UINT IDD_WT1800_HARMONICS = 765;
constexpr int IDC_WT_HARM_ENABLE = 4441;
constexpr int IDC_WT_HARM_OPTION = 4456;
constexpr int IDC_WT_HARM_GROUP_E1 = 4442; // .. 4447 for element 6
constexpr int IDC_WT_HARM_H1_PLL = 4448;
constexpr int IDC_WT_HARM_H1_OMIN = 4449;
constexpr int IDC_WT_HARM_H1_OMAX = 4450;
constexpr int IDC_WT_HARM_H1_THD = 4451;
constexpr int IDC_WT_HARM_H2_PLL = 4452;
constexpr int IDC_WT_HARM_H2_OMIN = 4453;
constexpr int IDC_WT_HARM_H2_OMAX = 4454;
constexpr int IDC_WT_HARM_H2_THD = 4455;
constexpr int IDC_WT_HARM_SEND = IDC_WT_SEND_TO_METER;
constexpr int IDC_WT_HARM_RECEIVE = IDC_WT_RECEIVE_FROM_METER;

class CWt1800HarmSetDlg : public CWtWorkingCopyDlg {
public:
    explicit CWt1800HarmSetDlg(CWtSeries& driver, win::CWnd* parent = nullptr);
    ~CWt1800HarmSetDlg() override;

    void OnOK() override;
    void OnCancel() override;

    void FillLists() override;
    void ShowSettings() override;
    bool StoreSettings();

    void OnSend();
    void OnReceive();
    void OnOptionChanged();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList(int id, int first, int last);
    void StoreEnable();
    bool CheckEnabled();
    // The failure text, empty when sent or when the user kept the integration.
    std::string SendToMeter(bool& declined);
};
