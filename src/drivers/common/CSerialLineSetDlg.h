#pragma once
// Edits the serial-line parameters of a unit in a record its caller owns:
// rate, data length, parity and stop bits, nothing else. Each family gives
// its dialog's id, caption and the rates its units take.

#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"

#include <vector>

struct CommSettings;

constexpr int IDC_SERIAL_BAUD_RATE = 2980;
constexpr int IDC_SERIAL_DATA_LENGTH = 2981;
constexpr int IDC_SERIAL_PARITY = 2982;
constexpr int IDC_SERIAL_STOP_BITS = 2983;

class CSerialLineSetDlg : public win::CDialog {
public:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

protected:
    // A rate the list lacks shows as the first.
    CSerialLineSetDlg(
        UINT dialogId, const char* caption, std::vector<int> rates, CommSettings& settings, win::CWnd* parent);

private:
    std::vector<int> m_rates;
    CommSettings& m_settings;
    win::CComboBox m_rate;
    win::CComboBox m_length;
    win::CComboBox m_parity;
    win::CComboBox m_stopBits;
};
