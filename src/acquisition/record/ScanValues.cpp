#include "acquisition/record/ScanValues.h"

#include <cstdint>
#include <cstring>

namespace {

template <typename T> T ReadRaw(const void* value)
{
    T raw;
    std::memcpy(&raw, value, sizeof raw);
    return raw;
}

int Status16(std::uint16_t raw)
{
    switch (raw) {
    case 0x7FFF:
    case 0x8000:
    case 0x7E7E:
    case 0x7FFA:
    case 0x8003:
        return 1;
    case 0x8001:
    case 0x8006:
    case 0x8181:
        return 2;
    case 0x8002:
    case 0x8080:
        return 3;
    case 0x7F7F:
    case 0x8004:
        return 4;
    case 0x8005:
        return 5;
    default:
        return 0;
    }
}

int Status32(std::uint32_t raw)
{
    if (!MayBeSpecialCode32(raw))
        return 0;
    switch (raw) {
    case 0x7FFF7FFF:
        return 1;
    case 0x80018001:
        return 2;
    case 0x80028002:
        return 3;
    case 0x7F7F7F7F:
    case 0x80048004:
    case 0x80058005:
        return 4;
    default:
        return 0;
    }
}

} // namespace

int GetBaseDataType(int dataType)
{
    return dataType >= kScanWithStatus && dataType <= kScanWithStatus + kScanInt64 ? dataType - kScanWithStatus
                                                                                   : dataType;
}

bool HasStatusByte(int dataType)
{
    return dataType >= kScanWithStatus && dataType <= kScanWithStatus + kScanInt64;
}

int GetDataTypeWidth(int dataType)
{
    static const int kWidths[] = { 2, 2, 4, 4, 4, 8, 1, 8, 2 };
    const int base = GetBaseDataType(dataType);
    if (base < 0 || base > kScanBit)
        return 0;
    return kWidths[base] + (HasStatusByte(dataType) ? 1 : 0);
}

int GetValueStatus(int dataType, const void* value)
{
    switch (dataType) {
    case kScanInt16:
    case kScanWithStatus + kScanInt16:
        return Status16(ReadRaw<std::uint16_t>(value));
    case kScanInt32:
    case kScanUInt32:
    case kScanWithStatus + kScanInt32:
    case kScanWithStatus + kScanUInt32:
        return Status32(ReadRaw<std::uint32_t>(value));
    case kScanFloat:
    case kScanWithStatus + kScanFloat:
        return GetRealValueStatus(ReadRaw<float>(value));
    case kScanDouble:
    case kScanWithStatus + kScanDouble:
        return GetRealValueStatus(ReadRaw<double>(value));
    default:
        return 0;
    }
}

WORD SetWordBit(WORD word, int bit, int on)
{
    if (bit < 0 || bit > 15)
        return word;
    const WORD mask = static_cast<WORD>(1u << bit);
    return on != 0 ? static_cast<WORD>(word | mask) : static_cast<WORD>(word & ~mask);
}

double Interpolate(double x, double x0, double x1, double y0, double y1)
{
    if (x0 == x1)
        return 0.0;
    if (y0 == y1)
        return y0;
    return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}
