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
