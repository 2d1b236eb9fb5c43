#pragma once
// Publishing of each new scan's data-file record to the ring of the
// shared-memory block that the server program reads.

#include "win/kernel/WinTypes.h"

class CGetBuffer;
class CSharedMemoryBlock;

// The scan's record into the slot of the write index, which then advances and
// wraps; nothing without a block or when the scan's record size is not the
// block's slot size (logged).
BOOL ShmAppendRecord(CSharedMemoryBlock* block, const CGetBuffer& scan);
