/*
 * Termination signals are raised against a running application, and the tests check that they
 * become an orderly end of session: the main window is asked and told, it is destroyed, and then
 * the loop ends with one ExitInstance. The signals come from a helper thread once the loop idles,
 * during start-up, or from inside a window procedure. LogOffApp notes how often it shut down and
 * how many frames were left, while the frames' record in FrameMessages() shows how often the
 * session was ended.
 */
#include "FrameFixtures.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/MessageQueue.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <unistd.h>

using zmotest::FrameMessages;
using zmotest::Living;

namespace {

// Counts its shut-downs and lets a thread signal once the loop runs.
class LogOffApp : public win::CWinApp {
public:
    // Atomic because the loop's thread sets it while the signalling thread polls it.
    std::atomic<bool> running = false;
    int exits = 0;
    // Starts at -1, so that a 0 can only come from ExitInstance having counted no frames.
    int framesAtExit = -1;

    BOOL OnIdle(LONG) override
    {
        running = true;
        return FALSE;
    }
    int ExitInstance() override
    {
        ++exits;
        framesAtExit = Living().frames;
        return CWinApp::ExitInstance();
    }
};

// Signals again while it ends the session, and lets the loop run meanwhile.
class SignalledFrame : public zmotest::TestFrame {
public:
    using TestFrame::TestFrame;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The base class runs first, so this session end is already recorded when the second
        // signal comes.
        const LRESULT result = TestFrame::WindowProc(message, wParam, lParam);
        if (message == WM_ENDSESSION) {
            // The handler pumps messages after the signal, which gives a second session end every
            // chance to start inside the first. The test expects that none does.
            raise(SIGINT);
            win::testing::PumpMessages(20);
        }
        return result;
    }
};

// The thread keeps a reference to the application, so the caller must join it before the
// application goes out of scope.
std::thread SignalOnceRunning(LogOffApp& app, int signal)
{
    return std::thread([&app, signal] {
        while (!app.running)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Sent to the process and not to this thread, as a signal from outside would be.
        kill(getpid(), signal);
    });
}

bool HandlerIsDefault(int signal)
{
    struct sigaction current { };
    // With no new action given, sigaction only reports the current one and changes nothing.
    sigaction(signal, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

// Besides counting, checks that each session end came with TRUE and ran on the frame's own thread.
int EndSessions()
{
    int count = 0;
    for (const zmotest::Seen& seen : FrameMessages()) {
        if (seen.message == WM_ENDSESSION) {
            EXPECT_EQ(WPARAM(TRUE), seen.wParam);
            EXPECT_TRUE(seen.onCreatingThread);
            ++count;
        }
    }
    return count;
}

} // namespace

TEST(LogOff, TerminationSignalEndsTheSessionOfTheMainWindowThenTheLoopOnce)
{
    FrameMessages().clear();
    LogOffApp app;
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings, [] { return new zmotest::TestDoc; },
        [] { return new SignalledFrame(zmotest::UniqueClassName("ZmoLogOff")); },
        [] { return new zmotest::TestView; }));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    std::thread signaller = SignalOnceRunning(app, SIGTERM);
    EXPECT_EQ(0, app.Run());
    signaller.join();

    EXPECT_EQ(1, EndSessions()) << "a second signal while ending does nothing more";
    EXPECT_EQ(1, app.exits);
    EXPECT_EQ(0, app.framesAtExit) << "the main window is gone before shut-down";
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_EQ(0, Living().documents);
    EXPECT_TRUE(HandlerIsDefault(SIGTERM)) << "the former handlers are back once the loop ends";
    EXPECT_TRUE(HandlerIsDefault(SIGINT));
}

TEST(LogOff, WithoutAMainWindowTheSignalJustEndsTheLoop)
{
    LogOffApp app;
    // The helper waits for OnIdle, so this test also depends on the loop going idle with no window
    // at all.
    std::thread signaller = SignalOnceRunning(app, SIGINT);
    EXPECT_EQ(0, app.Run());
    signaller.join();
    EXPECT_EQ(1, app.exits);
}

TEST(LogOff, ASignalDuringStartUpEndsTheSessionOnceTheLoopRuns)
{
    FrameMessages().clear();
    LogOffApp app;
    // Has to come before the raise below: under its default action SIGTERM would end the test
    // process at once.
    app.WatchLogOff();
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings, [] { return new zmotest::TestDoc; },
        [] { return new zmotest::TestFrame(zmotest::UniqueClassName("ZmoEarlyLogOff")); },
        [] { return new zmotest::TestView; }));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    raise(SIGTERM);
    // Start-up may run the event loop: the signal is noted, not acted on.
    win::testing::PumpMessages(20);
    EXPECT_NE(nullptr, app.m_pMainWnd);
    EXPECT_EQ(0, EndSessions());

    // The signal noted earlier is acted on here. Nothing else in this test asks the loop to end.
    EXPECT_EQ(0, app.Run());
    EXPECT_EQ(1, EndSessions());
    EXPECT_EQ(1, app.exits);
    EXPECT_EQ(0, app.framesAtExit);
    EXPECT_TRUE(HandlerIsDefault(SIGTERM));
}

namespace {

constexpr UINT kWorkMessage = WM_APP + 9;

struct WaitTally {
    int queries = 0;
    int refused = 0;
    bool waitEnded = false;
};

// Waits inside a handler, as a frame does while its work runs elsewhere; the
// termination signal comes during that wait, which answers the session's end
// with "not now".
class WaitingFrame : public zmotest::TestFrame {
public:
    // The tally belongs to the test, so its counts can be read after the frame has been destroyed.
    WaitingFrame(std::string className, WaitTally& tally)
        : TestFrame(std::move(className))
        , m_tally(tally)
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kWorkMessage) {
            m_waiting = true;
            raise(SIGTERM);
            // Runs a nested loop inside the handler, so the question about ending the session
            // arrives while m_waiting is still set.
            win::testing::PumpMessages(50);
            m_waiting = false;
            m_tally.waitEnded = true;
            // Returns without calling TestFrame, so this message is not recorded in
            // FrameMessages().
            return 0;
        }
        if (message == WM_QUERYENDSESSION) {
            ++m_tally.queries;
            if (m_waiting) {
                ++m_tally.refused;
                // FALSE refuses the end of the session for now. Once the wait is over the question
                // goes on to the base class instead.
                return FALSE;
            }
        }
        return TestFrame::WindowProc(message, wParam, lParam);
    }

private:
    WaitTally& m_tally;
    bool m_waiting = false;
};

} // namespace

// The first question comes during the wait and is refused, making one query and one refusal. The
// second comes after the handler has returned and is accepted, making two queries, still one
// refusal and one session end.
TEST(LogOff, AWindowWaitingInsideAHandlerHasTheSessionEndOnceItsWaitIsOver)
{
    FrameMessages().clear();
    LogOffApp app;
    WaitTally tally;
    app.AddDocTemplate(new win::CSingleDocTemplate(
        501, zmotest::kDocStrings, [] { return new zmotest::TestDoc; },
        [&tally] { return new WaitingFrame(zmotest::UniqueClassName("ZmoWaitingLogOff"), tally); },
        [] { return new zmotest::TestView; }));
    ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
    // Posted before Run, so the handler and its nested wait happen inside the main loop.
    app.m_pMainWnd->PostMessage(kWorkMessage);

    EXPECT_EQ(0, app.Run());

    EXPECT_TRUE(tally.waitEnded) << "the window outlived the signal that came during its wait";
    EXPECT_EQ(1, tally.refused);
    EXPECT_EQ(2, tally.queries) << "asked again at the loop's top, where its answer ends the session";
    EXPECT_EQ(1, EndSessions());
    EXPECT_EQ(1, app.exits);
    EXPECT_EQ(0, app.framesAtExit);
}
