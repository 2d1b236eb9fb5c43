#pragma once
// The simulated SMARTDAC+ unit itself: its configuration and the answer it
// gives to each command line, without any line. The simulator around it
// carries the bytes and the faults.

#include <string>
#include <vector>

namespace zmosim {

struct SmartDacSimChannel {
    char Status = 'N';
    std::string Number; // "0101", "A001", "C001"
    std::string Text; // cp932; sent as UTF-8
    int Decimals = 0;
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

private:
    std::string Block(const std::vector<std::string>& lines) const;
    std::string SystemConfiguration() const;
    std::string ChannelList() const;
    std::string LoginAnswer(const std::string& line) const;
    std::string Reconfigure();
    std::string BalanceAnswer(const std::string& line) const;

    SmartDacSimConfig m_config;
    int m_memoryClears = 0;
};

} // namespace zmosim
