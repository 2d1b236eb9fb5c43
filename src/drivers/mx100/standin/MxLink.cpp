#include "drivers/mx100/standin/MxLink.h"

#include "drivers/mx100/DaqmxApi.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace mxstandin {

namespace {

constexpr std::size_t kReadChunk = 65536;
// A reply longer than the largest record it can carry is no reply.
constexpr std::size_t kLongestReply = 1 << 20;

long long NowMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

long long DeadlineAfter(int seconds)
{
    return NowMs() + static_cast<long long>(seconds) * 1000;
}

int RemainingMs(long long deadline)
{
    const long long left = deadline - NowMs();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, long long deadline)
{
    for (;;) {
        pollfd entry { fd, events, 0 };
        const int ready = ::poll(&entry, 1, RemainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

bool ParseLoopback(const std::string& address, in_addr& parsed)
{
    return ::inet_pton(AF_INET, address.c_str(), &parsed) == 1 && (ntohl(parsed.s_addr) >> 24) == 127;
}

} // namespace

MxLink::~MxLink()
{
    Close();
}

bool MxLink::IsLoopbackAddress(const std::string& address)
{
    in_addr parsed {};
    return ParseLoopback(address, parsed);
}

int MxLink::Connect(const std::string& address, int port, int timeoutSeconds)
{
    Close();
    sockaddr_in peer {};
    if (!ParseLoopback(address, peer.sin_addr) || port <= 0 || port > 65535)
        return daqmx::kConnectFailed;
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(port));
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        return daqmx::kConnectFailed;
    const long long deadline = DeadlineAfter(timeoutSeconds);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS || !WaitFor(m_fd, POLLOUT, deadline))
            return Fail(daqmx::kConnectFailed);
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Fail(daqmx::kConnectFailed);
    }
    return daqmx::kOk;
}

// Whatever waits before a request answers none: a unit that answered twice,
// or late, would otherwise pair every later request with an earlier reply.
int MxLink::DropUnaskedBytes()
{
    m_pending.clear();
    for (std::size_t dropped = 0; dropped <= kLongestReply;) {
        char chunk[kReadChunk];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            dropped += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return daqmx::kOk;
        return Fail(daqmx::kNotConnected);
    }
    return Fail(daqmx::kBadReply);
}

int MxLink::Exchange(const std::string& request, std::string& reply, int timeoutSeconds)
{
    if (m_fd < 0)
        return daqmx::kNotConnected;
    if (const int dropped = DropUnaskedBytes(); dropped != daqmx::kOk)
        return dropped;
    const long long deadline = DeadlineAfter(timeoutSeconds);
    const std::string line = request + "\r\n";
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t n = ::send(m_fd, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n > 0)
            sent += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(m_fd, POLLOUT, deadline))
            continue;
        else
            return Fail(daqmx::kSendFailed);
    }
    std::size_t end;
    while ((end = m_pending.find('\n')) == std::string::npos) {
        if (m_pending.size() > kLongestReply)
            return Fail(daqmx::kBadReply);
        if (!WaitFor(m_fd, POLLIN, deadline))
            return Fail(daqmx::kReplyTimedOut);
        char chunk[kReadChunk];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n > 0)
            m_pending.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return Fail(daqmx::kNotConnected);
    }
    reply = m_pending.substr(0, end);
    m_pending.erase(0, end + 1);
    if (!reply.empty() && reply.back() == '\r')
        reply.pop_back();
    return daqmx::kOk;
}

void MxLink::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_pending.clear();
}

int MxLink::Fail(int code)
{
    Close();
    return code;
}

} // namespace mxstandin
