#pragma once
// One colour level of a display object: the condition (a value range of a
// channel, some of its alarm levels, or the raised alarm latch) and the look
// the object takes while it holds. The fields carry the names of their layout
// keys.

#include "win/kernel/WinTypes.h"

#include <string>

class CConditionInfoAll;
class IniFile;

class LEVEL_INFO {
public:
    LEVEL_INFO() = default;
    LEVEL_INFO(const LEVEL_INFO&) = default;
    LEVEL_INFO& operator=(const LEVEL_INFO&) = default;
    // Builds that replace the entry factory extend the entry; the holder
    // deletes it through this class.
    virtual ~LEVEL_INFO() = default;

    virtual void CopyFrom(const LEVEL_INFO& other);
    // The key form of lists written with "LevelVersion" 100 ("LevelMin02").
    virtual void LoadOld(IniFile& ini, const std::string& section, const std::string& suffix);
    // The current key form ("Level02.Min").
    virtual void Load(IniFile& ini, const std::string& section, const std::string& prefix);
    virtual void Save(IniFile& ini, const std::string& section, const std::string& prefix) const;
    virtual bool IsAlarmLevelSet(int level) const;
    virtual int SetAlarmLevel(int level, BOOL on);

    bool IsAlarmEntry() const { return AlarmLevel > 0; }
    bool IsAllAlarmEntry() const { return AlarmLevel <= 0 && AllAlarmSet != 0; }
    bool IsRangeEntry() const { return !IsAlarmEntry() && !IsAllAlarmEntry(); }

    // The channel is found again by its saved name when the channel list has
    // changed; an unknown name keeps the channel index.
    void RebindChannel(const CConditionInfoAll& condition);
    // The name saved with the entry: the channel's tag, or its number name.
    void RefreshTagStr(const CConditionInfoAll& condition);

    int Channel = 0;
    std::string TagStr;
    COLORREF Color = 0xFFFFFF;
    COLORREF Color2 = 0;
    double Min = 0.0;
    double Max = 0.0;
    int AutoColor = 0;
    int AlarmLevel = 0;
    int AllAlarmSet = 0;
    std::string String;
    BYTE Blink = 0;
    int Disable = 0;
    int ChAlmColor = 0;
};
