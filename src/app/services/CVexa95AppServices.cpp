// The services the application object hands on to its service classes, so
// that a build can replace any one of them.

#include "acquisition/record/CGetBuffer.h"
#include "app/CRegistryProfile.h"
#include "app/services/CAlarmLogServices.h"
#include "app/services/CChannelListServices.h"
#include "app/services/CChannelServices.h"
#include "app/services/CDataListServices.h"
#include "app/services/CMessageServices.h"
#include "app/services/CVexa95App.h"
#include "app/services/SystemInfoInputs.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "app/CEnvironmentSettings.h"
#include "app/services/CFileListServices.h"
#include "app/services/CLastValueServices.h"
#include "app/services/CLayoutPictureServices.h"
#include "calc/CCalc.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/LevelDialogCreators.h"

#include <algorithm>

void CVexa95App::NormalizeRangeText(int channel, int pasteColumn, std::string& text)
{
    CChannelServices::NormalizeRangeText(m_deviceList.get(), channel, pasteColumn, text);
}

BOOL CVexa95App::GetChannelAlarm(int channel, COLORREF* colour, int level)
{
    return m_alarmLevelServices.GetChannelAlarm(channel, colour, level);
}

int CVexa95App::GetChannelAlarmLevel(int channel, COLORREF* colour, short* kind)
{
    return m_alarmLevelServices.GetChannelAlarmLevel(channel, colour, kind);
}

int CVexa95App::FindChannelInList(
    const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition)
{
    return m_channelServices->FindChannelInList(name, channels, condition);
}

int CVexa95App::FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition)
{
    return m_channelServices->FindChannelByName(name, start, condition);
}

BOOL CVexa95App::IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded)
{
    return m_alarmLevelServices.IsRecordedValueInAlarm(channel, value, recorded);
}

void CVexa95App::ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines)
{
    m_channelServices->ReplaceTagsInExpressions(condition, lines);
}

CLevelSetDlg* CVexa95App::CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent)
{
    return NewLevelSetDialog(entry, flags, parent);
}

CLevelListDlg* CVexa95App::CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent)
{
    return NewLevelListDialog(levels, flags, parent);
}

void CVexa95App::SetPresetMessages(const std::vector<std::string>& texts)
{
    m_messageServices->SetPresetMessages(texts);
}

void CVexa95App::ClearPresetMessages()
{
    m_messageServices->ClearPresetMessages();
}

BOOL CVexa95App::SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record)
{
    return m_messageServices->SyncMessageHistory(record);
}

BOOL CVexa95App::AddPresetMessage(int n)
{
    return m_messageServices->AddPresetMessage(n);
}

void CVexa95App::SetPresetMessage(int index, const std::string& text)
{
    if (index == 0) {
        m_messageServices->SetFreeMessage(text);
        return;
    }
    if (index < 1 || index >= CMessageServices::kPresetCount)
        return;
    std::vector<std::string> presets = m_messageServices->GetPresetMessages();
    presets[static_cast<std::size_t>(index)] = text;
    m_messageServices->SetPresetMessages(std::vector<std::string>(presets.begin() + 1, presets.end()));
}

BOOL CVexa95App::TakeRemoteMessage()
{
    return m_messageServices->TakeRemoteMessage();
}

int CVexa95App::ListAlarmFiles(std::vector<std::string>& files)
{
    return m_alarmLogServices->ListAlarmFiles(m_dataFilePath, files);
}

BOOL CVexa95App::ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    return CAlarmLogServices::ReadAlarmFile(path, rows);
}

BOOL CVexa95App::ParseAlarmLine(const std::string& line, std::vector<std::string>& row)
{
    return CAlarmLogServices::ParseAlarmLine(line, row);
}

std::string CVexa95App::FormatColumns(
    const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag)
{
    return CChannelServices::FormatColumns(channel, labelWidth, titleWidth, tagWidth, alwaysTag);
}

BOOL CVexa95App::GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths)
{
    return m_channelServices->GetRecordedChannelWidths(file, widths);
}

BOOL CVexa95App::GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths)
{
    return m_channelServices->GetConditionChannelWidths(condition, widths);
}

void CVexa95App::FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices->FillRecordedChannelCombo(file, combo, calculationOff);
}

void CVexa95App::FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff)
{
    m_channelServices->FillRecordedChannelListBox(file, list, calculationOff);
}

void CVexa95App::FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices->FillChannelCombo(condition, combo, calculationOff);
}

void CVexa95App::FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff)
{
    m_channelServices->FillChannelListBox(condition, list, calculationOff);
}

BOOL CVexa95App::LoadLastValueFile()
{
    if (!m_lastValueCondition || !m_lastValueStore)
        return FALSE;
    return CLastValueServices().LoadLastValueFile(
        m_lastValueFileName, *m_lastValueCondition, *m_lastValueStore, m_dataStore.get());
}

BOOL CVexa95App::ListLayoutPictures(const std::string& path, std::vector<std::string>& names)
{
    return CLayoutPictureServices().ListLayoutPictures(path, names);
}

int CVexa95App::ListDataFileAlarmFiles(const std::vector<std::string>& dataFiles, std::vector<std::string>& files)
{
    return m_alarmLogServices->ListDataFileAlarmFiles(dataFiles, files);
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

int CVexa95App::SetDataListColumns(BOOL elapsed, CListCtrlEx& list)
{
    return m_dataListServices->SetDataListColumns(elapsed, list);
}

std::string CVexa95App::GetDataListCellText(
    int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels)
{
    return m_dataListServices->GetDataListCellText(column, elapsed, record, fixedColumns, channels);
}

BOOL CVexa95App::EditMessage(int index)
{
    return m_messageServices->EditMessage(index, m_pMainWnd);
}

void CVexa95App::GetFileListHeader(CListCtrlEx& list)
{
    CFileListServices::GetFileListHeader(list);
}

void CVexa95App::GetFileListRow(
    const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn)
{
    CFileListServices::GetFileListRow(entries, rows, sortColumn);
}

const std::string* CVexa95App::FindImageEncoder(const std::string& mimeType) const
{
    const auto found = std::find(m_imageEncoders.begin(), m_imageEncoders.end(), mimeType);
    return found == m_imageEncoders.end() ? nullptr : &*found;
}

BOOL CVexa95App::SaveCurrentLayout(const char* name)
{
    return m_layout ? m_layout->SaveLayout(name, -1) : FALSE;
}

std::unique_ptr<CCalc> CVexa95App::CreateCalc()
{
    return std::make_unique<CCalc>();
}

void CVexa95App::BuildSystemInfoTables()
{
    m_systemInfo.BuildSystemInfoTables(m_optionBits);
}

int CVexa95App::GetSystemInfoTypeIndex(int type) const
{
    return CSystemInfoServices::GetSystemInfoTypeIndex(type);
}

BOOL CVexa95App::FormatSystemInfo(int type, int format, std::string& text)
{
    SystemInfoInputs inputs;
    inputs.StartupPage = IsStartupPage();
    inputs.Measuring = m_measuring ? TRUE : FALSE;
    inputs.MonitorOnly = m_settings->SamplingStart.MonitorOnly != 0 ? TRUE : FALSE;
    inputs.NowMs = CAcquisitionClock::Current().NowMilliseconds();
    if (m_displayScan) {
        int milliseconds = 0;
        const INT64 seconds = m_displayScan->GetTime(&milliseconds);
        inputs.ScanMs = seconds * 1000 + milliseconds;
    }
    if (m_condition && m_condition->GetCondition() != nullptr) {
        const CConditionInfo& header = *m_condition->GetCondition();
        inputs.Comment = header.Comment;
        inputs.Interval = header.Interval;
        inputs.SaveInterval = header.SaveInterval;
        inputs.StartTime = m_condition->StartTime;
        inputs.FileStartTime = m_condition->FileStartTime;
    }
    inputs.DataFilePath = m_dataFilePath;
    inputs.ActiveTitle = m_settings->ActiveTitle;
    inputs.WrittenRecords = m_run.WrittenRecordCount;
    if (type == 8)
        inputs.FreeBytes = GetFreeDiskSpace(m_settings->DataPath);
    if (m_engine != nullptr && m_deviceList) {
        for (int index = 0; index < m_deviceList->GetCount(); ++index)
            if (m_engine->IsDeviceLost(index))
                inputs.DisconnectedInstruments.push_back(index + 1);
        inputs.LostRecorded = m_engine->GetLostDeviceNo() != 0 ? TRUE : FALSE;
    }
    inputs.VersionText = m_fileVersion;
    return m_systemInfo.FormatSystemInfo(type, format, text, inputs);
}
