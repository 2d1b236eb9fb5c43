#pragma once
// Edits the serial-line parameters of a SMARTDAC+ unit in a record its caller
// owns: rate, data length, parity and stop bits, nothing else.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

struct CommSettings;

constexpr UINT IDD_SMARTDAQ_COMM_SET = 646;
constexpr int IDC_SMARTDAQ_BAUD_RATE = 2980;
constexpr int IDC_SMARTDAQ_DATA_LENGTH = 2981;
constexpr int IDC_SMARTDAQ_PARITY = 2982;
constexpr int IDC_SMARTDAQ_STOP_BITS = 2983;

class CSmartDaqCommSetDlg : public win::CDialog {
public:
    CSmartDaqCommSetDlg(CommSettings& settings, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    CommSettings& m_settings;
    win::CComboBox m_rate;
    win::CComboBox m_length;
    win::CComboBox m_parity;
    win::CComboBox m_stopBits;
};
