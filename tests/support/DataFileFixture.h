#pragma once
// Data files built byte by byte from the file layout, and the channels and
// conditions the data-file and data-store tests share.

#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "model/CHisMsgDat.h"
#include "support/TestFiles.h"
#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace datafile_fixture {

// Little-endian fields appended one after another.
struct Bytes {
    std::string data;

    template <typename T> Bytes& Put(T value)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        data.append(raw, sizeof(T));
        return *this;
    }
    Bytes& I8(int value) { return Put<std::int8_t>(static_cast<std::int8_t>(value)); }
    Bytes& I16(int value) { return Put<std::int16_t>(static_cast<std::int16_t>(value)); }
    Bytes& I32(std::int64_t value) { return Put<std::int32_t>(static_cast<std::int32_t>(value)); }
    Bytes& F32(float value) { return Put<float>(value); }
    Bytes& F64(double value) { return Put<double>(value); }
    Bytes& Text(const std::string& text)
    {
        data += text;
        return *this;
    }
};

struct HeaderFields {
    int version = 4102;
    int dataOffset = 28;
    int recordSize = 10;
    int settingsLocation = 0;
    int recordCount = 0;
    int year = 2024, month = 5, day = 1, hour = 12, minute = 0, second = 0;
};

inline std::string HeaderBytes(const HeaderFields& h)
{
    Bytes b;
    b.I16(h.version).I32(h.dataOffset).I32(h.recordSize).I8(h.settingsLocation).I8(0).I32(h.recordCount);
    b.I16(h.year).I16(h.month).I16(h.day).I16(h.hour).I16(h.minute).I16(h.second);
    return b.data;
}

inline std::string RecordHead(std::int64_t seconds, int milliseconds, std::uint32_t status)
{
    return Bytes().I32(seconds).I16(milliseconds).Put<std::uint32_t>(status).data;
}

using ::ReadFileBytes;
using ::WriteFileBytes;

struct ChannelSpec {
    int dataType;
    int decimals = 0;
    int logger = 0;
};

inline DispChannelList MakeChannels(const std::vector<ChannelSpec>& specs)
{
    DispChannelList channels;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->Title = "Channel" + std::to_string(i + 1);
        channel->DataType = specs[i].dataType;
        channel->SetDecimals(specs[i].decimals);
        channel->LoggerNo = specs[i].logger;
        channel->SequenceChannelNo = static_cast<int>(i);
        channels.push_back(std::move(channel));
    }
    return channels;
}

inline std::unique_ptr<CConditionInfo> MakeCondition(int measured, int computed, const std::string& title = "Test")
{
    auto condition = std::make_unique<CConditionInfo>();
    condition->Title = title;
    condition->ChannelMax = measured;
    condition->CalcChannelMax = computed;
    condition->Interval = 1000;
    return condition;
}

// Message k at start (seconds) + k stepMs, appended to the settings' history.
inline void AddMessages(CConditionInfo& settings, INT64 start, int stepMs, const std::vector<std::string>& texts)
{
    for (std::size_t k = 0; k < texts.size(); ++k) {
        auto message = std::make_unique<CHisMsgDat>();
        message->TimeMil = start * 1000 + static_cast<INT64>(k) * stepMs;
        message->Message = texts[k];
        settings.HisMsg.Add(std::move(message));
    }
}

} // namespace datafile_fixture
