#pragma once
// Asks for a password: the operator password of the lock, or an expected
// text given by the caller. A wrong entry keeps the dialog open.

#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <string>

class COperatorLock;

constexpr UINT IDD_PASS_INPUT = 624;
constexpr int IDC_PASS_INPUT_PASSWORD = 3183;

class CPassInputDlg : public win::CDialog {
public:
    static constexpr UINT kMaxPasswordLength = 8;

    // An empty expected text compares the entry with the lock's operator password.
    explicit CPassInputDlg(
        const COperatorLock& lock, const std::string& expected = std::string(), win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    const COperatorLock& m_lock;
    std::string m_expected;
    std::string m_entered;
    win::CEdit m_passwordEdit;
};
