#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/services/CMessageServices.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CGraphLayout.h"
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
    case kFunctionKeyCommand:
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

BOOL CVexa95App::LoadPreviewCondition(const std::string& name)
{
    if (!m_condition || !m_deviceList || !m_displayScan)
        return FALSE;
    if (!m_condition->Load(name, true, m_layout.get()) || m_condition->GetCondition() == nullptr) {
        WriteLog("計測条件の読み込みに失敗しました。(%s)\n", name.c_str());
        return FALSE;
    }
    m_deviceList->DeleteAll();
    for (int kind : m_condition->GetCondition()->RecorderType) {
        if (CV4Logger* driver = CreateLogger(kind))
            m_deviceList->AddLogger(driver);
        else
            WriteLog("測定器を作成できません [%d]\n", kind);
    }
    m_deviceList->LoadLoggerFiles(m_condition->GetFolder(), name);
    m_displayScan->BuildLayout(ScanChannelsOf(*m_condition));
    m_settings->ActiveTitle = name;
    return TRUE;
}
