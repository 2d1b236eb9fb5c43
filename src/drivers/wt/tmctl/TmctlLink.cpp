#include "drivers/wt/tmctl/TmctlLink.h"

#include "drivers/wt/tmctl/TmctlAbi.h"
#include "drivers/wt/tmctl/TmctlSerialLine.h"
#include "drivers/wt/tmctl/TmctlUsbDevices.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace tmctl {

namespace {

long NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

} // namespace

TmctlLink::~TmctlLink()
{
    Close();
}

void TmctlLink::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_socket = false;
}

int TmctlLink::Open(const TmctlAddress& address, int timeoutMs)
{
    Close();
    switch (address.kind) {
    case TmctlAddress::Kind::Tcp:
        return OpenTcp(address, timeoutMs);
    case TmctlAddress::Kind::Serial:
        return OpenSerial(address);
    case TmctlAddress::Kind::Usb: {
        const std::string node = FindUsbDeviceNode(address.usbSerial);
        return node.empty() ? DeviceNotFound : OpenDevice(node);
    }
    }
    return BadArgument;
}

int TmctlLink::OpenTcp(const TmctlAddress& address, int timeoutMs)
{
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return SystemError;
    m_socket = true;
    const int on = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in peer {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(address.port));
    peer.sin_addr.s_addr = htonl(address.ip);
    if (connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        int error = errno;
        if (error == EINPROGRESS) {
            socklen_t size = sizeof error;
            error = WaitFor(POLLOUT, timeoutMs) && getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0
                ? error
                : ETIMEDOUT;
        }
        if (error != 0) {
            Close();
            return ConnectFailed;
        }
    }
    return Ok;
}

int TmctlLink::OpenSerial(const TmctlAddress& address)
{
    m_fd = open(address.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return DeviceNotFound;
    termios line {};
    if (tcgetattr(m_fd, &line) != 0) {
        Close();
        return ConnectFailed;
    }
    ApplySerialSettings(line, address.baudRate, address.format, address.handshake);
    if (tcsetattr(m_fd, TCSANOW, &line) != 0) {
        Close();
        return ConnectFailed;
    }
    return Ok;
}

int TmctlLink::OpenDevice(const std::string& path)
{
    m_fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return ConnectFailed;
    termios line {};
    if (isatty(m_fd) && tcgetattr(m_fd, &line) == 0) {
        cfmakeraw(&line);
        tcsetattr(m_fd, TCSANOW, &line);
    }
    return Ok;
}

bool TmctlLink::WaitFor(short events, int timeoutMs)
{
    const long deadline = NowMs() + timeoutMs;
    for (;;) {
        pollfd entry { m_fd, events, 0 };
        const long left = deadline - NowMs();
        const int result = poll(&entry, 1, left > 0 ? static_cast<int>(left) : 0);
        if (result > 0)
            return true;
        if ((result < 0 && errno != EINTR) || left <= 0)
            return false;
    }
}

long TmctlLink::Read(char* buffer, std::size_t capacity, int timeoutMs)
{
    if (m_fd < 0)
        return Failed;
    for (;;) {
        const long result = read(m_fd, buffer, capacity);
        if (result >= 0)
            return result;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return Failed;
        if (!WaitFor(POLLIN, timeoutMs))
            return TimedOut;
    }
}

bool TmctlLink::WriteAll(const char* bytes, std::size_t count, int timeoutMs)
{
    if (m_fd < 0)
        return false;
    std::size_t written = 0;
    while (written < count) {
        // A line the meter closed fails the call instead of raising SIGPIPE in the program.
        const long result = m_socket ? send(m_fd, bytes + written, count - written, MSG_NOSIGNAL)
                                     : write(m_fd, bytes + written, count - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
            continue;
        }
        if (result < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (!WaitFor(POLLOUT, timeoutMs))
            return false;
    }
    return true;
}

} // namespace tmctl
