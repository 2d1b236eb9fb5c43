#pragma once
// Bit tests of the 32-bit masks that settings keep (alarm levels among them);
// a bit number of 32 or more is outside every mask.

#include "win/kernel/WinTypes.h"

bool IsBitSet(DWORD mask, BYTE bit);
DWORD SetBit(DWORD mask, BYTE bit, BOOL on);
