#include "acquisition/engine/DeviceLocks.h"

DeviceLock GpibBusLock;
DeviceLock TmctlLibraryLock;

void EnterLock(DeviceLock* lock)
{
    lock->lock();
}

void LeaveLock(DeviceLock* lock)
{
    lock->unlock();
}
