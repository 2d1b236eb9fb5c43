#pragma once
// What a simulated SMARTDAC+ unit holds when it is switched on: its
// identity, modules, channel list, FIFO pace and clock.

#include <functional>
#include <optional>
#include <string>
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

    // Fits a module at a position (main unit slots 0 to 9, then six slots
    // per expansion unit) and lists every channel it brings.
    void Fit(int position, const std::string& module, int decimals);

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
    // The channel list in the order of the unit's records.
    std::vector<SmartDacSimChannel> Channels;
    // The modules "FSysConf,1" finds fitted (by position); none: as they are.
    std::vector<std::string> FittedModules;
    // Channel numbers ("0101") whose initial balance fails.
    std::vector<std::string> BalanceFailures;
    // The scan interval, and the time source in milliseconds since 1970
    // (unset: the system clock).
    int IntervalMs = 100;
    std::function<long long()> Clock;
    // When record 0 is taken; -1: at the source's first reading.
    long long EpochMs = -1;
    // The zone the unit's clock shows until "OSetTime" sets it, in seconds
    // east of UTC; unset: the machine's own zone.
    std::optional<int> ZoneSeconds;
    int FifoCapacity = 100000;
    // Computation and recording run.
    bool Computing = true;
    bool Recording = true;
};

} // namespace zmosim
