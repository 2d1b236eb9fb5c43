#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/shared/CMessageServices.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CCmdUI.h"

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
