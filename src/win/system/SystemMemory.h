#pragma once
// The machine's memory, for stores that size themselves by it.

#include "win/kernel/WinTypes.h"

#include <cstddef>

namespace win {

// Bytes of physical memory; 0 when the system does not tell.
UINT64 GetTotalPhysicalMemory();

// A large heap block that is about to be filled: backed by large pages where
// the system offers them, so that filling it takes a fraction of the page
// faults. Only a hint; smaller blocks are left alone.
void AdviseLargePages(void* block, std::size_t bytes);

} // namespace win
