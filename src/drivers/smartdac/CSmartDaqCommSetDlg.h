#pragma once
// Edits the serial-line parameters of a SMARTDAC+ unit in a record its caller
// owns: rate, data length, parity and stop bits, nothing else.

#include "drivers/common/CSerialLineSetDlg.h"

constexpr UINT IDD_SMARTDAQ_COMM_SET = 646;
constexpr int IDC_SMARTDAQ_BAUD_RATE = IDC_SERIAL_BAUD_RATE;
constexpr int IDC_SMARTDAQ_DATA_LENGTH = IDC_SERIAL_DATA_LENGTH;
constexpr int IDC_SMARTDAQ_PARITY = IDC_SERIAL_PARITY;
constexpr int IDC_SMARTDAQ_STOP_BITS = IDC_SERIAL_STOP_BITS;

class CSmartDaqCommSetDlg : public CSerialLineSetDlg {
public:
    CSmartDaqCommSetDlg(CommSettings& settings, win::CWnd* parent = nullptr);
};
