// The services the application object hands on to its service classes, so
// that a build can replace any one of them.

#include "app/services/CVexa95App.h"

#include "model/CHisMsgDat.h"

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
    return m_channelServices.FindChannelInList(name, channels, condition);
}

int CVexa95App::FindChannelByName(const std::string& name, int start, const CConditionInfoAll* condition)
{
    return m_channelServices.FindChannelByName(name, start, condition);
}

BOOL CVexa95App::IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded)
{
    return m_alarmLevelServices.IsRecordedValueInAlarm(channel, value, recorded);
}

void CVexa95App::ReplaceTagsInExpressions(const CConditionInfoAll* condition, std::vector<std::string>& lines)
{
    m_channelServices.ReplaceTagsInExpressions(condition, lines);
}

void CVexa95App::SetPresetMessages(const std::vector<std::string>& texts)
{
    m_messageServices.SetPresetMessages(texts);
}

void CVexa95App::ClearPresetMessages()
{
    m_messageServices.ClearPresetMessages();
}

BOOL CVexa95App::SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record)
{
    return m_messageServices.SyncMessageHistory(record);
}

BOOL CVexa95App::AddPresetMessage(int n)
{
    return m_messageServices.AddPresetMessage(n);
}

int CVexa95App::ListAlarmFiles(std::vector<std::string>& files)
{
    return m_alarmLogServices.ListAlarmFiles(m_dataFilePath, files);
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
    return m_channelServices.GetRecordedChannelWidths(file, widths);
}

BOOL CVexa95App::GetConditionChannelWidths(const CConditionInfoAll* condition, ChannelColumnWidths& widths)
{
    return m_channelServices.GetConditionChannelWidths(condition, widths);
}

void CVexa95App::FillRecordedChannelCombo(CZmDataFile* file, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices.FillRecordedChannelCombo(file, combo, calculationOff);
}

void CVexa95App::FillRecordedChannelListBox(CZmDataFile* file, win::CListBox* list, bool calculationOff)
{
    m_channelServices.FillRecordedChannelListBox(file, list, calculationOff);
}

void CVexa95App::FillChannelCombo(const CConditionInfoAll* condition, win::CComboBox* combo, bool calculationOff)
{
    m_channelServices.FillChannelCombo(condition, combo, calculationOff);
}

void CVexa95App::FillChannelListBox(const CConditionInfoAll* condition, win::CListBox* list, bool calculationOff)
{
    m_channelServices.FillChannelListBox(condition, list, calculationOff);
}
