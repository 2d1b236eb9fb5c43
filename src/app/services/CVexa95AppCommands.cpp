// The commands of the application object: opening a data file, the
// simulation from a recorded file, the operator lock's two commands, the
// function-key dialog, the debug console, the splash window's look at every
// message, and the environment settings dialog the frame's command runs.

#include "app/CEnvironmentSettings.h"
#include "app/services/CEnvSetGetDlg.h"
#include "app/services/CFunctionKeySetDlg.h"
#include "app/services/CSplashWnd.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "win/io/Console.h"

#include "acquisition/engine/CSamplingThread.h"
#include "core/FileDialog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "win/dialogs/CFileDialog.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr UINT kOpenTitle = 61440;
constexpr DWORD kChooseFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

} // namespace

BOOL CVexa95App::OnAppCommand(UINT id)
{
    if (!IsAppCommandEnabled(id))
        return FALSE;
    switch (id) {
    case kOpenCommand:
        OnFileOpen();
        return TRUE;
    case kSimulationCommand:
        OnSimulation();
        return TRUE;
    case kAdminModeCommand:
        OnAdminMode();
        return TRUE;
    case kPasswordSettingCommand:
        OnPasswordSetting();
        return TRUE;
    case kFunctionKeyCommand:
        OnFunctionKeySetting();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVexa95App::IsAppCommandEnabled(UINT id) const
{
    switch (id) {
    case kSimulationCommand:
        return m_measuring ? FALSE : TRUE;
    case kAdminModeCommand:
        return OnUpdateAdminMode();
    default:
        return TRUE;
    }
}

void CVexa95App::OpenDebugConsole()
{
    if (m_debugConsole)
        return;
    m_debugConsole = 1;
    if (win::OpenConsole("デバッグ"))
        SetDebugOutput(TRUE);
}

BOOL CVexa95App::PreTranslateMessage(win::MSG* msg)
{
    CSplashWnd::PreTranslateAppMessage(msg);
    return win::CWinApp::PreTranslateMessage(msg);
}

void CVexa95App::OnFunctionKeySetting()
{
    if (!CheckAdminMode(FALSE))
        return;
    CFunctionKeySetDlg dialog(m_pMainWnd);
    dialog.DoModal();
}

BOOL CVexa95App::RunEnvironmentDialog(BOOL lock, win::CWnd* parent)
{
    CEnvSetGetDlg dialog(lock, parent);
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}

BOOL CVexa95App::ChooseDataFile(std::string& path, UINT titleId)
{
    const std::string filter
        = FormatText("%s(*.sbd)", kProductTitle) + std::string(1, '\0') + "*.sbd" + std::string(1, '\0');
    return ShowFileDialog(path, filter.c_str(), 1, titleId, kChooseFlags, TRUE, m_settings->DataPath.c_str());
}

void CVexa95App::OnFileOpen()
{
    std::string path;
    if (!ChooseDataFile(path, kOpenTitle))
        return;
    OpenDocumentFile(path.c_str());
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SetWindowText(GetWindowTitle());
}

void CVexa95App::OnSimulation()
{
    static const char kFilter[] = "Dummy File(*.sbd;*.csv)\0*.sbd;*.csv\0";
    std::string path;
    if (!ShowFileDialog(path, kFilter, 1, kOpenTitle, kChooseFlags, TRUE, m_settings->DataPath.c_str()))
        return;
    if (m_engine != nullptr) {
        m_engine->SetDummySourcePath(path);
        m_engine->SetSimulation(1, 1);
        m_engine->SetSimulationPause(m_settings->SimulationInterval);
    }
    m_savedDataFolder = m_settings->DataPath;
    m_settings->DataPath = FormatText("%s/Simulation", m_savedDataFolder.c_str());
    CreateFolderPath(m_settings->DataPath);
    m_simulating = true;
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_COMMAND, kStartCommand, 0);
    if (!m_measuring)
        EndSimulation();
}

void CVexa95App::EndSimulation()
{
    if (!m_simulating)
        return;
    m_simulating = false;
    m_settings->DataPath = m_savedDataFolder;
    if (m_engine != nullptr)
        m_engine->SetSimulation(m_engineMode != 0 ? 1 : 0, 0);
}
