// The commands only the measurement program answers: the simulation from a
// recorded file and the password setting; the splash window's look at every
// message, and the environment settings dialog the frame's command runs.

#include "app/CEnvironmentSettings.h"
#include "app/services/CEnvSetGetDlg.h"
#include "app/services/CSplashWnd.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"

#include "acquisition/engine/CSamplingThread.h"
#include "core/FileDialog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "win/dialogs/CFileDialog.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr UINT kOpenTitle = 61440;
constexpr DWORD kChooseFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;

} // namespace

BOOL CVexa95App::OnAppCommand(UINT id)
{
    switch (id) {
    case kSimulationCommand:
        if (!IsAppCommandEnabled(id))
            return FALSE;
        OnSimulation();
        return TRUE;
    case kPasswordSettingCommand:
        OnPasswordSetting();
        return TRUE;
    default:
        return CVexa95AppBase::OnAppCommand(id);
    }
}

BOOL CVexa95App::IsAppCommandEnabled(UINT id) const
{
    if (id == kSimulationCommand)
        return m_measuring ? FALSE : TRUE;
    return CVexa95AppBase::IsAppCommandEnabled(id);
}

BOOL CVexa95App::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (ui->m_nID != kSimulationCommand && ui->m_nID != kPasswordSettingCommand)
        return CVexa95AppBase::OnUpdateCommandUI(ui);
    ui->Enable(IsAppCommandEnabled(ui->m_nID));
    return TRUE;
}

BOOL CVexa95App::PreTranslateMessage(win::MSG* msg)
{
    CSplashWnd::PreTranslateAppMessage(msg);
    return win::CWinApp::PreTranslateMessage(msg);
}

BOOL CVexa95App::RunEnvironmentDialog(BOOL lock, win::CWnd* parent)
{
    CEnvSetGetDlg dialog(lock, parent);
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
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
