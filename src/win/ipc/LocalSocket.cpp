#include "win/ipc/LocalSocket_p.h"

#include "win/kernel/TickCount.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace win {

namespace {

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int RemainingMilliseconds(INT64 deadline)
{
    if (deadline < 0)
        return -1;
    const INT64 left = (deadline - MonotonicNanoseconds() + 999999) / 1000000;
    return left > 0 ? static_cast<int>(left) : 0;
}

bool AwaitReady(int fd, short events, INT64 deadline)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int ready = poll(&entry, 1, RemainingMilliseconds(deadline));
        if (ready > 0)
            return true;
        if (ready == 0) {
            errno = ETIMEDOUT;
            return false;
        }
        if (errno != EINTR)
            return false;
    }
}

} // namespace

INT64 DeadlineAfterMilliseconds(DWORD milliseconds)
{
    if (milliseconds == 0xFFFFFFFF)
        return -1;
    return MonotonicNanoseconds() + static_cast<INT64>(milliseconds) * 1000000;
}

namespace {

bool PeerCredentials(int fd, ucred& credentials)
{
    socklen_t length = sizeof credentials;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0;
}

} // namespace

long PeerUserId(int fd)
{
    ucred credentials {};
    return PeerCredentials(fd, credentials) ? static_cast<long>(credentials.uid) : -1;
}

long PeerProcessId(int fd)
{
    ucred credentials {};
    return PeerCredentials(fd, credentials) ? static_cast<long>(credentials.pid) : -1;
}

int ConnectLocalSocket(const std::string& path)
{
    sockaddr_un address {};
    if (!FillAddress(path, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    if (PeerUserId(fd) != static_cast<long>(geteuid())) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

int ListenLocalSocket(const std::string& path)
{
    sockaddr_un address {};
    if (!FillAddress(path, address))
        return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    unlink(path.c_str());
    // The folder already keeps others out; the socket's own mode says the same.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || chmod(path.c_str(), 0600) != 0
        || listen(fd, 64) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const void* data, std::size_t size, INT64 deadline)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (!AwaitReady(fd, POLLOUT, deadline))
            return false;
        const ssize_t sent = send(fd, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int fd, void* data, std::size_t size, INT64 deadline)
{
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        if (!AwaitReady(fd, POLLIN, deadline))
            return false;
        const ssize_t received = recv(fd, bytes, size, MSG_DONTWAIT);
        if (received == 0) {
            errno = ECONNRESET;
            return false;
        }
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        bytes += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

} // namespace win
