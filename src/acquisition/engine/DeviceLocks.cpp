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

GpibBusGuard::~GpibBusGuard()
{
    if (m_holding)
        LeaveLock(&GpibBusLock);
}

void GpibBusGuard::Acquire()
{
    if (m_holding)
        return;
    EnterLock(&GpibBusLock);
    m_holding = true;
}
