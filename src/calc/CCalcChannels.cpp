// Channel references: resolved against a scan layout once, until the scan's
// layout serial changes; then each evaluation reads only the referenced
// channels' bytes, each by the reading its data type calls for, with the
// values "%.*f" and the channel's decimals would give.

#include "calc/CCalc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/RecordValues.h"
#include "acquisition/record/ScanValues.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

constexpr int kMaxExactDecimals = 22;

// 10 to the decimals where that is an exact double, else 0.
double ExactPowerOfTen(int decimals)
{
    static const double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    return decimals >= 0 && decimals <= kMaxExactDecimals ? kPowers[decimals] : 0;
}

// nearbyint in the default rounding mode, for magnitudes below 2^52, without a library call.
double RoundToInteger(double value)
{
    constexpr double kShift = 0x1p52;
    return std::copysign((std::fabs(value) + kShift) - kShift, value);
}

constexpr std::size_t kSixteenBitWords = 65536 / 64;
using SixteenBitCodes = std::array<std::uint64_t, kSixteenBitWords>;

// The record's rules asked once about every raw value of a 16-bit type, so
// that an ordinary value needs no call to them.
template <int dataType> const SixteenBitCodes& SpecialCodes()
{
    static const SixteenBitCodes codes = [] {
        SixteenBitCodes found {};
        for (std::uint32_t raw = 0; raw <= 0xFFFF; ++raw) {
            const std::uint16_t value = static_cast<std::uint16_t>(raw);
            if (GetValueStatus(dataType, &value) != kStatusOrdinary)
                found[raw / 64] |= std::uint64_t { 1 } << (raw % 64);
        }
        return found;
    }();
    return codes;
}

const std::uint64_t* SpecialCodesOf(int dataType)
{
    switch (dataType) {
    case kScanInt16:
        return SpecialCodes<kScanInt16>().data();
    case kScanUInt16:
        return SpecialCodes<kScanUInt16>().data();
    case kScanWithStatus + kScanInt16:
        return SpecialCodes<kScanWithStatus + kScanInt16>().data();
    case kScanWithStatus + kScanUInt16:
        return SpecialCodes<kScanWithStatus + kScanUInt16>().data();
    default:
        return nullptr;
    }
}

template <typename T> T Load(const BYTE* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

int CCalc::TotalChannelCount() const
{
    return m_store ? m_store->GetTemplate().GetChannelCount() : m_workingScan.GetChannelCount();
}

int CCalc::ChannelPosition(double number) const
{
    const int position = m_workingScan.GetChannelIndexByNumber(static_cast<int>(number) - 1);
    return position >= 0 && position < TotalChannelCount() ? position : -1;
}

// An integer of at most 32 bits, scaled by the very 10 to the minus decimals
// the layout gives, prints with its decimals as the exact decimal of
// raw / 10^decimals: its reading is that quotient, correctly rounded.
CCalc::ReadingKind CCalc::ScaledIntegerKind(const CHANNEL_DESCRIPTOR& descriptor, double divisor)
{
    if (divisor == 0 || std::fabs(descriptor.Scale * divisor - 1) > 1e-15)
        return ReadingKind::Record;
    switch (GetBaseDataType(descriptor.DataType)) {
    case kScanInt16:
        return ReadingKind::Int16;
    case kScanUInt16:
        return ReadingKind::UInt16;
    case kScanInt32:
        return ReadingKind::Int32;
    case kScanUInt32:
        return ReadingKind::UInt32;
    case kScanInt8:
        return ReadingKind::Int8;
    default:
        return ReadingKind::Record;
    }
}

CCalc::ReadingKind CCalc::ReadingKindOf(const CHANNEL_DESCRIPTOR& descriptor, double divisor)
{
    switch (GetBaseDataType(descriptor.DataType)) {
    case kScanFloat:
        return ReadingKind::Float;
    case kScanDouble:
        return ReadingKind::Double;
    default:
        return ScaledIntegerKind(descriptor, divisor);
    }
}

void CCalc::ResolveLayout(const CGetBuffer& scan, int total)
{
    const int channels = scan.GetChannelCount();
    m_layoutSerial = scan.GetLayoutSerial();
    m_layoutTotal = total;
    m_referenceAt.assign(static_cast<std::size_t>(channels), -1);
    m_channelValues.resize(m_references.size());
    m_reads.resize(m_references.size());
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        ChannelReference& reference = m_references[i];
        ChannelRead& read = m_reads[i];
        const int index = scan.GetChannelIndexByNumber(reference.number - 1);
        reference.position = index >= 0 && index < total && index < channels ? index : -1;
        reference.descriptor = scan.GetChannelDescriptor(reference.position);
        read.reference = static_cast<std::uint32_t>(i);
        read.offset = reference.descriptor.Offset;
        read.dataType = reference.descriptor.DataType;
        read.decimals = std::max<int>(reference.descriptor.Decimals, 0);
        read.scale = ExactPowerOfTen(read.decimals);
        reference.descriptor.Offset = 0;
        reference.kind = reference.position < 0 ? ReadingKind::None : ReadingKindOf(reference.descriptor, read.scale);
        const bool sixteenBits = reference.kind == ReadingKind::Int16 || reference.kind == ReadingKind::UInt16;
        read.specialCodes = sixteenBits ? SpecialCodesOf(read.dataType) : nullptr;
        if (reference.position >= 0)
            m_referenceAt[static_cast<std::size_t>(reference.position)] = static_cast<int>(i);
    }
    SortReads();
    ResolveResultTargets(scan);
}

void CCalc::ResolveResultTargets(const CGetBuffer& scan)
{
    const int before = m_firstComputation - 1;
    for (ChannelResult& result : m_channelResults) {
        const int position = before + result.channel;
        result.inScan = position >= 0 && position < scan.GetChannelCount();
        result.target = scan.GetChannelDescriptor(position);
        result.targetIsDouble = GetBaseDataType(result.target.DataType) == kScanDouble;
    }
}

// Kind by kind, each in the order of the references, so every loop reads the
// scan from its start on.
void CCalc::SortReads()
{
    std::stable_sort(m_reads.begin(), m_reads.end(), [this](const ChannelRead& a, const ChannelRead& b) {
        return m_references[a.reference].kind < m_references[b.reference].kind;
    });
    m_kindStarts.fill(0);
    for (std::size_t i = 0; i < m_reads.size(); ++i) {
        ChannelReference& reference = m_references[m_reads[i].reference];
        reference.read = static_cast<int>(i);
        m_reads[i].kind = reference.kind;
        ++m_kindStarts[static_cast<std::size_t>(reference.kind) + 1];
    }
    m_kindsRead = 0;
    for (std::size_t kind = 1; kind < m_kindStarts.size(); ++kind) {
        m_kindsRead |= m_kindStarts[kind] != 0 ? 1u << (kind - 1) : 0;
        m_kindStarts[kind] += m_kindStarts[kind - 1];
    }
}

template <CCalc::ReadingKind kind>
[[gnu::always_inline]] inline void CCalc::ReadAllOfKind(const ChannelRead* read, const ChannelRead* end, const BYTE* values, double* readings) const
{
    for (; read != end; ++read)
        readings[read->reference] = Reading<kind>(*read, values + read->offset);
}

template <CCalc::ReadingKind kind> inline double CCalc::Reading(const ChannelRead& read, const BYTE* value) const
{
    if constexpr (kind == ReadingKind::None) {
        return 0;
    } else if constexpr (kind == ReadingKind::Float || kind == ReadingKind::Double) {
        using Real = std::conditional_t<kind == ReadingKind::Float, float, double>;
        const double number = Load<Real>(value);
        const int status = !std::isfinite(number) ? kStatusOver : number >= 1e30 ? kStatusNoData : kStatusOrdinary;
        return status == kStatusOrdinary ? OrdinaryReading(read, number) : StatusReading(status);
    } else if constexpr (kind == ReadingKind::Record) {
        const CHANNEL_DESCRIPTOR& descriptor = m_references[read.reference].descriptor;
        const int status = GetRecordValueStatus(descriptor, value);
        return status == kStatusOrdinary ? OrdinaryReading(read, DecodeRecordValue(descriptor, value))
                                         : StatusReading(status);
    } else {
        using Integer = std::conditional_t<kind == ReadingKind::Int16, std::int16_t,
            std::conditional_t<kind == ReadingKind::UInt16, std::uint16_t,
                std::conditional_t<kind == ReadingKind::Int32, std::int32_t,
                    std::conditional_t<kind == ReadingKind::UInt32, std::uint32_t, std::int8_t>>>>;
        if constexpr (sizeof(Integer) == 2) {
            const std::uint16_t raw = Load<std::uint16_t>(value);
            if (((read.specialCodes[raw / 64] >> (raw % 64)) & 1) == 0)
                return static_cast<Integer>(raw) / read.scale;
        } else if constexpr (sizeof(Integer) == 4) {
            const std::uint32_t raw = Load<std::uint32_t>(value);
            if (!MayBeSpecialCode32(raw))
                return static_cast<Integer>(raw) / read.scale;
        }
        const int status = GetValueStatus(read.dataType, value);
        return status == kStatusOrdinary ? Load<Integer>(value) / read.scale : StatusReading(status);
    }
}

// Every kind's loop in turn over its slice, with no dispatch: a kind without
// reads costs one bit test.
template <std::size_t... kinds>
[[gnu::always_inline]] inline void CCalc::ReadEveryKind(
    std::index_sequence<kinds...>, const BYTE* values, double* readings) const
{
    const ChannelRead* reads = m_reads.data();
    const unsigned present = m_kindsRead;
    ((present & (1u << kinds) ? ReadAllOfKind<static_cast<ReadingKind>(kinds)>(
                                    reads + m_kindStarts[kinds], reads + m_kindStarts[kinds + 1], values, readings)
                              : void()),
        ...);
}

// A switch, not a table of member pointers, so each kind's reading is inlined.
[[gnu::always_inline]] inline double CCalc::ReadingOfKind(const ChannelRead& read, const BYTE* values) const
{
    const BYTE* value = values + read.offset;
    switch (read.kind) {
    case ReadingKind::None:
        return Reading<ReadingKind::None>(read, value);
    case ReadingKind::Int16:
        return Reading<ReadingKind::Int16>(read, value);
    case ReadingKind::UInt16:
        return Reading<ReadingKind::UInt16>(read, value);
    case ReadingKind::Int32:
        return Reading<ReadingKind::Int32>(read, value);
    case ReadingKind::UInt32:
        return Reading<ReadingKind::UInt32>(read, value);
    case ReadingKind::Int8:
        return Reading<ReadingKind::Int8>(read, value);
    case ReadingKind::Float:
        return Reading<ReadingKind::Float>(read, value);
    case ReadingKind::Double:
        return Reading<ReadingKind::Double>(read, value);
    default:
        return Reading<ReadingKind::Record>(read, value);
    }
}

// The layout once per serial; the readings once per evaluation, from the
// scan's bytes unless a value hook asks for the scan itself.
void CCalc::ReadChannelReferences(const CGetBuffer& scan, bool throughScan)
{
    const int total = m_store ? m_store->GetTemplate().GetChannelCount() : scan.GetChannelCount();
    if (scan.GetLayoutSerial() != m_layoutSerial || total != m_layoutTotal)
        ResolveLayout(scan, total);
    if (throughScan) {
        for (std::size_t i = 0; i < m_references.size(); ++i)
            m_channelValues[i] = m_references[i].position < 0 ? 0 : ReadChannel(m_references[i], scan);
        return;
    }
    // A few reads cost less each by its own kind than the kinds' loops cost to start.
    constexpr std::size_t kFewReads = 8;
    const BYTE* values = scan.GetValueBytes();
    double* readings = m_channelValues.data();
    if (m_reads.size() <= kFewReads) {
        for (const ChannelRead& read : m_reads)
            readings[read.reference] = ReadingOfKind(read, values);
        return;
    }
    ReadEveryKind(std::make_index_sequence<kReadingKinds>(), values, readings);
}

// Over-range and skipped channels compare with OVER_RANGE, other codes with UNDER_RANGE.
double CCalc::StatusReading(int status)
{
    return status == kStatusOver || status == kStatusSkipped ? 32000 : -32000;
}

// The value as "%.*f" with the channel's decimals would give it back: the
// scaled value rounded to an integer k reads exactly as k / 10^d, unless the
// product lies too near a half or too far up to tell, where the text decides.
inline double CCalc::OrdinaryReading(const ChannelRead& read, double value)
{
    if (!std::isfinite(value))
        return 0;
    const double scaled = value * read.scale;
    const double magnitude = std::fabs(scaled);
    if (read.scale != 0 && magnitude < 0x1p52) {
        const double k = RoundToInteger(scaled);
        if (0.5 - std::fabs(scaled - k) > magnitude * 0x1p-51)
            return k / read.scale;
    }
    return ReadAsText(value, read.decimals);
}

double CCalc::ReadChannel(const ChannelReference& reference, const CGetBuffer& scan) const
{
    const int status = scan.GetChannelStatus(reference.position);
    return status == kStatusOrdinary
        ? OrdinaryReading(m_reads[static_cast<std::size_t>(reference.read)], scan.GetChannelValue(reference.position))
        : StatusReading(status);
}

double CCalc::ReadAsText(double value, int decimals)
{
    return std::strtod(FormatText("%.*f", decimals, value).c_str(), nullptr);
}

// A channel the run wrote reads its new value: from the working scan where
// it is kept, else from the value stored in the channel's own type.
void CCalc::RereadWrittenChannel(int index, double value)
{
    const ChannelReference& reference = m_references[static_cast<std::size_t>(index)];
    if (m_fullCopy) {
        m_channelValues[static_cast<std::size_t>(index)] = ReadChannel(reference, m_workingScan);
        return;
    }
    BYTE bytes[16] = {};
    EncodeRecordValue(reference.descriptor, bytes, value);
    ChannelRead read = m_reads[static_cast<std::size_t>(reference.read)];
    read.offset = 0;
    m_channelValues[static_cast<std::size_t>(index)] = ReadingOfKind(read, bytes);
}
