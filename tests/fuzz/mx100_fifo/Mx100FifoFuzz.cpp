// The MX100 driver's FIFO reading, merging and instant read over an
// in-process stand-in of the unit library whose every answer (FIFO count
// and periods, data numbers, records, end flags, channel information,
// instant results) is taken from the input; the queue must hand out what
// it announced, whatever the unit says.

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0xFF; }
    std::int16_t Word() { return static_cast<std::int16_t>(Byte() | Byte() << 8); }
    bool Empty() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

Input* g_input = nullptr;

int EndFlag(int* end)
{
    if (end != nullptr)
        *end = g_input->Empty() || (g_input->Byte() & 0x7) == 0 ? daqmx::data::kLastChannel : 0;
    return daqmx::kOk;
}

int Ok()
{
    return daqmx::kOk;
}

int FakeConfig(int, void* config)
{
    daqmx::WriteInt32(config, daqmx::config::kFifoCount, g_input->Byte() % 5);
    for (int f = 0; f < daqmx::kFifos; ++f)
        daqmx::WriteInt32(config, daqmx::config::FifoEntry(f), g_input->Byte() * 10);
    return daqmx::kOk;
}

int FakeInfo(int, void* info, int* end)
{
    daqmx::WriteInt32(info, daqmx::data::kInfoFifo, static_cast<std::int8_t>(g_input->Byte()) % 5);
    daqmx::WriteInt32(info, daqmx::data::kInfoIndex, static_cast<std::int8_t>(g_input->Byte()));
    return EndFlag(end);
}

int FakeNumbers(int, int, long long* oldest, long long* newest)
{
    const std::uint8_t code = g_input->Byte();
    if (code == 0xEE)
        return daqmx::kReplyTimedOut;
    *oldest = static_cast<std::int8_t>(code) % 16;
    *newest = *oldest + g_input->Byte() % 6 - 1;
    return daqmx::kOk;
}

int FakeTime(int, void* cursor, void* time, int*, int* end)
{
    daqmx::WriteInt32(cursor, 0, g_input->Byte() == 0xFE ? -1 : 0);
    daqmx::WriteInt32(cursor, 4, daqmx::ReadInt32(cursor, 0));
    daqmx::WriteInt32(time, daqmx::data::kTimeSeconds, g_input->Word() & 0x7FFF);
    daqmx::WriteInt16(time, daqmx::data::kTimeMilliseconds, g_input->Word());
    return EndFlag(end);
}

int FakeChannel(int, void*, void* channel, void* data, int* end)
{
    daqmx::WriteInt16(data, daqmx::data::kValue, g_input->Word());
    const std::uint8_t alarms = g_input->Byte();
    for (std::size_t l = 0; l < 4; ++l) {
        daqmx::WriteInt32(channel, daqmx::data::kChannelAlarmTypes + daqmx::data::kChannelAlarmStride * l, alarms >> l & 7);
        daqmx::WriteInt32(data, daqmx::data::kAlarmOn + 4 * l, alarms >> (l + 4) & 1);
    }
    return EndFlag(end);
}

int FakeInstant(int, int)
{
    const std::uint8_t code = g_input->Byte();
    return code < 0xF0 ? daqmx::kOk : code & 0xF;
}

void InstallFakes()
{
    daqmx::setConfigDataMX = [](int, const void*) { return Ok(); };
    daqmx::toStyleVersionMX = [](int) { return Ok(); };
    daqmx::setTimeOutMX = [](int, int) { return Ok(); };
    daqmx::setIntervalMX = [](int, int, int, int) { return Ok(); };
    daqmx::getConfigDataMX = FakeConfig;
    daqmx::talkChInfoMX = [](int, int, int) { return Ok(); };
    daqmx::getChInfoMX = FakeInfo;
    daqmx::getLastErrorMX = [](int, int* detail) { return *detail = 0, Ok(); };
    daqmx::getItemErrorMX = [](int, int* item) { return *item = -1, Ok(); };
    daqmx::startFIFOMX = [](int) { return Ok(); };
    daqmx::setBackupMX = [](int, int, int) { return Ok(); };
    daqmx::getFIFODataNoMX = FakeNumbers;
    daqmx::talkFIFODataMX = [](int, int, long long, long long) { return g_input->Byte() == 0xFD ? daqmx::kBadReply : Ok(); };
    daqmx::getTimeDataMX = FakeTime;
    daqmx::getChDataMX = FakeChannel;
    daqmx::talkChDataInstMX = FakeInstant;
}

class FuzzedDriver : public CMx100 {
public:
    void MarkConnected() { Connected = 1; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    Input input(data, size);
    g_input = &input;
    InstallFakes();
    FuzzedDriver driver;
    for (int slot = 0; slot < 3; ++slot)
        driver.SetModuleType(slot, Mx100Models::kUniversalM10);
    driver.SetInterval(input.Byte() * 10);
    driver.MarkConnected();
    driver.PrepareMeasurement();
    driver.StartFifo();
    auto scan = std::make_unique<LOGGER_SAMPLE>();
    for (int round = 0; round < 8 && !input.Empty(); ++round) {
        const int queued = driver.FetchFifo();
        if (queued < 0)
            continue;
        int popped = 0;
        while (driver.PopSample(*scan) == 1)
            ++popped;
        if (popped != queued)
            std::abort();
        const int read = driver.ReadSample(*scan);
        if (read != 0 && read != -1 && read != driver.GetChannelMax())
            std::abort();
    }
    g_input = nullptr;
    return 0;
}
