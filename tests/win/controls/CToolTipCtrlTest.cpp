/*
 * Checks that a tooltip fetches its text from the window it serves instead of keeping a copy. The
 * window counts the requests and answers with whatever its text is then. A tip must be created
 * before a tool can be added, and without a tool it has nothing to ask for or show.
 */
#include "win/controls/CToolTipCtrl.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing/ToolTips.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A window that answers the tip's question with its current text.
class TipWindow : public win::CWnd {
public:
    std::string text;
    int asked = 0;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* info = reinterpret_cast<win::NMTTDISPINFO*>(lParam);
        if (info->hdr.code != TTN_NEEDTEXT)
            return FALSE;
        // Counts only requests for text; other notifications have been declined above.
        ++asked;
        info->szText = text;
        return TRUE;
    }
};

TEST(ToolTip, KeepsItsDelaysAndWidthAndAsksItsWindowForTheTextEachTime)
{
    TipWindow window;
    ASSERT_TRUE(window.Create("", WS_VISIBLE, RECT { 0, 0, 200, 100 }, nullptr));
    win::CToolTipCtrl tip;
    EXPECT_FALSE(tip.AddTool(&window)) << "not created";
    ASSERT_TRUE(tip.Create(&window, TTS_ALWAYSTIP | TTS_BALLOON));
    EXPECT_FALSE(tip.Create(&window, 0)) << "once";
    tip.SetDelayTime(TTDT_AUTOPOP, 5000);
    tip.SetDelayTime(TTDT_INITIAL, 4000);
    tip.SetDelayTime(TTDT_RESHOW, 3000);
    tip.SetMaxTipWidth(512);
    EXPECT_EQ(5000, tip.GetDelayTime(TTDT_AUTOPOP));
    EXPECT_EQ(4000, tip.GetDelayTime(TTDT_INITIAL));
    EXPECT_EQ(3000, tip.GetDelayTime(TTDT_RESHOW));
    EXPECT_EQ(512, tip.GetMaxTipWidth());
    EXPECT_EQ(DWORD(TTS_ALWAYSTIP | TTS_BALLOON), tip.GetStyle());

    EXPECT_EQ("", tip.RequestText()) << "no tool yet";
    ASSERT_TRUE(tip.AddTool(&window));
    window.text = "値 12.5";
    EXPECT_EQ("値 12.5", tip.RequestText());
    // The text changes with no word to the tip, and the next request already sees it.
    window.text.clear();
    EXPECT_EQ("", tip.RequestText());
    // The request made before AddTool never reached the window, so only two were counted.
    EXPECT_EQ(2, window.asked);
    tip.Pop();
    window.DestroyWindow();
    EXPECT_EQ("", tip.RequestText()) << "the tool is gone";
}

TEST(ToolTip, UpdateShowsTheToolsTextAtOnce)
{
    TipWindow window;
    ASSERT_TRUE(window.Create("", WS_VISIBLE, RECT { 0, 0, 200, 100 }, nullptr));
    win::CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&window, TTS_ALWAYSTIP));
    EXPECT_EQ(0, tip.SendMessage(TTM_UPDATE, 0, 0)) << "no tool: nothing to show";
    EXPECT_EQ("", win::testing::ShownToolTipText());
    ASSERT_TRUE(tip.AddTool(&window));
    // A hand-made mouse move over the tool. Relaying it must not bring up the tip; the TTM_UPDATE
    // sent afterwards does that.
    win::MSG move;
    move.hwnd = window.GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.pt = POINT { 40, 30 };
    tip.SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    EXPECT_EQ("", win::testing::ShownToolTipText()) << "relaying alone shows nothing";
    window.text = "10:00:00\nstart";
    tip.SendMessage(TTM_UPDATE, 0, 0);
    EXPECT_EQ("10:00:00\nstart", win::testing::ShownToolTipText());
    window.DestroyWindow();
}

} // namespace
