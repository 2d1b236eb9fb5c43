/*
 * Checks window messages that travel between processes over the local socket of CMessagePort. A
 * test forks a child that registers a window, waits on a Pipe until it is ready, finds it by class
 * or title and then posts or sends to it; the child ends on kQuit. Other cases stay in one
 * process, or write frames to the socket by hand to get past the sender's own checks. The port is
 * one shared instance per process, so its state and its dispatcher carry over unless a test resets
 * them.
 */
#include "support/ChildProcess.h"

#include "support/TestEnvironment.h"
#include "win/ipc/CopyData.h"
#include "win/ipc/LocalSocket_p.h"
#include "win/ipc/MessageFrame_p.h"
#include "win/ipc/MessagePort.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SessionMessages.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/TickCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <vector>

using win::CMessageFrame;
using win::CMessagePort;
using win::RemoteWindow;
using zmotest::ChildProcess;
using zmotest::Pipe;

namespace {

constexpr UINT kAdd = 0x8010;
constexpr UINT kPosted = 0x800B;
constexpr UINT kPostSummary = 0x8001;
constexpr UINT kSlow = 0x8003;
constexpr UINT kQuit = 0x8002;

// Lays out a copy-data block as command, data length and data, the two numbers taking 4 bytes
// each. Block(101, "folder") is 14 bytes long, with 6 as its length field.
std::vector<char> Block(int command, const std::string& data)
{
    std::vector<char> block(8 + data.size());
    const int length = static_cast<int>(data.size());
    std::memcpy(block.data(), &command, 4);
    std::memcpy(block.data() + 4, &length, 4);
    std::memcpy(block.data() + 8, data.data(), data.size());
    return block;
}

// The quit message's handler sets the flag before its reply is written;
// stopping the port waits for that reply, so the sender never sees the
// process end first.
void WaitForQuitAndReply(const std::atomic<bool>& quit)
{
    while (!quit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    CMessagePort::Instance().Stop();
}

// The far side: adds, counts posts, and answers a WM_COPYDATA block with a
// WM_COPYDATA of its reversed bytes to the window named in wParam.
int RunReceiver(const std::string& className, const std::string& title, Pipe& ready)
{
    // Atomic because the handler runs while this thread sits in WaitForQuitAndReply, polling the
    // flag.
    std::atomic<bool> quit = false;
    std::atomic<int> posts = 0;
    std::atomic<long> postSum = 0;
    const RemoteWindow own = CMessagePort::Instance().RegisterWindow(
        className, title, [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            switch (message) {
            case kAdd:
                return 77 + static_cast<LRESULT>(wParam);
            case kPosted:
                ++posts;
                postSum += lParam;
                return 0;
            case kPostSummary:
                // Packs count and sum into one reply: three posts carrying 10, 20 and 30 give 3 *
                // 1000 + 60 = 3060. The sum has to stay below 1000 for the two to remain apart.
                return posts * 1000 + postSum;
            case kSlow:
                // Far longer than the 50 ms the sender allows for this message, so the sender's
                // timeout has to end the wait.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return 1;
            case kQuit:
                quit = true;
                return 1;
            case WM_COPYDATA: {
                const auto* received = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
                // Copied by its byte count, since the block holds zero bytes in its number fields
                // and would be cut short as a C string. The copy also leaves the received data
                // unchanged.
                std::string reversed(static_cast<const char*>(received->lpData), received->cbData);
                std::reverse(reversed.begin(), reversed.end());
                COPYDATASTRUCT answer { 0, received->cbData, reversed.data() };
                // Sent from inside the handler, while the requesting process still waits for this
                // handler's result. The requester must therefore be able to receive during its own
                // send.
                win::SendMessage(RemoteWindow::FromWParam(wParam), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&answer));
                // Adding dwData shows that this field travelled too: a 14-byte block with dwData 1
                // returns 15.
                return static_cast<LRESULT>(received->cbData + received->dwData);
            }
            default:
                return 0;
            }
        });
    if (!own)
        return 1;
    ready.Signal();
    WaitForQuitAndReply(quit);
    return 0;
}

// Sends the frame's head and payload straight to a socket and reads the reply.
bool RawExchange(const std::string& path, const std::string& bytes, DWORD& status)
{
    const int fd = win::ConnectLocalSocket(path);
    if (fd < 0)
        return false;
    INT64 result = 0;
    char reply[CMessageFrame::kReplySize];
    // One deadline covers both directions, so sending and receiving together take three seconds at
    // most.
    const INT64 deadline = win::DeadlineAfterMilliseconds(3000);
    const bool answered = win::SendAll(fd, bytes.data(), bytes.size(), deadline)
        && win::ReceiveAll(fd, reply, sizeof reply, deadline) && CMessageFrame::DecodeReply(reply, status, result);
    close(fd);
    return answered;
}

// Each case starts with the port closed: it opens again in the runtime folder
// the case names, and no receiving thread of an earlier case lives on in a
// second process forked by this one.
class RemoteMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { CMessagePort::Instance().Stop(); }
    void TearDown() override { CMessagePort::Instance().Stop(); }
};

} // namespace

TEST_F(RemoteMessagesTest, PostSendAndCopyDataRoundTripBetweenProcesses)
{
    const std::string suffix = std::to_string(getpid());
    const std::string receiverClass = "ZmoTestReceiver" + suffix;
    Pipe ready;
    // Forked before this process registers a window of its own, so the child starts without the
    // parent's port running.
    ChildProcess child([&] { return RunReceiver(receiverClass, "Receiver " + suffix, ready); });
    // Without this wait FindWindow could run before the child has registered its window.
    ASSERT_TRUE(ready.AwaitSignal());

    // The handler below can run on the port's receiving thread while the test thread reads the
    // answers.
    std::mutex answersLock;
    std::vector<std::pair<std::uintptr_t, std::string>> answers;
    const RemoteWindow own = CMessagePort::Instance().RegisterWindow(
        "ZmoTestSender" + suffix, "Sender", [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
            if (message != WM_COPYDATA)
                return 0;
            const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            std::lock_guard<std::mutex> guard(answersLock);
            answers.emplace_back(block->dwData, std::string(static_cast<const char*>(block->lpData), block->cbData));
            return 1;
        });
    ASSERT_TRUE(own);

    const RemoteWindow receiver = win::FindWindow(receiverClass.c_str(), nullptr);
    ASSERT_TRUE(receiver);
    EXPECT_EQ(static_cast<DWORD>(child.Pid()), receiver.ProcessId());
    EXPECT_EQ(receiver, win::FindWindow(nullptr, ("receiver " + suffix).c_str())) << "titles compare without case";
    EXPECT_FALSE(win::FindWindow(receiverClass.c_str(), "Another title"));
    EXPECT_EQ(own, win::FindWindow(("ZmoTestSender" + suffix).c_str(), "Sender"));

    std::uintptr_t result = 0;
    // The return value only tells whether the message was answered; the answer itself comes
    // through result, here 77 + 5 = 82.
    EXPECT_NE(0, win::SendMessageTimeout(receiver, kAdd, 5, 0, SMTO_ABORTIFHUNG, 2000, &result));
    EXPECT_EQ(82u, result);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(win::PostMessage(receiver, kPosted, 0, 10 * i));
    // Posts bring back no result, so this send reads the totals. It gets 3060 only if all three
    // posts were handled before it.
    EXPECT_EQ(3060, win::SendMessage(receiver, kPostSummary, 0, 0));

    const std::vector<char> request = Block(101, "folder");
    COPYDATASTRUCT copyData { 1, static_cast<DWORD>(request.size()), const_cast<char*>(request.data()) };
    // The request's 14 bytes plus its dwData of 1 give 15.
    EXPECT_EQ(static_cast<LRESULT>(request.size() + 1),
        win::SendMessage(receiver, WM_COPYDATA, own.ToWParam(), reinterpret_cast<LPARAM>(&copyData)));
    {
        std::lock_guard<std::mutex> guard(answersLock);
        ASSERT_EQ(1u, answers.size()) << "the answer arrives before the request returns";
        EXPECT_EQ(0u, answers[0].first);
        EXPECT_EQ(std::string(request.rbegin(), request.rend()), answers[0].second);
    }

    // Exactly 0x40000 bytes is the largest block that passes. One byte more is refused before any
    // handler sees it, and the send returns 0.
    std::vector<char> largest(0x40000, 'L');
    copyData = { 0, static_cast<DWORD>(largest.size()), largest.data() };
    EXPECT_EQ(0x40000, win::SendMessage(receiver, WM_COPYDATA, own.ToWParam(), reinterpret_cast<LPARAM>(&copyData)));
    largest.push_back('L');
    copyData = { 0, static_cast<DWORD>(largest.size()), largest.data() };
    EXPECT_EQ(0,
        win::SendMessageTimeout(
            receiver, WM_COPYDATA, own.ToWParam(), reinterpret_cast<LPARAM>(&copyData), SMTO_NORMAL, 2000, &result))
        << "refused at the sender";
    // A post returns without waiting for the handler, so the sender's block could not be relied on
    // to outlive the call; WM_COPYDATA can only be sent.
    EXPECT_FALSE(win::PostMessage(receiver, WM_COPYDATA, 0, 0));

    // Built by hand because the sender's own limit would stop a block of 0x40001 bytes before it
    // reached the socket.
    CMessageFrame oversized;
    oversized.kind = CMessageFrame::kSend;
    oversized.window = receiver.Value();
    oversized.message = WM_COPYDATA;
    oversized.hasCopyData = TRUE;
    oversized.payload.assign(0x40001, 'x');
    // Starts as the opposite of the expected value, so that kRefused can only come from the
    // decoded reply.
    DWORD status = CMessageFrame::kDelivered;
    // Only the head goes out. The receiver has to refuse on what the head says, without waiting
    // for a payload that never follows.
    const std::string head = oversized.Encode().substr(0, CMessageFrame::kHeadSize);
    EXPECT_TRUE(RawExchange(CMessagePort::SocketPathOf(receiver.ProcessId()), head, status));
    EXPECT_EQ(CMessageFrame::kRefused, status) << "refused at the receiver";
    {
        std::lock_guard<std::mutex> guard(answersLock);
        // The two answers belong to the 14-byte request and to the block of exactly 0x40000 bytes.
        EXPECT_EQ(2u, answers.size()) << "no refused block reached the handler";
    }

    // The process is alive but has no window 999, so a send and a post must both fail rather than
    // wait.
    EXPECT_EQ(0, win::SendMessageTimeout(RemoteWindow(receiver.ProcessId(), 999), kAdd, 0, 0, 0, 2000, &result));
    EXPECT_FALSE(win::PostMessage(RemoteWindow(receiver.ProcessId(), 999), kPosted, 0, 0));
    const UINT64 before = win::GetTickCount64();
    EXPECT_EQ(0, win::SendMessageTimeout(receiver, kSlow, 0, 0, SMTO_ABORTIFHUNG, 50, &result));
    // The handler sleeps 500 ms, so returning in under 400 shows that the sender gave up at its
    // own 50 ms limit.
    EXPECT_LT(win::GetTickCount64() - before, 400u);

    EXPECT_EQ(1, win::SendMessage(receiver, kQuit, 0, 0));
    EXPECT_EQ(0, child.Wait());
    // The child has been waited for, so its class name must no longer be found.
    EXPECT_FALSE(win::FindWindow(receiverClass.c_str(), nullptr)) << "an ended process has no windows";
}

TEST_F(RemoteMessagesTest, OwnWindowIsReachedFromItsOwnHandlerWithoutWaitingForItself)
{
    // Captured by reference and filled in after registration, as the handler needs a handle that
    // exists only once RegisterWindow has returned.
    RemoteWindow self;
    const RemoteWindow window = CMessagePort::Instance().RegisterWindow(
        "ZmoTestSelf" + std::to_string(getpid()), "Self", [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
            // Sending 20 with kAdd makes the handler send kPostSummary to its own window, which
            // returns 40; adding 1 gives 41. If the inner send were queued behind the message now
            // being handled, it could not be answered.
            if (message == kAdd)
                return win::SendMessage(self, kPostSummary, wParam, 0) + 1;
            return static_cast<LRESULT>(wParam) * 2;
        });
    self = window;
    std::uintptr_t result = 0;
    EXPECT_NE(0, win::SendMessageTimeout(window, kAdd, 20, 0, SMTO_NORMAL, 2000, &result));
    EXPECT_EQ(41u, result);
}

TEST_F(RemoteMessagesTest, DispatcherHookRunsEveryArrival)
{
    std::atomic<int> dispatched = 0;
    std::atomic<int> postedSeen = 0;
    // The hook wraps each arrival: Deliver runs the window's handler, and the added 1000 proves
    // that the sender receives the hook's return value, 7 + 1000 = 1007.
    const CMessagePort::Dispatcher previous
        = CMessagePort::Instance().SetDispatcher([&](const CMessagePort::Arrival& arrival) -> LRESULT {
        ++dispatched;
        if (arrival.posted)
            ++postedSeen;
        return arrival.Deliver() + 1000;
    });
    const RemoteWindow window = CMessagePort::Instance().RegisterWindow("ZmoTestHook" + std::to_string(getpid()),
        "Hook", [](UINT, WPARAM wParam, LPARAM) -> LRESULT { return static_cast<LRESULT>(wParam); });
    EXPECT_TRUE(win::PostMessage(window, kPosted, 1, 0));
    EXPECT_EQ(1007, win::SendMessage(window, kAdd, 7, 0));
    // The post returns no result, yet it is already counted here: it was dispatched before the
    // send that followed it was answered.
    EXPECT_EQ(2, dispatched.load());
    EXPECT_EQ(1, postedSeen.load());
    // The hook refers to locals of this test and the port outlives them, so the previous
    // dispatcher must go back in before the test ends. The same send then returns plain 7.
    CMessagePort::Instance().SetDispatcher(previous);
    EXPECT_EQ(7, win::SendMessage(window, kAdd, 7, 0));
}

TEST_F(RemoteMessagesTest, SenderRunningAsAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to run a second process as another user";
    const std::string runtime = zmotest::TestFolder() + "/run";
    ASSERT_EQ(0, mkdir(runtime.c_str(), 0700));
    // SetUp has closed the port, so registering the window below opens it in this folder, whose
    // permissions the test can change.
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const DWORD parent = static_cast<DWORD>(getpid());
    const std::string path = CMessagePort::SocketPathOf(parent);
    ASSERT_FALSE(path.empty());

    std::atomic<int> handled = 0;
    const RemoteWindow window = CMessagePort::Instance().RegisterWindow(
        "ZmoTestGuarded" + std::to_string(parent), "Guarded", [&](UINT, WPARAM, LPARAM) -> LRESULT {
            ++handled;
            return 1;
        });
    ASSERT_TRUE(window);

    // Holds the child back until the parent has opened up the permissions; connecting earlier
    // would fail for the wrong reason.
    Pipe go;
    ChildProcess child([&] {
        // The group has to change first, since a process that has given up root may no longer set
        // it.
        if (!go.AwaitSignal() || setgid(65534) != 0 || setuid(65534) != 0)
            return 10;
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return 11;
        CMessageFrame frame;
        frame.kind = CMessageFrame::kSend;
        frame.window = window.Value();
        frame.message = kAdd;
        const std::string bytes = frame.Encode();
        // The receiver may close before the frame is written: refused as well.
        if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
            return 0;
        char reply[CMessageFrame::kReplySize];
        // End of stream or an error means the port closed the connection unanswered, which counts
        // as refused. Any reply byte makes the child return 1 and the test fail.
        return read(fd, reply, sizeof reply) <= 0 ? 0 : 1;
    });

    // Let the other user reach the socket; only the peer check stands in its way.
    const std::string folder = runtime + "/zelmora";
    // Connecting needs search permission on every folder of the path and write permission on the
    // socket. Mode 0711 grants the first without letting others list the folders.
    for (const std::string& reachable : { zmotest::TestFolder(), runtime, folder })
        ASSERT_EQ(0, chmod(reachable.c_str(), 0711));
    ASSERT_EQ(0, chmod(path.c_str(), 0666));
    go.Signal();
    EXPECT_EQ(0, child.Wait()) << "1: answered, 11: could not connect";

    ASSERT_EQ(0, chmod(folder.c_str(), 0700));
    // The same message from this user passes, so the refusal came from who sent it and not from
    // the message. The count of 1 also shows that the child's frame never reached the handler.
    EXPECT_EQ(1, win::SendMessage(window, kAdd, 0, 0));
    EXPECT_EQ(1, handled.load()) << "only the own user's message was handled";
}

namespace {

// Counted in the forked child, whose memory is separate from the test's, so the number has to
// travel back in the reply to kQuit.
std::atomic<int> g_refusalLines = 0;

void CountRefusals(const std::string& line)
{
    if (line.find("refused message") != std::string::npos)
        ++g_refusalLines;
}

} // namespace

TEST_F(RemoteMessagesTest, PointersOfAnotherProcessNeverReachItsWindows)
{
    const std::string receiverClass = "ZmoTestPointers" + std::to_string(getpid());
    Pipe ready;
    // A message of the program's own whose lParam points to a text.
    constexpr UINT kProgramText = 0x83FF;
    ChildProcess child([&] {
        // Both settings belong to the process that receives, so they are made in the child, before
        // its window can be found.
        win::SetLayerLogSink(CountRefusals);
        win::RefuseFromOtherProcesses(kProgramText);
        std::atomic<bool> quit = false;
        const RemoteWindow own = CMessagePort::Instance().RegisterWindow(
            receiverClass, "Pointers", [&](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (message == kQuit) {
                    quit = true;
                    // The added 1000 keeps a count of zero distinct from the 0 of a failed send.
                    // Ten log lines give 1010.
                    return 1000 + g_refusalLines;
                }
                if (message == kAdd)
                    return 77 + static_cast<LRESULT>(wParam);
                // Reads through lParam, as the handlers of these messages do.
                return lParam == 0 ? static_cast<LRESULT>(message) : *reinterpret_cast<const volatile char*>(lParam);
            });
        if (!own)
            return 1;
        ready.Signal();
        WaitForQuitAndReply(quit);
        return 0;
    });
    ASSERT_TRUE(ready.AwaitSignal());
    const RemoteWindow receiver = win::FindWindow(receiverClass.c_str(), nullptr);
    ASSERT_TRUE(receiver);

    // Page zero: reading through it ends the process.
    constexpr LPARAM kWild = 0x10;
    struct Case {
        UINT message;
        LPARAM lParam;
        LRESULT result; // 0: refused
    };
    // Eleven rows are refused but only ten kinds, as 0x002B is WM_DRAWITEM again. WM_COMMAND
    // stands on both sides: refused with a pointer in lParam, delivered with 0.
    const Case cases[] = {
        { WM_SETTEXT, kWild, 0 },
        { WM_GETTEXT, kWild, 0 },
        { WM_DRAWITEM, kWild, 0 },
        { 0x002B, kWild, 0 },
        { 0x002C, kWild, 0 }, // WM_MEASUREITEM
        { 0x004E, kWild, 0 }, // WM_NOTIFY
        { 0x0024, kWild, 0 }, // WM_GETMINMAXINFO
        { 0x0046, kWild, 0 }, // WM_WINDOWPOSCHANGING
        { 0x0001, kWild, 0 }, // WM_CREATE
        { WM_COMMAND, kWild, 0 },
        { kProgramText, kWild, 0 },
        { WM_CLOSE, 0, WM_CLOSE },
        { WM_COMMAND, 0, WM_COMMAND },
        { WM_ENDSESSION, 0, WM_ENDSESSION },
    };
    for (const Case& c : cases) {
        std::uintptr_t result = 0;
        EXPECT_EQ(c.result != 0, win::SendMessageTimeout(receiver, c.message, 1, c.lParam, SMTO_NORMAL, 5000, &result))
            << std::hex << c.message;
        EXPECT_EQ(static_cast<std::uintptr_t>(c.result), result) << std::hex << c.message;
        // Posting is checked as well, since it must not be a way past the refusal. Each refused
        // row is thus tried twice, while its kind is logged just once.
        if (c.result == 0) {
            EXPECT_FALSE(win::PostMessage(receiver, c.message, 1, c.lParam)) << std::hex << c.message;
        }
    }
    // Had any wild pointer been read, the child would have ended and this send would fail.
    EXPECT_EQ(82, win::SendMessage(receiver, kAdd, 5, 0)) << "the program lives";
    EXPECT_EQ(1010, win::SendMessage(receiver, kQuit, 0, 0)) << "each of the ten refused kinds logged once";
    EXPECT_EQ(0, child.Wait());
}

TEST_F(RemoteMessagesTest, IdleConnectionsHoldUpNoOther)
{
    const std::string suffix = std::to_string(getpid());
    const std::string receiverClass = "ZmoTestBusyReceiver" + suffix;
    Pipe ready;
    ChildProcess child([&] { return RunReceiver(receiverClass, "Busy " + suffix, ready); });
    ASSERT_TRUE(ready.AwaitSignal());
    const std::string path = CMessagePort::SocketPathOf(static_cast<DWORD>(child.Pid()));

    // Ten connections stay open without a complete frame: five send nothing and five stop after 4
    // bytes. A port that served one connection to its end before the next would be stuck on the
    // first.
    std::vector<int> idle;
    for (int i = 0; i < 10; ++i) {
        const int fd = win::ConnectLocalSocket(path);
        ASSERT_GE(fd, 0);
        idle.push_back(fd);
        // Half of them stop within a head.
        if (i % 2 == 1) {
            // The length is given explicitly because the bytes contain zeros, at which a C string
            // would end.
            ASSERT_TRUE(win::SendAll(fd, "\x02\0\0\0", 4, win::DeadlineAfterMilliseconds(1000)));
        }
    }
    // A find waits one second at most for each process.
    const RemoteWindow receiver = win::FindWindow(receiverClass.c_str(), nullptr);
    EXPECT_TRUE(receiver);
    // Sent while all ten idle connections are still open; they are closed only afterwards.
    EXPECT_EQ(82, win::SendMessage(receiver, kAdd, 5, 0));
    for (const int fd : idle)
        close(fd);
    EXPECT_EQ(1, win::SendMessage(receiver, kQuit, 0, 0));
    EXPECT_EQ(0, child.Wait());
}
