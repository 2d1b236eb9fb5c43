#pragma once
// The choice of a button's shape: one radio button per shape code of the
// shaped button. Code 8 has a button of its own that is never shown.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_BUTTON_TYPE_SET = 613;
// The radio group: code n at IDC_BUTTON_TYPE_FIRST + n.
constexpr int IDC_BUTTON_TYPE_FIRST = 2474;
constexpr int IDC_BUTTON_TYPE_HIDDEN = 2482;

class CButtonTypeSetDlg : public win::CDialog {
public:
    CButtonTypeSetDlg(int shape, win::CWnd* parent = nullptr);

    // The chosen code after IDOK; the given one when no button was chosen.
    int GetShape() const { return m_shape; }

    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    int m_shape;
};
