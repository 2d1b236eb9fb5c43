// The services the application object hands on to its service classes, so
// that a build can replace any one of them.

#include "acquisition/record/CGetBuffer.h"
#include "app/CRegistryProfile.h"
#include "app/shared/CAlarmLogServices.h"
#include "app/services/CChannelListServices.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CMessageServices.h"
#include "app/services/CVexa95App.h"
#include "app/services/ChannelRangeText.h"
#include "app/shared/SystemInfoInputs.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "app/CEnvironmentSettings.h"
#include "app/shared/CFileListServices.h"
#include "app/shared/CLastValueServices.h"
#include "app/shared/CLayoutPictureServices.h"
#include "calc/CCalc.h"
#include "calc/CRefPropCalc.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/LevelDialogCreators.h"
#include "ui/frame/measure/CMainFrameExt.h"

#include <algorithm>

void CVexa95App::NormalizeRangeText(int channel, int pasteColumn, std::string& text)
{
    NormalizeChannelRangeText(m_deviceList.get(), channel, pasteColumn, text);
}

void CVexa95App::GetChannelListHeader(std::vector<std::string>& titles)
{
    m_channelListServices->GetChannelListHeader(titles);
}

void CVexa95App::LoadChannelListWidths(CListCtrlEx& list)
{
    m_channelListServices->LoadChannelListWidths(list, *m_profile);
}

void CVexa95App::GetChannelListRow(const CConditionInfoAll& set, const CAllLogger& loggers, CListCtrlEx& list, int row)
{
    m_channelListServices->GetChannelListRow(set, loggers, list, row);
}

void CVexa95App::RefreshChannelListRows(CConditionInfoAll& set, CAllLogger& loggers, CListCtrlEx& list, int row)
{
    m_channelListServices->RefreshChannelListRows(set, loggers, list, row);
}

void CVexa95App::FillMeasurementInputs(SystemInfoInputs& inputs) const
{
    const auto* frame = dynamic_cast<const CMainFrameExt*>(m_pMainWnd);
    if (const auto* calc = frame != nullptr ? dynamic_cast<const CRefPropCalc*>(frame->GetCalculator()) : nullptr)
        inputs.Refrigerant = calc->GetFluid();
    inputs.WrittenRecords = m_run.WrittenRecordCount;
    if (m_engine == nullptr || !m_deviceList)
        return;
    for (int index = 0; index < m_deviceList->GetCount(); ++index)
        if (m_engine->IsDeviceLost(index))
            inputs.DisconnectedInstruments.push_back(index + 1);
    inputs.LostRecorded = m_engine->GetLostDeviceNo() != 0 ? TRUE : FALSE;
}

std::unique_ptr<CCalc> CVexa95App::CreateCalc()
{
    return CVexa95AppBase::CreateCalc();
}
