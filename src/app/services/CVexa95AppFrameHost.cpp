#include "acquisition/engine/CSamplingThread.h"
#include "app/COperatorLock.h"
#include "app/services/CMessageServices.h"
#include "app/services/CVexa95App.h"
#include "win/frame/CCmdUI.h"

BOOL CVexa95App::HasOperatorPassword() const
{
    return m_operatorLock->IsAdminModeCommandEnabled();
}

BOOL CVexa95App::IsAdminModeActive() const
{
    return m_operatorLock->IsAdminMode();
}

std::vector<std::string> CVexa95App::GetPresetMessages() const
{
    return m_messageServices->GetPresetMessages();
}

BOOL CVexa95App::OnUpdateCommandUI(win::CCmdUI* ui)
{
    switch (ui->m_nID) {
    case kOpenCommand:
    case kSimulationCommand:
    case kAdminModeCommand:
    case kPasswordSettingCommand:
        ui->Enable(IsAppCommandEnabled(ui->m_nID));
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CVexa95App::FormatTimeByType(int type, int format, std::string& text)
{
    return FormatSystemInfo(type, format, text);
}

BOOL CVexa95App::IsWaitingForFirstData() const
{
    return m_engine != nullptr && m_engine->IsWaitingForFirstData() ? TRUE : FALSE;
}

void CVexa95App::StartAcquisitionNow()
{
    if (m_engine != nullptr)
        m_engine->MarkStarted();
}
