#include "sim/mx100/Mx100SimFifos.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "drivers/mx100/standin/MxWire.h"

#include <algorithm>

namespace zmosim {

namespace {

long long NowMs()
{
    return CAcquisitionClock::Current().NowMilliseconds();
}

} // namespace

std::int16_t Mx100SimFifos::Value(int channel, long long number)
{
    return static_cast<std::int16_t>(channel * 100 + number % 10000 * 3);
}

void Mx100SimFifos::Start()
{
    StartMs = NowMs();
}

void Mx100SimFifos::Numbers(int fifo, int periodMs, long long& oldest, long long& newest) const
{
    oldest = -1;
    newest = -1;
    if (!Running() || periodMs <= 0)
        return;
    const long long reached = (NowMs() - StartMs) / periodMs - 1 - Held[static_cast<std::size_t>(fifo)];
    if (reached < 0)
        return;
    newest = reached;
    oldest = std::max(0LL, reached - kDepth + 1);
}

void Mx100SimFifos::AppendRecord(long long number, int periodMs, const std::vector<int>& channels,
    const unsigned char* config, std::vector<std::string>& tokens) const
{
    const long long ms = StartMs + (number + 1) * periodMs;
    std::string bytes(channels.size() * mxstandin::kWireChannelSize, '\0');
    char* wire = bytes.data();
    for (int channel : channels) {
        daqmx::WriteInt16(wire, 0, Value(channel, number));
        const std::size_t entry = daqmx::config::ChannelEntry(channel);
        for (int level = 0; level < daqmx::kAlarmLevels; ++level) {
            const auto l = static_cast<std::size_t>(level);
            wire[mxstandin::kWireAlarmTypes + l] = static_cast<char>(
                daqmx::ReadInt32(config, entry + daqmx::config::AlarmField(level, daqmx::config::kAlarmType)));
            wire[mxstandin::kWireAlarmOn + l] = static_cast<char>(AlarmOn[static_cast<std::size_t>(channel - 1)][l]);
        }
        wire += mxstandin::kWireChannelSize;
    }
    tokens.push_back(mxstandin::IntToken(ms / 1000));
    tokens.push_back(mxstandin::IntToken(ms % 1000));
    tokens.push_back(mxstandin::RecordToken(bytes.data(), bytes.size()));
}

} // namespace zmosim
