#pragma once
// The simulated SMARTDAC+ unit itself: its configuration and the answer it
// gives to each command line, without any line. The simulator around it
// carries the bytes and the faults.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zmosim {

struct SmartDacSimChannel {
    char Status = 'N';
    std::string Number; // "0101", "A001", "C001"
    std::string Text; // cp932; sent as UTF-8
    int Decimals = 0;
    // Of its FIFO entries: the data kind byte (high nibble 2: a float) and the status.
    unsigned char DataKind = 0;
    unsigned char EntryStatus = 0;
};

struct SmartDacSimConfig {
    static constexpr int kModulePositions = 46;

    // 0: the unit greets "E0"; otherwise the code of its greeting "E1,<code>".
    int LoginPrompt = 0;
    std::string UserName;
    std::string UserId;
    std::string Password;
    std::string ProductLine = "GX20,SMARTDAC+,R5.01,S5T000001";
    std::string SpecLine = "'GX20',-2,-J,/UH,1";
    std::vector<std::string> OptionLines;
    // Module texts by position; empty positions are not reported.
    std::string Modules[kModulePositions];
    std::vector<SmartDacSimChannel> Channels;
    // The modules "FSysConf,1" finds fitted (by position); none: as they are.
    std::vector<std::string> FittedModules;
    // Channel numbers ("0101") whose initial balance fails.
    std::vector<std::string> BalanceFailures;
    // The scan interval and the unit's clock in milliseconds since 1970; the
    // FIFO holds one record per interval since the clock's first reading.
    int IntervalMs = 100;
    std::function<long long()> Clock;
    // The time of record 0; -1: the clock's first reading.
    long long EpochMs = -1;
    int FifoCapacity = 100000;
    // Computation and recording run.
    bool Computing = true;
    bool Recording = true;
};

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
    // A channel setting command name ("SRangeAI") the unit stores.
    static bool IsChannelSetting(const std::string& name);
    // The value of channel entry n of FIFO record k.
    static std::int32_t ValueOf(long long record, int entry) { return static_cast<std::int32_t>(record * 10 + entry); }
    // The time of FIFO record k, in milliseconds since 1970.
    long long RecordTime(long long record);
    long long Newest();

private:
    long long Now();
    std::string Binary(const std::string& payload) const;
    std::string Positions();
    std::string Records(const std::string& first, const std::string& last, long long from, long long to);
    std::string Record(long long record, int firstEntry, int lastEntry);
    void EntryRange(const std::string& first, const std::string& last, int& firstEntry, int& lastEntry) const;
    std::string Setting(const std::string& line);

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

    SmartDacSimConfig m_config;
    int m_memoryClears = 0;
    std::map<std::tuple<std::string, int, int>, std::string> m_settings;
    long long m_epochMs = -1;
};

} // namespace zmosim
