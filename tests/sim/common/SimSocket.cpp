#include "sim/common/SimSocket.h"

#include <utility>

namespace zmosim {

namespace {

constexpr int kSendWaitMs = 5000;
constexpr int kAcceptPollMs = 20;

} // namespace

int ListenOnLoopback(win::Socket& listener, int port, int backlog)
{
    if (!listener.Open(win::Socket::Kind::Stream) || !listener.SetReuseAddress(true)
        || !listener.Bind({ win::LoopbackIPv4, port }) || !listener.Listen(backlog))
        return 0;
    return listener.LocalAddress().port;
}

bool SendAll(win::Socket& socket, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (socket.WaitWritable(kSendWaitMs) != win::Socket::Wait::Ready)
            return false;
        const long result = socket.Send(bytes.data() + sent, bytes.size() - sent);
        if (result > 0)
            sent += static_cast<std::size_t>(result);
        else if (!socket.WouldBlock())
            return false;
    }
    return true;
}

void AcceptUntilStopped(win::Socket& listener, const std::atomic<bool>& stop,
    const std::function<void(win::Socket)>& accepted)
{
    while (!stop) {
        if (listener.WaitReadable(kAcceptPollMs) != win::Socket::Wait::Ready)
            continue;
        win::Socket connection = listener.Accept();
        if (connection.IsOpen())
            accepted(std::move(connection));
    }
}

} // namespace zmosim
