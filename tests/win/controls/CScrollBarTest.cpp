/*
 * Sends a line and a page action through a horizontal scroll bar to a parent that only records
 * them. The bar's range, page and position are set first and read back afterwards, which shows
 * that the bar leaves moving to its parent.
 */
#include "win/controls/CScrollBar.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowStyles.h"

#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A parent that keeps every WM_HSCROLL and moves the bar where the code says.
class ScrollParent : public win::CWnd {
public:
    struct Notice {
        int code;
        int position;
        LPARAM bar;
    };
    std::vector<Notice> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL) {
            // The low word is the scroll code, the high word a position, and lParam the handle of
            // the bar that sent it.
            notices.push_back(Notice { LOWORD(wParam), HIWORD(wParam), lParam });
            // The message ends here without a call to SetScrollInfo, which is why the position is
            // still 40 at the end.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(CScrollBar, TellsItsParentAndStaysWhereTheParentPutsIt)
{
    ScrollParent parent;
    ASSERT_TRUE(parent.Create("parent", WS_OVERLAPPED, RECT { 0, 0, 300, 100 }, nullptr));
    win::CScrollBar bar;
    ASSERT_TRUE(bar.Create("", WS_CHILD | WS_VISIBLE | win::SBS_HORZ, RECT { 10, 60, 290, 75 }, &parent, 108));
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 40;
    ASSERT_TRUE(bar.SetScrollInfo(SB_CTL, info));

    win::testing::ScrollBarAction(bar, SB_CTL, SB_LINEDOWN);
    win::testing::ScrollBarAction(bar, SB_CTL, SB_PAGEUP);
    ASSERT_EQ(2u, parent.notices.size());
    EXPECT_EQ(SB_LINEDOWN, parent.notices[0].code);
    EXPECT_EQ(SB_PAGEUP, parent.notices[1].code);
    EXPECT_EQ(LPARAM(bar.GetSafeHwnd()), parent.notices[0].bar);

    SCROLLINFO read;
    ASSERT_TRUE(bar.GetScrollInfo(SB_CTL, &read));
    EXPECT_EQ(40, read.nPos) << "the parent did not move it";
    EXPECT_EQ(0, read.nMin);
    EXPECT_EQ(99, read.nMax);
    EXPECT_EQ(10u, read.nPage);
    // With no thumb being dragged, the track position equals the position.
    EXPECT_EQ(40, read.nTrackPos);
}
