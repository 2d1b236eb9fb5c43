#pragma once
// The driver base's per-level alarm accessors answered from the driver's
// channel records (GetRangeInfo): kind, raw and real value and hysteresis,
// relay and colour. A level outside the record's levels or a channel
// without record reads as nothing and takes nothing. RecordAlarmReaders
// answers the reads alone, for a driver whose alarms are changed only
// through its records.

#include "acquisition/engine/CRangeInfo.h"

#include <string>

template <class Driver> class RecordAlarmReaders : public Driver {
public:
    int GetChannelAlarmType(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmType[level] : 0;
    }
    int GetChannelAlarmValueRaw(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmValue[level] : 0;
    }
    double GetChannelAlarmValue(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->GetAlarmValue(level) : 0.0;
    }
    int GetChannelAlarmHystRaw(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmHist[level] : 0;
    }
    double GetChannelAlarmHysteresis(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->GetAlarmHysteresis(level) : 0.0;
    }
    std::string GetChannelAlarmRelay(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmRelayNo[level] : std::string();
    }
    COLORREF GetChannelAlarmColor(int channel, int level) override
    {
        const CRangeInfo* r = LevelRecord(channel, level);
        return r != nullptr ? r->AlarmColor[level] : 0;
    }

protected:
    CRangeInfo* LevelRecord(int channel, int level)
    {
        return level >= 0 && level < CRangeInfo::kAlarmLevels ? this->GetRangeInfo(channel) : nullptr;
    }
};

template <class Driver> class RecordAlarmAccessors : public RecordAlarmReaders<Driver> {
public:
    void SetChannelAlarmType(int channel, int level, int kind) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->AlarmType[level] = kind;
    }
    void SetChannelAlarmValueRaw(int channel, int level, int value) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->AlarmValue[level] = value;
    }
    void SetChannelAlarmValue(int channel, int level, double value) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->SetAlarmValue(level, value);
    }
    void SetChannelAlarmHystRaw(int channel, int level, int value) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->AlarmHist[level] = value;
    }
    void SetChannelAlarmHysteresis(int channel, int level, double value) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->SetAlarmHysteresis(level, value);
    }
    void SetChannelAlarmRelay(int channel, int level, const std::string& relay) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->AlarmRelayNo[level] = relay;
    }
    void SetChannelAlarmColor(int channel, int level, COLORREF color) override
    {
        if (CRangeInfo* r = this->LevelRecord(channel, level))
            r->AlarmColor[level] = color;
    }
};
