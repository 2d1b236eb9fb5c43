// FIFO acquisition: each FIFO's new records read one data number at a time,
// stretched to the scan interval, merged through the channel map and queued
// compactly until the base takes them; the instant read of polled reading.

#include "drivers/mx100/CMx100.h"

#include "core/OperationLog.h"
#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

namespace rec = daqmx::data;

constexpr std::int16_t kInvalidValue = 0x7FFF;
constexpr std::size_t kMostPositions = LOGGER_SAMPLE::kValueAreaSize / 2;

std::int16_t ValueAt(const LOGGER_SAMPLE& scan, std::size_t position)
{
    std::int16_t value = 0;
    scan.ReadValue(static_cast<int>(position * 2), value);
    return value;
}

void SetValue(LOGGER_SAMPLE& scan, std::size_t position, std::int16_t value)
{
    scan.WriteValue(static_cast<int>(position * 2), value);
}

// A value of a compact scan; false past its values.
bool CompactValue(const CompactScan& scan, int index, std::int16_t& value)
{
    const auto offset = static_cast<std::size_t>(index) * 2;
    if (index < 0 || offset + 2 > scan.Values.size())
        return false;
    std::memcpy(&value, scan.Values.data() + offset, 2);
    return true;
}

bool EndsWithDi(const std::string& mode)
{
    return mode.size() >= 2 && mode.compare(mode.size() - 2, 2, "DI") == 0;
}

bool IsNoData(const unsigned char* cursor)
{
    return daqmx::ReadInt32(cursor, 0) == -1 && daqmx::ReadInt32(cursor, 4) == -1;
}

} // namespace

void CMx100::ReadRecordTime(unsigned char* cursor, LOGGER_SAMPLE& scan)
{
    unsigned char time[rec::kTimeSize] = {};
    int reserved = 0;
    int end = 0;
    daqmx::getTimeDataMX(m_context->ConnectionHandle, cursor, time, &reserved, &end);
    scan.time = daqmx::ReadInt32(time, rec::kTimeSeconds);
    scan.milliseconds = daqmx::ReadInt16(time, rec::kTimeMilliseconds);
}

std::size_t CMx100::ReadRecordChannels(unsigned char* cursor, LOGGER_SAMPLE& scan)
{
    std::size_t positions = 0;
    int end = 0;
    do {
        unsigned char channel[rec::kChannelSize] = {};
        unsigned char data[rec::kDataSize] = {};
        end = rec::kLastChannel;
        daqmx::getChDataMX(m_context->ConnectionHandle, cursor, channel, data, &end);
        SetValue(scan, positions, daqmx::ReadInt16(data, rec::kValue));
        if (positions < static_cast<std::size_t>(LOGGER_SAMPLE::kAlarmChannels))
            for (int level = 0; level < daqmx::kAlarmLevels; ++level) {
                const auto l = static_cast<std::size_t>(level);
                const std::int32_t type = daqmx::ReadInt32(channel, rec::kChannelAlarmTypes + rec::kChannelAlarmStride * l);
                const bool on = daqmx::ReadInt32(data, rec::kAlarmOn + 4 * l) == 1;
                scan.alarms[positions * LOGGER_SAMPLE::kAlarmLevels + l]
                    = static_cast<BYTE>(on && type >= 1 && type <= 4 ? type : 0);
            }
        ++positions;
    } while ((end & rec::kLastChannel) == 0 && positions < kMostPositions);
    return positions;
}

int CMx100::ReadFifo(int fifo, std::deque<CompactScan>& queue)
{
    Mx100Context& c = *m_context;
    const auto f = static_cast<std::size_t>(fifo);
    long long oldest = -1;
    long long newest = -1;
    const int result = daqmx::getFIFODataNoMX(c.ConnectionHandle, fifo, &oldest, &newest);
    if (result != daqmx::kOk)
        return FailFifoRead(result);
    if (newest >= 0 && newest < c.FifoLastNumber[f]) {
        // The unit started its FIFO again: its numbers begin anew.
        WriteLog("MX100 FIFO%d のデータ番号が %lld から %lld に戻りました\n", fifo + 1, c.FifoLastNumber[f], newest);
        c.FifoLastNumber[f] = newest;
        return static_cast<int>(queue.size());
    }
    const long long first = std::max(oldest, c.FifoLastNumber[f] + 1);
    if (oldest < 0 || first > newest)
        return static_cast<int>(queue.size());
    c.FifoRecord.Clear();
    for (long long number = first; number <= newest; ++number) {
        // A record that did not come would read as a scan of zeros at time 0.
        const int fetched = daqmx::talkFIFODataMX(c.ConnectionHandle, fifo, number, number);
        if (daqmx::IsCommunicationError(fetched))
            return FailFifoRead(fetched);
        if (fetched != daqmx::kOk)
            LogFifoResultOnce(fifo, number, fetched);
        unsigned char cursor[rec::kCursorSize] = {};
        ReadRecordTime(cursor, c.FifoRecord);
        const std::size_t positions = ReadRecordChannels(cursor, c.FifoRecord);
        SpreadRecord(fifo, positions, queue);
        c.FifoLastSample[f] = c.FifoRecord;
        c.FifoLastNumber[f] = number;
    }
    return static_cast<int>(queue.size());
}

void CMx100::LogFifoResultOnce(int fifo, long long number, int result)
{
    std::vector<int>& logged = m_context->LoggedFifoResults;
    if (std::find(logged.begin(), logged.end(), result) != logged.end())
        return;
    logged.push_back(result);
    WriteLog("MX100 FIFO%d データ番号 %lld の読み出し結果 %d: 読み出しを続けます\n", fifo + 1, number, result);
}

int CMx100::FailFifoRead(int result)
{
    ErrorText(result);
    ErrorCode = -1;
    return -1;
}

void CMx100::SpreadRecord(int fifo, std::size_t positions, std::deque<CompactScan>& queue)
{
    Mx100Context& c = *m_context;
    const auto f = static_cast<std::size_t>(fifo);
    const int ratio = Interval > 0 ? c.FifoPeriods[f] / Interval : 1;
    const CompactScan record = CompactScan::Of(c.FifoRecord, positions * 2, positions);
    if (ratio <= 1) {
        queue.push_back(record);
        return;
    }
    const LOGGER_SAMPLE& last = c.FifoLastSample[f];
    std::vector<double> steps(positions, 0.0);
    if (last.time > 0)
        for (std::size_t n = 0; n < positions; ++n)
            steps[n] = (ValueAt(c.FifoRecord, n) - ValueAt(last, n)) / static_cast<double>(ratio);
    long long t = c.FifoRecord.time * 1000LL + c.FifoRecord.milliseconds - (c.FifoPeriods[f] - Interval);
    for (int j = 0; j < ratio - 1; ++j) {
        CompactScan spread;
        spread.Time = static_cast<std::int32_t>(t / 1000);
        spread.Milliseconds = static_cast<std::int16_t>(t % 1000);
        spread.Values.resize(positions * 2);
        for (std::size_t n = 0; n < positions; ++n) {
            const auto value = static_cast<std::int16_t>(ValueAt(last, n) + (j + 1) * steps[n]);
            std::memcpy(&spread.Values[n * 2], &value, 2);
        }
        queue.push_back(std::move(spread));
        t += Interval;
    }
    queue.push_back(record);
}

int CMx100::FetchFifo()
{
    if (!Enable)
        return 1;
    if (!Connected)
        return -1;
    Mx100Context& c = *m_context;
    for (int f = 0; f < c.FifoCount; ++f)
        if (ReadFifo(f, c.FifoSamples[static_cast<std::size_t>(f)]) < 0)
            return -1;
    if (c.FifoCount <= 1) {
        std::deque<CompactScan>& only = c.FifoSamples[0];
        c.DeliveredScans += only.size();
        std::move(only.begin(), only.end(), std::back_inserter(c.SampleQueue));
        only.clear();
    } else if (!c.FifoSamples[0].empty()) {
        MergeFifos();
    }
    return static_cast<int>(c.SampleQueue.size());
}

void CMx100::MergeFifos()
{
    Mx100Context& c = *m_context;
    const auto inUse = static_cast<std::size_t>(c.FifoCount);
    std::size_t shortest = c.FifoSamples[0].size();
    std::size_t longest = shortest;
    for (std::size_t f = 1; f < inUse; ++f) {
        shortest = std::min(shortest, c.FifoSamples[f].size());
        longest = std::max(longest, c.FifoSamples[f].size());
    }
    if (shortest != longest && c.DeliveredScans == 0) {
        // The first records after the start: the FIFOs are aligned at their newest.
        for (std::size_t f = 0; f < inUse; ++f)
            while (c.FifoSamples[f].size() > shortest)
                c.FifoSamples[f].pop_front();
        if (inUse == 2)
            return;
    }
    std::string values;
    for (std::size_t k = 0; k < shortest; ++k) {
        CompactScan merged;
        merged.Time = c.FifoSamples[0][k].Time;
        merged.Milliseconds = c.FifoSamples[0][k].Milliseconds;
        for (const Mx100Context::FifoMapEntry& e : c.ChannelFifoMap) {
            std::int16_t value = 0;
            if (e.Index < 0 || e.Fifo < 0 || e.Fifo >= c.FifoCount || e.MergedPosition < 0
                || static_cast<std::size_t>(e.MergedPosition) >= kMostPositions
                || !CompactValue(c.FifoSamples[static_cast<std::size_t>(e.Fifo)][k], e.Index, value))
                continue;
            const auto offset = static_cast<std::size_t>(e.MergedPosition) * 2;
            if (values.size() < offset + 2)
                values.resize(offset + 2);
            std::memcpy(&values[offset], &value, 2);
        }
        merged.Values = values;
        c.SampleQueue.push_back(std::move(merged));
        ++c.DeliveredScans;
    }
    for (std::size_t f = 0; f < inUse; ++f)
        c.FifoSamples[f].erase(c.FifoSamples[f].begin(), c.FifoSamples[f].begin() + static_cast<long>(shortest));
}

int CMx100::PopSample(LOGGER_SAMPLE& sample)
{
    if (!Enable) {
        for (int i = 0; i < std::min(ChannelMax, Mx100Context::kChannels); ++i)
            SetValue(sample, static_cast<std::size_t>(i), EndsWithDi(Record(i).Mode) ? 0 : kInvalidValue);
        return 1;
    }
    std::deque<CompactScan>& queue = m_context->SampleQueue;
    if (!Connected || queue.empty())
        return 0;
    sample.Clear();
    queue.front().ExpandTo(sample);
    queue.pop_front();
    return 1;
}

int CMx100::ReadSample(LOGGER_SAMPLE& sample)
{
    const int records = std::min(ChannelMax, Mx100Context::kChannels);
    if (!Enable) {
        for (int i = 0; i < records; ++i)
            SetValue(sample, static_cast<std::size_t>(i), kInvalidValue);
        return ChannelMax;
    }
    if (!Connected)
        return 0;
    sample.time = 0;
    std::size_t position = 0;
    for (int i = 0; i < records; ++i) {
        if (Record(i).Mode == "SKIP")
            continue;
        const int result = daqmx::talkChDataInstMX(m_context->ConnectionHandle, Record(i).LoggerChannel);
        if (result == daqmx::kNoInstantData)
            return 0;
        if (result != daqmx::kOk)
            return -1;
        unsigned char cursor[rec::kCursorSize] = {};
        LOGGER_SAMPLE& read = m_context->FifoRecord;
        ReadRecordTime(cursor, read);
        if (IsNoData(cursor))
            continue;
        if (sample.time == 0) {
            sample.time = read.time;
            sample.milliseconds = read.milliseconds;
        }
        ReadRecordChannels(cursor, read);
        SetValue(sample, position++, ValueAt(read, 0));
    }
    return ChannelMax;
}
