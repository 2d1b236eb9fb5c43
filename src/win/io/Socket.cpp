#include "win/io/Socket.h"

#include "win/kernel/WaitDeadline.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace win {

namespace {

sockaddr_in ToSockaddr(const SocketAddress& address)
{
    sockaddr_in result {};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address.ip);
    result.sin_port = htons(static_cast<std::uint16_t>(address.port));
    return result;
}

SocketAddress FromSockaddr(const sockaddr_in& address)
{
    return { ntohl(address.sin_addr.s_addr), ntohs(address.sin_port) };
}

// Held while a descriptor is taken or given up and while another thread shuts
// one down, so a shutdown never reaches a number the system handed on.
std::mutex& DescriptorLock()
{
    static std::mutex lock;
    return lock;
}

int SendFlags(int flags)
{
    // A peer that closed must not kill the program with SIGPIPE.
    return (flags & Socket::PassedFlags) | MSG_NOSIGNAL;
}

} // namespace

bool ParseDottedIPv4(const std::string& text, std::uint32_t& ip)
{
    in_addr address {};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    ip = ntohl(address.s_addr);
    return true;
}

std::string FormatDottedIPv4(std::uint32_t ip)
{
    in_addr address {};
    address.s_addr = htonl(ip);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

bool ResolveIPv4(const std::string& host, std::uint32_t& ip, int& error)
{
    if (ParseDottedIPv4(host, ip))
        return true;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0) {
        error = result == EAI_SYSTEM ? errno : result;
        return false;
    }
    ip = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

Socket::~Socket()
{
    Close();
}

Socket::Socket(Socket&& other) noexcept
    : error_(other.error_)
{
    const std::lock_guard guard(DescriptorLock());
    fd_ = std::exchange(other.fd_, -1);
}

Socket& Socket::operator=(Socket&& other) noexcept
{
    if (this != &other) {
        Close();
        const std::lock_guard guard(DescriptorLock());
        fd_ = std::exchange(other.fd_, -1);
        error_ = other.error_;
    }
    return *this;
}

bool Socket::Open(Kind kind)
{
    Close();
    const int type = kind == Kind::Stream ? SOCK_STREAM : SOCK_DGRAM;
    const int fd = socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    error_ = fd < 0 ? errno : 0;
    const std::lock_guard guard(DescriptorLock());
    fd_ = fd;
    return fd >= 0;
}

void Socket::Close()
{
    const std::lock_guard guard(DescriptorLock());
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

void Socket::Shutdown()
{
    const std::lock_guard guard(DescriptorLock());
    if (fd_ >= 0)
        shutdown(fd_, SHUT_RDWR);
}

bool Socket::WouldBlock() const
{
    return error_ == EAGAIN || error_ == EWOULDBLOCK;
}

bool Socket::SetBroadcast(bool on)
{
    const int value = on ? 1 : 0;
    return Result(setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &value, sizeof value)) == 0;
}

bool Socket::SetReuseAddress(bool on)
{
    const int value = on ? 1 : 0;
    return Result(setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value)) == 0;
}

bool Socket::Bind(const SocketAddress& local)
{
    const sockaddr_in address = ToSockaddr(local);
    return Result(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address)) == 0;
}

bool Socket::Listen(int backlog)
{
    return Result(listen(fd_, backlog)) == 0;
}

Socket Socket::Accept()
{
    const int fd = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    error_ = fd < 0 ? errno : 0;
    return Socket(fd);
}

SocketAddress Socket::LocalAddress() const
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return FromSockaddr(address);
}

Socket::Connect Socket::StartConnect(const SocketAddress& peer)
{
    const sockaddr_in address = ToSockaddr(peer);
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        error_ = 0;
        return Connect::Connected;
    }
    error_ = errno;
    return error_ == EINPROGRESS ? Connect::InProgress : Connect::Failed;
}

bool Socket::FinishConnect()
{
    int pending = 0;
    socklen_t length = sizeof pending;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
        pending = errno;
    error_ = pending;
    return pending == 0;
}

Socket::Wait Socket::WaitReadable(int timeoutMs)
{
    return WaitFor(POLLIN, timeoutMs);
}

Socket::Wait Socket::WaitWritable(int timeoutMs)
{
    return WaitFor(POLLOUT, timeoutMs);
}

Socket::Wait Socket::WaitFor(short events, int timeoutMs)
{
    WaitDeadline deadline(timeoutMs);
    for (;;) {
        pollfd entry { fd_, events, 0 };
        const int ready = poll(&entry, 1, deadline.RemainingMs());
        if (ready > 0) {
            error_ = 0;
            return entry.revents & POLLNVAL ? Wait::NotReady : Wait::Ready;
        }
        if (ready == 0) {
            error_ = 0;
            return Wait::TimedOut;
        }
        if (errno != EINTR) {
            error_ = errno;
            return Wait::NotReady;
        }
    }
}

long Socket::Send(const void* data, std::size_t count, int flags)
{
    return Result(send(fd_, data, count, SendFlags(flags)));
}

long Socket::SendTo(const void* data, std::size_t count, const SocketAddress& peer, int flags)
{
    const sockaddr_in address = ToSockaddr(peer);
    return Result(
        sendto(fd_, data, count, SendFlags(flags), reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

long Socket::Receive(void* buffer, std::size_t count, int flags)
{
    return Result(recv(fd_, buffer, count, flags & PassedFlags));
}

long Socket::ReceiveFrom(void* buffer, std::size_t count, SocketAddress& sender, int flags)
{
    sockaddr_in address {};
    socklen_t length = sizeof address;
    const long result
        = Result(recvfrom(fd_, buffer, count, flags & PassedFlags, reinterpret_cast<sockaddr*>(&address), &length));
    if (result >= 0)
        sender = FromSockaddr(address);
    return result;
}

long Socket::Result(long result)
{
    error_ = result < 0 ? errno : 0;
    return result;
}

} // namespace win
