#include "acquisition/transports/CTSocket.h"

#include "win/io/Socket.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int PeerWaitMs = 5000;

// The instrument's end of a connection: a loopback listener whose thread accepts
// one client and plays a script on it.
class LoopbackPeer {
public:
    using Script = std::function<void(win::Socket&)>;

    explicit LoopbackPeer(Script script, int backlog = 4)
    {
        EXPECT_TRUE(listener_.Open(win::Socket::Kind::Stream));
        EXPECT_TRUE(listener_.Bind({ win::LoopbackIPv4, 0 }));
        EXPECT_TRUE(listener_.Listen(backlog));
        if (script)
            thread_ = std::thread([this, script] { Serve(script); });
    }
    ~LoopbackPeer()
    {
        if (thread_.joinable())
            thread_.join();
    }

    int Port() const { return listener_.LocalAddress().port; }

    static void SendAll(win::Socket& socket, const std::string& bytes)
    {
        std::size_t sent = 0;
        while (sent < bytes.size() && socket.WaitWritable(PeerWaitMs) == win::Socket::Wait::Ready) {
            const long result = socket.Send(bytes.data() + sent, bytes.size() - sent);
            if (result > 0)
                sent += static_cast<std::size_t>(result);
            else if (!socket.WouldBlock())
                break;
        }
    }

    static std::string ReceiveExactly(win::Socket& socket, std::size_t count)
    {
        std::string bytes;
        while (bytes.size() < count && socket.WaitReadable(PeerWaitMs) == win::Socket::Wait::Ready) {
            char chunk[256];
            const long result = socket.Receive(chunk, std::min(sizeof chunk, count - bytes.size()));
            if (result == 0 || (result < 0 && !socket.WouldBlock()))
                break;
            if (result > 0)
                bytes.append(chunk, static_cast<std::size_t>(result));
        }
        return bytes;
    }

    // Until the client closes its end: false when it did not within the wait.
    static bool WaitForClose(win::Socket& socket)
    {
        char byte;
        while (socket.WaitReadable(PeerWaitMs) == win::Socket::Wait::Ready) {
            const long result = socket.Receive(&byte, 1);
            if (result == 0 || (result < 0 && !socket.WouldBlock()))
                return true;
        }
        return false;
    }

private:
    void Serve(const Script& script)
    {
        if (listener_.WaitReadable(PeerWaitMs) != win::Socket::Wait::Ready)
            return;
        win::Socket connection = listener_.Accept();
        if (connection.IsOpen())
            script(connection);
    }

    win::Socket listener_;
    std::thread thread_;
};

int ClosedLoopbackPort()
{
    win::Socket unused;
    EXPECT_TRUE(unused.Open(win::Socket::Kind::Stream));
    EXPECT_TRUE(unused.Bind({ win::LoopbackIPv4, 0 }));
    return unused.LocalAddress().port;
}

TEST(CTSocket, LineReadsCutTerminatorsAsTheirCallersExpect)
{
    const std::string longLine(1500, 'x');
    LoopbackPeer peer([&](win::Socket& s) {
        LoopbackPeer::SendAll(s, "OK\r\nABCDEFG\nEA\r\n" + longLine + "\n");
        LoopbackPeer::WaitForClose(s);
    });
    CTSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));

    char buffer[2048];
    EXPECT_EQ(socket.ReceiveLine(buffer, 64), 4);
    EXPECT_STREQ(buffer, "OK");

    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(socket.ReceiveLine(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 5), "ABCD#"); // cut at the maximum: not terminated
    EXPECT_EQ(socket.ReceiveLine(buffer, 64), 4);
    EXPECT_STREQ(buffer, "EFG");

    EXPECT_EQ(socket.ReceiveUntil(buffer, 64, '\n'), 4);
    EXPECT_STREQ(buffer, "EA\r");

    // Without a maximum the line is bounded and always terminated; the rest stays for the next read.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(socket.ReceiveLine(buffer, 0), CTSocket::UnboundedLineBuffer - 1);
    EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(CTSocket::UnboundedLineBuffer - 1));
    EXPECT_EQ(buffer[CTSocket::UnboundedLineBuffer], '#');
    EXPECT_EQ(socket.ReceiveLine(buffer, 0), 1500 - (CTSocket::UnboundedLineBuffer - 1) + 1);
    EXPECT_EQ(std::string(buffer), std::string(1500 - (CTSocket::UnboundedLineBuffer - 1), 'x'));
    EXPECT_EQ(socket.GetLastError(), 0);
    socket.Close();
}

TEST(CTSocket, BytesAfterALineArriveInOrder)
{
    const std::string block = std::string("\x01\x00\x02\xFF", 4) + "tail";
    std::string commands;
    LoopbackPeer peer([&](win::Socket& s) {
        commands = LoopbackPeer::ReceiveExactly(s, 9);
        LoopbackPeer::SendAll(s, "EA\r\n" + block);
        LoopbackPeer::WaitForClose(s);
    });
    CTSocket socket;
    ASSERT_TRUE(socket.Connect("localhost", peer.Port(), CTSocket::Stream, 0));
    EXPECT_EQ(socket.Send("FData\r\n"), 7); // count 0: up to the zero byte
    EXPECT_EQ(socket.Send("AB", 2), 2);

    char line[16];
    ASSERT_EQ(socket.ReceiveLine(line, sizeof line), 4);
    EXPECT_STREQ(line, "EA");
    char bytes[8];
    ASSERT_EQ(socket.ReceiveBytes(bytes, 8), 8);
    EXPECT_EQ(std::string(bytes, 8), block);
    socket.Close();
    EXPECT_EQ(commands, "FData\r\nAB");
}

TEST(CTSocket, PeerClosingDuringAReadGivesMinusOneWithCodeZero)
{
    LoopbackPeer peer([](win::Socket& s) { LoopbackPeer::SendAll(s, "abc"); });
    CTSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
    char buffer[16];
    EXPECT_EQ(socket.ReceiveBytes(buffer, 10), -1);
    EXPECT_EQ(socket.GetLastError(), 0);
    EXPECT_EQ(socket.GetErrorText(), "不明なエラーです。[0]");
    EXPECT_EQ(socket.ReceiveLine(buffer, sizeof buffer), -1);
    socket.Close();
}

TEST(CTSocket, SilentPeerTimesOutAReceive)
{
    LoopbackPeer peer([](win::Socket& s) { LoopbackPeer::WaitForClose(s); });
    CTSocket socket;
    socket.SetTimeout(1);
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
    char buffer[16];
    EXPECT_EQ(socket.ReceiveLine(buffer, sizeof buffer), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorReceiveTimeout);
    EXPECT_EQ(socket.GetErrorText(), "受信タイムアウトです。");
    socket.Close();
}

// A byte every 20 ms would end the line after 4 s; the time-out holds for the
// whole read, so the reads give up long before, whatever the bytes keep doing.
TEST(CTSocket, APeerSendingAByteNowAndThenCannotStretchAReadBeyondItsTimeOut)
{
    constexpr int kTrickledBytes = 200;
    for (const bool line : { true, false }) {
        SCOPED_TRACE(line ? "line" : "bytes");
        std::atomic<bool> done { false };
        LoopbackPeer peer([&](win::Socket& s) {
            for (int n = 0; n < kTrickledBytes && !done; ++n) {
                LoopbackPeer::SendAll(s, "x");
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            LoopbackPeer::SendAll(s, "\n");
        });
        CTSocket socket;
        socket.SetTimeoutMilliseconds(300);
        EXPECT_EQ(socket.GetTimeout(), 1);
        ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
        char buffer[kTrickledBytes + 8];
        const int result = line ? socket.ReceiveLine(buffer, sizeof buffer) : socket.ReceiveBytes(buffer, kTrickledBytes);
        done = true;
        EXPECT_EQ(result, -1);
        EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorReceiveTimeout);
        socket.Close();
    }
}

TEST(CTSocket, AShutdownWakesAReadOfAnotherThreadWithoutClosingTheSocket)
{
    LoopbackPeer peer([](win::Socket& s) { LoopbackPeer::WaitForClose(s); });
    CTSocket socket;
    socket.SetTimeout(60);
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
    std::promise<int> received;
    std::future<int> result = received.get_future();
    std::thread reader([&] {
        char buffer[16];
        received.set_value(socket.ReceiveLine(buffer, sizeof buffer));
    });
    socket.Shutdown();
    EXPECT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the read still waits on its one-minute time-out";
    reader.join();
    EXPECT_EQ(result.get(), -1);
    socket.Close();
}

TEST(CTSocket, RefusedConnectFailsAndLeavesNoSocket)
{
    CTSocket socket;
    EXPECT_FALSE(socket.Connect("127.0.0.1", ClosedLoopbackPort()));
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorConnect);
    EXPECT_EQ(socket.GetSocketError(), ECONNREFUSED);
    EXPECT_EQ(socket.GetErrorText(), "コネクションに失敗しました。WASE[" + std::to_string(ECONNREFUSED) + "]");
    EXPECT_EQ(socket.Send("x", 1), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorNoSocket);
}

TEST(CTSocket, UnansweredConnectTimesOut)
{
    // A listener whose accept queue is full drops further handshakes unanswered.
    LoopbackPeer peer(nullptr, 0);
    CTSocket first;
    ASSERT_TRUE(first.Connect("127.0.0.1", peer.Port()));
    CTSocket second;
    second.SetTimeout(1);
    EXPECT_FALSE(second.Connect("127.0.0.1", peer.Port()));
    EXPECT_EQ(second.GetLastError(), CTSocket::ErrorConnectTimeout);
    EXPECT_EQ(second.GetErrorText(), "接続タイムアウトです。");
    EXPECT_EQ(second.ReceiveBytes(nullptr, 1), -1);
    EXPECT_EQ(second.GetLastError(), CTSocket::ErrorNoSocket);
    first.Close();
}

TEST(CTSocket, SecondConnectIsRefusedAndKeepsTheFirst)
{
    std::string received;
    LoopbackPeer peer([&](win::Socket& s) { received = LoopbackPeer::ReceiveExactly(s, 2); });
    CTSocket socket;
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.Port()));
    EXPECT_FALSE(socket.Connect("127.0.0.1", peer.Port()));
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorAlreadyCreated);
    EXPECT_EQ(socket.Send("OK"), 2);
    EXPECT_EQ(socket.GetLastError(), 0);
    socket.Close();
}

TEST(CTSocket, ForgottenCloseStillEndsTheConnection)
{
    bool closed = false;
    auto peer = std::make_unique<LoopbackPeer>([&](win::Socket& s) { closed = LoopbackPeer::WaitForClose(s); });
    {
        CTSocket socket;
        ASSERT_TRUE(socket.Connect("127.0.0.1", peer->Port()));
    }
    peer.reset(); // the peer's script ends once it has seen the close
    EXPECT_TRUE(closed);
}

TEST(CTSocket, OperationsWithoutASocketOrAHostFail)
{
    CTSocket socket;
    char buffer[8];
    std::string ip;
    int port = 0;
    EXPECT_EQ(socket.Send("x"), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorNoSocket);
    EXPECT_EQ(socket.ReceiveLine(buffer, sizeof buffer), -1);
    EXPECT_EQ(socket.SendTo("x", 1, 1, "127.0.0.1"), -1);
    EXPECT_EQ(socket.ReceiveFrom(buffer, 1, ip, port), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorNoSocket);
    EXPECT_EQ(socket.GetErrorText(), "ソケットが作成されていません。WASE[0]");

    EXPECT_FALSE(socket.Connect("", 80));
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorResolve);
    EXPECT_EQ(socket.Send("x"), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorNoSocket);
}

TEST(CTSocket, DatagramsGoToAnAddressAndComeBackWithTheSender)
{
    win::Socket instrument;
    ASSERT_TRUE(instrument.Open(win::Socket::Kind::Datagram));
    ASSERT_TRUE(instrument.Bind({ win::LoopbackIPv4, 0 }));
    const int instrumentPort = instrument.LocalAddress().port;

    CTSocket socket;
    socket.SetTimeout(2);
    ASSERT_TRUE(socket.Connect("127.0.0.1", instrumentPort, CTSocket::Datagram, 0));
    EXPECT_EQ(socket.SendTo("ping", 0, instrumentPort, "127.0.0.1"), 4);

    ASSERT_EQ(instrument.WaitReadable(PeerWaitMs), win::Socket::Wait::Ready);
    char request[8] = {};
    win::SocketAddress client;
    ASSERT_EQ(instrument.ReceiveFrom(request, sizeof request, client), 4);
    EXPECT_STREQ(request, "ping");
    ASSERT_EQ(instrument.SendTo("po", 2, client), 2);
    ASSERT_EQ(instrument.SendTo("ng", 2, client), 2);

    char reply[4];
    std::string senderIp;
    int senderPort = 0;
    ASSERT_EQ(socket.ReceiveFrom(reply, 4, senderIp, senderPort), 4);
    EXPECT_EQ(std::string(reply, 4), "pong");
    EXPECT_EQ(senderIp, "127.0.0.1");
    EXPECT_EQ(senderPort, instrumentPort);

    // A text that is no address never becomes a broadcast.
    EXPECT_EQ(socket.SendTo("x", 1, instrumentPort, "255.255.255.255x"), -1);
    EXPECT_EQ(socket.GetLastError(), CTSocket::ErrorResolve);
    socket.Close();
}

TEST(CTSocket, ErrorTextsFollowTheirCodes)
{
    struct Case {
        int code;
        int socketError;
        const char* text;
    };
    const Case cases[] = {
        { 101, 24, "ソケットの作成に失敗しました。WASE[24]" },
        { 103, 0, "既にソケットが作成済です。WASE[0]" },
        { 104, 9, "ノンブロッキング設定に失敗しました。WASE[9]" },
        { 105, -2, "ホスト名の解決に失敗しました。WASE[-2]" },
        { 106, 98, "バインドに失敗しました。WASE[98]" },
        { 108, 5, "接続タイムアウトです。" },
        { 109, 5, "接続タイムアウトです。" },
        { 131, 0, "送信タイムアウトです。" },
        { 132, 0, "送信不可状態です。" },
        { 133, 32, "送信処理に失敗しました。WASE[32]" },
        { 151, 0, "受信タイムアウトです。" },
        { 152, 0, "受信不可状態です。" },
        { 153, 104, "受信処理に失敗しました。WASE[104]" },
        { 0, 0, "不明なエラーです。[0]" },
        { 999, 7, "不明なエラーです。[999]" },
    };
    CTSocket socket;
    for (const Case& c : cases) {
        std::string text;
        socket.FormatErrorText(text, c.code, c.socketError);
        EXPECT_EQ(text, c.text) << c.code;
    }
}

} // namespace
