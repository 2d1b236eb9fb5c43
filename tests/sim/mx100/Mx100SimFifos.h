#pragma once
// The simulated unit's FIFOs: data numbers that advance at each FIFO's
// period on the acquisition clock from the FIFO's start (record d one
// period after d - 1, record 0 one period after the start), a ring of the
// newest records (reading removes nothing), values that are a known
// function of channel and data number, and alarm states a test sets.

#include "drivers/mx100/DaqmxRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zmosim {

class Mx100SimFifos {
public:
    static constexpr long long kDepth = 1000;

    // The value of unit channel 1 to 60 in record d.
    static std::int16_t Value(int channel, long long number);

    void Start();
    void Stop() { StartMs = -1; }
    bool Running() const { return StartMs >= 0; }
    // The oldest and newest data numbers of a FIFO of that period; both -1 while it holds none.
    void Numbers(int fifo, int periodMs, long long& oldest, long long& newest) const;
    // The tokens of record d of the channels given: its time and its channels,
    // the alarm types taken from the configuration record.
    void AppendRecord(long long number, int periodMs, const std::vector<int>& channels, const unsigned char* config,
        std::vector<std::string>& tokens) const;

    long long StartMs = -1;
    // Records each FIFO keeps back from its newest.
    std::array<long long, daqmx::kFifos> Held {};
    // Alarm level l of unit channel c is on while AlarmOn[c - 1][l] is 1.
    std::array<std::array<unsigned char, daqmx::kAlarmLevels>, daqmx::kChannels> AlarmOn {};
};

} // namespace zmosim
