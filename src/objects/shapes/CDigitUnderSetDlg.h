#pragma once
// Whether the chosen lines of a digital list are underlined. It always opens
// ticked, whatever the lines hold; the list's setting dialog applies the
// flag to its selected lines after OK.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_DIGIT_UNDER_SET = 778;
constexpr int IDC_DIGIT_UNDER_LINE = 4515;

class CDigitUnderSetDlg : public win::CDialog {
public:
    explicit CDigitUnderSetDlg(win::CWnd* parent = nullptr);

    int GetUnderLine() const { return m_underLine; }

    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    int m_underLine = 1;
};
