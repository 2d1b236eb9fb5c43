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
#include <cmath>
#include <cstdlib>
#include <cstring>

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
    for (std::size_t i = 0; i < m_references.size(); ++i) {
        ChannelReference& reference = m_references[i];
        const int index = scan.GetChannelIndexByNumber(reference.number - 1);
        reference.position = index >= 0 && index < total ? index : -1;
        const bool inside = reference.position >= 0 && reference.position < channels;
        reference.descriptor = inside ? scan.GetChannelDescriptor(reference.position) : CHANNEL_DESCRIPTOR {};
        reference.offset = reference.descriptor.Offset;
        reference.descriptor.Offset = 0;
        reference.decimals = std::max<int>(reference.descriptor.Decimals, 0);
        reference.scale = ExactPowerOfTen(reference.decimals);
        if (!inside)
            reference.kind = reference.position < 0 ? ReadingKind::None : ReadingKind::Outside;
        else
            reference.kind = ReadingKindOf(reference.descriptor, reference.scale);
        if (inside)
            m_referenceAt[static_cast<std::size_t>(reference.position)] = static_cast<int>(i);
    }
}

// The layout once per serial; the readings once per evaluation, from the
// scan's bytes unless a value hook asks for the scan itself.
void CCalc::ReadChannelReferences(const CGetBuffer& scan)
{
    const int total = m_store ? m_store->GetTemplate().GetChannelCount() : scan.GetChannelCount();
    if (scan.GetLayoutSerial() != m_layoutSerial || total != m_layoutTotal)
        ResolveLayout(scan, total);
    m_channelValues.resize(m_references.size());
    double* readings = m_channelValues.data();
    const ChannelReference* reference = m_references.data();
    const std::size_t count = m_references.size();
    if (CGetBuffer::GetGetValueHook() != nullptr) {
        for (std::size_t i = 0; i < count; ++i)
            readings[i] = reference[i].position < 0 ? 0 : ReadChannel(reference[i], scan);
        return;
    }
    const BYTE* values = scan.GetValueBytes();
    for (std::size_t i = 0; i < count; ++i)
        readings[i] = ReadChannelBytes(reference[i], values + reference[i].offset);
}

template <typename T> inline double CCalc::IntegerReading(const ChannelReference& reference, const BYTE* value)
{
    const int status = GetValueStatus(reference.descriptor.DataType, value);
    return status == kStatusOrdinary ? Load<T>(value) / reference.scale : ChannelReading(reference, status, 0);
}

template <typename T> inline double CCalc::RealReading(const ChannelReference& reference, const BYTE* value)
{
    const double number = Load<T>(value);
    const int status = !std::isfinite(number) ? kStatusOver : number >= 1e30 ? kStatusNoData : kStatusOrdinary;
    return ChannelReading(reference, status, number);
}

inline double CCalc::ReadChannelBytes(const ChannelReference& reference, const BYTE* value)
{
    switch (reference.kind) {
    case ReadingKind::None:
        return 0;
    case ReadingKind::Outside:
        return ChannelReading(reference, kStatusNoData, 0);
    case ReadingKind::Int16:
        return IntegerReading<std::int16_t>(reference, value);
    case ReadingKind::UInt16:
        return IntegerReading<std::uint16_t>(reference, value);
    case ReadingKind::Int32:
        return IntegerReading<std::int32_t>(reference, value);
    case ReadingKind::UInt32:
        return IntegerReading<std::uint32_t>(reference, value);
    case ReadingKind::Int8:
        return IntegerReading<std::int8_t>(reference, value);
    case ReadingKind::Float:
        return RealReading<float>(reference, value);
    case ReadingKind::Double:
        return RealReading<double>(reference, value);
    default:
        return ChannelReading(reference, GetRecordValueStatus(reference.descriptor, value),
            DecodeRecordValue(reference.descriptor, value));
    }
}

// The value as "%.*f" with the channel's decimals would give it back: the
// scaled value rounded to an integer k reads exactly as k / 10^d, unless the
// product lies too near a half or too far up to tell, where the text decides.
inline double CCalc::ChannelReading(const ChannelReference& reference, int status, double value)
{
    if (status == kStatusOver || status == kStatusSkipped)
        return 32000;
    if (status != kStatusOrdinary)
        return -32000;
    if (!std::isfinite(value))
        return 0;
    const double scaled = value * reference.scale;
    const double magnitude = std::fabs(scaled);
    if (reference.scale != 0 && magnitude < 0x1p52) {
        const double k = RoundToInteger(scaled);
        if (0.5 - std::fabs(scaled - k) > magnitude * 0x1p-51)
            return k / reference.scale;
    }
    return ReadAsText(value, reference.decimals);
}

double CCalc::ReadChannel(const ChannelReference& reference, const CGetBuffer& scan) const
{
    return ChannelReading(
        reference, scan.GetChannelStatus(reference.position), scan.GetChannelValue(reference.position));
}

double CCalc::ReadAsText(double value, int decimals)
{
    return std::strtod(FormatText("%.*f", decimals, value).c_str(), nullptr);
}

// Later references to a channel the run wrote read the new value: from the
// working scan where it is kept, else from the value stored in the channel's
// own type.
void CCalc::WriteWorkingChannel(int position, double value)
{
    if (m_fullCopy)
        m_workingScan.SetChannelValue(position, value);
    if (position < 0 || position >= static_cast<int>(m_referenceAt.size()))
        return;
    const int index = m_referenceAt[static_cast<std::size_t>(position)];
    if (index < 0)
        return;
    const ChannelReference& reference = m_references[static_cast<std::size_t>(index)];
    if (m_fullCopy) {
        m_channelValues[static_cast<std::size_t>(index)] = ReadChannel(reference, m_workingScan);
        return;
    }
    BYTE bytes[16] = {};
    EncodeRecordValue(reference.descriptor, bytes, value);
    m_channelValues[static_cast<std::size_t>(index)] = ReadChannelBytes(reference, bytes);
}
