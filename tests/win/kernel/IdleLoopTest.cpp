#include "win/controls/CListBox.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CPaintDC.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPoke = WM_APP + 7;
constexpr int kActingTick = 3;
constexpr int kLastTick = 10;

// Counts what it is sent and painted; its paint sends on, as a page's paint
// asks its display objects.
class Target : public win::CWnd {
public:
    int pokes = 0;
    int paints = 0;
    win::CListBox list;

    BOOL Make()
    {
        win::EnsureQtApplication();
        if (!Create("target", WS_OVERLAPPED | WS_VISIBLE, RECT { 0, 0, 200, 150 }, nullptr))
            return FALSE;
        if (!list.Create("", WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT { 0, 0, 120, 60 }, this, 5))
            return FALSE;
        for (int i = 0; i < 50; ++i)
            list.AddString("item " + std::to_string(i));
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPoke) {
            ++pokes;
            return 0;
        }
        if (message == WM_PAINT) {
            win::CPaintDC dc(this);
            ++paints;
            SendMessage(kPoke);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

enum class Act { Nothing, Post, Send, Repaint, Wheel };

void Perform(Act act, Target& target)
{
    switch (act) {
    case Act::Nothing:
        break;
    case Act::Post:
        target.PostMessage(kPoke);
        break;
    case Act::Send:
        target.SendMessage(kPoke);
        break;
    case Act::Repaint:
        target.Invalidate();
        target.UpdateWindow();
        break;
    case Act::Wheel:
        win::testing::SendWheel(target.list, -120);
        break;
    }
}

// Ticks every millisecond and ends after its tenth tick; records at which tick
// each idle pass began and how often the loop had waited for messages by then.
class TickingApp : public win::CWinApp {
public:
    TickingApp(Target& target, Act onTick, Act inPass)
        : m_target(target)
        , m_onTick(onTick)
        , m_inPass(inPass)
    {
        SetIdleTickPeriod(1);
    }

    struct Pass {
        int ticks;
        int waits;
    };
    std::vector<Pass> passes;
    int ticks = 0;
    int waits = 0;

    BOOL OnIdle(LONG count) override
    {
        if (count == 0) {
            passes.push_back({ ticks, waits });
            Perform(m_inPass, m_target);
        }
        return FALSE;
    }
    BOOL PumpMessage() override
    {
        ++waits;
        return CWinApp::PumpMessage();
    }
    void OnIdleTick() override
    {
        ++ticks;
        if (ticks == kActingTick)
            Perform(m_onTick, m_target);
        if (ticks == kLastTick)
            win::PostQuitMessage(0);
    }

private:
    Target& m_target;
    Act m_onTick;
    Act m_inPass;
};

TEST(IdleLoop, AnIdlePassFollowsMessagesAndInputButNotTicksPaintingOrWhatThePassSends)
{
    struct Case {
        const char* what;
        Act onTick;
        Act inPass;
        std::size_t passes;
    };
    const Case cases[] = {
        { "nothing happens", Act::Nothing, Act::Nothing, 1 },
        { "a tick posts a message", Act::Post, Act::Nothing, 2 },
        { "a tick sends a message", Act::Send, Act::Nothing, 2 },
        { "a tick turns the wheel on a list", Act::Wheel, Act::Nothing, 2 },
        { "a tick repaints a window that sends on while it paints", Act::Repaint, Act::Nothing, 1 },
        { "every pass sends a message", Act::Nothing, Act::Send, 1 },
        { "every pass repaints", Act::Nothing, Act::Repaint, 1 },
    };
    for (const Case& c : cases) {
        Target target;
        ASSERT_TRUE(target.Make());
        win::ProcessPendingMessages();
        TickingApp app(target, c.onTick, c.inPass);
        EXPECT_EQ(0, app.Run()) << c.what;
        EXPECT_EQ(kLastTick, app.ticks) << c.what << ": the loop rests and the ticks go on";
        ASSERT_EQ(c.passes, app.passes.size()) << c.what;
        // A tick due when the loop begins may come first, but the loop
        // waits for nothing before its first pass.
        EXPECT_EQ(0, app.passes.front().waits) << c.what << ": the loop starts with a pass";
        EXPECT_GE(1, app.passes.front().ticks) << c.what;
        // A posted message may wait behind a tick that came meanwhile.
        if (c.passes > 1) {
            EXPECT_LE(kActingTick, app.passes.back().ticks) << c.what;
            EXPECT_LT(0, app.passes.back().waits) << c.what << ": the loop rested before the tick";
        }
        if (c.onTick == Act::Repaint || c.inPass == Act::Repaint) {
            EXPECT_LT(0, target.paints) << c.what;
        }
    }
}

} // namespace
