/*
 * Runs win::Socket with real stream and datagram sockets on the local machine. Receiving does not
 * block, so a test waits for readiness before it expects data, and a connect may still be in
 * progress when StartConnect returns. Sockets are bound to port 0, which lets the system pick a
 * free port, and the peer learns it through LocalAddress.
 */
#include "win/io/Socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using win::Socket;
using win::SocketAddress;

// An upper limit only: a wait ends as soon as the socket is ready, so the full two seconds pass
// only when something fails.
constexpr int ShortWaitMs = 2000;

// The checks are EXPECT because the ASSERT macros return without a value and cannot be used in a
// function that returns a Socket.
Socket Listener()
{
    Socket listener;
    EXPECT_TRUE(listener.Open(Socket::Kind::Stream));
    EXPECT_TRUE(listener.Bind({ win::LoopbackIPv4, 0 }));
    EXPECT_TRUE(listener.Listen(4));
    return listener;
}

bool ConnectTo(Socket& client, const SocketAddress& peer)
{
    if (!client.Open(Socket::Kind::Stream))
        return false;
    const Socket::Connect started = client.StartConnect(peer);
    if (started == Socket::Connect::Failed)
        return false;
    // Writable means only that the attempt has ended, well or badly. FinishConnect tells which, so
    // it must follow the wait.
    if (started == Socket::Connect::InProgress && client.WaitWritable(ShortWaitMs) != Socket::Wait::Ready)
        return false;
    return client.FinishConnect();
}

TEST(Socket, StreamCarriesBytesBothWaysOverLoopback)
{
    Socket listener = Listener();
    Socket client;
    // The connect can complete before Accept is called, because the system queues connections for
    // a listening socket.
    ASSERT_TRUE(ConnectTo(client, listener.LocalAddress()));
    ASSERT_EQ(listener.WaitReadable(ShortWaitMs), Socket::Wait::Ready);
    Socket server = listener.Accept();
    ASSERT_TRUE(server.IsOpen());

    ASSERT_EQ(client.Send("OK\r\n", 4), 4);
    ASSERT_EQ(server.WaitReadable(ShortWaitMs), Socket::Wait::Ready);
    char buffer[16] = {};
    EXPECT_EQ(server.Receive(buffer, sizeof buffer), 4);
    // The buffer was zeroed and only 4 of its 16 bytes are filled, so the text is terminated.
    EXPECT_EQ(std::string(buffer), "OK\r\n");

    // An open connection with nothing to read gives -1 and WouldBlock. Once the peer has closed,
    // the result is 0 instead, as checked further down.
    EXPECT_EQ(client.Receive(buffer, sizeof buffer), -1);
    EXPECT_TRUE(client.WouldBlock());

    server.Close();
    ASSERT_EQ(client.WaitReadable(ShortWaitMs), Socket::Wait::Ready);
    EXPECT_EQ(client.Receive(buffer, sizeof buffer), 0);
    // Writing to a closed peer fails instead of raising SIGPIPE; the peer's reset
    // arrives after the first write.
    long sent = 0;
    // Nobody connects to the listener any more, so waiting on it serves as a pause of 10 ms. A
    // hundred attempts bound the loop at about one second.
    for (int attempt = 0; attempt < 100 && sent >= 0; ++attempt) {
        sent = client.Send("x", 1);
        if (sent >= 0)
            listener.WaitReadable(10);
    }
    EXPECT_EQ(sent, -1);
    // The error depends on whether the reset is reported by this send or was already noted before
    // it.
    EXPECT_TRUE(client.Error() == EPIPE || client.Error() == ECONNRESET) << client.Error();
}

TEST(Socket, RefusedConnectIsReportedAsFailure)
{
    Socket unused;
    ASSERT_TRUE(unused.Open(Socket::Kind::Stream));
    ASSERT_TRUE(unused.Bind({ win::LoopbackIPv4, 0 }));
    // The socket is bound but does not listen. Its port stays reserved, so no other program can
    // start to accept there during the test.
    const SocketAddress closedPort = unused.LocalAddress();

    Socket client;
    ASSERT_TRUE(client.Open(Socket::Kind::Stream));
    const Socket::Connect started = client.StartConnect(closedPort);
    // The refusal may show at once or only after the wait, and both paths must end in
    // ECONNREFUSED.
    if (started == Socket::Connect::InProgress) {
        ASSERT_EQ(client.WaitWritable(ShortWaitMs), Socket::Wait::Ready);
        EXPECT_FALSE(client.FinishConnect());
    } else {
        EXPECT_EQ(started, Socket::Connect::Failed);
    }
    EXPECT_EQ(client.Error(), ECONNREFUSED);
}

TEST(Socket, WaitEndsAtItsTimeOut)
{
    Socket quiet;
    ASSERT_TRUE(quiet.Open(Socket::Kind::Datagram));
    ASSERT_TRUE(quiet.Bind({ win::LoopbackIPv4, 0 }));
    EXPECT_EQ(quiet.WaitReadable(20), Socket::Wait::TimedOut);
    // A time of zero only polls the socket and returns.
    EXPECT_EQ(quiet.WaitReadable(0), Socket::Wait::TimedOut);
}

TEST(Socket, DatagramReachesTheReceiverWithItsSender)
{
    Socket receiver;
    ASSERT_TRUE(receiver.Open(Socket::Kind::Datagram));
    ASSERT_TRUE(receiver.Bind({ win::LoopbackIPv4, 0 }));
    Socket sender;
    ASSERT_TRUE(sender.Open(Socket::Kind::Datagram));
    // Binding gives the sender a known port before it sends, which the receiver's view is compared
    // with below.
    ASSERT_TRUE(sender.Bind({ win::LoopbackIPv4, 0 }));

    ASSERT_EQ(sender.SendTo("ping", 4, receiver.LocalAddress()), 4);
    ASSERT_EQ(receiver.WaitReadable(ShortWaitMs), Socket::Wait::Ready);
    char buffer[8] = {};
    SocketAddress from;
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, from), 4);
    EXPECT_EQ(std::string(buffer), "ping");
    EXPECT_EQ(from.ip, win::LoopbackIPv4);
    EXPECT_EQ(from.port, sender.LocalAddress().port);
}

TEST(Socket, BroadcastNeedsTheBroadcastOption)
{
    Socket receiver;
    ASSERT_TRUE(receiver.Open(Socket::Kind::Datagram));
    ASSERT_TRUE(receiver.Bind({ 0, 0 }));
    std::uint32_t loopbackBroadcast = 0;
    ASSERT_TRUE(win::ParseDottedIPv4("127.255.255.255", loopbackBroadcast));
    const SocketAddress destination { loopbackBroadcast, receiver.LocalAddress().port };

    Socket sender;
    ASSERT_TRUE(sender.Open(Socket::Kind::Datagram));
    // The system refuses a broadcast destination with EACCES until the option is set on the
    // sending socket.
    EXPECT_EQ(sender.SendTo("ALL", 3, destination), -1);
    EXPECT_EQ(sender.Error(), EACCES);

    ASSERT_TRUE(sender.SetBroadcast(true));
    ASSERT_EQ(sender.SendTo("ALL", 3, destination), 3);
    ASSERT_EQ(receiver.WaitReadable(ShortWaitMs), Socket::Wait::Ready);
    char buffer[8] = {};
    SocketAddress from;
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, from), 3);
    EXPECT_EQ(std::string(buffer), "ALL");
}

TEST(Socket, AddressesParseFormatAndResolve)
{
    std::uint32_t ip = 0;
    EXPECT_TRUE(win::ParseDottedIPv4("192.168.1.20", ip));
    // The first number lands in the highest byte: 192, 168, 1 and 20 are C0, A8, 01 and 14.
    EXPECT_EQ(ip, 0xC0A80114u);
    EXPECT_EQ(win::FormatDottedIPv4(ip), "192.168.1.20");
    // All four numbers are required, and host names are left to ResolveIPv4.
    EXPECT_FALSE(win::ParseDottedIPv4("192.168.1", ip));
    EXPECT_FALSE(win::ParseDottedIPv4("localhost", ip));

    int error = 0;
    ASSERT_TRUE(win::ResolveIPv4("localhost", ip, error));
    EXPECT_EQ(ip, win::LoopbackIPv4);
    // An empty name must not resolve to some default address, and the failure has to leave a
    // nonzero error.
    EXPECT_FALSE(win::ResolveIPv4("", ip, error));
    EXPECT_NE(error, 0);
}

} // namespace
