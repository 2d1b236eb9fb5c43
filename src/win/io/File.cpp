#include "win/io/File.h"

#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace win {
namespace {

std::atomic<int> g_sharingRetryDelayMs { kDefaultSharingRetryDelayMs };

// Sharing is recorded as shared locks on four bytes far beyond any real data:
// one per kind of access the holder has and one per kind it denies.
constexpr off_t kLockBase = 0x7FFFFFFF00000000LL;
constexpr off_t kHasReadByte = kLockBase + 0;
constexpr off_t kHasWriteByte = kLockBase + 1;
constexpr off_t kDeniesReadByte = kLockBase + 2;
constexpr off_t kDeniesWriteByte = kLockBase + 3;

bool HasRead(FileAccess access)
{
    return access != FileAccess::Write;
}
bool HasWrite(FileAccess access)
{
    return access != FileAccess::Read;
}
bool DeniesRead(FileShare share)
{
    return share == FileShare::DenyRead || share == FileShare::DenyReadWrite;
}
bool DeniesWrite(FileShare share)
{
    return share == FileShare::DenyWrite || share == FileShare::DenyReadWrite;
}

bool LockByte(int fd, off_t byte)
{
    struct flock lock { };
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// True when another open of the file holds a lock on the byte.
bool OthersHold(int fd, off_t byte)
{
    struct flock probe { };
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = byte;
    probe.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0)
        return false;
    return probe.l_type != F_UNLCK;
}

} // namespace

void SetSharingRetryDelay(int milliseconds)
{
    g_sharingRetryDelayMs = milliseconds < 0 ? 0 : milliseconds;
}

int GetSharingRetryDelay()
{
    return g_sharingRetryDelayMs;
}

void WaitSharingRetryDelay()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(g_sharingRetryDelayMs.load()));
}

File::File(File&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(other.m_error)
    , m_sharingViolation(other.m_sharingViolation)
    , m_path(std::move(other.m_path))
{
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_sharingViolation = other.m_sharingViolation;
        m_path = std::move(other.m_path);
    }
    return *this;
}

File::~File()
{
    Close();
}

bool File::Fail(int error)
{
    m_error = error;
    return false;
}

// Locks first, then looks for conflicting holders: two opens racing each other
// can both fail (and retry), but never both succeed against their modes.
bool File::TakeSharingLocks(FileAccess access, FileShare share)
{
    const bool locked = (!HasRead(access) || LockByte(m_fd, kHasReadByte))
        && (!HasWrite(access) || LockByte(m_fd, kHasWriteByte))
        && (!DeniesRead(share) || LockByte(m_fd, kDeniesReadByte))
        && (!DeniesWrite(share) || LockByte(m_fd, kDeniesWriteByte));
    if (!locked)
        return false;
    const bool conflict = (HasRead(access) && OthersHold(m_fd, kDeniesReadByte))
        || (HasWrite(access) && OthersHold(m_fd, kDeniesWriteByte))
        || (DeniesRead(share) && OthersHold(m_fd, kHasReadByte))
        || (DeniesWrite(share) && OthersHold(m_fd, kHasWriteByte));
    return !conflict;
}

bool File::Open(const std::string& path, FileAccess access, FileShare share, FileCreation creation)
{
    Close();
    m_sharingViolation = false;
    m_error = 0;
    // Read access always: the sharing locks need it.
    int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : O_RDWR);
    if (creation != FileCreation::OpenExisting)
        flags |= O_CREAT;
    const int fd = ::open(Cp932ToUtf8(path).c_str(), flags, 0666);
    if (fd < 0)
        return Fail(errno);
    m_fd = fd;
    m_path = path;
    if (!TakeSharingLocks(access, share)) {
        Close();
        m_sharingViolation = true;
        return Fail(EACCES);
    }
    // Emptied only once the sharing modes allow it, as the platform does.
    if (creation == FileCreation::CreateAlways && ::ftruncate(m_fd, 0) != 0) {
        const int error = errno;
        Close();
        return Fail(error);
    }
    return true;
}

bool File::OpenWithRetries(
    const std::string& path, FileAccess access, FileShare share, FileCreation creation, int maxAttempts)
{
    for (int attempt = 1;; ++attempt) {
        if (Open(path, access, share, creation))
            return true;
        if (!m_sharingViolation || (maxAttempts > 0 && attempt >= maxAttempts))
            return false;
        WaitSharingRetryDelay();
    }
}

void File::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

INT64 File::Size()
{
    struct stat info { };
    if (::fstat(m_fd, &info) != 0) {
        m_error = errno;
        return -1;
    }
    return info.st_size;
}

bool File::Seek(INT64 position)
{
    if (::lseek(m_fd, position, SEEK_SET) < 0)
        return Fail(errno);
    return true;
}

bool File::SeekToEnd()
{
    if (::lseek(m_fd, 0, SEEK_END) < 0)
        return Fail(errno);
    return true;
}

long long File::Read(void* buffer, std::size_t count)
{
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = errno;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool File::ReadToEnd(std::string& data)
{
    data.clear();
    const INT64 size = Size();
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    std::size_t chunk = 65536;
    if (size > 0 && position >= 0 && size > position)
        chunk = static_cast<std::size_t>(size - position) + 1;
    for (;;) {
        const std::size_t old = data.size();
        data.resize(old + chunk);
        const long long n = Read(data.data() + old, chunk);
        if (n < 0) {
            data.clear();
            return false;
        }
        data.resize(old + static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < chunk)
            return true;
        chunk = 65536;
    }
}

bool File::Write(const void* data, std::size_t count)
{
    const char* in = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t n = ::write(m_fd, in, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? errno : EIO);
        in += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

bool File::Truncate(INT64 size)
{
    if (::ftruncate(m_fd, size) != 0)
        return Fail(errno);
    return true;
}

bool File::Sync()
{
    if (::fsync(m_fd) != 0)
        return Fail(errno);
    return true;
}

bool File::ReplaceContents(std::string_view data)
{
    int error = 0;
    if (!WriteFileAtomically(m_path, data, &error))
        return Fail(error);
    return true;
}

std::size_t ReadDescriptor(int fd, void* buffer, std::size_t count)
{
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

} // namespace win
