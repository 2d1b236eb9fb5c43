/*
 * Reads, writes and copies the header record of a measurement condition as one section of an ini
 * file. Load takes the file version first, since it decides how the instrument channel counts are
 * written, and reads the counts before the lists that depend on them. Out-of-range counts are not
 * corrected here: they stay in the fields, or become -1, so that the condition set can refuse the
 * record. Save writes the current layout, whatever version was loaded.
 */
#include "model/CConditionInfo.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/LineBreakText.h"

#include <cstdlib>

namespace {

// A line break of the comment is stored as the bytes 0x02 0x03.
constexpr const char* kCommentBreak = "\x02\x03";
// The most instruments a condition lists.
constexpr int kMaxRecorders = 100;
constexpr int kMaxChannels = 3000;

using ApcField = std::int32_t AUTO_PAGE_CHANGE::*;

// Ties an ini key to the member it fills, so that Load and Save run over the same table and cannot
// differ in a key. A field added to AUTO_PAGE_CHANGE is stored only once it has a row here.
struct ApcKey {
    const char* key;
    ApcField field;
};

constexpr ApcKey kApcKeys[] = {
    { "APCAutoFirstPage", &AUTO_PAGE_CHANGE::APCAutoFirstPage },
    { "APCAutoEndPage", &AUTO_PAGE_CHANGE::APCAutoEndPage },
    { "APCAutoChangeEnable", &AUTO_PAGE_CHANGE::APCAutoChangeEnable },
    { "APCAutoDispTime", &AUTO_PAGE_CHANGE::APCAutoDispTime },
    { "APCAlarmChangeEnable", &AUTO_PAGE_CHANGE::APCAlarmChangeEnable },
    { "APCAlarm1Enable", &AUTO_PAGE_CHANGE::APCAlarm1Enable },
    { "APCAlarm2Enable", &AUTO_PAGE_CHANGE::APCAlarm2Enable },
    { "APCAlarm3Enable", &AUTO_PAGE_CHANGE::APCAlarm3Enable },
    { "APCAlarmFirstChn_1", &AUTO_PAGE_CHANGE::APCAlarmFirstChn_1 },
    { "APCAlarmFirstChn_2", &AUTO_PAGE_CHANGE::APCAlarmFirstChn_2 },
    { "APCAlarmFirstChn_3", &AUTO_PAGE_CHANGE::APCAlarmFirstChn_3 },
    { "APCAlarmEndChn_1", &AUTO_PAGE_CHANGE::APCAlarmEndChn_1 },
    { "APCAlarmEndChn_2", &AUTO_PAGE_CHANGE::APCAlarmEndChn_2 },
    { "APCAlarmEndChn_3", &AUTO_PAGE_CHANGE::APCAlarmEndChn_3 },
    { "APCAlarmDispPage_1", &AUTO_PAGE_CHANGE::APCAlarmDispPage_1 },
    { "APCAlarmDispPage_2", &AUTO_PAGE_CHANGE::APCAlarmDispPage_2 },
    { "APCAlarmDispPage_3", &AUTO_PAGE_CHANGE::APCAlarmDispPage_3 },
};

// Index 0 gives BasMsg000.Message.
std::string PresetMessageKey(int index)
{
    return FormatText("BasMsg%03d.Message", index);
}

// Files of older versions list one count per module: "16,16" is 32 channels.
// A sum outside 0 .. kMaxChannels comes from a damaged file and reads as -1,
// which the condition set refuses.
int SumChannelList(const std::string& text)
{
    // Text that is not a number counts as 0, as strtoll returns 0 for it. The running sum is
    // checked after each item: "2000,2000" passes both item checks and gives -1 at the second
    // addition.
    std::vector<std::string> items;
    IniFile::SplitValue(text, ",", items);
    long long sum = 0;
    for (const std::string& item : items) {
        // Each item alone is kept in range, so the sum never overflows.
        const long long count = std::strtoll(item.c_str(), nullptr, 10);
        if (count < 0 || count > kMaxChannels)
            return -1;
        sum += count;
        if (sum > kMaxChannels)
            return -1;
    }
    return static_cast<int>(sum);
}

} // namespace

CConditionInfo::CConditionInfo()
{
    SequenceIndex.fill(0);
}

void CConditionInfo::Load(IniFile& ini, const std::string& section)
{
    FileVersion = ini.GetString(section, "FileVersion");
    Title = ini.GetString(section, "Title");
    Comment = DecodeLineBreaks(ini.GetString(section, "Comment"), kCommentBreak);
    DisplayTitle = ini.GetString(section, "DisplayTitle");
    ChannelMax = ini.GetInt(section, "ChannelMax", 0);
    CalcChannelMax = ini.GetInt(section, "CalcChannelMax", 0);
    RecorderMax = ini.GetInt(section, "RecorderMax", 0);
    ReadRecorders(ini, section);
    Interval = ini.GetInt(section, "Interval", 0);
    // Interval must already be read, as it is the default for a file without a SaveInterval key.
    SaveInterval = ini.GetInt(section, "SaveInterval", Interval);
    SendRangeInfo = ini.GetInt(section, "SendRangeInfo", 0);
    StartOffsetTime = ini.GetInt(section, "StartOffsetTime", 0);
    for (int i = 0; i < kPresetMessages; ++i)
        PresetMessages[static_cast<std::size_t>(i)] = ini.GetString(section, PresetMessageKey(i));
    // A fresh block supplies the defaults, so a missing key resets its field instead of keeping a
    // value from an earlier Load; a missing APCAutoDispTime becomes 10.
    const AUTO_PAGE_CHANGE defaults;
    for (const ApcKey& apc : kApcKeys)
        AutoPageChange.*apc.field = ini.GetInt(section, apc.key, defaults.*apc.field);
    HisMsg.Read(ini, section);
    HisAlm.Read(ini, section);
}

void CConditionInfo::ReadRecorders(IniFile& ini, const std::string& section)
{
    // Emptied before the range check, so a refused record does not keep the instruments of the one
    // loaded before.
    RecorderType.clear();
    RecorderChannelMax.clear();
    if (RecorderMax < 0 || RecorderMax > kMaxRecorders) {
        // The set refuses such a record; its instrument lists stay empty.
        WriteLog("計測条件 [%s]: RecorderMax=%d が 0～%d の範囲外です\n", section.c_str(), RecorderMax, kMaxRecorders);
        return;
    }
    // Only an exact match with kFileVersion reads a plain number; any other version text goes
    // through SumChannelList, which also handles a single count.
    const bool current = FileVersion == kFileVersion;
    for (int i = 0; i < RecorderMax; ++i) {
        RecorderType.push_back(ini.GetInt(section, FormatText("RecorderType%d", i), 0));
        const std::string key = FormatText("RecorderChannelMax%d", i);
        RecorderChannelMax.push_back(
            current ? ini.GetInt(section, key, 0) : SumChannelList(ini.GetString(section, key)));
    }
}

void CConditionInfo::Save(IniFile& ini, const std::string& section) const
{
    // Numbered keys would otherwise outlive their entries: after going from four instruments to
    // two, RecorderType2 and RecorderType3 would still be in the section.
    ini.DeleteSection(section);
    ini.SetString(section, "FileVersion", kFileVersion);
    ini.SetString(section, "Title", Title);
    ini.SetString(section, "Comment", EncodeLineBreaks(Comment, kCommentBreak));
    ini.SetString(section, "DisplayTitle", DisplayTitle);
    ini.SetInt(section, "ChannelMax", ChannelMax);
    ini.SetInt(section, "CalcChannelMax", CalcChannelMax);
    ini.SetInt(section, "RecorderMax", RecorderMax);
    // The lists are written by their own length, not by RecorderMax, so whoever changes one has to
    // keep the other in step for Load to find all entries.
    for (std::size_t i = 0; i < RecorderType.size(); ++i)
        ini.SetInt(section, FormatText("RecorderType%zu", i), RecorderType[i]);
    for (std::size_t i = 0; i < RecorderChannelMax.size(); ++i)
        ini.SetInt(section, FormatText("RecorderChannelMax%zu", i), RecorderChannelMax[i]);
    ini.SetInt(section, "Interval", Interval);
    ini.SetInt(section, "SaveInterval", SaveInterval);
    ini.SetInt(section, "SendRangeInfo", SendRangeInfo);
    ini.SetInt(section, "StartOffsetTime", StartOffsetTime);
    ini.SetInt(section, "BasMsg.Size", kPresetMessages);
    for (int i = 0; i < kPresetMessages; ++i)
        ini.SetString(section, PresetMessageKey(i), PresetMessages[static_cast<std::size_t>(i)]);
    for (const ApcKey& apc : kApcKeys)
        ini.SetInt(section, apc.key, AutoPageChange.*apc.field);
    HisMsg.Write(ini, section);
    HisAlm.Write(ini, section);
}

BYTE CConditionInfo::IsChanged() const
{
    return m_changed;
}

void CConditionInfo::SetChanged(BYTE changed)
{
    m_changed = changed;
}

void CConditionInfo::CopyFrom(const CConditionInfo& other)
{
    // Copying a record onto itself has nothing to do, and the histories' CopyFrom is not called
    // with its own object. m_changed is left alone, so the caller decides whether the copy counts
    // as an edit.
    if (&other == this)
        return;
    FileVersion = other.FileVersion;
    DisplayTitle = other.DisplayTitle;
    ChannelMax = other.ChannelMax;
    CalcChannelMax = other.CalcChannelMax;
    RecorderMax = other.RecorderMax;
    Title = other.Title;
    RecorderType = other.RecorderType;
    RecorderChannelMax = other.RecorderChannelMax;
    Interval = other.Interval;
    Comment = other.Comment;
    SaveInterval = other.SaveInterval;
    StartOffsetTime = other.StartOffsetTime;
    SendRangeInfo = other.SendRangeInfo;
    PresetMessages = other.PresetMessages;
    AutoPageChange = other.AutoPageChange;
    HisMsg.CopyFrom(other.HisMsg);
    HisAlm.CopyFrom(other.HisAlm);
    SequenceIndex = other.SequenceIndex;
}
