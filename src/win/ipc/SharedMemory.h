#pragma once
// A named block of memory shared between processes of this user.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <functional>
#include <string>

namespace win {

class CSharedMemory {
public:
    using Initialiser = std::function<void(void* data, std::size_t size)>;

    CSharedMemory() = default;
    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Creates the block zero-filled, or opens it when it exists: AlreadyExisted()
    // then tells so and Size() is the existing block's size. A fresh block is
    // given to the initialiser before any other process can open it. A block left
    // by processes that all ended is taken as absent and made anew.
    BOOL Create(const std::string& name, std::size_t size, const Initialiser& initialise = {});
    // Opens an existing block only.
    BOOL Open(const std::string& name);
    // The last process to close a block removes its name.
    void Close();

    BOOL IsOpen() const { return m_data != nullptr; }
    BOOL AlreadyExisted() const { return m_existed; }
    void* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }

    // The system's name of a block: a per-user prefix, the kind and the name
    // with "/" and "\" replaced.
    static std::string SystemName(const std::string& kind, const std::string& name);

    // Blocks of another kind (the named mutexes) live in a name space of their own.
    BOOL CreateOfKind(
        const std::string& kind, const std::string& name, std::size_t size, const Initialiser& initialise);
    BOOL OpenOfKind(const std::string& kind, const std::string& name);

private:
    BOOL Attach(int fd, std::size_t size);
    BOOL OpenExisting(const std::string& systemName, std::size_t minimumSize);
    BOOL CreateNew(const std::string& systemName, std::size_t size, const Initialiser& initialise);

    int m_fd = -1;
    void* m_data = nullptr;
    std::size_t m_size = 0;
    BOOL m_existed = FALSE;
    std::string m_systemName;
};

} // namespace win
