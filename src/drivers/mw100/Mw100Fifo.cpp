#include "drivers/mw100/Mw100Fifo.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Mw100Fifo {

namespace {

constexpr int kRecordSize = 12;
constexpr int kInstantRecordSize = 8;
constexpr int kInstantRecordsStart = 20;
constexpr int kInstantTrailer = 22;
constexpr int kFirstCalcChannel = 100;
constexpr BYTE kAlarmActive = 0x10;
constexpr BYTE kAlarmKind = 0x0F;
constexpr std::size_t kValueBytes = LOGGER_SAMPLE::kValueAreaSize;

std::uint16_t U16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8)
        | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t FifoLimited(double value)
{
    if (!(value > INT_MIN))
        return INT_MIN;
    return value < INT_MAX ? static_cast<std::int32_t>(value) : INT_MAX;
}

template <class T> void Put(std::string& bytes, std::size_t offset, T value)
{
    if (offset + sizeof value <= bytes.size())
        std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Splits computation values into plain and Modbus ones as they come.
class CalcSplitter {
public:
    CalcSplitter(const Layout& layout, DecodedScan& scan)
        : m_layout(layout)
        , m_scan(scan)
    {
    }

    void Add(std::int32_t value)
    {
        const bool plain = !m_layout.SplitsModbus || (m_scan.Modbus.empty() && m_index < m_layout.FirstModbusCalcIndex);
        if (plain) {
            m_scan.Plain.push_back(value);
        } else {
            if (m_scan.Modbus.empty())
                m_index += m_layout.CalcChannelMax - m_layout.CalcOnCount;
            m_scan.Modbus.push_back(Rescaled(value));
        }
        ++m_index;
    }

private:
    // From the unit's decimals to the condition's; positions outside the
    // arrays leave the value as it is.
    std::int32_t Rescaled(std::int32_t value) const
    {
        const long display = static_cast<long>(m_layout.ChannelMax) + m_index;
        const std::size_t unit = m_scan.Plain.size() + m_scan.Modbus.size();
        if (display < 0 || static_cast<std::size_t>(display) >= m_layout.DisplayDecimalsCount
            || unit >= m_layout.UnitDecimalsCount)
            return value;
        const int shift = m_layout.DisplayDecimals[display] - m_layout.UnitDecimals[unit];
        return shift == 0 ? value : FifoLimited(std::trunc(value * std::pow(10.0, shift)));
    }

    const Layout& m_layout;
    DecodedScan& m_scan;
    int m_index = 0;
};

std::array<BYTE, 4> BlockAlarms(const BYTE* status)
{
    std::array<BYTE, 4> kinds {};
    for (std::size_t level = 0; level < kinds.size(); ++level)
        kinds[level] = (status[level] & kAlarmActive) != 0 ? status[level] & kAlarmKind : 0;
    return kinds;
}

bool HasNoData16(std::uint16_t value)
{
    return value == 0x8002 || value == 0x8005;
}

bool HasNoData32(std::uint32_t value)
{
    return value == 0x80028002u || value == 0x80058005u;
}

// Start and increment of each value on the way from one record to the next.
struct Ramp {
    std::vector<double> Start;
    std::vector<double> Increment;

    template <class T> Ramp(const std::vector<T>& from, const std::vector<T>& to, int steps)
    {
        Start.reserve(to.size());
        Increment.reserve(to.size());
        for (std::size_t k = 0; k < to.size(); ++k) {
            const double start = k < from.size() ? from[k] : to[k];
            Start.push_back(start);
            Increment.push_back((to[k] - start) / steps);
        }
    }
    std::int32_t At(std::size_t k, int step) const
    {
        return FifoLimited(std::trunc(Start[k] + (step + 1) * Increment[k]));
    }
};

INT64 FifoScanTimeMs(const CompactScan& scan)
{
    return static_cast<INT64>(scan.Time) * 1000 + scan.Milliseconds;
}

} // namespace

std::uint64_t NewestNumber(const BYTE* status)
{
    return static_cast<std::uint64_t>(U32(status + 28)) | (static_cast<std::uint64_t>(U32(status + 32)) << 32);
}

Header ReadHeader(const BYTE* header)
{
    return Header { U32(header + 20), U32(header + 24) };
}

bool IsBlockSizeValid(std::uint32_t size)
{
    return size >= kBlockHeadSize && size <= kBlockBufferSize;
}

void DecodeBlock(const BYTE* block, std::size_t size, const Layout& layout, DecodedScan& scan)
{
    scan = DecodedScan();
    const INT64 time = MakeTime64(2000 + static_cast<signed char>(block[0]), static_cast<signed char>(block[1]),
        static_cast<signed char>(block[2]), static_cast<signed char>(block[3]), static_cast<signed char>(block[4]),
        static_cast<signed char>(block[5]));
    scan.Time = static_cast<std::int32_t>(time);
    scan.Milliseconds = static_cast<std::int16_t>(U16(block + 6));
    CalcSplitter calc(layout, scan);
    const std::size_t records = size < kBlockHeadSize ? 0 : (size - kBlockHeadSize) / kRecordSize;
    scan.Measured.reserve(records);
    scan.Plain.reserve(records);
    scan.Alarms.reserve(records);
    for (std::size_t k = 0; k < records; ++k) {
        const BYTE* record = block + kBlockHeadSize + k * kRecordSize;
        const auto channel = static_cast<std::int16_t>(U16(record));
        if (channel < kFirstCalcChannel)
            scan.Measured.push_back(static_cast<std::int16_t>(U16(record + 8)));
        else
            calc.Add(static_cast<std::int32_t>(U32(record + 8)));
        scan.Alarms.push_back(BlockAlarms(record + 4));
    }
}

bool DecodeInstant(const BYTE* data, std::size_t size, const Layout& layout, DecodedScan& scan)
{
    scan = DecodedScan();
    CalcSplitter calc(layout, scan);
    const std::size_t records = size < kInstantTrailer ? 0 : (size - kInstantTrailer) / kInstantRecordSize;
    for (std::size_t k = 0; k < records; ++k) {
        const BYTE* record = data + kInstantRecordsStart + k * kInstantRecordSize;
        if (U16(record) < kFirstCalcChannel) {
            const std::uint16_t value = U16(record + 4);
            if (HasNoData16(value))
                continue;
            scan.Measured.push_back(static_cast<std::int16_t>(value));
        } else {
            const std::uint32_t value = U32(record + 4);
            if (HasNoData32(value))
                continue;
            calc.Add(static_cast<std::int32_t>(value));
        }
        const BYTE low = record[2];
        const BYTE high = record[3];
        scan.Alarms.push_back({ static_cast<BYTE>(low & 0x0F), static_cast<BYTE>(low >> 4),
            static_cast<BYTE>(high & 0x0F), static_cast<BYTE>(high >> 4) });
    }
    return !scan.Measured.empty() || !scan.Plain.empty() || !scan.Modbus.empty();
}

void DropSkipped(DecodedScan& scan, const std::vector<bool>& skipped)
{
    if (scan.Measured.size() != skipped.size()
        || std::find(skipped.begin(), skipped.end(), true) == skipped.end())
        return;
    std::vector<std::int16_t> measured;
    std::vector<std::array<BYTE, 4>> alarms;
    for (std::size_t k = 0; k < scan.Measured.size(); ++k) {
        if (skipped[k])
            continue;
        measured.push_back(scan.Measured[k]);
        if (k < scan.Alarms.size())
            alarms.push_back(scan.Alarms[k]);
    }
    // The computation records' alarm entries follow the measured ones.
    for (std::size_t k = scan.Measured.size(); k < scan.Alarms.size(); ++k)
        alarms.push_back(scan.Alarms[k]);
    scan.Measured = std::move(measured);
    scan.Alarms = std::move(alarms);
}

FifoScan ToScan(const DecodedScan& decoded, int calcChannelMax)
{
    FifoScan out;
    CompactScan& scan = out.Scan;
    scan.Time = decoded.Time;
    scan.Milliseconds = decoded.Milliseconds;
    const std::size_t measured = std::min<std::size_t>(decoded.Measured.size(), kMaxValues);
    const std::size_t room = static_cast<std::size_t>(std::max(calcChannelMax, 0));
    const std::size_t plainStart = measured * 2;
    const std::size_t modbusStart = plainStart + room * 4;
    const std::size_t end = decoded.Modbus.empty() ? plainStart + std::min(room, decoded.Plain.size()) * 4
                                                   : modbusStart + decoded.Modbus.size() * 4;
    scan.Values.assign(std::min(end, kValueBytes), '\0');
    for (std::size_t k = 0; k < measured; ++k)
        Put(scan.Values, k * 2, decoded.Measured[k]);
    for (std::size_t i = 0; i < std::min(room, decoded.Plain.size()); ++i)
        Put(scan.Values, plainStart + i * 4, decoded.Plain[i]);
    for (std::size_t i = 0; i < decoded.Modbus.size(); ++i)
        Put(scan.Values, modbusStart + i * 4, decoded.Modbus[i]);
    if (calcChannelMax > 0 || !decoded.Modbus.empty()) {
        scan.Count16 = measured > 0 ? static_cast<std::int16_t>(measured) : -1;
        scan.Count32 = static_cast<std::int16_t>(calcChannelMax + static_cast<int>(decoded.Modbus.size()));
    }
    const std::size_t entries = std::min<std::size_t>(decoded.Alarms.size(), kMaxAlarmEntries);
    scan.Alarms.reserve(entries * 4);
    for (std::size_t k = 0; k < entries; ++k)
        scan.Alarms.append(reinterpret_cast<const char*>(decoded.Alarms[k].data()), 4);
    out.Measured = static_cast<int>(measured);
    return out;
}

void AppendScans(const DecodedScan& now, const DecodedScan* previous, int steps, int interval, int selInterval,
    int calcChannelMax, std::deque<FifoScan>& out)
{
    FifoScan real = ToScan(now, calcChannelMax);
    if (steps > 1) {
        const DecodedScan& from = previous != nullptr && previous->Time != 0 ? *previous : now;
        const Ramp measured(from.Measured, now.Measured, steps);
        const Ramp plain(from.Plain, now.Plain, steps);
        const Ramp modbus(from.Modbus, now.Modbus, steps);
        const std::size_t slots = static_cast<std::size_t>(real.Measured);
        const std::size_t plainStart = slots * 2;
        const std::size_t room = static_cast<std::size_t>(std::max(calcChannelMax, 0));
        const std::size_t modbusStart = plainStart + room * 4;
        const INT64 first = now.Time * 1000LL + now.Milliseconds - (selInterval - interval);
        for (int m = 0; m + 1 < steps; ++m) {
            FifoScan between;
            between.Measured = real.Measured;
            const INT64 at = first + static_cast<INT64>(m) * interval;
            between.Scan.Time = static_cast<std::int32_t>(at / 1000);
            between.Scan.Milliseconds = static_cast<std::int16_t>(at % 1000);
            std::string& values = between.Scan.Values;
            values.assign(real.Scan.Values.size(), '\0');
            for (std::size_t k = 0; k < slots; ++k)
                Put(values, k * 2, static_cast<std::int16_t>(measured.At(k, m)));
            for (std::size_t i = 0; i < std::min(plain.Start.size(), room); ++i)
                Put(values, plainStart + i * 4, plain.At(i, m));
            for (std::size_t i = 0; i < modbus.Start.size(); ++i)
                Put(values, modbusStart + i * 4, modbus.At(i, m));
            out.push_back(std::move(between));
        }
    }
    out.push_back(std::move(real));
}

void MergeScans(const std::array<std::deque<FifoScan>*, 3>& lists, const MapEntry* map, std::size_t mapSize,
    int channelTotal, int calcChannelMax, int intervalMs, std::deque<CompactScan>& out)
{
    std::deque<FifoScan>* lowest = nullptr;
    for (std::deque<FifoScan>* list : lists) {
        if (list != nullptr && lowest == nullptr)
            lowest = list;
    }
    if (lowest == nullptr)
        return;
    // Each channel's slot in its FIFO's scan, which holds no SKIP channels.
    std::vector<int> slots(mapSize, -1);
    std::array<int, 3> skippedBefore {};
    for (std::size_t e = 0; e < mapSize; ++e) {
        const MapEntry& entry = map[e];
        if (entry.Fifo < 0 || entry.Fifo >= 3)
            continue;
        if (entry.Position < 0)
            ++skippedBefore[static_cast<std::size_t>(entry.Fifo)];
        else
            slots[e] = entry.Position - skippedBefore[static_cast<std::size_t>(entry.Fifo)];
    }
    const INT64 tolerance = std::max<INT64>(intervalMs / 2, 1);
    const std::size_t calcBytes = static_cast<std::size_t>(std::max(calcChannelMax, 0)) * 4;
    const std::size_t calcStart = static_cast<std::size_t>(std::max(channelTotal, 0)) * 2;
    while (!lowest->empty()) {
        const INT64 time = FifoScanTimeMs(lowest->front().Scan);
        bool waiting = false;
        bool passed = false;
        for (std::deque<FifoScan>* list : lists) {
            if (list == nullptr || list == lowest)
                continue;
            while (!list->empty() && FifoScanTimeMs(list->front().Scan) <= time - tolerance)
                list->pop_front();
            if (list->empty())
                waiting = true;
            else if (FifoScanTimeMs(list->front().Scan) >= time + tolerance)
                passed = true;
        }
        if (passed) {
            lowest->pop_front();
            continue;
        }
        if (waiting)
            return;
        const FifoScan& base = lowest->front();
        CompactScan merged;
        merged.Time = base.Scan.Time;
        merged.Milliseconds = base.Scan.Milliseconds;
        merged.Values.assign(std::min(calcStart + calcBytes, kValueBytes), '\0');
        for (std::size_t e = 0; e < mapSize; ++e) {
            const MapEntry& entry = map[e];
            if (slots[e] < 0 || lists[static_cast<std::size_t>(entry.Fifo)] == nullptr)
                continue;
            const std::string& source = lists[static_cast<std::size_t>(entry.Fifo)]->front().Scan.Values;
            const std::size_t from = static_cast<std::size_t>(slots[e]) * 2;
            const std::size_t to = static_cast<std::size_t>(entry.MergedPosition) * 2;
            if (from + 2 <= source.size() && to + 2 <= merged.Values.size())
                std::memcpy(merged.Values.data() + to, source.data() + from, 2);
        }
        const std::size_t calcFrom = static_cast<std::size_t>(base.Measured) * 2;
        const std::size_t copied = std::min({ calcBytes, base.Scan.Values.size() - std::min(calcFrom, base.Scan.Values.size()),
            merged.Values.size() - std::min(calcStart, merged.Values.size()) });
        if (copied > 0)
            std::memcpy(merged.Values.data() + calcStart, base.Scan.Values.data() + calcFrom, copied);
        out.push_back(std::move(merged));
        for (std::deque<FifoScan>* list : lists) {
            if (list != nullptr)
                list->pop_front();
        }
    }
}

CompactScan DisabledScan(const std::vector<bool>& digital)
{
    CompactScan scan;
    const std::size_t channels = std::min<std::size_t>(digital.size(), kMaxValues);
    scan.Values.assign(channels * 2, '\0');
    for (std::size_t k = 0; k < channels; ++k)
        Put(scan.Values, k * 2, digital[k] ? std::int16_t { 0 } : kNoValue);
    return scan;
}

std::string DataCommand(int fifo, int firstChannel, const std::string& lastChannel, std::uint64_t from,
    std::uint64_t to, std::uint32_t count)
{
    return FormatText("FF0,%d,%03d,%s,%llu,%llu,%u", fifo, firstChannel, lastChannel.c_str(),
        static_cast<unsigned long long>(from), static_cast<unsigned long long>(to), count);
}

} // namespace Mw100Fifo
