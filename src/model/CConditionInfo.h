#pragma once
// The header record of a measurement condition: version, title, comment,
// channel and instrument counts, intervals, preset messages, the automatic
// page-change settings and the message and alarm histories of the measurement.

#include "model/CHisAlmInfo.h"
#include "model/CHisMsgInfo.h"
#include "win/kernel/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IniFile;

// The automatic page-change settings, kept as one block of seventeen int32
// values in this order (the page views and their dialog copy it whole).
struct AUTO_PAGE_CHANGE {
    std::int32_t APCAutoFirstPage = 0;
    std::int32_t APCAutoEndPage = 0;
    std::int32_t APCAutoChangeEnable = 0;
    std::int32_t APCAutoDispTime = 10;
    std::int32_t APCAlarmChangeEnable = 0;
    std::int32_t APCAlarm1Enable = 0;
    std::int32_t APCAlarm2Enable = 0;
    std::int32_t APCAlarm3Enable = 0;
    std::int32_t APCAlarmFirstChn_1 = 0;
    std::int32_t APCAlarmFirstChn_2 = 0;
    std::int32_t APCAlarmFirstChn_3 = 0;
    std::int32_t APCAlarmEndChn_1 = 0;
    std::int32_t APCAlarmEndChn_2 = 0;
    std::int32_t APCAlarmEndChn_3 = 0;
    std::int32_t APCAlarmDispPage_1 = 0;
    std::int32_t APCAlarmDispPage_2 = 0;
    std::int32_t APCAlarmDispPage_3 = 0;
};
static_assert(sizeof(AUTO_PAGE_CHANGE) == 68);

class CConditionInfo {
public:
    static constexpr const char* kFileVersion = "4.1.0.2";
    static constexpr int kPresetMessages = 5;
    static constexpr int kMaxSequenceNumbers = 3000;

    CConditionInfo();
    CConditionInfo(const CConditionInfo&) = delete;
    CConditionInfo& operator=(const CConditionInfo&) = delete;
    virtual ~CConditionInfo() = default;

    virtual void Load(IniFile& ini, const std::string& section);
    // Replaces the section; the version written is always the current one.
    virtual void Save(IniFile& ini, const std::string& section) const;
    virtual BYTE IsChanged() const;
    virtual void SetChanged(BYTE changed);
    // Every field but the changed flag.
    virtual void CopyFrom(const CConditionInfo& other);

    std::string FileVersion = kFileVersion;
    // The display layout of the condition; empty: the condition's own name.
    std::string DisplayTitle;
    int ChannelMax = 0;
    int CalcChannelMax = 0;
    int RecorderMax = 0;
    std::string Title;
    std::vector<int> RecorderType;
    std::vector<int> RecorderChannelMax;
    int Interval = 0;
    std::string Comment;
    int SaveInterval = 0;
    int StartOffsetTime = 0;
    int SendRangeInfo = 0;
    std::array<std::string, kPresetMessages> PresetMessages;
    AUTO_PAGE_CHANGE AutoPageChange;
    CHisMsgInfo HisMsg;
    CHisAlmInfo HisAlm;
    // Channel index of each sequence number, -1 for none; filled when a set is read.
    std::array<short, kMaxSequenceNumbers> SequenceIndex {};

private:
    void ReadRecorders(IniFile& ini, const std::string& section);

    BYTE m_changed = 0;
};
