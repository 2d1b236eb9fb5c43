#include "sim/common/SimSocket.h"

namespace zmosim {

namespace {

constexpr int kSendWaitMs = 5000;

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

} // namespace zmosim
