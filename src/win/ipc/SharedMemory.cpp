#include "win/ipc/SharedMemory.h"

#include "win/ipc/RuntimeFolder.h"
#include "win/kernel/LayerLog.h"
#include "win/text/Cp932.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// Every process that has a block open holds a shared flock on it, and every
// create, open and close runs under one per-user lock file. So a block nobody
// holds is known to be left over (its processes ended without closing it), and
// the last one to close a block knows it may remove the name.

namespace win {

namespace {

class CreationLock {
public:
    CreationLock()
    {
        const std::string folder = UserRuntimeFolder();
        if (folder.empty())
            return;
        m_fd = open((folder + "/objects.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
        if (m_fd < 0)
            LayerLog("shared memory: cannot take the creation lock: %s", std::strerror(errno));
    }
    ~CreationLock()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

bool IsHeldByAnyone(int fd)
{
    return flock(fd, LOCK_EX | LOCK_NB) != 0;
}

bool IsOwnPrivateObject(int fd)
{
    struct stat info { };
    return fstat(fd, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::string CSharedMemory::SystemName(const std::string& kind, const std::string& name)
{
    std::string safe = Cp932ToUtf8(name);
    for (char& c : safe) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    return "/zmo-" + std::to_string(geteuid()) + "-" + kind + "-" + safe;
}

CSharedMemory::~CSharedMemory()
{
    Close();
}

BOOL CSharedMemory::Create(const std::string& name, std::size_t size, const Initialiser& initialise)
{
    return CreateOfKind("map", name, size, initialise);
}

BOOL CSharedMemory::Open(const std::string& name)
{
    return OpenOfKind("map", name);
}

BOOL CSharedMemory::CreateOfKind(
    const std::string& kind, const std::string& name, std::size_t size, const Initialiser& initialise)
{
    Close();
    if (size == 0)
        return FALSE;
    CreationLock lock;
    if (!lock.Held())
        return FALSE;
    const std::string systemName = SystemName(kind, name);
    if (OpenExisting(systemName, 1))
        return TRUE;
    return CreateNew(systemName, size, initialise);
}

BOOL CSharedMemory::OpenOfKind(const std::string& kind, const std::string& name)
{
    Close();
    CreationLock lock;
    return lock.Held() && OpenExisting(SystemName(kind, name), 1);
}

BOOL CSharedMemory::OpenExisting(const std::string& systemName, std::size_t minimumSize)
{
    const int fd = shm_open(systemName.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0)
        return FALSE;
    if (!IsOwnPrivateObject(fd)) {
        LayerLog("shared memory %s belongs to another user or is open to others; not used", systemName.c_str());
        close(fd);
        return FALSE;
    }
    if (!IsHeldByAnyone(fd)) {
        LayerLog("shared memory %s was left by ended processes; removed", systemName.c_str());
        shm_unlink(systemName.c_str());
        close(fd);
        return FALSE;
    }
    struct stat info { };
    if (flock(fd, LOCK_SH) != 0 || fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) < minimumSize) {
        close(fd);
        return FALSE;
    }
    m_systemName = systemName;
    m_existed = TRUE;
    return Attach(fd, static_cast<std::size_t>(info.st_size));
}

BOOL CSharedMemory::CreateNew(const std::string& systemName, std::size_t size, const Initialiser& initialise)
{
    const int fd = shm_open(systemName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        LayerLog("shared memory %s cannot be created: %s", systemName.c_str(), std::strerror(errno));
        return FALSE;
    }
    if (ftruncate(fd, static_cast<off_t>(size)) != 0 || flock(fd, LOCK_SH) != 0) {
        LayerLog("shared memory %s cannot be sized: %s", systemName.c_str(), std::strerror(errno));
        shm_unlink(systemName.c_str());
        close(fd);
        return FALSE;
    }
    m_systemName = systemName;
    m_existed = FALSE;
    if (!Attach(fd, size)) {
        shm_unlink(systemName.c_str());
        m_systemName.clear();
        return FALSE;
    }
    if (initialise)
        initialise(m_data, m_size);
    return TRUE;
}

BOOL CSharedMemory::Attach(int fd, std::size_t size)
{
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        LayerLog("shared memory %s cannot be mapped: %s", m_systemName.c_str(), std::strerror(errno));
        close(fd);
        return FALSE;
    }
    m_fd = fd;
    m_data = data;
    m_size = size;
    return TRUE;
}

void CSharedMemory::Close()
{
    if (m_fd < 0)
        return;
    CreationLock lock;
    munmap(m_data, m_size);
    if (lock.Held() && !IsHeldByAnyone(m_fd))
        shm_unlink(m_systemName.c_str());
    close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_existed = FALSE;
    m_systemName.clear();
}

} // namespace win
