// Reading the unit's scans: the FIFO started and stopped, its blocks read
// and spread into the program's scans, and the polled current values, with
// the line reopened between failed attempts.

#include "drivers/darwin/CDarwin.h"

#include "acquisition/engine/DeviceLocks.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/transports/GpibLibrary.h"
#include "core/TextUtility.h"
#include "drivers/darwin/DarwinContext.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace DarwinProtocol;

namespace {

constexpr int kFifoGpib = 2;
constexpr int kReadAttempts = 5;
constexpr DWORD kReopenPauseMs = 500;
constexpr int kCountLine = 1024;

int FillNoValues(LOGGER_SAMPLE& sample, int slots)
{
    for (int slot = 0; slot < slots; ++slot)
        sample.WriteValue<std::int16_t>(slot * 2, kNoValue);
    return 1;
}

int LittleEndianLength(const unsigned char* bytes)
{
    return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
}

// The polled exchange runs under the short bus time-out, set back on every way out.
class PolledBusTimeout {
public:
    PolledBusTimeout(bool gpib, int board)
        : m_gpib(gpib)
        , m_board(board)
    {
        if (m_gpib)
            GpibLibrary::ibtmo(m_board, T300ms);
    }
    ~PolledBusTimeout()
    {
        if (m_gpib)
            GpibLibrary::ibtmo(m_board, T1s);
    }
    PolledBusTimeout(const PolledBusTimeout&) = delete;
    PolledBusTimeout& operator=(const PolledBusTimeout&) = delete;

private:
    bool m_gpib;
    int m_board;
};

} // namespace

int CDarwin::StartFifo()
{
    DarwinContext& c = *m_context;
    if (Enable == 0 || Connected == 0 || PolledSwitch != 0 || c.PortCmdMode != 0)
        return 0;
    // With no channel at all the command would name a channel the unit lacks.
    if (ChannelMax <= 0 && c.LastMathChannel == 0)
        return 0;
    c.NextPollTime = 0;
    c.FifoScans.clear();
    GpibBusGuard guard;
    GuardBus(guard);
    c.LastScan.Time = 0;
    const int multiple = std::max(1, c.DarwinInterval / std::max(1, c.BasicInterval));
    const int first = c.RangeInfo[0].LoggerChannel;
    const std::string command = c.LastMathChannel == 0
        ? FormatText("_F0,%03d,%03d,1,0,%d\r\n", first,
              c.RangeInfo[static_cast<std::size_t>(std::min(ChannelMax, DarwinContext::kRecords) - 1)].LoggerChannel,
              multiple)
        : FormatText("_F0,%03d,A%02d,1,0,%d\r\n", first, c.LastMathChannel, multiple);
    if (SendCommand(command) < 0)
        return -1;
    char reply[kCountLine];
    ReceiveLine(reply, kCountLine);
    if (!SendAcknowledged("TS0\r\n") || !SendAcknowledged(kTrigger))
        return -1;
    return 0;
}

int CDarwin::StopFifo()
{
    DarwinContext& c = *m_context;
    if (Enable == 0 || Connected == 0 || PolledSwitch != 0)
        return 0;
    c.FifoScans.clear();
    if (c.PortCmdMode != 0)
        return 0;
    GpibBusGuard guard;
    GuardBus(guard);
    SendCommand("_F1\r\n");
    return 0;
}

int CDarwin::FetchFifo()
{
    DarwinContext& c = *m_context;
    if (Enable == 0)
        return 1;
    if (Connected == 0)
        return -1;
    if (c.PortCmdMode != 0) {
        QueuePolledScan();
        return static_cast<int>(c.FifoScans.size());
    }
    GpibBusGuard guard;
    GuardBus(guard);
    if (SendCommand("_D1\r\n") < 0)
        return -1;
    char line[kCountLine];
    if (ReceiveLine(line, kCountLine) < 0)
        return -1;
    if (std::atoi(line) > 0)
        ReadFifoBlockRetry();
    return static_cast<int>(c.FifoScans.size());
}

// Port 34151 has no FIFO: a polled scan is queued once the unit's interval has passed.
void CDarwin::QueuePolledScan()
{
    DarwinContext& c = *m_context;
    const auto polled = std::make_unique<LOGGER_SAMPLE>();
    polled->Clear();
    const int stored = ReadSample(*polled);
    if (stored <= 0)
        return;
    const INT64 time = static_cast<INT64>(polled->time) * 1000 + polled->milliseconds;
    if (time < c.NextPollTime)
        return;
    const std::size_t inputs = polled->count32 > 0 ? static_cast<std::size_t>(polled->count16)
                                                   : static_cast<std::size_t>(stored);
    const std::size_t bytes = inputs * 2 + static_cast<std::size_t>(polled->count32) * 4;
    c.FifoScans.push_back(CompactScan::Of(*polled, bytes, static_cast<std::size_t>(stored)));
    c.NextPollTime = time + c.DarwinInterval;
}

int CDarwin::ReadFifoBlockRetry()
{
    int result = -1;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        result = ReadFifoBlock();
        if (result >= 0)
            break;
        ReopenLine();
    }
    return result;
}

void CDarwin::ReopenLine()
{
    CloseLine();
    CAcquisitionClock::Current().Sleep(kReopenPauseMs);
    // A stop that woke the reader wants the line left closed.
    if (ReaderWoken == 0)
        OpenLine();
}

int CDarwin::ReadFifoBlock()
{
    DarwinContext& c = *m_context;
    if (Enable == 0)
        return 1;
    if (Connected == 0 || c.PortCmdMode != 0)
        return -1;
    GpibBusGuard guard;
    GuardBus(guard);
    unsigned char header[kFifoHeaderSize] = {};
    std::vector<unsigned char> data;
    const int length = ReadFifoBlockBytes(header, data);
    if (length <= 0)
        return length;
    CompactScan scan;
    if (!DecodeFifoScan(header, data.data(), data.size(), Layout(), scan))
        return -1;
    const int ratio = c.DarwinInterval / std::max(1, Interval);
    SpreadScan(std::move(scan), ratio, Interval, c.LastScan, c.FifoScans);
    return static_cast<int>(c.FifoScans.size());
}

// The block's length word, header and data; the length, 0 for no data, -1 on failure.
int CDarwin::ReadFifoBlockBytes(unsigned char* header, std::vector<unsigned char>& data)
{
    if (SendCommand("_D0\r\n") < 0)
        return -1;
    unsigned char head[2] = {};
    if (ReceiveBlock(reinterpret_cast<char*>(head), 2) != 2)
        return -1;
    const int length = LittleEndianLength(head);
    if (length == 0)
        return 0;
    if (ReceiveBlock(reinterpret_cast<char*>(header), kFifoHeaderSize) != kFifoHeaderSize)
        return -1;
    const int dataLength = length - kFifoHeaderSize;
    if (dataLength < 0 || dataLength > kMaxBlockData)
        return -1;
    data.assign(static_cast<std::size_t>(dataLength), 0);
    if (dataLength > 0 && ReceiveBlock(reinterpret_cast<char*>(data.data()), dataLength) != dataLength)
        return -1;
    return length;
}

int CDarwin::PopSample(LOGGER_SAMPLE& sample)
{
    DarwinContext& c = *m_context;
    if (Enable == 0)
        return FillNoValues(sample, ChannelMax + CalcChannelMax);
    if (c.FifoScans.empty())
        return 0;
    c.FifoScans.front().ExpandTo(sample);
    c.FifoScans.pop_front();
    return 1;
}

int CDarwin::ReadSample(LOGGER_SAMPLE& sample)
{
    int result = -1;
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        result = ReadMeasuredValues(sample);
        if (result >= 0)
            break;
        ReopenLine();
    }
    return result;
}

int CDarwin::ReadMeasuredValues(LOGGER_SAMPLE& sample)
{
    DarwinContext& c = *m_context;
    if (Enable == 0)
        return FillNoValues(sample, ChannelMax + CalcChannelMax);
    GpibBusGuard guard;
    GuardBus(guard);
    const PolledBusTimeout timeout(c.CommType == kFifoGpib, GpibBoardNo);
    const bool commandPort = c.PortCmdMode != 0;
    const int first = c.RangeInfo[0].LoggerChannel;
    const int last
        = c.RangeInfo[static_cast<std::size_t>(std::clamp(ChannelMax - 1, 0, DarwinContext::kRecords - 1))]
              .LoggerChannel;
    std::string request;
    if (commandPort) {
        request = c.MathChannelCount <= 0 ? FormatText("EF1,%03d,%03d\r\n", first, last)
                                          : FormatText("EF1,%03d,A%02d\r\n", first, c.LastMathChannel);
    } else {
        if (!SendAcknowledged("TS0\r\n") || !SendAcknowledged(kTrigger))
            return -1;
        request = FormatText("FM1,%03d,%03d\r\n", first, last);
    }
    if (SendCommand(request) < 0)
        return -1;
    const int headerSize = commandPort ? kPolledHeaderSizeWithTenths : kPolledHeaderSize;
    unsigned char header[kPolledHeaderSizeWithTenths] = {};
    std::vector<unsigned char> records(kPolledBufferSize, 0);
    if (ReadPolledBlock(header, headerSize, records.data(), kPolledBufferSize) < 0)
        return -1;
    if (CalcChannelMax > 0 && !commandPort && ReadPolledMath(records.data()) < 0)
        return -1;
    return DecodePolledScan(header, headerSize, records.data(), Layout(), commandPort, sample);
}

// The second exchange: the math records behind the input records.
int CDarwin::ReadPolledMath(unsigned char* records)
{
    const DarwinContext& c = *m_context;
    const int offset = std::clamp(ChannelMax, 0, DarwinContext::kRecords) * kPolledInputRecord;
    if (offset > kPolledBufferSize)
        return -1;
    if (SendCommand(FormatText("FM3,A01,A%02d\r\n", c.LastMathChannel)) < 0)
        return -1;
    unsigned char header[kPolledHeaderSize] = {};
    return ReadPolledBlock(header, kPolledHeaderSize, records + offset, kPolledBufferSize - offset);
}

// The length word, the header and at most capacity bytes of records; the
// record bytes read, or -1.
int CDarwin::ReadPolledBlock(unsigned char* header, int headerSize, unsigned char* records, int capacity)
{
    unsigned char head[2] = {};
    if (ReceiveBlock(reinterpret_cast<char*>(head), 2) != 2)
        return -1;
    if (ReceiveBlock(reinterpret_cast<char*>(header), headerSize) != headerSize)
        return -1;
    const int length = LittleEndianLength(head) - headerSize;
    if (length < 0 || length > kPolledBufferSize || length > capacity)
        return -1;
    if (length > 0 && ReceiveBlock(reinterpret_cast<char*>(records), length) != length)
        return -1;
    return length;
}
