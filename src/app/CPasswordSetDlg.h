#pragma once
// Changes the operator password and the administrator time-out. The current
// password is always asked for, even while administrator mode is on; an empty
// new password removes the lock after a question.

#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"

#include <string>

class COperatorLock;

constexpr UINT IDD_PASSWORD_SET = 625;
constexpr int IDC_CURRENT_PASSWORD = 2761;
constexpr int IDC_NEW_PASSWORD = 2762;
constexpr int IDC_CONFIRM_PASSWORD = 2763;
constexpr int IDC_ADMIN_TIMEOUT = 4001;

class CPasswordSetDlg : public win::CDialog {
public:
    static constexpr UINT kMaxPasswordLength = 8;

    explicit CPasswordSetDlg(COperatorLock& lock, win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

private:
    BOOL AskRemoveLock();
    void ForgetEntries();

    COperatorLock& m_lock;
    std::string m_current;
    std::string m_new;
    std::string m_confirmation;
    int m_timeOutMinutes;
    win::CEdit m_currentEdit;
    win::CEdit m_newEdit;
    win::CEdit m_confirmationEdit;
};
