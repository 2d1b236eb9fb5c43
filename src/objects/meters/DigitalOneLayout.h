#pragma once
// The field rectangles of the single digital value in its four layouts: one
// row, two, three or four rows. Reserved widths are half the font height a
// reserved character; arithmetic is 64-bit and every field is clamped to the
// draw rectangle, so no stored length can overflow a coordinate.

#include "win/kernel/WinTypes.h"

#include <array>

namespace digital_one {

// Field order of the per-field settings and rectangles.
enum Field { kNumber, kName, kTag, kValue, kUnit, kFieldCount };

template <typename T> using PerField = std::array<T, kFieldCount>;

struct LayoutInput {
    RECT draw {};
    int penWidth = 1;
    int margin = 12;
    int dispType = 0;
    PerField<bool> shown {};
    PerField<LONG> fontHeight {};
    PerField<int> reservedLength {};
};

// Hidden fields, and every field of a layout other than 0 to 3, get empty rectangles.
PerField<RECT> LayOutFields(const LayoutInput& input);

} // namespace digital_one
