/*
 * Tests or changes one bit of a mask, checking the bit number before the shift because shifting a
 * 32-bit value by 32 or more is undefined.
 */
#include "core/BitMask.h"

namespace {

constexpr BYTE kMaskBits = 32;

}

bool IsBitSet(DWORD mask, BYTE bit)
{
    return bit < kMaskBits && (mask & (DWORD { 1 } << bit)) != 0;
}

DWORD SetBit(DWORD mask, BYTE bit, BOOL on)
{
    if (bit >= kMaskBits)
        return mask;
    const DWORD flag = DWORD { 1 } << bit;
    return on ? (mask | flag) : (mask & ~flag);
}
