#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing/ControlInput.h"
#include "win/testing/PostedTexts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kAsk = WM_APP + 1;
constexpr UINT kRecord = WM_APP + 2;
constexpr UINT kReadText = WM_APP + 4;

// A window that records what it receives.
class Recorder : public win::CWnd {
public:
    std::vector<WPARAM> records;
    std::vector<std::string> texts;
    int ticks = 0;
    int killAfter = 0;

    BOOL Make()
    {
        win::EnsureQtApplication();
        return Create("recorder", WS_OVERLAPPED, RECT { 0, 0, 100, 80 }, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case kAsk:
            return LRESULT(wParam * 2 + 1);
        case kRecord:
            records.push_back(wParam);
            return 0;
        case kReadText:
            texts.emplace_back(reinterpret_cast<const char*>(lParam));
            return 0;
        case WM_TIMER:
            ++ticks;
            if (ticks == killAfter)
                KillTimer(wParam);
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

void PumpFor(int milliseconds)
{
    win::WaitServingSentMessages(
        [end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds)] {
            win::ProcessPendingMessages();
            return std::chrono::steady_clock::now() >= end;
        },
        DWORD(milliseconds) + 1000);
}

// Ten ticks of a 100 ms timer take a second at least; a busy machine may only
// make them later, so the test waits for them rather than counting a second.
TEST(WindowMessages, TimerOf100msTicksTenTimesASecond)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(wnd.SetTimer(7, 100), 7u);
    win::WaitServingSentMessages(
        [&wnd] {
            win::ProcessPendingMessages();
            return wnd.ticks >= 10;
        },
        20000);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(10, wnd.ticks);
    EXPECT_GE(elapsed, std::chrono::milliseconds(900)) << "the ticks came before their time";
}

TEST(WindowMessages, TimerKilledInItsHandlerFiresNoMore)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    wnd.killAfter = 2;
    wnd.SetTimer(3, 10);
    PumpFor(150);
    EXPECT_EQ(wnd.ticks, 2);
    EXPECT_FALSE(wnd.KillTimer(3));
}

TEST(WindowMessages, SendFromWorkerThreadReturnsHandlersResult)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    const win::HWND hwnd = wnd.GetSafeHwnd();
    std::atomic<LRESULT> result { 0 };
    std::atomic<bool> finished { false };
    std::thread worker([&] {
        result = win::SendMessage(hwnd, kAsk, 20, 0);
        finished = true;
    });
    // The user-interface thread waits for the worker while serving its send.
    EXPECT_TRUE(win::WaitServingSentMessages([&] { return finished.load(); }, 5000));
    worker.join();
    EXPECT_EQ(result.load(), 41);
    EXPECT_EQ(wnd.SendMessage(kAsk, 1), 3);
}

TEST(WindowMessages, SendToDestroyedWindowGivesZero)
{
    win::HWND hwnd = nullptr;
    {
        Recorder wnd;
        ASSERT_TRUE(wnd.Make());
        hwnd = wnd.GetSafeHwnd();
    }
    EXPECT_FALSE(win::IsWindow(hwnd));
    LRESULT result = -1;
    std::thread worker([&] { result = win::SendMessage(hwnd, kAsk, 1, 0); });
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(win::PostMessage(hwnd, kRecord, 1, 0));
}

TEST(WindowMessages, PostedMessagesArriveInOrderFromEveryThread)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    const win::HWND hwnd = wnd.GetSafeHwnd();
    std::thread worker([hwnd] {
        for (WPARAM i = 0; i < 500; ++i)
            win::PostMessage(hwnd, kRecord, i, 0);
    });
    worker.join();
    for (WPARAM i = 500; i < 600; ++i)
        wnd.PostMessage(kRecord, i);
    win::WaitServingSentMessages(
        [&] {
            win::ProcessPendingMessages();
            return wnd.records.size() == 600;
        },
        5000);
    ASSERT_EQ(wnd.records.size(), 600u);
    for (WPARAM i = 0; i < 600; ++i)
        ASSERT_EQ(wnd.records[i], i);
}

// The sender's own text may be gone before the message arrives; the message's
// copy lasts until it was handled, or until its window is found gone.
TEST(WindowMessages, APostedTextLivesUntilItsMessageWasHandled)
{
    Recorder reader;
    Recorder gone;
    ASSERT_TRUE(reader.Make());
    ASSERT_TRUE(gone.Make());
    {
        std::string text = "1,on";
        ASSERT_TRUE(win::PostMessageWithText(reader.GetSafeHwnd(), kReadText, 0, text));
        ASSERT_TRUE(win::PostMessageWithText(gone.GetSafeHwnd(), kReadText, 0, text));
        text.assign(100, 'x');
    }
    const win::HWND goneHandle = gone.GetSafeHwnd();
    gone.DestroyWindow();
    EXPECT_EQ(2u, win::testing::PostedTextsWaiting());
    win::testing::DrainMessages();
    EXPECT_EQ(std::vector<std::string> { "1,on" }, reader.texts);
    EXPECT_TRUE(gone.texts.empty());
    EXPECT_EQ(0u, win::testing::PostedTextsWaiting());
    EXPECT_FALSE(win::PostMessageWithText(goneHandle, kReadText, 0, "lost"));
    EXPECT_EQ(0u, win::testing::PostedTextsWaiting());
}

// Answers on the user-interface thread whether a posted message and two ticks came.
class TallyRecorder : public Recorder {
public:
    static constexpr UINT kTally = WM_APP + 3;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kTally)
            return !records.empty() && ticks >= 2 ? 1 : 0;
        return Recorder::WindowProc(message, wParam, lParam);
    }
};

// The work ends only once the user-interface thread has handled a posted
// message, timers and the work's own sends.
TEST(WindowMessages, WorkRunOffTheUserInterfaceThreadLeavesItAnswering)
{
    TallyRecorder wnd;
    ASSERT_TRUE(wnd.Make());
    const win::HWND hwnd = wnd.GetSafeHwnd();
    wnd.SetTimer(5, 10);
    std::thread::id workThread;
    LRESULT sent = 0;
    win::RunAnsweringMessages([&] {
        workThread = std::this_thread::get_id();
        win::PostMessage(hwnd, kRecord, 7, 0);
        sent = win::SendMessage(hwnd, kAsk, 4, 0);
        while (win::SendMessage(hwnd, TallyRecorder::kTally, 0, 0) != 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    wnd.KillTimer(5);
    EXPECT_NE(std::this_thread::get_id(), workThread);
    EXPECT_EQ(9, sent);
    EXPECT_EQ(std::vector<WPARAM> { 7 }, wnd.records);
}

TEST(WindowMessages, AnExceptionOfTheWorkReachesTheCaller)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    EXPECT_THROW(win::RunAnsweringMessages([] { throw std::runtime_error("lost"); }), std::runtime_error);
    int ran = 0;
    std::thread other([&] { win::RunAnsweringMessages([&] { ++ran; }); });
    other.join();
    EXPECT_EQ(1, ran) << "off the user-interface thread the work just runs";
}

// The loop's idle hook and pre-translation.
class LoopApp : public win::CWinApp {
public:
    std::vector<LONG> idleCounts;
    std::vector<UINT> seen;

    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        if (count == 2)
            m_pMainWnd->PostMessage(kRecord, 99);
        return count < 2;
    }
    BOOL PreTranslateMessage(win::MSG* msg) override
    {
        seen.push_back(msg->message);
        if (msg->message == kRecord && msg->wParam == 99) {
            win::PostQuitMessage(5);
            return TRUE;
        }
        return CWinApp::PreTranslateMessage(msg);
    }
};

TEST(MessageLoop, RunsIdleAndPreTranslatesUntilQuit)
{
    Recorder wnd;
    ASSERT_TRUE(wnd.Make());
    LoopApp app;
    app.m_pMainWnd = &wnd;
    EXPECT_EQ(app.Run(), 5);
    EXPECT_EQ(app.idleCounts, (std::vector<LONG> { 0, 1, 2 }));
    EXPECT_EQ(app.seen, std::vector<UINT> { kRecord });
    EXPECT_TRUE(wnd.records.empty());
}

} // namespace
