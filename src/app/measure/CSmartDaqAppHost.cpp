#include "app/measure/CSmartDaqAppHost.h"

#include "app/services/CVexa95App.h"
#include "win/io/FileSystem.h"

bool CSmartDaqAppHost::IsSimulationMode()
{
    return m_app.m_engineMode != 0;
}

bool CSmartDaqAppHost::IsTraceOutput()
{
    return m_app.m_trace != 0;
}

void CSmartDaqAppHost::PrintTrace(const std::string& text)
{
    win::WriteStandardOutput(text);
}

CV4Logger* CSmartDaqAppHost::CreateLogger(int kind)
{
    return m_app.CreateLogger(kind);
}

bool CSmartDaqAppHost::IsMeasuring()
{
    return m_app.IsMeasuring() != FALSE;
}

bool CSmartDaqAppHost::CheckAdminMode()
{
    return m_app.CheckAdminMode(FALSE) != FALSE;
}

win::CWnd* CSmartDaqAppHost::MainWindow()
{
    return m_app.GetMainWindow();
}

std::vector<std::string> CSmartDaqAppHost::RelayNameList()
{
    return m_app.RelayChoices();
}
