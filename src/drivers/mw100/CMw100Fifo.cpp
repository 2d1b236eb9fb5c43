// FIFO acquisition and polled reading: each FIFO in use read into scans,
// spread over the scan interval and merged by time; the instant values, the
// channel check against the unit, and the clock.

#include "drivers/mw100/CMw100.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Fifo.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCheckLineMax = 1023;

} // namespace

std::string CMw100::FirstChannelText() const
{
    return FormatText("%03d", Record(0).LoggerChannel);
}

std::string CMw100::LastChannelText() const
{
    const Mw100Context& c = *m_context;
    if (c.LastCalcChannel == 0 && ExtraChannelMax == 0)
        return FormatText("%03d", Record(std::max(ChannelMax - 1, 0)).LoggerChannel);
    if (c.ModbusSettings.ModbusClientMode && c.LastModbusCalcChannel > 0)
        return FormatText("A%03d", c.LastModbusCalcChannel);
    return FormatText("A%03d", c.LastCalcChannel);
}

Mw100Fifo::Layout CMw100::FifoLayout() const
{
    const Mw100Context& c = *m_context;
    Mw100Fifo::Layout layout;
    layout.ChannelMax = ChannelMax;
    layout.CalcChannelMax = CalcChannelMax;
    layout.CalcOnCount = c.CalcOnCount;
    layout.FirstModbusCalcIndex = c.FirstModbusCalcIndex;
    layout.SplitsModbus = c.ModbusSettings.ModbusClientMode && c.LastModbusCalcChannel > 0;
    layout.DisplayDecimals = c.DisplayDecimals.data();
    layout.DisplayDecimalsCount = c.DisplayDecimals.size();
    layout.UnitDecimals = c.UnitDecimals.data();
    layout.UnitDecimalsCount = c.UnitDecimals.size();
    return layout;
}

int CMw100::ReceiveError(const std::string& message)
{
    ErrorCode = -8;
    ErrorMessage = message;
    WriteLog("%s\n", message.c_str());
    return -1;
}

std::string CMw100::SocketErrorText()
{
    return m_context->CommType == Mw100Context::kTcp ? m_context->Socket.GetErrorText() : std::string();
}

int CMw100::ReadFifo(int fifo, std::deque<Mw100Fifo::FifoScan>& list)
{
    Mw100Context& c = *m_context;
    const std::size_t a = static_cast<std::size_t>(fifo);
    const std::string statusCommand = FormatText("FF1,%d", fifo + 1);
    SendCommand(Mw100Protocol::CommandLine(statusCommand));
    BYTE status[Mw100Fifo::kStatusSize];
    const int got = ReadBytes(reinterpret_cast<char*>(status), Mw100Fifo::kStatusSize);
    if (got != Mw100Fifo::kStatusSize)
        return ReceiveError(FormatText("Recv Err(%d). %s :受信サイズ(%d,正常=%lu) :%s", got, statusCommand.c_str(), got,
            static_cast<unsigned long>(Mw100Fifo::kStatusSize), SocketErrorText().c_str()));
    const UINT64 newest = Mw100Fifo::NewestNumber(status);
    if (newest == 0)
        return 0;
    if (c.FifoFirstRead[a]) {
        c.FifoLastNumber[a] = newest;
        c.FifoFirstRead[a] = 0;
    }
    if (newest < c.FifoLastNumber[a]) {
        // The unit started again: its numbers begin anew.
        WriteLog("MW100 FIFO%d のデータ番号が %llu から %llu に戻りました\n", fifo + 1,
            static_cast<unsigned long long>(c.FifoLastNumber[a]), static_cast<unsigned long long>(newest));
        c.FifoLastNumber[a] = newest;
        return static_cast<int>(list.size());
    }
    const auto count = static_cast<std::uint32_t>(newest - c.FifoLastNumber[a]);
    if (count == 0)
        return static_cast<int>(list.size());
    if (ReadFifoBlocks(fifo, newest, count, list) < 0)
        return -1;
    c.FifoLastNumber[a] = newest;
    return static_cast<int>(list.size());
}

int CMw100::ReadFifoBlocks(int fifo, UINT64 newest, std::uint32_t count, std::deque<Mw100Fifo::FifoScan>& list)
{
    Mw100Context& c = *m_context;
    const std::size_t a = static_cast<std::size_t>(fifo);
    const std::string command
        = Mw100Fifo::DataCommand(fifo + 1, Record(0).LoggerChannel, LastChannelText(), c.FifoLastNumber[a] + 1, newest, count);
    SendCommand(Mw100Protocol::CommandLine(command));
    BYTE headerBytes[Mw100Fifo::kHeaderSize];
    int got = ReadBytes(reinterpret_cast<char*>(headerBytes), Mw100Fifo::kHeaderSize);
    if (got != Mw100Fifo::kHeaderSize)
        return ReceiveError(FormatText("Recv Err(%d). %s :受信サイズ(%d,正常=%lu) :%s", got, command.c_str(), got,
            static_cast<unsigned long>(Mw100Fifo::kHeaderSize), SocketErrorText().c_str()));
    const Mw100Fifo::Header header = Mw100Fifo::ReadHeader(headerBytes);
    if (!Mw100Fifo::IsBlockSizeValid(header.Size) || header.Count > count)
        return ReceiveError(FormatText("Recv Err(%d). %s :受信サイズ(%d,正常=%lu) :%s", static_cast<int>(header.Size),
            command.c_str(), static_cast<int>(header.Count), static_cast<unsigned long>(count), "block"));
    const int steps = Interval > 0 ? std::max(c.SelInterval[a] / Interval, 1) : 1;
    const Mw100Fifo::Layout layout = FifoLayout();
    std::deque<Mw100Fifo::FifoScan> scans;
    for (std::uint32_t b = 0; b < header.Count; ++b) {
        got = ReadBytes(reinterpret_cast<char*>(c.FifoBlockBuffer.data()), static_cast<int>(header.Size));
        if (got != static_cast<int>(header.Size))
            return ReceiveError(FormatText("Recv Err(%d). %s BLK%lu/%lu : 受信サイズ(%d,正常=%lu) :%s", got,
                command.c_str(), static_cast<unsigned long>(b + 1), static_cast<unsigned long>(header.Count), got,
                static_cast<unsigned long>(header.Size), SocketErrorText().c_str()));
        Mw100Fifo::DecodedScan now;
        Mw100Fifo::DecodeBlock(c.FifoBlockBuffer.data(), header.Size, layout, now);
        Mw100Fifo::DropSkipped(now, c.FifoSkipped[a]);
        Mw100Fifo::AppendScans(now, &c.FifoLastSample[a], steps, Interval, c.SelInterval[a], CalcChannelMax, scans);
        c.FifoLastSample[a] = std::move(now);
    }
    char closing[Mw100Fifo::kClosingSize];
    ReadBytes(closing, Mw100Fifo::kClosingSize);
    std::move(scans.begin(), scans.end(), std::back_inserter(list));
    return 0;
}

int CMw100::FetchFifo()
{
    if (!Enable)
        return 1;
    if (!Connected)
        return -1;
    Mw100Context& c = *m_context;
    std::array<std::deque<Mw100Fifo::FifoScan>*, Mw100Context::kFifos> lists {};
    int inUse = 0;
    for (int a = 0; a < Mw100Context::kFifos; ++a) {
        if (!c.FifoInUse[static_cast<std::size_t>(a)])
            continue;
        if (ReadFifo(a, c.FifoSamples[static_cast<std::size_t>(a)]) < 0)
            return -1;
        lists[static_cast<std::size_t>(a)] = &c.FifoSamples[static_cast<std::size_t>(a)];
        ++inUse;
    }
    const auto lowest = std::find_if(lists.begin(), lists.end(), [](auto* list) { return list != nullptr; });
    if (lowest == lists.end())
        return static_cast<int>(c.SampleQueue.size());
    if (inUse == 1) {
        for (Mw100Fifo::FifoScan& scan : **lowest)
            c.SampleQueue.push_back(std::move(scan.Scan));
        c.DeliveredScans += static_cast<INT64>((*lowest)->size());
        (*lowest)->clear();
        return static_cast<int>(c.SampleQueue.size());
    }
    const bool anyEmpty = std::any_of(lists.begin(), lists.end(), [](auto* list) { return list != nullptr && list->empty(); });
    if (anyEmpty)
        return static_cast<int>(c.SampleQueue.size());
    const std::size_t before = c.SampleQueue.size();
    Mw100Fifo::MergeScans(lists, c.ChannelFifoMap.data(), c.ChannelFifoMap.size(), c.FifoChannelTotal, CalcChannelMax,
        Interval, c.SampleQueue);
    c.DeliveredScans += static_cast<INT64>(c.SampleQueue.size() - before);
    return static_cast<int>(c.SampleQueue.size());
}

std::vector<bool> CMw100::UnitSkipped() const
{
    std::vector<bool> skipped;
    for (int k = 0; k < std::min(ChannelMax, Mw100Context::kRecords); ++k)
        skipped.push_back(Record(k).Mode == "SKIP");
    return skipped;
}

CompactScan CMw100::DisabledScan() const
{
    std::vector<bool> digital;
    const int channels = std::min(ChannelMax + CalcChannelMax, Mw100Context::kRecords);
    for (int k = 0; k < channels; ++k)
        digital.push_back(Record(k).Mode == "DI");
    return Mw100Fifo::DisabledScan(digital);
}

int CMw100::PopSample(LOGGER_SAMPLE& sample)
{
    if (!Enable) {
        DisabledScan().ExpandTo(sample);
        return 1;
    }
    std::deque<CompactScan>& queue = m_context->SampleQueue;
    if (!Connected || queue.empty())
        return 0;
    queue.front().ExpandTo(sample);
    queue.pop_front();
    return 1;
}

int CMw100::ReadSample(LOGGER_SAMPLE& sample)
{
    if (!Enable) {
        DisabledScan().ExpandTo(sample);
        return 1;
    }
    if (!Connected)
        return 0;
    sample.count16 = 0;
    sample.count32 = 0;
    SendCommand(Mw100Protocol::CommandLine(FormatText("FD1,%s,%s", FirstChannelText().c_str(), LastChannelText().c_str())));
    BYTE head[Mw100Fifo::kInstantHeadSize];
    if (ReadBytes(reinterpret_cast<char*>(head), Mw100Fifo::kInstantHeadSize) != Mw100Fifo::kInstantHeadSize
        || (head[0] != 'E' && head[1] != 'B'))
        return FailInstant();
    const std::uint32_t length = static_cast<std::uint32_t>(head[4]) | (static_cast<std::uint32_t>(head[5]) << 8)
        | (static_cast<std::uint32_t>(head[6]) << 16) | (static_cast<std::uint32_t>(head[7]) << 24);
    if (length < Mw100Fifo::kInstantMinimum || length > Mw100Fifo::kInstantMaximum)
        return FailInstant();
    std::vector<BYTE> data(length + 1);
    if (ReadBytes(reinterpret_cast<char*>(data.data()), static_cast<int>(length)) != static_cast<int>(length)
        || data[1] != 0x82)
        return FailInstant();
    Mw100Fifo::DecodedScan decoded;
    if (!Mw100Fifo::DecodeInstant(data.data(), length, FifoLayout(), decoded))
        return 0;
    Mw100Fifo::DropSkipped(decoded, UnitSkipped());
    const std::int32_t time = sample.time;
    const std::int16_t milliseconds = sample.milliseconds;
    Mw100Fifo::ToScan(decoded, CalcChannelMax).Scan.ExpandTo(sample);
    sample.time = time;
    sample.milliseconds = milliseconds;
    return 1;
}

int CMw100::FailInstant()
{
    ErrorCode = -1;
    return -1;
}

int CMw100::CheckChannels(int* decimals)
{
    Mw100Context& c = *m_context;
    const int modbus = ExtraChannelMax;
    const int listed = std::min(ChannelMax + CalcChannelMax + modbus, Mw100Context::kRecords);
    if (!Enable) {
        int count = 0;
        for (int k = 0; k < std::min(ChannelMax + CalcChannelMax, Mw100Context::kRecords); ++k) {
            if (Record(k).Mode == "SKIP")
                continue;
            c.ChannelCheckState[static_cast<std::size_t>(count)] = 0;
            if (decimals != nullptr)
                decimals[count] = 0;
            ++count;
        }
        return count;
    }
    if (!Connected)
        return -1;
    const bool client = c.ModbusSettings.ModbusClientMode != 0;
    std::string command;
    if (client || c.LastCalcChannel != 0)
        command = FormatText("FE1,%s,A%02d", FirstChannelText().c_str(),
            client && c.LastModbusCalcChannel > 0 ? c.LastModbusCalcChannel : c.LastCalcChannel);
    else if (ChannelMax < 1)
        return 0;
    else
        command = FormatText("FE1,%s,%03d", FirstChannelText().c_str(), Record(ChannelMax - 1).LoggerChannel);
    c.ChannelCheckState.fill(0);
    std::vector<std::string> lines;
    if (!StartList(command) || !ReadList(lines, nullptr, nullptr, Mw100Protocol::IsEndLine))
        return -1;
    int r = 0;
    for (const std::string& line : lines) {
        const std::size_t comma = line.find(',');
        if (line.empty() || (line[0] != 'D' && line[0] != 'N') || comma == std::string::npos)
            continue;
        const int extra = r - ChannelMax;
        const bool counted = r < ChannelMax || (extra < c.CalcOnCount + modbus && extra < CalcChannelMax + modbus);
        if (counted && r < Mw100Context::kRecords)
            c.ChannelCheckState[static_cast<std::size_t>(r++)] = std::atoi(line.c_str() + comma + 1);
    }
    if (c.CalcOnCount < CalcChannelMax)
        r = std::min(r + CalcChannelMax - c.CalcOnCount, Mw100Context::kRecords);
    if (decimals != nullptr)
        std::copy_n(c.ChannelCheckState.begin(), std::min(r, listed), decimals);
    int skipped = 0;
    for (int k = 0; k < ChannelMax; ++k)
        skipped += Record(k).Mode == "SKIP" ? 1 : 0;
    const int expected = ChannelMax + CalcChannelMax + modbus - skipped;
    if (r == expected)
        return r;
    WriteLog("チャネル数の不一致 全チャネル数(%d::%d) 測定チャネル(%d) 演算チャネル(%d) Modbus(%d) Skip(%d)\n", r, expected,
        ChannelMax, CalcChannelMax, modbus, skipped);
    return -2;
}

void CMw100::SetClock(int low, int high)
{
    if (!Enable || !Connected || m_context->UnitRunning)
        return;
    INT64 time = static_cast<INT64>((static_cast<UINT64>(static_cast<std::uint32_t>(high)) << 32)
        | static_cast<std::uint32_t>(low));
    if (low == 0 && high == 0)
        time = CAcquisitionClock::Current().NowSeconds();
    const std::tm local = LocalTimeOf(time);
    Exchange(FormatText("SD%02d/%02d/%02d,%02d:%02d:%02d", (local.tm_year + 1900) % 100, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec));
}

void CMw100::ExecuteClockRequest()
{
    if (m_context->UnitRunning)
        EnterSettingMode();
    else
        Exchange("DS1");
    StopFifo();
    SetClock(0, 0);
    StartFifo();
}

bool CMw100::SendSettings()
{
    if (!Enable)
        return true;
    return Connected && ErrorCode == 0;
}
