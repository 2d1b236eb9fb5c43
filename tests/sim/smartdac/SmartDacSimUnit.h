#pragma once
// The simulated SMARTDAC+ unit itself: its configuration and the answer it
// gives to each command line, without any line. The simulator around it
// carries the bytes and the faults.

#include "sim/smartdac/SmartDacSimConfig.h"
#include "sim/smartdac/SmartDacSimFifo.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zmosim {

class SmartDacSimUnit {
public:
    explicit SmartDacSimUnit(SmartDacSimConfig config)
        : m_config(std::move(config))
    {
    }

    // The greeting sent when a line opens.
    std::string Greeting() const;
    // The reply bytes to one command line (without its line end).
    std::string Answer(const std::string& line);

    SmartDacSimConfig& Config() { return m_config; }
    int MemoryClears() const { return m_memoryClears; }
    // The value of a channel in FIFO record k, the channel given by its place
    // in the unit's channel list.
    static std::int32_t ValueOf(long long record, int channel)
    {
        return static_cast<std::int32_t>(record * 1000 + channel);
    }

private:
    // A channel setting command name ("SRangeAI") the unit stores.
    static bool IsChannelSetting(const std::string& name);
    long long Now();
    SmartDacSimFifo& Fifo();
    long long Newest();
    std::string SetClock(const std::string& line);
    std::string SetInterval(const std::string& line);

    std::string Binary(const std::string& payload) const;
    std::string Positions();
    std::string FifoRecords(const std::vector<std::string>& fields);
    std::string CurrentRecord(const std::vector<std::string>& fields);
    std::string Records(const std::string& first, const std::string& last, long long from, long long to);
    std::string Record(long long record, int firstEntry, int lastEntry);
    std::string Entry(long long record, int channel) const;
    unsigned char AlarmByte(const SmartDacSimChannel& channel, int level, std::int32_t value) const;
    bool EntryRange(const std::string& first, const std::string& last, int& firstEntry, int& lastEntry) const;

    std::string Block(const std::vector<std::string>& lines) const;
    std::string SystemConfiguration() const;
    std::string ChannelList() const;
    std::string LoginAnswer(const std::string& line) const;
    std::string Reconfigure();
    std::string BalanceAnswer(const std::string& line) const;
    // Channel settings: stored by command name, channel and alarm level, and
    // answered in their query forms.
    std::string ChannelSetting(const std::string& line);
    bool StoreSetting(const std::string& command);
    std::string QuerySetting(const std::string& line) const;
    std::string SettingLine(const std::string& name, int number, int level) const;
    std::string DefaultSetting(const std::string& name, int number, int level) const;
    const SmartDacSimChannel* Measured(const std::string& number) const;

    SmartDacSimConfig m_config;
    int m_memoryClears = 0;
    std::map<std::tuple<std::string, int, int>, std::string> m_settings;
    SmartDacSimFifo m_fifo;
};

} // namespace zmosim
