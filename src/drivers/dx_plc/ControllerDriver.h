#pragma once
// What the MELSEC and MP-series drivers do alike on their context alone: the
// line's close and wake, the port, the channel records made, got, set and
// assigned, the channels' ranges, scaling, decimals, unit and number read from
// them, the decimals handed to the engine, and the two alarm levels. Driver is
// the driver class itself, whose Context() holds the Socket, the PortNo and
// kRecords Records of RangeInfo; Base is what it derives from. A channel
// outside the records reads as nothing and takes nothing.

#include "acquisition/engine/CRangeInfo.h"
#include "drivers/common/RecordRead.h"

#include <cstddef>
#include <string>

template <class Driver, class RangeInfo, class Base> class ControllerDriver : public Base {
public:
    static constexpr int kAlarmLevels = 2;

    void Close() override
    {
        if (this->Connected == 0)
            return;
        Self().Context().Socket.Close();
        this->Connected = 0;
    }
    void WakeReader() override { Self().Context().Socket.Shutdown(); }
    int GetPort() override { return Self().Context().PortNo; }
    void SetPort(int port) override { Self().Context().PortNo = port; }
    int GetAlarmLevelCount() override { return kAlarmLevels; }

    // The scale decimals of each channel, into decimals and the base's channel table.
    int CheckChannels(int* decimals) override
    {
        auto& records = Self().Context().Records;
        for (int i = 0; i < this->ChannelMax; ++i) {
            decimals[i] = records[static_cast<std::size_t>(i)].GetScaleDecimals();
            this->ChannelFlags[i] = static_cast<signed char>(decimals[i]);
        }
        return this->ChannelMax;
    }

    CRangeInfo* GetRangeInfo(int channel) override { return Record(channel); }
    void SetRangeInfo(int channel, const CRangeInfo& record) override
    {
        if (RangeInfo* r = Record(channel))
            r->CopyFrom(record);
    }
    // Keeps the channel's number and module.
    void AssignRangeInfo(int channel, const CRangeInfo& record) override
    {
        RangeInfo* r = Record(channel);
        if (r == nullptr)
            return;
        const int loggerChannel = r->LoggerChannel;
        const int moduleType = r->ModuleType;
        r->CopyFrom(record);
        r->LoggerChannel = loggerChannel;
        r->ModuleType = moduleType;
    }
    CRangeInfo* CreateRangeInfo() override { return new RangeInfo(); }

    double GetChannelRangeMax(int channel) override
    {
        return ReadRecord(Record(channel), 0.0, [](const RangeInfo& r) { return r.GetRangeMax(); });
    }
    double GetChannelRangeMin(int channel) override
    {
        return ReadRecord(Record(channel), 0.0, [](const RangeInfo& r) { return r.GetRangeMin(); });
    }
    // The input range is shown at the scale's decimals.
    int GetChannelRangeDecimals(int channel) override { return ScaleDecimals(channel); }
    int GetChannelDisplayDecimals(int channel) override { return ScalePoint(channel); }
    bool IsChannelScaled(int channel) override
    {
        return ReadRecord(Record(channel), false, [](const RangeInfo& r) { return r.Scale != 0; });
    }
    double GetChannelScaleMax(int channel) override
    {
        return ReadRecord(Record(channel), 0.0, [](const RangeInfo& r) { return r.GetScaleMax(); });
    }
    double GetChannelScaleMin(int channel) override
    {
        return ReadRecord(Record(channel), 0.0, [](const RangeInfo& r) { return r.GetScaleMin(); });
    }
    int GetChannelScaleDecimals(int channel) override { return ScaleDecimals(channel); }
    int GetChannelScaleDisplayDecimals(int channel) override { return ScalePoint(channel); }
    std::string GetChannelUnit(int channel) override
    {
        return ReadRecord(Record(channel), std::string(), [](const RangeInfo& r) { return r.Unit; });
    }
    int GetChannelNumber(int channel) override
    {
        return ReadRecord(Record(channel), 0, [](const RangeInfo& r) { return r.LoggerChannel; });
    }
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override
    {
        RangeInfo* r = Record(channel);
        if (r == nullptr || level < 0 || level >= CRangeInfo::kAlarmLevels)
            return;
        r->AlarmType[level] = kind;
        r->SetAlarmValue(level, value);
        r->SetAlarmHysteresis(level, hysteresis);
    }

protected:
    RangeInfo* Record(int channel)
    {
        auto& context = Self().Context();
        if (channel < 0 || channel >= context.kRecords)
            return nullptr;
        return &context.Records[static_cast<std::size_t>(channel)];
    }

private:
    Driver& Self() { return static_cast<Driver&>(*this); }
    int ScaleDecimals(int channel)
    {
        return ReadRecord(Record(channel), 0, [](const RangeInfo& r) { return r.GetScaleDecimals(); });
    }
    int ScalePoint(int channel)
    {
        return ReadRecord(Record(channel), 0, [](const RangeInfo& r) { return r.ScalePoint; });
    }
};
