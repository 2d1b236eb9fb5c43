#pragma once
// The scoped lock around every exchange with a WT meter: the GPIB bus lock
// first when the unit is on GPIB, then the instrument library's lock; left in
// the same order. Both are recursive for the thread that holds them.

#include "acquisition/engine/DeviceLocks.h"

class DeviceLockGuard {
public:
    // Locks at once; busLock is null unless the unit is on GPIB.
    DeviceLockGuard(DeviceLock* busLock, DeviceLock& libraryLock);
    ~DeviceLockGuard();
    DeviceLockGuard(const DeviceLockGuard&) = delete;
    DeviceLockGuard& operator=(const DeviceLockGuard&) = delete;

    void Lock();
    // Only when held.
    void Unlock();
    bool IsHeld() const { return m_held; }

private:
    DeviceLock* m_busLock;
    DeviceLock& m_libraryLock;
    bool m_held = false;
};
