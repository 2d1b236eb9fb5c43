#include "drivers/darwin/DarwinScanBlocks.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DarwinProtocol {

namespace {

// Bytes past the data part read as the zeros of the unit's buffer.
class BlockBytes {
public:
    BlockBytes(const unsigned char* bytes, std::size_t size, std::size_t capacity)
        : m_bytes(bytes)
        , m_size(std::min(size, capacity))
        , m_capacity(capacity)
    {
    }
    bool Holds(long long offset, int width) const
    {
        return offset >= 0 && offset + width <= static_cast<long long>(m_capacity);
    }
    unsigned char At(std::size_t offset) const { return offset < m_size ? m_bytes[offset] : 0; }
    std::uint16_t Word(std::size_t offset) const
    {
        return static_cast<std::uint16_t>(At(offset) | (At(offset + 1) << 8));
    }
    std::int32_t Long(std::size_t offset) const
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Word(offset))
            | (static_cast<std::uint32_t>(Word(offset + 2)) << 16));
    }

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_capacity;
};

void AppendBytes(std::string& to, const void* value, std::size_t width)
{
    to.append(static_cast<const char*>(value), width);
}

// Levels 1 and 2 in the low and high nibble of the first byte, 3 and 4 of the second.
void AppendAlarms(std::string& alarms, unsigned char first, unsigned char second)
{
    const char states[4] = { static_cast<char>(first & 0x0F), static_cast<char>(first >> 4),
        static_cast<char>(second & 0x0F), static_cast<char>(second >> 4) };
    alarms.append(states, 4);
}

void PutAlarms(LOGGER_SAMPLE& sample, int entry, unsigned char first, unsigned char second)
{
    sample.SetAlarmState(entry, 0, first & 0x0F);
    sample.SetAlarmState(entry, 1, first >> 4);
    sample.SetAlarmState(entry, 2, second & 0x0F);
    sample.SetAlarmState(entry, 3, second >> 4);
}

void AppendNoAlarm(std::string& alarms)
{
    alarms.append(4, '\0');
}

template <class T> T ValueAt(const std::string& values, std::size_t offset)
{
    T value = 0;
    if (offset + sizeof(T) <= values.size())
        std::memcpy(&value, values.data() + offset, sizeof(T));
    return value;
}

template <class T> void PutValue(std::string& values, std::size_t offset, T value)
{
    if (offset + sizeof(T) <= values.size())
        std::memcpy(values.data() + offset, &value, sizeof(T));
}

void SplitTime(INT64 milliseconds, CompactScan& scan)
{
    const INT64 seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    scan.Time = static_cast<std::int32_t>(seconds);
    scan.Milliseconds = static_cast<std::int16_t>(milliseconds - seconds * 1000);
}

} // namespace

bool ScanTime(const UnitTime& time, std::int32_t& seconds, std::int16_t& milliseconds)
{
    const bool possible = time.Year >= 0 && time.Month >= 1 && time.Month <= 12 && time.Day >= 1 && time.Day <= 31
        && time.Hour >= 0 && time.Hour <= 23 && time.Minute >= 0 && time.Minute <= 59 && time.Second >= 0
        && time.Second <= 59;
    if (!possible)
        return false;
    seconds = static_cast<std::int32_t>(
        MakeTime64(2000 + time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second));
    milliseconds = static_cast<std::int16_t>(time.Tenths * 100);
    return true;
}

bool DecodeFifoScan(const unsigned char* header, const unsigned char* data, std::size_t size,
    const ScanLayout& layout, CompactScan& scan)
{
    auto part = [header](int index) { return static_cast<int>(static_cast<signed char>(header[index])); };
    const UnitTime time { part(9), part(8), part(7), part(6), part(5), part(4), part(10) };
    scan = CompactScan();
    if (!ScanTime(time, scan.Time, scan.Milliseconds))
        return false;
    const BlockBytes bytes(data, std::min<std::size_t>(size, kMaxBlockData), kFifoBufferSize);
    const std::size_t channels = static_cast<std::size_t>(std::max(layout.InputChannels, 0));
    scan.Values.reserve(channels * 2 + layout.MathRecords.size() * 4);
    scan.Alarms.reserve((channels + layout.MathRecords.size()) * 4);
    int inputs = 0;
    for (int channel = 0; channel < layout.InputChannels; ++channel) {
        const long long offset = static_cast<long long>(channel) * kFifoInputRecord;
        if (!bytes.Holds(offset, kFifoInputRecord))
            break;
        const std::uint16_t value = bytes.Word(static_cast<std::size_t>(offset));
        if (value == kNoData)
            continue;
        AppendBytes(scan.Values, &value, sizeof value);
        AppendAlarms(scan.Alarms, bytes.At(static_cast<std::size_t>(offset) + 2),
            bytes.At(static_cast<std::size_t>(offset) + 3));
        ++inputs;
    }
    if (layout.MathRecords.empty())
        return true;
    const long long mathBase = static_cast<long long>(layout.InputChannels) * kFifoInputRecord;
    for (const int record : layout.MathRecords) {
        const long long offset = mathBase + static_cast<long long>(record) * kFifoMathRecord;
        std::int32_t value = kNoValue;
        if (bytes.Holds(offset, kFifoMathRecord)) {
            value = bytes.Long(static_cast<std::size_t>(offset));
            AppendAlarms(scan.Alarms, bytes.At(static_cast<std::size_t>(offset) + 4),
                bytes.At(static_cast<std::size_t>(offset) + 5));
        } else {
            AppendNoAlarm(scan.Alarms);
        }
        AppendBytes(scan.Values, &value, sizeof value);
    }
    scan.Count16 = static_cast<std::int16_t>(inputs);
    scan.Count32 = static_cast<std::int16_t>(layout.MathRecords.size());
    return true;
}

void SpreadScan(CompactScan&& scan, int ratio, int intervalMs, CompactScan& last, std::deque<CompactScan>& queue)
{
    if (ratio <= 1) {
        queue.push_back(std::move(scan));
        return;
    }
    // The first block of a run has nothing measured before it to fill from.
    if (last.Time <= 0) {
        last = scan;
        queue.push_back(std::move(scan));
        return;
    }
    const bool counted = scan.Count32 > 0;
    const std::size_t inputs = counted ? static_cast<std::size_t>(scan.Count16) : scan.Values.size() / 2;
    const std::size_t maths = static_cast<std::size_t>(scan.Count32);
    const std::size_t lastMathBase = static_cast<std::size_t>(std::max<int>(last.Count16, 0)) * 2;
    const INT64 scanMs = static_cast<INT64>(scan.Time) * 1000 + scan.Milliseconds;
    INT64 timeMs = scanMs - static_cast<INT64>(ratio - 1) * intervalMs;
    for (int step = 1; step < ratio; ++step, timeMs += intervalMs) {
        CompactScan between;
        SplitTime(timeMs, between);
        between.Count16 = scan.Count16;
        between.Count32 = scan.Count32;
        between.Values.assign(scan.Values.size(), '\0');
        between.Alarms.assign(scan.Alarms.size(), '\0');
        for (std::size_t i = 0; i < inputs; ++i) {
            const double from = ValueAt<std::int16_t>(last.Values, i * 2);
            const double to = ValueAt<std::int16_t>(scan.Values, i * 2);
            const double increment = (to - from) / ratio;
            PutValue(between.Values, i * 2, static_cast<std::int16_t>(std::trunc(from + step * increment)));
        }
        for (std::size_t k = 0; k < maths; ++k) {
            const double from = ValueAt<std::int32_t>(last.Values, lastMathBase + k * 4);
            const double to = ValueAt<std::int32_t>(scan.Values, inputs * 2 + k * 4);
            const double increment = (to - from) / ratio;
            PutValue(between.Values, inputs * 2 + k * 4, static_cast<std::int32_t>(std::trunc(from + step * increment)));
        }
        queue.push_back(std::move(between));
    }
    last = scan;
    queue.push_back(std::move(scan));
}

int DecodePolledScan(const unsigned char* header, int headerSize, const unsigned char* records,
    const ScanLayout& layout, bool swappedMath, LOGGER_SAMPLE& sample)
{
    auto part = [header](int index) { return static_cast<int>(static_cast<signed char>(header[index])); };
    const bool tenths = headerSize >= kPolledHeaderSizeWithTenths;
    const UnitTime time { part(0), part(1), part(2), part(3), part(4), part(5), tenths ? part(6) : 0 };
    sample.count16 = sample.count32 = sample.countFloat = 0;
    if (!ScanTime(time, sample.time, sample.milliseconds))
        return -1;
    const BlockBytes bytes(records, kPolledBufferSize, kPolledBufferSize);
    int stored = 0;
    int offset16 = 0;
    for (int channel = 0; channel < layout.InputChannels; ++channel) {
        const long long offset = static_cast<long long>(channel) * kPolledInputRecord;
        if (!bytes.Holds(offset, kPolledInputRecord))
            break;
        const std::size_t at = static_cast<std::size_t>(offset);
        const std::uint16_t value = bytes.Word(at + 4);
        if (value == kNoData)
            continue;
        sample.WriteValue(offset16, value);
        offset16 += 2;
        PutAlarms(sample, stored, bytes.At(at + 2), bytes.At(at + 3));
        ++stored;
    }
    if (layout.MathRecords.empty())
        return stored;
    const int inputs = stored;
    const long long mathBase = static_cast<long long>(layout.InputChannels) * kPolledInputRecord;
    int offset32 = offset16;
    for (const int record : layout.MathRecords) {
        const long long offset = mathBase + static_cast<long long>(record) * kPolledMathRecord;
        std::int32_t value = kNoValue;
        if (bytes.Holds(offset, kPolledMathRecord)) {
            const std::size_t at = static_cast<std::size_t>(offset);
            const std::uint32_t low = bytes.Word(at + 4);
            const std::uint32_t high = bytes.Word(at + 6);
            value = static_cast<std::int32_t>(swappedMath ? (low << 16) | high : (high << 16) | low);
            PutAlarms(sample, stored, bytes.At(at + 2), bytes.At(at + 3));
        }
        sample.WriteValue(offset32, value);
        offset32 += 4;
        ++stored;
        ++sample.count32;
    }
    sample.count16 = static_cast<std::int16_t>(inputs);
    return stored;
}

} // namespace DarwinProtocol
