#pragma once
// Balancing (zeroing) the strain inputs of a channel range of a DARWIN unit,
// or resetting that balance.

#include "win/dialogs/CDialog.h"

class CDarwin;

namespace win {
class CComboBox;
}

constexpr UINT IDD_DARWIN_STRAIN_INIT = 649;
constexpr int IDC_DARWIN_STRAIN_KIND = 3072;
constexpr int IDC_DARWIN_STRAIN_FIRST = 3073;
constexpr int IDC_DARWIN_STRAIN_LAST = 3074;

class CDarwinStrainInitDlg : public win::CDialog {
public:
    CDarwinStrainInitDlg(CDarwin& driver, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    win::CComboBox& Combo(int id);

    CDarwin& m_driver;
};
