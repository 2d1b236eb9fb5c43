#pragma once
// Edits the serial-line parameters of a DARWIN unit in a record its caller
// owns, with the rates the DARWIN serial interface takes.

#include "drivers/common/CSerialLineSetDlg.h"

constexpr UINT IDD_DARWIN_COMM_SET = 646;

class CDarwinCommSetDlg : public CSerialLineSetDlg {
public:
    CDarwinCommSetDlg(CommSettings& settings, win::CWnd* parent = nullptr);
};
