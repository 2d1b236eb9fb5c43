#pragma once
// The data side of the simulated DX recorder: its channels with their values
// and alarm states, a block recorded at each scan into its FIFO, and the
// "FF GET", "FD1" and "FE1" answers built from them.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace zmosim {

struct DxSimChannel {
    bool math = false;
    bool skipped = false;
    int value = 0;
    // Added to the value at each recorded scan.
    int step = 0;
    int decimals = 1;
    // Alarm levels 1 to 4, each 0 to 15.
    int alarms[4] = {};
    // The value goes out as the no-data code.
    bool noData = false;
};

// One block as it went out: its stamp and the values of its channels as the
// wire carried them (16 bits for a measuring channel, 32 for a math channel,
// the no-data codes included), skipped channels left out.
struct DxSimSentBlock {
    long long timeMs = 0;
    std::vector<long long> values;
};

class DxSimFifo {
public:
    // A block of the current values stamped at the clock, then the clock
    // moves one scan on and the values take their steps.
    void RecordScan();
    // Drops what was recorded up to now, as the recorder's "FF RESET" does.
    void Reset();
    // With a clock, the scans due by its time are recorded before each answer.
    void CatchUp();
    std::size_t Pending() const { return m_blocks.size(); }

    // The blocks recorded since the last GET, and the newest one.
    std::string FifoAnswer();
    std::string NewestAnswer();
    std::string CheckAnswer() const;

    std::vector<DxSimChannel> channels;
    // Milliseconds since 1970 of the next scan's stamp, as local time.
    long long clockMs = 0;
    int scanIntervalMs = 1000;
    // Milliseconds since 1970; none leaves the recording to RecordScan.
    std::function<long long()> clock;
    // Every block of every answer, in the order sent, for the tests to compare.
    std::vector<DxSimSentBlock> sent;

private:
    struct Recorded {
        std::string bytes;
        DxSimSentBlock sent;
    };

    Recorded MakeBlock() const;
    std::string Answer(const std::vector<Recorded>& blocks);

    std::deque<Recorded> m_blocks;
    Recorded m_newest;
};

} // namespace zmosim
