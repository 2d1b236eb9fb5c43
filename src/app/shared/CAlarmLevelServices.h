#pragma once
// The alarm and colour-level evaluation of the application: the order in
// which alarm levels are examined, the alarm latch, whether a channel is in
// alarm in the display scan or in a recorded scan, and which entry of a
// display object's colour-level list applies now. Display objects and lists
// ask here so that all of them apply the same rules.

#include "core/DrawUtility.h"
#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CAlarmInfo;
class CConditionInfoAll;
class CDispChannelInfo;
class CGetBuffer;

class CAlarmLevelServices {
public:
    static constexpr int kLevels = 8;

    CAlarmLevelServices();

    // Type 1 examines 0, 3, 1, 2 first, type 2 0, 3, 2, 1; any other the natural order.
    void InitAlarmLevelOrder(int type);
    const std::vector<int>& GetAlarmLevelOrder() const { return m_order; }

    void RaiseAlarmLatch(int channel, int level);
    void ClearAlarmLatch();
    bool IsAlarmLatched() const { return m_latched != 0; }
    int GetLatchedChannel() const { return m_latchedChannel; }
    int GetLatchedLevel() const { return m_latchedLevel; }

    void SetCurrentCondition(const CConditionInfoAll* condition) { m_condition = condition; }
    void SetDisplayScan(CGetBuffer* scan) { m_scan = scan; }
    void SetAlarmTable(const CAlarmInfo* table) { m_table = table; }
    // Without an alarm table (the viewer) alarm entries test the display scan
    // and the all-alarm latch never holds.
    void SetScanAlarms(bool on) { m_scanAlarms = on; }

    // Whether level n of the channel is on in the display scan; the colour
    // gets the level's alarm colour then.
    BOOL GetChannelAlarm(int channel, COLORREF* colour, int level) const;
    // The first level on in the level order plus one, 0 when none or when the
    // channel is skipped or has no data.
    int GetChannelAlarmLevel(int channel, COLORREF* colour = nullptr, short* kind = nullptr) const;
    // The alarm test of a recorded value; recorded is the scan read from the
    // data store at the record (null when the read failed).
    BOOL IsRecordedValueInAlarm(int channel, double value, CGetBuffer* recorded) const;

    // Colour-level lists: entries with the fields Channel, Color, Color2, Min,
    // Max, AutoColor, AlarmLevel, AllAlarmSet, ChAlmColor and String. The
    // first matching entry wins; null when none matches.
    template <class Entries>
    const typename Entries::value_type* FindFirstMatch(const Entries& entries, COLORREF& colour) const
    {
        for (const auto& entry : entries) {
            if (MatchEntry(entry, colour))
                return &entry;
        }
        return nullptr;
    }

    template <class Entries> BOOL FindMatchingLevel(const Entries& entries, typename Entries::value_type& match) const
    {
        COLORREF colour = 0;
        const auto* found = FindFirstMatch(entries, colour);
        if (!found)
            return FALSE;
        match = *found;
        match.Color = colour;
        return TRUE;
    }

    template <class Entries>
    BOOL GetLevelColors(const Entries& entries, COLORREF& colour, COLORREF* colour2 = nullptr) const
    {
        const auto* found = FindFirstMatch(entries, colour);
        if (found && colour2)
            *colour2 = found->Color2;
        return found ? TRUE : FALSE;
    }

    template <class Entries> void GetLevelText(std::string& text, const Entries& entries) const
    {
        COLORREF colour = 0;
        const auto* found = FindFirstMatch(entries, colour);
        text = found ? std::string(found->String) : std::string();
    }

private:
    template <class Entry> bool MatchEntry(const Entry& entry, COLORREF& colour) const
    {
        if (entry.AlarmLevel != 0) {
            const int level = FirstAlarmLevelOf(entry.Channel, static_cast<unsigned>(entry.AlarmLevel));
            if (level < 0)
                return false;
            colour = entry.ChAlmColor ? AlarmColorOf(entry.Channel, level) : entry.Color;
            return true;
        }
        if (entry.AllAlarmSet == 0) {
            const double value = DisplayValue(entry.Channel);
            if (value < entry.Min || value > entry.Max)
                return false;
            colour = entry.AutoColor ? GetGradientColor(value, entry.Min, entry.Max) : entry.Color;
            return true;
        }
        if (m_scanAlarms || !m_latched)
            return false;
        colour = entry.ChAlmColor ? AlarmColorOf(m_latchedChannel, m_latchedLevel) : entry.Color;
        return true;
    }

    const CDispChannelInfo* ChannelOf(int channel) const;
    bool LimitExceeded(const CDispChannelInfo& info, int level, double value, int status) const;
    // The first level of the mask that is on (in the alarm table, or in the
    // display scan with scan alarms), -1 when none.
    int FirstAlarmLevelOf(int channel, unsigned mask) const;
    COLORREF AlarmColorOf(int channel, int level) const;
    double DisplayValue(int channel) const;

    std::vector<int> m_order;
    BYTE m_latched = 0;
    int m_latchedChannel = 0;
    int m_latchedLevel = 0;
    const CConditionInfoAll* m_condition = nullptr;
    CGetBuffer* m_scan = nullptr;
    const CAlarmInfo* m_table = nullptr;
    bool m_scanAlarms = false;
};
