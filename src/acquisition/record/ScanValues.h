#pragma once
// The data types of scan values and the helpers that the display scan, the
// engine, the drivers, the alarm table and the calculator share.

#include "win/kernel/WinTypes.h"

#include <cmath>
#include <cstdint>

// Data-type codes of a channel's value in the scan and the data file. The
// codes 30 to 37 are the types 0 to 7 followed by one status byte.
enum ScanDataType : int {
    kScanInt16 = 0,
    kScanUInt16 = 1,
    kScanInt32 = 2,
    kScanUInt32 = 3,
    kScanFloat = 4,
    kScanDouble = 5,
    kScanInt8 = 6,
    kScanInt64 = 7,
    kScanBit = 8,
    kScanWithStatus = 30,
};

// The type without its status byte (30 to 37 give 0 to 7); other codes unchanged.
int GetBaseDataType(int dataType);
bool HasStatusByte(int dataType);
// Bytes of one value with its status byte; a bit channel counts its shared
// 16-bit word; 0 for a code outside the table.
int GetDataTypeWidth(int dataType);

// Classifies a raw value by its data type: 0 an ordinary value, 1 to 5 the
// instruments' special codes.
enum ValueStatus {
    kStatusOrdinary = 0,
    kStatusOver = 1,
    kStatusUnder = 2,
    kStatusSkipped = 3,
    kStatusError = 4,
    kStatusNoData = 5,
};
int GetValueStatus(int dataType, const void* value);
// Every special code of the 32-bit integers repeats one 16-bit half, so a
// value whose halves differ is ordinary without asking the table. Inline:
// readers of long runs test every value.
inline bool MayBeSpecialCode32(std::uint32_t raw)
{
    return (raw >> 16) == (raw & 0xFFFF);
}
// A floating value from here up reads as no data.
constexpr double kRealNoDataFrom = 1e30;
// The class of a floating value: over range when not finite, no data from kRealNoDataFrom up. Inline: readers of
// long runs classify every value.
inline int GetRealValueStatus(double value)
{
    if (!std::isfinite(value))
        return kStatusOver;
    return value >= kRealNoDataFrom ? kStatusNoData : kStatusOrdinary;
}

// The word with the bit set when on is non-zero, else cleared; a bit number
// above 15 leaves the word unchanged.
WORD SetWordBit(WORD word, int bit, int on);

// Linear interpolation of y at x; 0 when x0 equals x1, y0 when y0 equals y1.
double Interpolate(double x, double x0, double x1, double y0, double y1);
