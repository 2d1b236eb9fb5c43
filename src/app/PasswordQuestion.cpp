#include "app/PasswordQuestion.h"

#include "app/COperatorLock.h"
#include "app/CPassInputDlg.h"
#include "win/kernel/DialogResults.h"

void InstallPasswordQuestion(COperatorLock& lock, win::CWnd* parent)
{
    lock.SetPasswordQuestion([&lock, parent] {
        CPassInputDlg dialog(lock, std::string(), parent);
        return dialog.DoModal() == IDOK ? TRUE : FALSE;
    });
}
