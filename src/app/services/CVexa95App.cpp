#include "app/services/CVexa95App.h"

#include "app/CPasswordSetDlg.h"
#include "app/CSharedMemoryBlock.h"
#include "app/EventCommandTable.h"
#include "app/IniFile.h"
#include "app/PasswordQuestion.h"
#include "app/PathUtility.h"

CVexa95App::CVexa95App()
    : win::CWinApp(kProgramName)
    , m_programFolder(GetProgramFolder())
    , m_profile(kCompanyKey, kProfileName)
{
    InstallPasswordQuestion(m_operatorLock);
}

CVexa95App::~CVexa95App() = default;

CVexa95App* GetApp()
{
    return dynamic_cast<CVexa95App*>(win::AfxGetApp());
}

BOOL CVexa95App::CheckAdminMode(BOOL queryOnly)
{
    return m_operatorLock.CheckAdminMode(queryOnly);
}

void CVexa95App::OnAdminMode()
{
    m_operatorLock.OnAdminMode();
}

BOOL CVexa95App::OnUpdateAdminMode() const
{
    return m_operatorLock.IsAdminModeCommandEnabled();
}

void CVexa95App::OnPasswordSetting()
{
    CPasswordSetDlg dialog(m_operatorLock);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_sharedBlock != nullptr && m_sharedBlock->IsMapped())
        m_sharedBlock->SetOperatorPassword(m_operatorLock.GetPassword());
}

void CVexa95App::ParseCommandLine(const std::vector<std::string>& arguments)
{
    m_switches = CCommandLineSwitches(arguments);
    if (m_switches.EngineMode)
        m_engineMode = 1;
    if (m_switches.Trace)
        m_trace = 1;
}

std::string CVexa95App::EnvironmentFilePath() const
{
    return CEnvironmentSettings::EnvironmentFilePath(m_programFolder, kProgramName);
}

std::string CVexa95App::MonitorFilePath() const
{
    return CEnvironmentSettings::MonitorFilePath(EnvironmentFilePath());
}

void CVexa95App::SetMonitorInstance(BOOL monitor)
{
    m_monitorInstance = monitor != FALSE;
    m_settings.SetMonitorInstance(monitor);
}

void CVexa95App::LoadSettings()
{
    m_settings.LoadSettings(EnvironmentFilePath(), m_profile, [this](IniFile& ini) { OnLoadSettings(ini); });
    m_operatorLock.SetPassword(m_settings.OperatorPassword);
    m_operatorLock.SetTimeOutMinutes(m_settings.AdminTimeOut);
}

void CVexa95App::SaveSettings()
{
    m_settings.OperatorPassword = m_operatorLock.GetPassword();
    m_settings.AdminTimeOut = m_operatorLock.GetTimeOutMinutes();
    m_settings.SaveSettings(EnvironmentFilePath(), m_profile, [this](IniFile& ini) { OnSaveSettings(ini); });
}

void CVexa95App::LoadViewRect()
{
    m_settings.LoadViewRect(MonitorFilePath(), [this](IniFile& ini) { OnLoadViewRect(ini); });
}

void CVexa95App::SaveViewRect()
{
    m_settings.SaveViewRect(MonitorFilePath(), [this](IniFile& ini) { OnSaveViewRect(ini); });
}

void CVexa95App::BuildEventCommandTable()
{
    ::BuildEventCommandTable(
        m_eventCommandsA, m_eventCommandsB, [this](int kind) { return m_deviceTypes.IsDeviceTypeRegistered(kind); });
}

void CVexa95App::RegisterDeviceType(int kind, const std::string& name, DeviceDriverFactory factory)
{
    m_deviceTypes.Register(kind, name, factory);
}

BOOL CVexa95App::IsDeviceTypeRegistered(int kind) const
{
    return m_deviceTypes.IsDeviceTypeRegistered(kind) ? TRUE : FALSE;
}

CV4Logger* CVexa95App::CreateDeviceDriver(int kind) const
{
    return m_deviceTypes.CreateDriver(kind);
}

void CVexa95App::OnLoadSettings(IniFile&) { }
void CVexa95App::OnSaveSettings(IniFile&) { }
void CVexa95App::OnLoadViewRect(IniFile&) { }
void CVexa95App::OnSaveViewRect(IniFile&) { }
