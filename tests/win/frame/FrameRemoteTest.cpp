/*
 * Each test runs a second process beside the one that owns the frame and lets the two talk through
 * window lookup, posts and sends. Pipes put the steps in order: one side signals when its part is
 * ready, and the other waits before it goes on. The child reports through its exit code, where 0
 * is success and each other number names the step that failed. The parent must keep serving
 * messages while the child works, since the child's sends are answered on the parent's
 * user-interface thread. What the frame received is then looked up in FrameMessages().
 */
#include "FrameFixtures.h"
#include "support/ChildProcess.h"

#include "win/ipc/MessagePort.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WindowPositions.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using win::RemoteWindow;
using zmotest::ChildProcess;
using zmotest::FrameMessages;
using zmotest::Pipe;
using zmotest::Seen;

namespace {

constexpr UINT kPosted = WM_APP + 5;
constexpr UINT kSent = WM_APP + 6;
constexpr UINT kAsk = WM_APP + 7;
constexpr UINT kAnswer = WM_APP + 8;
constexpr UINT kQuit = WM_APP + 9;
constexpr UINT kBusy = WM_APP + 10;

// Keeps the user-interface thread busy on kBusy until the other process has
// done what it must do meanwhile (or long enough to show that it waited).
class BusyFrame : public zmotest::TestFrame {
public:
    BusyFrame(const std::string& className, Pipe& busy, Pipe& checked)
        : TestFrame(className)
        , m_busy(busy)
        , m_checked(checked)
    {
    }

    // The handler gives up after this time even if the child never signals. The last test derives
    // its other limits from it: 10000 ms for "did not wait" and 60000 ms for the whole exchange.
    static constexpr int kLongestBusyMs = 20000;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kBusy) {
            // The signal comes from inside the handler, so once the child reads it the thread is
            // surely occupied. The wait that follows serves no messages.
            m_busy.Signal();
            m_checked.AwaitSignal(kLongestBusyMs);
        }
        return TestFrame::WindowProc(message, wParam, lParam);
    }

private:
    Pipe& m_busy;
    Pipe& m_checked;
};

// Gives the first match only. The pointer leads into the recorded vector, so it is good until
// another message is recorded or the list is cleared.
const Seen* Find(UINT message)
{
    for (const Seen& seen : FrameMessages()) {
        if (seen.message == message)
            return &seen;
    }
    return nullptr;
}

// Runs the loop until the pipe signals.
bool PumpUntil(Pipe& signal, int milliseconds)
{
    // Each check runs the posted messages first and then looks at the pipe without waiting, so the
    // thread never blocks on the pipe itself.
    return win::WaitServingSentMessages(
        [&] {
            win::ProcessPendingMessages();
            return signal.AwaitSignal(0);
        },
        DWORD(milliseconds));
}

} // namespace

TEST(FrameRemote, AnotherProcessFindsTheFrameByClassAndItsMessagesRunOnTheUserInterfaceThread)
{
    FrameMessages().clear();
    const std::string className = zmotest::UniqueName("ZmoRemoteFrame");
    Pipe ready;
    Pipe done;
    // The child starts before the application exists and holds back until "ready", so its first
    // lookup cannot come too early.
    ChildProcess child([&] {
        if (!ready.AwaitSignal())
            return 10;
        const RemoteWindow frame = win::FindWindow(className.c_str(), nullptr);
        if (!frame)
            return 11;
        // Finds the same window by title alone, which works only because the parent renames the
        // frame before it signals.
        if (win::FindWindow(nullptr, "Renamed frame") != frame)
            return 12;
        if (!win::PostMessage(frame, kPosted, 1, 2))
            return 13;
        // The frame answers an application message with wParam + 1, so 42 shows that the reply
        // made the whole way back.
        if (win::SendMessage(frame, kSent, 41, 0) != 42)
            return 14;
        std::string block = "block";
        COPYDATASTRUCT copyData { 3, DWORD(block.size()), block.data() };
        win::SendMessage(frame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copyData));
        if (!win::SetForegroundWindow(frame))
            return 15;
        // A window number that the frame's process does not use must be refused, although the
        // process itself is there.
        if (win::SetForegroundWindow(RemoteWindow(frame.ProcessId(), frame.WindowNumber() + 100)))
            return 16;
        done.Signal();
        return 0;
    });

    win::CWinApp app;
    app.AddDocTemplate(zmotest::NewTemplate(className));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    win::CWnd* frame = app.m_pMainWnd;
    EXPECT_EQ(frame->GetRemoteWindow(), win::FindWindow(className.c_str(), nullptr));
    frame->SetWindowText("Renamed frame");
    // Minimised on purpose: the child's SetForegroundWindow must restore the frame, and the
    // placement checked below shows whether it did.
    frame->ShowWindow(SW_SHOWMINIMIZED);
    ready.Signal();

    ASSERT_TRUE(PumpUntil(done, 5000));
    EXPECT_EQ(0, child.Wait());
    // Lets messages that are still queued run before the record is read.
    win::testing::PumpMessages(20);
    const Seen* posted = Find(kPosted);
    const Seen* sent = Find(kSent);
    const Seen* copied = Find(WM_COPYDATA);
    ASSERT_NE(nullptr, posted);
    ASSERT_NE(nullptr, sent);
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(1u, posted->wParam);
    EXPECT_EQ(2, posted->lParam);
    EXPECT_EQ("block", copied->copied);
    for (const Seen* seen : { posted, sent, copied })
        EXPECT_TRUE(seen->onCreatingThread) << seen->message;
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(frame->GetWindowPlacement(&placement));
    EXPECT_EQ(UINT(SW_SHOWNORMAL), placement.showCmd) << "brought to the front, restored";

    // Kept from before the destruction, so that a post to the old handle can be tried once the
    // window is gone.
    const RemoteWindow published = frame->GetRemoteWindow();
    frame->DestroyWindow();
    EXPECT_FALSE(win::FindWindow(className.c_str(), nullptr)) << "a destroyed frame is withdrawn";
    EXPECT_FALSE(win::PostMessage(published, kPosted, 0, 0));
}

// The parent sends kAsk with 4, and the child sends kAnswer with 4 back to the frame before it
// replies. The frame returns 5, the child multiplies by 10, and the parent gets 50. If the waiting
// parent did not serve incoming sends, each side would wait for the other until the 3000 ms ran
// out.
TEST(FrameRemote, UserInterfaceThreadWaitingForAnotherProcessServesItsSendsMeanwhile)
{
    FrameMessages().clear();
    const std::string className = zmotest::UniqueName("ZmoAskingFrame");
    const std::string echoClass = zmotest::UniqueName("ZmoEcho");
    Pipe ready;
    ChildProcess child([&] {
        std::mutex quitLock;
        std::condition_variable quitAsked;
        bool quit = false;
        // The handler uses locals of this function by reference, so the function must not return
        // while requests can still come. It stays until kQuit arrives.
        const RemoteWindow echo = win::CMessagePort::Instance().RegisterWindow(
            echoClass, "Echo", [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
                if (message == kQuit) {
                    const std::lock_guard<std::mutex> lock(quitLock);
                    quit = true;
                    quitAsked.notify_all();
                }
                if (message != kAsk)
                    return 0;
                // Asks the frame back before it answers.
                const RemoteWindow frame = win::FindWindow(className.c_str(), nullptr);
                return win::SendMessage(frame, kAnswer, wParam, 0) * 10;
            });
        if (!echo)
            return 10;
        ready.Signal();
        std::unique_lock<std::mutex> lock(quitLock);
        // The condition is tested before sleeping, so a quit that arrived earlier is not missed.
        quitAsked.wait(lock, [&] { return quit; });
        return 0;
    });
    // A plain wait is enough here, as this process has no frame yet that others could send to.
    ASSERT_TRUE(ready.AwaitSignal());

    win::CWinApp app;
    app.AddDocTemplate(zmotest::NewTemplate(className));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    const RemoteWindow echo = win::FindWindow(echoClass.c_str(), nullptr);
    ASSERT_TRUE(echo);
    std::uintptr_t result = 0;
    EXPECT_NE(0, win::SendMessageTimeout(echo, kAsk, 4, 0, SMTO_NORMAL, 3000, &result));
    EXPECT_EQ(50u, result);
    const Seen* answer = Find(kAnswer);
    ASSERT_NE(nullptr, answer);
    EXPECT_TRUE(answer->onCreatingThread);
    win::SendMessage(echo, kQuit, 0, 0);
    EXPECT_EQ(0, child.Wait());
}

TEST(FrameRemote, FrameBusyWithOneSenderIsStillFoundAndPostedToByOthers)
{
    FrameMessages().clear();
    const std::string className = zmotest::UniqueName("ZmoBusyFrame");
    Pipe ready;
    Pipe busyNow;
    Pipe checked;
    Pipe done;
    ChildProcess child([&] {
        if (!ready.AwaitSignal())
            return 10;
        const RemoteWindow frame = win::FindWindow(className.c_str(), nullptr);
        // The send returns only when the handler has finished, so it needs a thread of its own
        // while this one tries the lookup and the post.
        std::thread busy([frame] { win::SendMessage(frame, kBusy, 0, 0); });
        const bool wasBusy = busyNow.AwaitSignal(BusyFrame::kLongestBusyMs);
        const UINT64 start = win::GetTickCount64();
        const bool found = win::FindWindow(className.c_str(), nullptr) == frame;
        const bool posted = win::PostMessage(frame, kPosted, 5, 0) != FALSE;
        const UINT64 elapsed = win::GetTickCount64() - start;
        // Must come before the join: the busy send ends when the frame reads this signal, and
        // otherwise only after the full 20 seconds.
        checked.Signal();
        busy.join();
        done.Signal();
        // Waiting behind the busy send would take the frame's whole busy time.
        return !wasBusy ? 14 : !found ? 11 : !posted ? 12 : elapsed >= BusyFrame::kLongestBusyMs / 2 ? 13 : 0;
    });

    win::CWinApp app;
    // Built by hand because NewTemplate makes a plain TestFrame, while this test needs the frame
    // that holds the two pipes.
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings, [] { return new zmotest::TestDoc; },
        [&] { return new BusyFrame(className, busyNow, checked); }, [] { return new zmotest::TestView; }));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    ready.Signal();
    ASSERT_TRUE(PumpUntil(done, 3 * BusyFrame::kLongestBusyMs));
    EXPECT_EQ(0, child.Wait()) << "11: not found, 12: not posted, 13: waited behind the busy send, 14: never busy";
    win::testing::PumpMessages(10);
    ASSERT_NE(nullptr, Find(kPosted));
    EXPECT_EQ(5u, Find(kPosted)->wParam);
}
