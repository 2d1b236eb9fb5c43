/*
 * Fills two windows with one colour each and reads single screen pixels back through
 * GetScreenPixel. Points start in client coordinates and pass through ClientToScreen first,
 * because the read takes screen coordinates.
 */
#include "win/painting/ScreenPixel.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/painting/CClientDC.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

namespace {

// A shown window whose client area is one colour.
class SolidWindow : public win::CWnd {
public:
    SolidWindow(const RECT& place, COLORREF colour)
    {
        win::EnsureQtApplication();
        Create("solid", WS_OVERLAPPED, place, nullptr);
        ShowWindow(SW_SHOW);
        // Messages raised by showing the window are handled before the fill, so that a pending
        // paint can't cover the colour.
        win::testing::DrainMessages();
        win::CClientDC dc(this);
        win::CBrush brush(colour);
        RECT client;
        GetClientRect(&client);
        dc.FillRect(&client, &brush);
    }
};

TEST(ScreenPixel, ThePixelIsReadFromTheWindowUnderThePoint)
{
    SolidWindow green(RECT { 0, 0, 120, 80 }, RGB(0, 160, 0));
    SolidWindow blue(RECT { 300, 0, 420, 80 }, RGB(0, 0, 255));
    struct Case {
        const win::CWnd& window;
        COLORREF colour;
    };
    for (const Case& c : { Case { green, RGB(0, 160, 0) }, Case { blue, RGB(0, 0, 255) } }) {
        POINT point { 30, 20 };
        c.window.ClientToScreen(&point);
        COLORREF read = 0;
        ASSERT_TRUE(win::GetScreenPixel(point, &read));
        EXPECT_EQ(c.colour, read);
    }
    POINT between { 60, 20 };
    green.ClientToScreen(&between);
    // Moves the point from x 60 to about 180: right of the green window, which is 120 wide, and
    // left of the blue one, which starts at 300.
    between.x += 120;
    COLORREF read = 0;
    EXPECT_FALSE(win::GetScreenPixel(between, &read)) << "no window of the program shows there";
    EXPECT_FALSE(win::GetScreenPixel(POINT {}, nullptr));
}

} // namespace
