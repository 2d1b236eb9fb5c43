#include "drivers/darwin/DarwinAddressBroadcast.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "win/io/Socket.h"

#include <algorithm>
#include <functional>

namespace {

constexpr DWORD kRetryMs = 10;

// Repeats the attempt while it only would have blocked and the wait lasts:
// true once it succeeded.
bool RetryUntilDone(win::Socket& socket, const std::function<bool()>& attempt)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const DWORD start = clock.TickMilliseconds();
    while (!attempt()) {
        if (!socket.WouldBlock() || clock.TickMilliseconds() - start >= DarwinAddressBroadcast::kWaitMs)
            return false;
        clock.Sleep(kRetryMs);
    }
    return true;
}

} // namespace

DarwinAddressBroadcast::Request DarwinAddressBroadcast::MakeRequest(
    const Octets& address, const Octets& mask, const Octets& gateway)
{
    Request request {};
    std::copy(address.begin(), address.end(), request.begin());
    std::copy(mask.begin(), mask.end(), request.begin() + 4);
    std::copy(gateway.begin(), gateway.end(), request.begin() + 8);
    return request;
}

DarwinBroadcastTarget& DarwinAddressBroadcast::Target()
{
    static DarwinBroadcastTarget target;
    return target;
}

DarwinAddressBroadcast::Result DarwinAddressBroadcast::Exchange(
    const Request& request, const DarwinBroadcastTarget& target)
{
    win::Socket socket;
    if (!socket.Open(win::Socket::Kind::Datagram)) {
        WriteLog("DARWIN アドレス設定のソケットを作成できません(%d)\n", socket.Error());
        return Result::NoSocket;
    }
    socket.SetBroadcast(true);
    // Another program on the answer port does not stop the broadcast.
    if (!socket.Bind(win::SocketAddress { 0, target.LocalPort }))
        WriteLog("DARWIN アドレス設定のポート%dを使用できません(%d)\n", target.LocalPort, socket.Error());
    const win::SocketAddress destination { target.Address, target.Port };
    const bool sent = RetryUntilDone(socket, [&] {
        return socket.SendTo(request.data(), request.size(), destination) == static_cast<long>(request.size());
    });
    if (!sent)
        return Result::Failed;
    Request reply {};
    win::SocketAddress sender;
    const bool answered
        = RetryUntilDone(socket, [&] { return socket.ReceiveFrom(reply.data(), reply.size(), sender) >= 0; });
    return answered ? Result::Answered : Result::Failed;
}
