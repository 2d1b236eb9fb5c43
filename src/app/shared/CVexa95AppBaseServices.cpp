// The services the application object hands on to its service classes, so
// that a build can replace any one of them.

#include "app/shared/CVexa95AppBase.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/shared/CAlarmLogServices.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CFileListServices.h"
#include "app/shared/CLastValueServices.h"
#include "app/shared/CLayoutPictureServices.h"
#include "app/shared/CMessageServices.h"
#include "app/shared/SystemInfoInputs.h"
#include "calc/CCalc.h"
#include "calc/CRefPropCalc.h"
#include "calc/refprop/RefrigerantStartup.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "objects/shapes/CLevelInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/LevelDialogCreators.h"

#include <algorithm>

// Passes calls from the frame, pages and display objects to the service objects, and adds the
// little that needs the application's own state: the option bits, the current data file, the
// display scan and the model objects. The services held by pointer are used without a null test,
// so CreateSharedModelObjects must have run first; the alarm-level and system-information services
// are plain members and exist as long as the application object. Where a model object may be
// absent, the method tests it and returns FALSE or leaves the matching inputs at their defaults.
BOOL CVexa95AppBase::GetChannelAlarm(int channel, COLORREF* colour, int level)
{
    return m_alarmLevelServices.GetChannelAlarm(channel, colour, level);
}

int CVexa95AppBase::GetChannelAlarmLevel(int channel, COLORREF* colour, short* kind)
{
    return m_alarmLevelServices.GetChannelAlarmLevel(channel, colour, kind);
}

// A virtual function cannot be a template, so the host interface gets this plain overload for
// CLevelInfo. A call with a CLevelInfo and all three arguments prefers it to the template in the
// header; both end in the same service.
BOOL CVexa95AppBase::GetLevelColors(const CLevelInfo& levels, COLORREF& colour, COLORREF* colour2) const
{
    return m_alarmLevelServices.GetLevelColors(levels, colour, colour2);
}

// A copy through the entry's own operation, so that a build's extended entry is copied whole.
BOOL CVexa95AppBase::GetLevelColor(const CLevelInfo& levels, LEVEL_INFO& result) const
{
    COLORREF colour = 0;
    const LEVEL_INFO* found = m_alarmLevelServices.FindFirstMatch(levels, colour);
    // Without a match the caller's result stays untouched.
    if (found == nullptr)
        return FALSE;
    result.CopyFrom(*found);
    // Set after the copy, so that the colour reported by the match remains and not the one
    // CopyFrom brought along.
    result.Color = colour;
    return TRUE;
}

int CVexa95AppBase::FindChannelInList(
    const std::string& name, const std::vector<int>& channels, const CConditionInfoAll* condition)
{
    return m_channelServices->FindChannelInList(name, channels, condition);
}

int CVexa95AppBase::FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition)
{
    return m_channelServices->FindChannelByName(name, start, condition);
}

BOOL CVexa95AppBase::IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded)
{
    return m_alarmLevelServices.IsRecordedValueInAlarm(channel, value, recorded);
}

void CVexa95AppBase::ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines)
{
    m_channelServices->ReplaceTagsInExpressions(condition, lines);
}

CLevelSetDlg* CVexa95AppBase::CreateLevelSetDialog(const LEVEL_INFO& entry, UINT flags, win::CWnd* parent)
{
    return NewLevelSetDialog(entry, flags, parent);
}

CLevelListDlg* CVexa95AppBase::CreateLevelListDialog(CLevelInfo& levels, UINT flags, win::CWnd* parent)
{
    return NewLevelListDialog(levels, flags, parent);
}

void CVexa95AppBase::SetPresetMessages(const std::vector<std::string>& texts)
{
    m_messageServices->SetPresetMessages(texts);
}

void CVexa95AppBase::ClearPresetMessages()
{
    m_messageServices->ClearPresetMessages();
}

// The record is passed as a reference to its owner, so the service is able to replace or take it;
// a raw pointer to the old record must not be kept across this call.
BOOL CVexa95AppBase::SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record)
{
    return m_messageServices->SyncMessageHistory(record);
}

BOOL CVexa95AppBase::AddPresetMessage(int n)
{
    return m_messageServices->AddPresetMessage(n);
}

// Index 0 is the free message and has its own setter. The others are changed by reading the whole
// list, replacing one entry and writing the list back without entry 0. With index 3, the text goes
// to presets[3] and arrives as the third element of the list handed over. Indexes outside 0 to
// kPresetCount - 1 are ignored silently. The service is called directly, so an override of
// SetPresetMessages is not reached from here.
void CVexa95AppBase::SetPresetMessage(int index, const std::string& text)
{
    if (index == 0) {
        m_messageServices->SetFreeMessage(text);
        return;
    }
    if (index < 1 || index >= CMessageServices::kPresetCount)
        return;
    std::vector<std::string> presets = m_messageServices->GetPresetMessages();
    // Relies on GetPresetMessages returning at least kPresetCount entries, since only the index is
    // checked above.
    presets[static_cast<std::size_t>(index)] = text;
    m_messageServices->SetPresetMessages(std::vector<std::string>(presets.begin() + 1, presets.end()));
}

BOOL CVexa95AppBase::TakeRemoteMessage()
{
    return m_messageServices->TakeRemoteMessage();
}

int CVexa95AppBase::ListAlarmFiles(std::vector<std::string>& files)
{
    // Works on the current data file, as last given to SetDataFilePath; ListDataFileAlarmFiles
    // takes its data files from the caller instead.
    return m_alarmLogServices->ListAlarmFiles(m_dataFilePath, files);
}

BOOL CVexa95AppBase::ReadAlarmFile(const std::string& path, std::vector<std::vector<std::string>>& rows)
{
    // A static call, like the one in ParseAlarmLine, so neither needs the alarm log service to
    // have been made.
    return CAlarmLogServices::ReadAlarmFile(path, rows);
}

BOOL CVexa95AppBase::ParseAlarmLine(const std::string& line, std::vector<std::string>& row)
{
    return CAlarmLogServices::ParseAlarmLine(line, row);
}

std::string CVexa95AppBase::FormatColumns(
    const CDispChannelInfo& channel, int labelWidth, int titleWidth, int tagWidth, bool alwaysTag)
{
    return CChannelServices::FormatColumns(channel, labelWidth, titleWidth, tagWidth, alwaysTag);
}

BOOL CVexa95AppBase::GetRecordedChannelWidths(CZmDataFile* file, ChannelColumnWidths& widths)
{
    return m_channelServices->GetRecordedChannelWidths(file, widths);
}

BOOL CVexa95AppBase::GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths)
{
    return m_channelServices->GetConditionChannelWidths(condition, widths);
}

BOOL CVexa95AppBase::MeasureChannelLabels(
    const CConditionInfoAll* condition, int& numberWidth, int& titleWidth, int& tagWidth)
{
    ChannelColumnWidths widths;
    // Goes through the virtual method, so a build that measures differently changes this result
    // too. The three widths are copied out even when the measurement returns FALSE, so the caller
    // has to look at the result before using them.
    const BOOL measured = GetConditionChannelWidths(condition, widths);
    numberWidth = widths.Label;
    titleWidth = widths.Title;
    tagWidth = widths.Tag;
    return measured;
}

void CVexa95AppBase::FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices->FillRecordedChannelCombo(file, combo, calculationOff);
}

void CVexa95AppBase::FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff)
{
    m_channelServices->FillRecordedChannelListBox(file, list, calculationOff);
}

void CVexa95AppBase::FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices->FillChannelCombo(condition, combo, calculationOff);
}

void CVexa95AppBase::FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff)
{
    m_channelServices->FillChannelListBox(condition, list, calculationOff);
}

BOOL CVexa95AppBase::LoadLastValueFile()
{
    // Both objects are handed over as references and must exist, while the main data store goes as
    // a pointer that may be null. The file name is not tested here; HasLastValueFile tells whether
    // one was set.
    if (!m_lastValueCondition || !m_lastValueStore)
        return FALSE;
    return CLastValueServices().LoadLastValueFile(
        m_lastValueFileName, *m_lastValueCondition, *m_lastValueStore, m_dataStore.get());
}

BOOL CVexa95AppBase::ListLayoutPictures(const std::string& path, std::vector<std::string>& names)
{
    return CLayoutPictureServices().ListLayoutPictures(path, names);
}

int CVexa95AppBase::ListDataFileAlarmFiles(const std::vector<std::string>& dataFiles, std::vector<std::string>& files)
{
    return m_alarmLogServices->ListDataFileAlarmFiles(dataFiles, files);
}

int CVexa95AppBase::SetDataListColumns(BOOL elapsed, CListCtrlEx& list)
{
    return m_dataListServices->SetDataListColumns(elapsed, list);
}

std::string CVexa95AppBase::GetDataListCellText(
    int column, BOOL elapsed, INT64 record, int fixedColumns, const std::vector<int>& channels)
{
    return m_dataListServices->GetDataListCellText(column, elapsed, record, fixedColumns, channels);
}

BOOL CVexa95AppBase::EditMessage(int index)
{
    return m_messageServices->EditMessage(index, m_pMainWnd);
}

void CVexa95AppBase::GetFileListHeader(CListCtrlEx& list)
{
    CFileListServices::GetFileListHeader(list);
}

void CVexa95AppBase::GetFileListRow(
    const std::vector<CZmdTbl2Data>& entries, std::vector<CFileSelectV4Data>& rows, int* sortColumn)
{
    CFileListServices::GetFileListRow(entries, rows, sortColumn);
}

const std::string* CVexa95AppBase::FindImageEncoder(const std::string& mimeType) const
{
    const auto found = std::find(m_imageEncoders.begin(), m_imageEncoders.end(), mimeType);
    // The pointer leads into m_imageEncoders and is valid only until that list changes, for
    // example through ClearImageEncoders. The comparison is case-sensitive.
    return found == m_imageEncoders.end() ? nullptr : &*found;
}

BOOL CVexa95AppBase::SaveCurrentLayout(const char* name)
{
    // There is no layout before start-up has made it or after shut-down, and the save then reports
    // FALSE.
    return m_layout ? m_layout->SaveLayout(name, -1) : FALSE;
}

std::unique_ptr<CCalc> CVexa95AppBase::CreateCalc()
{
    // Either of the two bits is enough. They are read at each call, so a calculator made before
    // SetOptionBits added one of them stays a plain one. The caller owns and deletes the result
    // through CCalc, which therefore needs a virtual destructor.
    if (m_optionBits & (kRefrigerantPropertiesOption | kRefrigerantLibraryOption))
        return std::make_unique<CRefPropCalc>();
    return std::make_unique<CCalc>();
}

void CVexa95AppBase::BuildSystemInfoTables()
{
    // The option bits must be complete before this call, because the tables are built from their
    // value at this moment.
    m_systemInfo.BuildSystemInfoTables(m_optionBits);
}

const std::vector<SYSINFO_ITEM>& CVexa95AppBase::GetSystemInfoItems(BOOL startupPage) const
{
    return startupPage ? m_systemInfo.GetStartupItems() : m_systemInfo.GetMeasurementItems();
}

int CVexa95AppBase::GetSystemInfoTypeIndex(int type) const
{
    return CSystemInfoServices::GetSystemInfoTypeIndex(type);
}

// Collects a fresh snapshot of the program state on each call and lets the system-information
// service turn it into text, so the service needs no access to the application object. Inputs
// whose source does not exist keep the defaults of SystemInfoInputs.
BOOL CVexa95AppBase::FormatSystemInfo(int type, int format, std::string& text)
{
    SystemInfoInputs inputs;
    inputs.StartupPage = IsStartupPage();
    inputs.Measuring = m_measuring ? TRUE : FALSE;
    inputs.MonitorOnly = m_settings->SamplingStart.MonitorOnly != 0 ? TRUE : FALSE;
    inputs.NowMs = CAcquisitionClock::Current().NowMilliseconds();
    if (m_displayScan) {
        int milliseconds = 0;
        const INT64 seconds = m_displayScan->GetTime(&milliseconds);
        // Seconds and the remainder become one count of milliseconds: 12 s and 345 ms give 12345.
        // The product is formed in 64 bits because seconds is an INT64.
        inputs.ScanMs = seconds * 1000 + milliseconds;
    }
    // The condition set can exist without a header, so both are tested; the two start times are
    // also left out when the header is absent.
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
    // The disk is queried only for the one item type that gets this value, which spares all other
    // items the call.
    if (type == 8)
        inputs.FreeBytes = GetFreeDiskSpace(m_settings->DataPath);
    // Runs after the shared inputs are filled, so a program can add to them or replace them. The
    // version text is set afterwards and therefore always comes from m_fileVersion.
    FillMeasurementInputs(inputs);
    inputs.VersionText = m_fileVersion;
    return m_systemInfo.FormatSystemInfo(type, format, text, inputs);
}
