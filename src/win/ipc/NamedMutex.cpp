/*
 * Keeps a robust, recursive pthread mutex in a named block of shared memory, so that processes
 * using the same name lock the same object. Create and Open map the block and check that it is
 * large enough; Wait and Release then work on the mapped storage and fail when its pointer is
 * null. The memory object is the only state.
 */
#include "win/ipc/NamedMutex.h"

#include "win/kernel/LayerLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <pthread.h>

namespace win {

namespace {

constexpr const char* kKind = "mutex";

void InitialiseMutex(void* data, std::size_t)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    // Without this attribute a holder that dies would leave the mutex locked for good; with it the
    // next lock call returns EOWNERDEAD.
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(static_cast<pthread_mutex_t*>(data), &attributes);
    pthread_mutexattr_destroy(&attributes);
}

timespec DeadlineAfter(DWORD milliseconds)
{
    timespec deadline {};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // Carries into the seconds, as tv_nsec must stay below one billion: 2500 ms after 10.7 s gives
    // 12 s and 1200000000 ns, which becomes 13 s and 200000000 ns.
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

} // namespace

CNamedMutex::~CNamedMutex()
{
    Close();
}

BOOL CNamedMutex::Create(const std::string& name, BOOL initialOwner)
{
    if (!m_memory.CreateOfKind(kKind, name, sizeof(pthread_mutex_t), InitialiseMutex))
        return FALSE;
    if (m_memory.Size() < sizeof(pthread_mutex_t)) {
        m_memory.Close();
        return FALSE;
    }
    if (initialOwner && !AlreadyExisted())
        Wait(INFINITE);
    return TRUE;
}

BOOL CNamedMutex::Open(const std::string& name)
{
    if (!m_memory.OpenOfKind(kKind, name))
        return FALSE;
    if (m_memory.Size() < sizeof(pthread_mutex_t)) {
        m_memory.Close();
        return FALSE;
    }
    return TRUE;
}

void CNamedMutex::Close()
{
    m_memory.Close();
}

void* CNamedMutex::MutexStorage() const
{
    return m_memory.Data();
}

DWORD CNamedMutex::Wait(DWORD timeoutMilliseconds)
{
    auto* mutex = static_cast<pthread_mutex_t*>(MutexStorage());
    if (!mutex)
        return WAIT_FAILED;
    int result = 0;
    if (timeoutMilliseconds == INFINITE) {
        result = pthread_mutex_lock(mutex);
    } else {
        const timespec deadline = DeadlineAfter(timeoutMilliseconds);
        result = pthread_mutex_clocklock(mutex, CLOCK_MONOTONIC, &deadline);
    }
    switch (result) {
    case 0:
        return WAIT_OBJECT_0;
    case EOWNERDEAD:
        // The lock is already held here; unlocking without this call would make the mutex unusable
        // for everyone.
        pthread_mutex_consistent(mutex);
        LayerLog("named mutex: taken over from a holder that ended");
        return WAIT_ABANDONED;
    case ETIMEDOUT:
        return WAIT_TIMEOUT;
    default:
        LayerLog("named mutex: lock failed: %s", std::strerror(result));
        return WAIT_FAILED;
    }
}

BOOL CNamedMutex::Release()
{
    auto* mutex = static_cast<pthread_mutex_t*>(MutexStorage());
    // FALSE for a thread that does not own the mutex. Each successful Wait needs its own Release.
    return mutex && pthread_mutex_unlock(mutex) == 0 ? TRUE : FALSE;
}

} // namespace win
