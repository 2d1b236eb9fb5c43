#include "acquisition/record/RecordValues.h"

#include "acquisition/record/ScanValues.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

template <typename T> T Load(const BYTE* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <typename T> void Store(BYTE* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

// Out-of-range values saturate rather than wrap: 40000 in a 16-bit channel
// reads back as its largest value, never as a negative one.
template <typename T> T ToInteger(double rounded)
{
    constexpr T low = std::numeric_limits<T>::min();
    constexpr T high = std::numeric_limits<T>::max();
    if (std::isnan(rounded) || rounded >= static_cast<double>(high))
        return high;
    if (rounded <= static_cast<double>(low))
        return low;
    return static_cast<T>(rounded);
}

template <typename T> void StoreRoundedSigned(BYTE* at, double raw)
{
    Store<T>(at, ToInteger<T>(std::round(raw)));
}

template <typename T> void StoreRoundedUnsigned(BYTE* at, double raw)
{
    Store<T>(at, ToInteger<T>(std::trunc(raw + 0.5)));
}

double ScaleOf(const CHANNEL_DESCRIPTOR& descriptor)
{
    return descriptor.Scale != 0.0 ? descriptor.Scale : 1.0;
}

// Calls use with the conversion of the channel's raw bytes to its value, chosen once for the channel.
template <typename Use> void WithConversion(const CHANNEL_DESCRIPTOR& descriptor, Use use)
{
    const double scale = ScaleOf(descriptor);
    switch (GetBaseDataType(descriptor.DataType)) {
    case kScanInt16:
        return use([scale](const BYTE* at) { return Load<std::int16_t>(at) * scale; });
    case kScanUInt16:
        return use([scale](const BYTE* at) { return Load<std::uint16_t>(at) * scale; });
    case kScanInt32:
        return use([scale](const BYTE* at) { return Load<std::int32_t>(at) * scale; });
    case kScanUInt32:
        return use([scale](const BYTE* at) { return Load<std::uint32_t>(at) * scale; });
    case kScanFloat:
        return use([](const BYTE* at) { return static_cast<double>(Load<float>(at)); });
    case kScanDouble:
        return use([](const BYTE* at) { return Load<double>(at); });
    case kScanInt8:
        return use([scale](const BYTE* at) { return Load<std::int8_t>(at) * scale; });
    case kScanInt64:
        return use([scale](const BYTE* at) { return static_cast<double>(Load<std::int64_t>(at)) * scale; });
    case kScanBit:
        return use([bit = descriptor.BitNo](const BYTE* at) { return (Load<WORD>(at) >> bit) & 1 ? 1.0 : 0.0; });
    default:
        return use([](const BYTE*) { return 0.0; });
    }
}

// The class of a floating value, which its value alone gives.
template <typename Convert> struct RealStatus {
    Convert convert;
    int operator()(const BYTE* at) const { return GetRealValueStatus(convert(at)); }
};

template <typename Classify> constexpr bool kClassifiesReals = false;
template <typename Convert> constexpr bool kClassifiesReals<RealStatus<Convert>> = true;

// Calls use(convert, classify) with the channel's conversion and value classification, chosen once.
template <typename Use> void WithReading(const CHANNEL_DESCRIPTOR& descriptor, Use use)
{
    const int type = descriptor.DataType;
    const int base = GetBaseDataType(type);
    WithConversion(descriptor, [&](auto convert) {
        if (base == kScanFloat || base == kScanDouble)
            use(convert, RealStatus<decltype(convert)> { convert });
        else
            use(convert, [type](const BYTE* at) { return GetValueStatus(type, at); });
    });
}

template <typename Convert, typename Classify>
double ReadingAt(const BYTE* at, Convert convert, Classify classify, int& status)
{
    status = classify(at);
    return status == kStatusOrdinary ? convert(at) : ValueForStatus(status, 0.0);
}

// A run's readings one by one, of whatever class.
template <typename Convert, typename Classify>
ValueRunSummary SummarizeReadings(const BYTE* at, std::ptrdiff_t stride, int count, Convert convert, Classify classify)
{
    ValueRunSummary summary;
    for (int i = 0; i < count; ++i, at += stride) {
        int status = 0;
        const double value = ReadingAt(at, convert, classify, status);
        summary.Take(value, status);
    }
    return summary;
}

// Non-zero when a value is not an ordinary finite one.
template <typename Classify> int OtherThanOrdinary(const BYTE* at, double value, Classify classify)
{
    return classify(at) | (value < HUGE_VAL ? 0 : 1);
}

// Channels summed up together in one pass over each record at most.
constexpr int kPassChannels = 32;

bool ConvertsAlike(const CHANNEL_DESCRIPTOR& a, const CHANNEL_DESCRIPTOR& b)
{
    return a.DataType == b.DataType && ScaleOf(a) == ScaleOf(b)
        && (GetBaseDataType(a.DataType) != kScanBit || a.BitNo == b.BitNo);
}

// The runs of channels that convert alike (their value bytes at offsets in a record), every reading taken as an
// ordinary value, in one pass over each record; others[m] gathers whether any of channel m's was not.
template <typename Convert, typename Classify>
void SummarizeAlikeAsOrdinary(const std::ptrdiff_t* offsets, int channels, const BYTE* values, std::ptrdiff_t stride,
    const int* starts, int runs, ValueRunSummary* const* summaries, Convert convert, Classify classify, int* others)
{
    constexpr bool kReals = kClassifiesReals<Classify>;
    double first[kPassChannels];
    double least[kPassChannels];
    double greatest[kPassChannels];
    bool notANumber[kPassChannels] = {};
    const auto read = [&](const BYTE* record, int m) {
        const double value = convert(record + offsets[m]);
        if constexpr (kReals)
            notANumber[m] |= std::isnan(value);
        else
            others[m] |= OtherThanOrdinary(record + offsets[m], value, classify);
        return value;
    };
    for (int r = 0; r < runs; ++r) {
        const int length = starts[r + 1] - starts[r];
        const BYTE* at = values + (starts[r] - starts[0]) * stride;
        for (int m = 0; m < channels && length > 0; ++m)
            first[m] = least[m] = greatest[m] = read(at, m);
        for (int i = 1; i < length; ++i) {
            at += stride;
            for (int m = 0; m < channels; ++m) {
                const double value = read(at, m);
                least[m] = value < least[m] ? value : least[m];
                greatest[m] = value > greatest[m] ? value : greatest[m];
            }
        }
        for (int m = 0; m < channels; ++m) {
            ValueRunSummary& summary = summaries[m][r];
            summary = ValueRunSummary {};
            if (length == 0)
                continue;
            summary.count = length;
            summary.first = first[m];
            summary.last = convert(at + offsets[m]);
            summary.least = least[m];
            summary.greatest = greatest[m];
            if constexpr (kReals)
                others[m] |= !(least[m] > -HUGE_VAL) || !(greatest[m] < kRealNoDataFrom) ? 1 : 0;
        }
    }
    if constexpr (kReals)
        for (int m = 0; m < channels; ++m)
            others[m] |= notANumber[m] ? 1 : 0;
}

// Four adjacent single-precision channels of a record, taken together.
using FloatLanes = float __attribute__((vector_size(16)));
constexpr int kFloatLanes = 4;

FloatLanes LoadFloatLanes(const void* at)
{
    FloatLanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

void StoreFloatLanes(void* at, FloatLanes lanes)
{
    std::memcpy(at, &lanes, sizeof lanes);
}

// The least and the greatest of adjacent single-precision channels over a run of records (length > 0), four
// channels at a time down the run, and each channel's probe: v - v is 0 for a finite value and not a number for
// any other, which a sum keeps.
void FloatExtremes(const BYTE* at, std::ptrdiff_t stride, int length, int channels, float* least, float* greatest,
    float* probe)
{
    int m = 0;
    for (; m + kFloatLanes <= channels; m += kFloatLanes) {
        const BYTE* record = at + sizeof(float) * static_cast<std::size_t>(m);
        FloatLanes value = LoadFloatLanes(record);
        FloatLanes low = value;
        FloatLanes high = value;
        FloatLanes sum = LoadFloatLanes(probe + m) + (value - value);
        for (int i = 1; i < length; ++i) {
            record += stride;
            value = LoadFloatLanes(record);
            low = value < low ? value : low;
            high = value > high ? value : high;
            sum += value - value;
        }
        StoreFloatLanes(least + m, low);
        StoreFloatLanes(greatest + m, high);
        StoreFloatLanes(probe + m, sum);
    }
    for (; m < channels; ++m) {
        const BYTE* record = at + sizeof(float) * static_cast<std::size_t>(m);
        float value = Load<float>(record);
        float low = value;
        float high = value;
        float sum = probe[m] + (value - value);
        for (int i = 1; i < length; ++i) {
            record += stride;
            value = Load<float>(record);
            low = value < low ? value : low;
            high = value > high ? value : high;
            sum += value - value;
        }
        least[m] = low;
        greatest[m] = high;
        probe[m] = sum;
    }
}

// Single-precision channels stored one after another, whose runs are taken channel lanes at a time: the least
// and the greatest are taken as floats, which widening afterwards leaves as they were. others[m] gathers
// whether channel m had a value that is not an ordinary finite one.
void SummarizeAdjacentFloats(const BYTE* values, int channels, std::ptrdiff_t stride, const int* starts, int runs,
    ValueRunSummary* const* summaries, int* others)
{
    float least[kPassChannels];
    float greatest[kPassChannels];
    float probe[kPassChannels] = {};
    float ceiling[kPassChannels];
    std::fill(ceiling, ceiling + channels, -HUGE_VALF);
    for (int r = 0; r < runs; ++r) {
        const int length = starts[r + 1] - starts[r];
        const BYTE* at = values + (starts[r] - starts[0]) * stride;
        if (length <= 0) {
            for (int m = 0; m < channels; ++m)
                summaries[m][r] = ValueRunSummary {};
            continue;
        }
        FloatExtremes(at, stride, length, channels, least, greatest, probe);
        const BYTE* last = at + (length - 1) * stride;
        for (int m = 0; m < channels; ++m) {
            const std::size_t offset = sizeof(float) * static_cast<std::size_t>(m);
            ceiling[m] = greatest[m] > ceiling[m] ? greatest[m] : ceiling[m];
            summaries[m][r] = ValueRunSummary { .count = length,
                .first = Load<float>(at + offset),
                .last = Load<float>(last + offset),
                .least = least[m],
                .greatest = greatest[m] };
        }
    }
    for (int m = 0; m < channels; ++m)
        others[m] |= std::isnan(probe[m]) || !(ceiling[m] < kRealNoDataFrom) ? 1 : 0;
}

// The runs of a channel with readings of another class, taken again reading by reading.
void SummarizeReadingByReading(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values, std::ptrdiff_t stride,
    const int* starts, int runs, ValueRunSummary* summaries)
{
    WithReading(descriptor, [&](auto convert, auto classify) {
        const BYTE* at = values + descriptor.Offset;
        for (int r = 0; r < runs; ++r)
            summaries[r] = SummarizeReadings(
                at + (starts[r] - starts[0]) * stride, stride, starts[r + 1] - starts[r], convert, classify);
    });
}

bool IsAdjacentFloat(const CHANNEL_DESCRIPTOR& previous, const CHANNEL_DESCRIPTOR& next)
{
    return GetBaseDataType(previous.DataType) == kScanFloat && next.Offset == previous.Offset + sizeof(float);
}

// Channels that one pass takes together: they convert alike and, single-precision ones, lie one after another.
std::size_t EndOfPass(std::span<const CHANNEL_DESCRIPTOR* const> descriptors, std::size_t from)
{
    const bool floats = GetBaseDataType(descriptors[from]->DataType) == kScanFloat;
    std::size_t end = from + 1;
    while (end < descriptors.size() && end - from < kPassChannels
        && ConvertsAlike(*descriptors[from], *descriptors[end])
        && (!floats || IsAdjacentFloat(*descriptors[end - 1], *descriptors[end])))
        ++end;
    return end;
}

} // namespace

void SummarizeRecordValues(std::span<const CHANNEL_DESCRIPTOR* const> descriptors, const BYTE* values,
    std::ptrdiff_t stride, const int* starts, int runs, ValueRunSummary* const* summaries)
{
    const std::size_t count = descriptors.size();
    for (std::size_t k = 0; k < count;) {
        const std::size_t end = EndOfPass(descriptors, k);
        const int channels = static_cast<int>(end - k);
        int others[kPassChannels] = {};
        if (GetBaseDataType(descriptors[k]->DataType) == kScanFloat) {
            SummarizeAdjacentFloats(
                values + descriptors[k]->Offset, channels, stride, starts, runs, summaries + k, others);
        } else {
            std::ptrdiff_t offsets[kPassChannels];
            for (int m = 0; m < channels; ++m)
                offsets[m] = descriptors[k + static_cast<std::size_t>(m)]->Offset;
            WithReading(*descriptors[k], [&](auto convert, auto classify) {
                SummarizeAlikeAsOrdinary(
                    offsets, channels, values, stride, starts, runs, summaries + k, convert, classify, others);
            });
        }
        for (int m = 0; m < channels; ++m)
            if (others[m] != 0)
                SummarizeReadingByReading(*descriptors[k + static_cast<std::size_t>(m)], values, stride, starts, runs,
                    summaries[k + static_cast<std::size_t>(m)]);
        k = end;
    }
}

double DecodeRecordValue(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values)
{
    double value = 0.0;
    WithConversion(descriptor, [&](auto convert) { value = convert(values + descriptor.Offset); });
    return value;
}

void DecodeRecordValues(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values, std::ptrdiff_t stride, int count,
    double* decoded, int* statuses)
{
    WithReading(descriptor, [&](auto convert, auto classify) {
        const BYTE* at = values + descriptor.Offset;
        for (int i = 0; i < count; ++i, at += stride)
            decoded[i] = ReadingAt(at, convert, classify, statuses[i]);
    });
}

void EncodeRecordValue(const CHANNEL_DESCRIPTOR& descriptor, BYTE* values, double value)
{
    BYTE* at = values + descriptor.Offset;
    // Only the integer types divide by their scale; a floating value is stored as it is.
    const auto raw = [&] { return value / ScaleOf(descriptor); };
    switch (GetBaseDataType(descriptor.DataType)) {
    case kScanInt16:
        return StoreRoundedSigned<std::int16_t>(at, raw());
    case kScanUInt16:
        return StoreRoundedUnsigned<std::uint16_t>(at, raw());
    case kScanInt32:
        return StoreRoundedSigned<std::int32_t>(at, raw());
    case kScanUInt32:
        return StoreRoundedUnsigned<std::uint32_t>(at, raw());
    case kScanFloat:
        return Store<float>(at, static_cast<float>(value));
    case kScanDouble:
        return Store<double>(at, value);
    case kScanInt8:
        return StoreRoundedSigned<std::int8_t>(at, raw());
    case kScanInt64:
        return StoreRoundedSigned<std::int64_t>(at, raw());
    case kScanBit:
        return Store<WORD>(at, SetWordBit(Load<WORD>(at), descriptor.BitNo, value + 0.5 >= 1.0));
    default:
        return;
    }
}

int GetRecordValueStatus(const CHANNEL_DESCRIPTOR& descriptor, const BYTE* values)
{
    return GetValueStatus(descriptor.DataType, values + descriptor.Offset);
}

double ValueForStatus(int status, double value)
{
    switch (status) {
    case 0:
        return value;
    case 2:
        return -99999.0;
    case 5:
        return 1.0e30;
    default:
        return 99999.0;
    }
}
