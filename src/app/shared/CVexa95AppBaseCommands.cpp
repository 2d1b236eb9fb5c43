// The commands of the application object that both programs answer (opening
// a data file, the operator lock, the function-key dialog, the debug
// console), the dialogs of the history, message and expression services, and
// the data-file choice of the text conversion.

#include "app/shared/CVexa95AppBase.h"

#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/shared/CAlarmListDlg.h"
#include "app/shared/CConditionOneSelectDlg.h"
#include "app/shared/CFileSelectSimpleDlg.h"
#include "app/shared/CFunctionKeySetDlg.h"
#include "app/shared/CHisMsgDispDlg.h"
#include "app/shared/CHisMsgEnvDlg.h"
#include "app/shared/CMessageServices.h"
#include "app/shared/CTeisuSetDlg.h"
#include "app/shared/DataFileSelection.h"
#include "core/FileDialog.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CHisMsgFreeDlg.h"
#include "win/dialogs/CFileDialog.h"
#include "win/frame/CCmdUI.h"
#include "win/io/Console.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"

namespace {

// Carries out the application-level commands and runs the modal dialogs behind them. OnAppCommand
// tests a command with IsAppCommandEnabled before it dispatches, and OnUpdateCommandUI uses the
// same test, so an item shown disabled is also refused when its command arrives. The operator
// lock, the message services and the settings are used without a null test, so they must exist
// before these methods are called.
constexpr UINT kOpenTitle = 61440;
constexpr DWORD kChooseFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

} // namespace

BOOL CVexa95AppBase::OnAppCommand(UINT id)
{
    // A refused command returns FALSE just like an unknown one, so the caller can't tell the two
    // apart.
    if (!IsAppCommandEnabled(id))
        return FALSE;
    switch (id) {
    case kOpenCommand:
        OnFileOpen();
        return TRUE;
    case kAdminModeCommand:
        OnAdminMode();
        return TRUE;
    case kFunctionKeyCommand:
        OnFunctionKeySetting();
        return TRUE;
    default:
        return FALSE;
    }
}

// TRUE does not mean that the id is handled here: every id except 32877 passes, and OnAppCommand
// sorts out unknown ones in its default case.
BOOL CVexa95AppBase::IsAppCommandEnabled(UINT id) const
{
    return id == kAdminModeCommand ? OnUpdateAdminMode() : TRUE;
}

void CVexa95AppBase::OpenDebugConsole()
{
    if (m_debugConsole)
        return;
    // Set before the attempt, so it records that opening was tried; a later call returns at once
    // even if no console came up.
    m_debugConsole = 1;
    if (win::OpenConsole("デバッグ"))
        SetDebugOutput(TRUE);
}

void CVexa95AppBase::OnFunctionKeySetting()
{
    // With FALSE the lock test may ask the user. The lock stays here while RunFunctionKeyDialog is
    // virtual, so a program can change the dialog without losing the guard.
    if (CheckAdminMode(FALSE))
        RunFunctionKeyDialog();
}

void CVexa95AppBase::RunFunctionKeyDialog()
{
    CFunctionKeySetDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

BOOL CVexa95AppBase::ChooseDataFile(std::string& path, UINT titleId)
{
    // The filter is a pair of NUL-terminated strings, label then pattern, closed by an empty
    // string: "Zelmora(*.sbd)", NUL, "*.sbd", NUL, and the NUL that c_str() adds. The NULs are
    // appended as one-character strings because a "\0" literal would append nothing.
    const std::string filter
        = FormatText("%s(*.sbd)", kProductTitle) + std::string(1, '\0') + "*.sbd" + std::string(1, '\0');
    return ShowFileDialog(path, filter.c_str(), 1, titleId, kChooseFlags, TRUE, m_settings->DataPath.c_str());
}

void CVexa95AppBase::OnFileOpen()
{
    std::string path;
    if (!ChooseDataFile(path, kOpenTitle))
        return;
    OpenDocumentFile(path.c_str());
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SetWindowText(GetWindowTitle());
}

int CVexa95AppBase::ChooseCondition(const std::vector<std::string>& names, const std::string& title)
{
    // An empty list gives 0 as well, so the result is a usable index only if the caller has at
    // least one name.
    if (names.size() < 2)
        return 0;
    CConditionOneSelectDlg dialog(&names, title, GetMainWindow());
    return dialog.DoModal() == IDOK ? dialog.GetSelectedIndex() : -1;
}

void CVexa95AppBase::RunAlarmHistory()
{
    CAlarmListDlg dialog(GetCurrentCondition(), GetMainWindow());
    dialog.DoModal();
}

void CVexa95AppBase::RunMessageHistory()
{
    CHisMsgDispDlg dialog(GetCurrentCondition(), 1, GetMainWindow());
    dialog.DoModal();
}

BOOL CVexa95AppBase::RunPresetMessageDialog(std::vector<std::string>& texts)
{
    CHisMsgEnvDlg dialog(texts, GetMainWindow());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetMessages(texts);
    return TRUE;
}

BOOL CVexa95AppBase::EnterFreeMessage()
{
    CHisMsgFreeDlg dialog(0, GetMainWindow());
    // Entry 0 of the presets is the free message; front() relies on the list never being empty.
    dialog.SetMessage(m_messageServices->GetPresetMessages().front());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The text is stored first because AddPresetMessage gets only the index 0, not the text.
    m_messageServices->SetFreeMessage(dialog.GetMessage());
    AddPresetMessage(0);
    return TRUE;
}

BOOL CVexa95AppBase::EditConstants(CConditionInfoAll* condition, std::string* text)
{
    CTeisuSetDlg dialog(condition, text, GetMainWindow());
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

BOOL CVexa95AppBase::HasOperatorPassword() const
{
    return m_operatorLock->IsAdminModeCommandEnabled();
}

BOOL CVexa95AppBase::IsAdminModeActive() const
{
    return m_operatorLock->IsAdminMode();
}

std::vector<std::string> CVexa95AppBase::GetPresetMessages() const
{
    return m_messageServices->GetPresetMessages();
}

BOOL CVexa95AppBase::OnUpdateCommandUI(win::CCmdUI* ui)
{
    // These cases must match those of OnAppCommand; a command added only there would run but get
    // no enabled state from here.
    switch (ui->m_nID) {
    case kOpenCommand:
    case kAdminModeCommand:
    case kFunctionKeyCommand:
        ui->Enable(IsAppCommandEnabled(ui->m_nID));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVexa95AppBase::FormatTimeByType(int type, int format, std::string& text)
{
    // Any item type is passed on, not just times, and a program's override of FormatSystemInfo
    // takes effect here too.
    return FormatSystemInfo(type, format, text);
}

BOOL CVexa95AppBase::ChooseDataFileForText(std::string& path)
{
    CFileSelectSimpleDlg dialog(m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    DataFileSelection selection;
    // An empty path counts as no choice. The rest of the selection is dropped, as the text
    // conversion takes only the path.
    return dialog.GetSelection(path, selection) && !path.empty() ? TRUE : FALSE;
}

BOOL CVexa95AppBase::RunFileSelection(std::string& path)
{
    return ChooseDataFileForText(path);
}

void CVexa95AppBase::OnTextOutputOpened(const std::string&, win::File&) { }
