#pragma once
// The driver base's per-level alarm accessors answered from the driver's
// channel records (GetRangeInfo): kind, raw and real value and hysteresis,
// relay and colour. A level outside the record's levels or a channel
// without record reads as nothing.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

template <class Driver> class RecordAlarmAccessors : public Driver {
public:
    void SetChannelAlarmType(int channel, int level, int kind) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->AlarmType[level] = kind;
    }
    int GetChannelAlarmType(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmType[level] : 0;
    }
    void SetChannelAlarmValueRaw(int channel, int level, int value) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->AlarmValue[level] = value;
    }
    int GetChannelAlarmValueRaw(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmValue[level] : 0;
    }
    void SetChannelAlarmValue(int channel, int level, double value) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->SetAlarmValue(level, value);
    }
    double GetChannelAlarmValue(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->GetAlarmValue(level) : 0.0;
    }
    void SetChannelAlarmHystRaw(int channel, int level, int value) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->AlarmHist[level] = value;
    }
    int GetChannelAlarmHystRaw(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmHist[level] : 0;
    }
    void SetChannelAlarmHysteresis(int channel, int level, double value) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->SetAlarmHysteresis(level, value);
    }
    double GetChannelAlarmHysteresis(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->GetAlarmHysteresis(level) : 0.0;
    }
    void SetChannelAlarmRelay(int channel, int level, const std::string& relay) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->AlarmRelayNo[level] = relay;
    }
    std::string GetChannelAlarmRelay(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmRelayNo[level] : std::string();
    }
    void SetChannelAlarmColor(int channel, int level, COLORREF color) override
    {
        if (CRangeInfo* r = LevelRecord(channel, level))
            r->AlarmColor[level] = color;
    }
    COLORREF GetChannelAlarmColor(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmColor[level] : 0;
    }

private:
    CRangeInfo* LevelRecord(int channel, int level)
    {
        return level >= 0 && level < CRangeInfo::kAlarmLevels ? this->GetRangeInfo(channel) : nullptr;
    }
};
