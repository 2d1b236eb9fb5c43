#pragma once
// The machine's memory, for stores that size themselves by it.

#include "win/kernel/WinTypes.h"

namespace win {

// Bytes of physical memory; 0 when the system does not tell.
UINT64 GetTotalPhysicalMemory();

} // namespace win
