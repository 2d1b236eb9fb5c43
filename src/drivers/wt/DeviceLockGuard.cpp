#include "drivers/wt/DeviceLockGuard.h"

DeviceLockGuard::DeviceLockGuard(DeviceLock* busLock, DeviceLock& libraryLock)
    : m_busLock(busLock)
    , m_libraryLock(libraryLock)
{
    Lock();
}

DeviceLockGuard::~DeviceLockGuard()
{
    Unlock();
}

void DeviceLockGuard::Lock()
{
    if (m_held)
        return;
    if (m_busLock)
        m_busLock->lock();
    m_libraryLock.lock();
    m_held = true;
}

void DeviceLockGuard::Unlock()
{
    if (!m_held)
        return;
    if (m_busLock)
        m_busLock->unlock();
    m_libraryLock.unlock();
    m_held = false;
}
