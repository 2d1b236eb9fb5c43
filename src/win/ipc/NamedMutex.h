#pragma once
// A mutex shared by name between processes of this user. A holder that ends
// without releasing it never hangs the others: the next waiter gets it with
// WAIT_ABANDONED. The owning thread may take it again (it counts).

#include "win/ipc/SharedMemory.h"
#include "win/kernel/WinTypes.h"

#include <string>

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

namespace win {

class CNamedMutex {
public:
    CNamedMutex() = default;
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    // Creates the mutex, or opens it when it exists (AlreadyExisted() tells so).
    BOOL Create(const std::string& name, BOOL initialOwner = FALSE);
    // Opens an existing mutex only.
    BOOL Open(const std::string& name);
    void Close();

    BOOL IsOpen() const { return m_memory.IsOpen(); }
    BOOL AlreadyExisted() const { return m_memory.AlreadyExisted(); }

    // WAIT_OBJECT_0, WAIT_ABANDONED (held now; the last holder ended while it
    // held it), WAIT_TIMEOUT or WAIT_FAILED.
    DWORD Wait(DWORD timeoutMilliseconds = INFINITE);
    BOOL Release();

private:
    void* MutexStorage() const;

    CSharedMemory m_memory;
};

} // namespace win
