#pragma once
// The block a region is made from: a 32-byte header, then the region's
// rectangles of 16 bytes each, with the platform's names and layout.

#include "win/kernel/WinTypes.h"

constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
    DWORD dwSize = 32;
    DWORD iType = RDH_RECTANGLES;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound {};
};
static_assert(sizeof(RGNDATAHEADER) == 32);
static_assert(sizeof(RECT) == 16);

// The header, and nCount rectangles from Buffer on (read as bytes, never indexed past the first).
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];
};
