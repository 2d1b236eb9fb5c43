#pragma once
// Assigns a command to each function key F1 to F12: none, the start of a
// measurement, or a row of the event-command table that needs no parameter.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_FUNCTION_KEY_SET = 623;
// F1's list; F2 to F12 follow.
constexpr int IDC_FUNCTION_KEY_FIRST = 2740;

class CFunctionKeySetDlg : public win::CDialog {
public:
    static constexpr int kKeyCount = 12;
    // Rows with any of these parameter bits need a parameter and are not offered.
    static constexpr unsigned kParameterBits = 0x183;

    explicit CFunctionKeySetDlg(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
};
