/*
 * Turns a recorder's binary answer into device scans. The head functions tell data from an error
 * and bound its size, DecodeBlock checks one block and unpacks its records, and ExpandBlock hands
 * the resulting scans to a callback. FillScan and the fillers share one layout: 16-bit values
 * packed from offset 0, 32-bit math values straight behind them. History is the only state carried
 * between blocks, so one History belongs to one run and its blocks must come in time order.
 */
#include "drivers/dx_plc/DXSeriesFifo.h"

#include "core/TextUtility.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace DXSeriesFifo {

namespace {

// Compared with the raw unsigned words, before the cast that makes a value signed.
constexpr std::uint16_t kNoData16 = 0x8002;
constexpr std::uint32_t kNoData32 = 0x80028002;
constexpr int kMeasuredRecordSize = 6;
constexpr int kMathRecordSize = 8;

std::uint16_t Word(const unsigned char* bytes)
{
    // Low byte first: the bytes 0x34, 0x12 read as 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t DoubleWord(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(Word(bytes)) | static_cast<std::uint32_t>(Word(bytes + 2)) << 16;
}

bool IsPossibleStamp(const unsigned char* stamp, int milliseconds)
{
    const int month = stamp[1];
    const int day = stamp[2];
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && stamp[3] <= 23 && stamp[4] <= 59 && stamp[5] <= 59
        && milliseconds >= 0 && milliseconds <= 999;
}

// Truncated toward zero into the value's range.
template <class T> T Truncated(double value)
{
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    // NaN is sorted out first and the clamp precedes the cast, because converting a double outside
    // T's range is undefined. 40000.0 becomes 32767 for a 16-bit value.
    if (std::isnan(value))
        return 0;
    return static_cast<T>(std::trunc(std::min(std::max(value, low), high)));
}

template <class T> T ReadAt(const LOGGER_SAMPLE& scan, int offset)
{
    T value = 0;
    scan.ReadValue(offset, value);
    return value;
}

struct Steps {
    std::array<double, kMaxRecords> Values16 {};
    std::array<double, kMaxRecords> Values32 {};
};

// The change per filler step: from 100 to 200 at ratio 4 it is 25. Math steps start from
// PreviousMathRaw, which this call overwrites, so it has to run exactly once per block, even when
// nothing is filled.
Steps StepsTowards(const Block& block, int ratio, History& history)
{
    Steps steps;
    for (int c = 0; c < block.Count16; ++c)
        steps.Values16[c] = (block.Values16[c] - ReadAt<std::int16_t>(history.Previous, 2 * c)) / double(ratio);
    for (int k = 0; k < block.Count32 && k < kMathRawEntries; ++k) {
        steps.Values32[k] = (double(block.Values32[k]) - history.PreviousMathRaw[k]) / ratio;
        history.PreviousMathRaw[k] = block.Values32[k];
    }
    return steps;
}

void FillFiller(const Block& block, const Steps& steps, const LOGGER_SAMPLE& previous, int step, LOGGER_SAMPLE& filler)
{
    for (int o = 0; o < block.Count16; ++o) {
        // Computed from the previous scan and not from the filler before, so truncation does not
        // add up. From 100 with a step of 25 the fillers hold 125, 150 and 175.
        const double value = ReadAt<std::int16_t>(previous, 2 * o) + step * steps.Values16[o];
        filler.WriteValue(2 * o, Truncated<std::int16_t>(value));
    }
    for (int g = 0; g < block.Count32; ++g) {
        const int offset = 2 * block.Count16 + 4 * g;
        const double value = ReadAt<std::int32_t>(previous, offset) + step * steps.Values32[g];
        filler.WriteValue(offset, Truncated<std::int32_t>(value));
    }
}

} // namespace

bool IsDataBlock(const unsigned char* lead, int& errorDigit)
{
    if (lead[0] == 'E' && lead[1] == 'B')
        return true;
    errorDigit = lead[3] >= '0' && lead[3] <= '9' ? lead[3] - '0' : 0;
    return false;
}

BlockHead ParseHeadRest(const unsigned char* rest)
{
    BlockHead head;
    head.Count = static_cast<std::int16_t>(Word(rest + 8));
    head.Size = static_cast<std::int16_t>(Word(rest + 10));
    return head;
}

bool HeadFits(const BlockHead& head)
{
    // Both factors come from 16-bit words, so their product cannot overflow an int.
    return head.Count >= 0 && head.Size >= kStampSize && head.Count * head.Size <= kBlockBufferSize;
}

bool DecodeBlock(const unsigned char* bytes, int size, int records, Block& block)
{
    if (size < kStampSize || records < 0 || records > kMaxRecords)
        return false;
    const int milliseconds = static_cast<std::int16_t>(Word(bytes + 6));
    if (!IsPossibleStamp(bytes, milliseconds))
        return false;
    const INT64 seconds = MakeTime64(static_cast<signed char>(bytes[0]) + 2000, bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]);
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max())
        return false;
    // A refusal above leaves the caller's block as it was; one in the loop below leaves it partly
    // filled, so its content counts only after true.
    block = Block();
    block.Time = static_cast<std::int32_t>(seconds);
    block.Milliseconds = static_cast<std::int16_t>(milliseconds);
    block.Records = records;
    int at = kStampSize;
    for (int l = 0; l < records; ++l) {
        if (at >= size)
            return false;
        // The first byte decides between 8 and 6 bytes, and the whole length is checked before the
        // rest of the record is read.
        const bool math = bytes[at] != 0;
        const int length = math ? kMathRecordSize : kMeasuredRecordSize;
        if (at + length > size)
            return false;
        const unsigned char* record = bytes + at;
        // Alarms stay at the record's own index, while values close up over no-data records, so
        // the two indexes can differ. A byte of 0x21 gives the lower level state 1 and the next
        // one state 2.
        block.Alarms[l] = { static_cast<BYTE>(record[2] & 0x0F), static_cast<BYTE>(record[2] >> 4),
            static_cast<BYTE>(record[3] & 0x0F), static_cast<BYTE>(record[3] >> 4) };
        if (!math && Word(record + 4) != kNoData16)
            block.Values16[block.Count16++] = static_cast<std::int16_t>(Word(record + 4));
        else if (math && DoubleWord(record + 4) != kNoData32)
            block.Values32[block.Count32++] = static_cast<std::int32_t>(DoubleWord(record + 4));
        at += length;
    }
    return true;
}

void FillScan(const Block& block, int calcChannelMax, LOGGER_SAMPLE& scan)
{
    scan.time = block.Time;
    scan.milliseconds = block.Milliseconds;
    for (int c = 0; c < block.Count16; ++c)
        scan.WriteValue(2 * c, block.Values16[c]);
    for (int l = 0; l < block.Records; ++l) {
        for (int level = 0; level < 4; ++level)
            scan.SetAlarmState(l, level, block.Alarms[l][level]);
    }
    // Without math channels the scan's counts are left untouched too.
    if (calcChannelMax <= 0)
        return;
    for (int k = 0; k < block.Count32; ++k)
        scan.WriteValue(2 * block.Count16 + 4 * k, block.Values32[k]);
    scan.count16 = static_cast<std::int16_t>(block.Count16);
    scan.count32 = static_cast<std::int16_t>(calcChannelMax);
    scan.countFloat = 0;
}

void ExpandBlock(
    const Block& block, const Spacing& spacing, History& history, const std::function<void(const LOGGER_SAMPLE&)>& take)
{
    // Whole division: 1000 over 250 gives 4, hence three fillers. An Interval of 0, or one longer
    // than the recorder's, gives none.
    const int ratio = spacing.Interval > 0 ? spacing.RecorderInterval / spacing.Interval : 1;
    // The first block of a run has nothing measured before it to fill from.
    const bool fill = ratio > 1 && history.Previous.time > 0;
    const Steps steps = StepsTowards(block, fill ? ratio : 1, history);
    LOGGER_SAMPLE& scan = history.Scan;
    scan.Clear();
    FillScan(block, spacing.CalcChannelMax, scan);
    if (fill) {
        LOGGER_SAMPLE& filler = history.Filler;
        // For a block at 10.000 s with intervals of 1000 and 250 the fillers are stamped 9.250,
        // 9.500 and 9.750.
        INT64 at = static_cast<INT64>(block.Time) * 1000 + block.Milliseconds - (spacing.RecorderInterval - spacing.Interval);
        for (int h = 0; h < ratio - 1; ++h, at += spacing.Interval) {
            filler.Clear();
            // Division truncates toward zero, so negative times are shifted to round down: -1
            // becomes second -1 and 999 ms.
            const INT64 seconds = at >= 0 ? at / 1000 : (at - 999) / 1000;
            filler.time = static_cast<std::int32_t>(seconds);
            filler.milliseconds = static_cast<std::int16_t>(at - seconds * 1000);
            FillFiller(block, steps, history.Previous, h + 1, filler);
            // The same filler object is cleared on the next pass, so the callback must copy what
            // it wants to keep.
            take(filler);
        }
    }
    take(scan);
    // Must come last, since the fillers above start from the older scan.
    history.Previous = scan;
}

} // namespace DXSeriesFifo
