#include "ui/frame/CRectTracker2.h"

#include "TrackerTestSupport.h"
#include "support/ImageProbes.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/Keyboard.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using trackertest::TrackedWindow;
using TrackerDrag = trackertest::TrackerTest;

constexpr int kDottedOutside = CRectTracker2::kDottedLine | CRectTracker2::kResizeOutside;
constexpr int kLine = kDottedOutside | CRectTracker2::kLineMode;

TEST(CRectTracker2, MiddleHandlesNeedTwiceTheHandleSize)
{
    struct Case {
        RECT rect;
        UINT mask;
    };
    const Case cases[] = {
        { { 0, 0, 12, 40 }, 0xAF },
        { { 0, 0, 13, 40 }, 0xFF },
        { { 0, 0, 40, 12 }, 0x5F },
        { { 0, 0, 40, 13 }, 0xFF },
        { { 0, 0, 11, 11 }, 0x0F },
        { { 40, 40, 0, 0 }, 0xFF },
    };
    for (const Case& c : cases) {
        CRectTracker2 tracker(c.rect, kDottedOutside, 0);
        EXPECT_EQ(tracker.GetVisibleHandles(), c.mask) << zmotest::RectText(c.rect);
    }
}

TEST(CRectTracker2, HandlesInsideShrinkOnASmallRectangleAndHandlesOutsideDoNot)
{
    struct Case {
        int style;
        RECT rect;
        int extent;
    };
    const Case cases[] = {
        { CRectTracker2::kResizeInside, { 0, 0, 6, 6 }, 3 },
        { CRectTracker2::kResizeInside, { 0, 0, 6, 40 }, 3 },
        { CRectTracker2::kResizeInside, { 0, 0, 12, 12 }, 6 },
        { CRectTracker2::kResizeOutside, { 0, 0, 6, 6 }, 6 },
    };
    for (const Case& c : cases) {
        CRectTracker2 tracker(c.rect, c.style, 0);
        EXPECT_EQ(tracker.GetHandleExtent(nullptr), c.extent) << c.style << " " << zmotest::RectText(c.rect);
        EXPECT_EQ(tracker.GetHandleRect(CRectTracker2::kHitTopLeft).right
                - tracker.GetHandleRect(CRectTracker2::kHitTopLeft).left,
            c.extent);
    }
}

TEST(CRectTracker2, TheGrabbedHandleKeepsItsPlaceOnAnInvertedRectangle)
{
    CRectTracker2 upright(RECT { 10, 10, 50, 50 }, CRectTracker2::kResizeInside, 0);
    CRectTracker2 inverted(RECT { 50, 50, 10, 10 }, CRectTracker2::kResizeInside, 0);
    EXPECT_EQ(zmotest::RectText(upright.GetHandleRect(CRectTracker2::kHitBottomRight)), "44,44,50,50");
    EXPECT_EQ(zmotest::RectText(inverted.GetHandleRect(CRectTracker2::kHitTopLeft)), "44,44,50,50");
    EXPECT_EQ(inverted.HitTestPoint(POINT { 47, 47 }), CRectTracker2::kHitTopLeft);
    EXPECT_EQ(inverted.HitTestPoint(POINT { 30, 30 }), CRectTracker2::kHitMiddle);
    EXPECT_EQ(inverted.HitTestPoint(POINT { 52, 30 }), CRectTracker2::kHitNothing);
}

TEST(CRectTracker2, AVerticalLineIsHitSixPixelsEitherSideAndAtItsEnds)
{
    CRectTracker2 line(RECT { 100, 50, 100, 150 }, kLine, 0);
    for (int x = 90; x <= 110; ++x) {
        const int expected = x >= 95 && x <= 106 ? CRectTracker2::kHitMiddle : CRectTracker2::kHitNothing;
        EXPECT_EQ(line.HitTestPoint(POINT { x, 100 }), expected) << x;
    }
    EXPECT_EQ(line.HitTestPoint(POINT { 100, 30 }), CRectTracker2::kHitNothing) << "beyond its end";
    EXPECT_EQ(line.HitTestPoint(POINT { 101, 51 }), CRectTracker2::kHitTopLeft);
    EXPECT_EQ(line.HitTestPoint(POINT { 99, 149 }), CRectTracker2::kHitBottomRight);

    // A slanted line is followed pixel by pixel.
    CRectTracker2 slanted(RECT { 0, 0, 200, 100 }, kLine, 0);
    EXPECT_EQ(slanted.HitTestPoint(POINT { 100, 50 }), CRectTracker2::kHitMiddle);
    EXPECT_EQ(slanted.HitTestPoint(POINT { 100, 62 }), CRectTracker2::kHitNothing);
    EXPECT_EQ(slanted.HitTestPoint(POINT { 100, 44 }), CRectTracker2::kHitMiddle);
}

TEST(CRectTracker2, TheCursorFollowsTheHitCode)
{
    TrackedWindow wnd;
    struct Case {
        int style;
        RECT rect;
        POINT at;
        int cursor;
    };
    const Case cases[] = {
        { kLine, { 100, 50, 100, 150 }, { 100, 50 }, win::IDC_CROSS },
        { kLine, { 100, 50, 100, 150 }, { 100, 150 }, win::IDC_CROSS },
        { kLine, { 100, 50, 100, 150 }, { 102, 100 }, win::IDC_SIZEALL },
        { kDottedOutside, { 50, 50, 100, 100 }, { 46, 46 }, win::IDC_SIZENWSE },
        { kDottedOutside, { 50, 50, 100, 100 }, { 103, 46 }, win::IDC_SIZENESW },
        { kDottedOutside, { 50, 50, 100, 100 }, { 75, 46 }, win::IDC_SIZENS },
        { kDottedOutside, { 50, 50, 100, 100 }, { 46, 75 }, win::IDC_SIZEWE },
        { kDottedOutside, { 50, 50, 100, 100 }, { 75, 75 }, win::IDC_SIZEALL },
    };
    for (const Case& c : cases) {
        win::testing::SendMouse(wnd, WM_MOUSEMOVE, c.at.x, c.at.y);
        win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
        CRectTracker2 tracker(c.rect, c.style, 0);
        ASSERT_TRUE(tracker.UpdateCursor(&wnd, HTCLIENT)) << c.at.x << "," << c.at.y;
        EXPECT_EQ(win::GetCursor(), win::LoadStandardCursor(c.cursor)) << c.at.x << "," << c.at.y;
    }
    CRectTracker2 tracker(RECT { 50, 50, 100, 100 }, kDottedOutside, 0);
    EXPECT_FALSE(tracker.UpdateCursor(&wnd, 2)) << "not the client area";
    win::testing::SendMouse(wnd, WM_MOUSEMOVE, 200, 200);
    EXPECT_FALSE(tracker.UpdateCursor(&wnd, HTCLIENT)) << "nothing under the mouse";
}

TEST_F(TrackerDrag, AMoveReleasedBeforeTwoHundredMillisecondsIsAClick)
{
    TrackedWindow wnd;
    for (const DWORD after : { 0u, 199u, 200u, 450u }) {
        CRectTracker2 tracker(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
        Drag(wnd, POINT { 50, 45 }, after);
        const BOOL changed = tracker.TrackDrag(&wnd, POINT { 40, 40 }, FALSE, nullptr, 0);
        const bool moves = after >= 200;
        EXPECT_EQ(changed, moves ? TRUE : FALSE) << after;
        EXPECT_EQ(zmotest::RectText(tracker.Rect), moves ? "30,25,70,65" : "20,20,60,60") << after;
        EXPECT_EQ(win::CWnd::GetCapture(), nullptr);
    }
}

TEST_F(TrackerDrag, EscapeOrTheRightButtonRestoresTheRectangle)
{
    TrackedWindow wnd;
    for (const bool escape : { true, false }) {
        CRectTracker2 tracker(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
        win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 80, 90, MK_LBUTTON);
        Wait(500);
        if (escape)
            win::testing::QueueKey(wnd, VK_ESCAPE);
        else
            win::testing::QueueMouse(wnd, WM_RBUTTONDOWN, 80, 90, MK_LBUTTON | MK_RBUTTON);
        EXPECT_FALSE(tracker.TrackDrag(&wnd, POINT { 40, 40 }, FALSE, nullptr, 0)) << escape;
        EXPECT_EQ(zmotest::RectText(tracker.Rect), "20,20,60,60") << escape;
        win::testing::ClearQueuedInput();
    }
}

TEST_F(TrackerDrag, OtherKeysDuringADragAreLost)
{
    TrackedWindow wnd;
    wnd.SetFocus();
    CRectTracker2 tracker(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
    win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 45, 40, MK_LBUTTON);
    win::testing::QueueKey(wnd, 'A');
    win::testing::QueueKey(wnd, VK_DELETE);
    Drag(wnd, POINT { 50, 40 });
    EXPECT_TRUE(tracker.TrackDrag(&wnd, POINT { 40, 40 }, FALSE, nullptr, 0));
    EXPECT_EQ(zmotest::RectText(tracker.Rect), "30,20,70,60");
    win::testing::PumpMessages(10);
    for (const UINT message : wnd.received)
        EXPECT_NE(message, WM_KEYDOWN);
    EXPECT_EQ(std::count(wnd.received.begin(), wnd.received.end(), WM_CHAR), 0);
}

TEST_F(TrackerDrag, ACornerDraggedPastTheOppositeCornerStopsAtTheMinimumSize)
{
    TrackedWindow wnd;
    struct Case {
        POINT grab;
        POINT to;
        const char* rect;
    };
    const Case cases[] = {
        { { 62, 62 }, { 5, 8 }, "20,20,24,24" },
        { { 16, 16 }, { 90, 100 }, "56,56,60,60" },
        { { 62, 62 }, { 24, 70 }, "20,20,24,68" },
    };
    for (const Case& c : cases) {
        CRectTracker2 tracker(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
        Drag(wnd, c.to);
        EXPECT_TRUE(tracker.TrackDrag(&wnd, c.grab, FALSE, nullptr, 0));
        EXPECT_EQ(zmotest::RectText(tracker.Rect), c.rect) << c.to.x << "," << c.to.y;
    }
}

TEST_F(TrackerDrag, WithShiftALineSnapsToTheNearerAxis)
{
    TrackedWindow wnd;
    win::testing::HeldKeys shift { VK_SHIFT };
    struct Case {
        double degrees;
        const char* rect;
    };
    for (const Case c : { Case { 30, "100,150,187,150" }, Case { 60, "100,150,100,63" } }) {
        CRectTracker2 line(RECT { 100, 150, 150, 150 }, kLine, 0);
        const double radians = c.degrees * 3.14159265358979 / 180;
        const POINT to { 100 + LONG(std::lround(100 * std::cos(radians))),
            150 - LONG(std::lround(100 * std::sin(radians))) };
        Drag(wnd, to);
        EXPECT_TRUE(line.TrackDrag(&wnd, POINT { 150, 150 }, TRUE, nullptr, 0));
        EXPECT_EQ(zmotest::RectText(line.Rect), c.rect) << c.degrees;
    }
}

TEST_F(TrackerDrag, TheAspectRatioIsKeptByStyleOrWithAlt)
{
    TrackedWindow wnd;
    struct Case {
        int style;
        bool alt;
        POINT to;
        const char* rect;
    };
    const Case cases[] = {
        { kDottedOutside | CRectTracker2::kKeepAspectRatio, false, { 163, 73 }, "0,0,160,80" },
        { kDottedOutside | CRectTracker2::kKeepAspectRatio, false, { 123, 103 }, "0,0,200,100" },
        { kDottedOutside, true, { 163, 73 }, "0,0,160,80" },
        { kDottedOutside, false, { 163, 73 }, "0,0,160,70" },
    };
    for (const Case& c : cases) {
        std::optional<win::testing::HeldKeys> alt;
        if (c.alt)
            alt.emplace(std::initializer_list<UINT> { VK_MENU });
        CRectTracker2 tracker(RECT { 0, 0, 100, 50 }, c.style, 0);
        Drag(wnd, c.to);
        EXPECT_TRUE(tracker.TrackDrag(&wnd, POINT { 103, 53 }, FALSE, nullptr, 0));
        EXPECT_EQ(zmotest::RectText(tracker.Rect), c.rect) << c.to.x << "," << c.to.y;
    }
}

TEST_F(TrackerDrag, TheSquareStyleMakesASquareOfTheLargerExtent)
{
    TrackedWindow wnd;
    struct Case {
        POINT grab;
        POINT to;
        const char* rect;
    };
    const Case cases[] = {
        { { 103, 53 }, { 153, 83 }, "0,0,150,150" },
        { { 103, 53 }, { 63, 123 }, "0,0,120,120" },
        { { 50, 53 }, { 50, 83 }, "0,0,80,80" },
        { { -3, -3 }, { 37, 7 }, "40,-10,100,50" },
    };
    for (const Case& c : cases) {
        CRectTracker2 tracker(RECT { 0, 0, 100, 50 }, kDottedOutside | CRectTracker2::kKeepSquare, 0);
        Drag(wnd, c.to);
        EXPECT_TRUE(tracker.TrackDrag(&wnd, c.grab, FALSE, nullptr, 0));
        EXPECT_EQ(zmotest::RectText(tracker.Rect), c.rect) << c.to.x << "," << c.to.y;
    }
}

TEST_F(TrackerDrag, LosingTheCaptureEndsTheDrag)
{
    TrackedWindow wnd;
    CRectTracker2 resize(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
    win::testing::QueueAction([] { win::ReleaseCapture(); });
    EXPECT_FALSE(resize.TrackDrag(&wnd, POINT { 62, 62 }, FALSE, nullptr, 0)) << "nothing moved";

    CRectTracker2 move(RECT { 20, 20, 60, 60 }, kDottedOutside, 0);
    win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 50, 45, MK_LBUTTON);
    Wait(250);
    win::testing::QueueAction([] { win::ReleaseCapture(); });
    EXPECT_TRUE(move.TrackDrag(&wnd, POINT { 40, 40 }, FALSE, nullptr, 0));
    EXPECT_EQ(zmotest::RectText(move.Rect), "30,25,70,65");
    EXPECT_EQ(win::testing::QueuedInputLeft(), 0u);
}

TEST_F(TrackerDrag, ANewRectangleFollowsTheMouseFromThePress)
{
    TrackedWindow wnd;
    CRectTracker2 band(RECT {}, kDottedOutside, 0);
    win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 120, 100, MK_LBUTTON);
    Drag(wnd, POINT { 10, 20 }, 0);
    EXPECT_TRUE(band.TrackNewRect(&wnd, POINT { 50, 60 }, TRUE));
    EXPECT_EQ(zmotest::RectText(band.Rect), "50,60,10,20") << "inverted, as dragged";

    CRectTracker2 click(RECT {}, kDottedOutside, 0);
    win::testing::QueueMouse(wnd, WM_LBUTTONUP, 50, 60);
    EXPECT_FALSE(click.TrackNewRect(&wnd, POINT { 50, 60 }, TRUE));
}

TEST(CRectTracker2, HandlesShowTheLockedAndTheCurrentObject)
{
    struct Case {
        BOOL current;
        BOOL locked;
        COLORREF fill;
    };
    const Case cases[] = {
        { FALSE, TRUE, RGB(255, 0, 0) },
        { TRUE, TRUE, RGB(255, 0, 0) },
        { TRUE, FALSE, RGB(0, 0, 255) },
        { FALSE, FALSE, RGB(255, 255, 255) },
    };
    for (const Case& c : cases) {
        win::Image image(160, 160, RGB(0, 255, 0));
        win::CDC dc(image);
        CRectTracker2 tracker(RECT { 50, 50, 100, 100 }, kDottedOutside, 0);
        tracker.DrawSelection(&dc, c.current, c.locked);
        // Top-left handle (44, 44)-(50, 50) and bottom-middle handle below the frame.
        EXPECT_EQ(image.GetPixel(46, 46), c.fill);
        EXPECT_EQ(image.GetPixel(44, 44), RGB(0, 0, 0)) << "framed in black";
        EXPECT_EQ(image.GetPixel(49, 49), RGB(0, 0, 0));
        EXPECT_EQ(image.GetPixel(75, 103), c.fill);
        EXPECT_EQ(image.GetPixel(75, 75), RGB(0, 255, 0)) << "the inside stays";
        int dots = 0;
        for (int y = 60; y < 70; ++y)
            dots += image.GetPixel(49, y) == RGB(0, 0, 0) ? 1 : 0;
        EXPECT_GT(dots, 0) << "the dotted frame";
        EXPECT_LT(dots, 10) << "is dotted";
    }
}

TEST(CRectTracker2, DrawsInDeviceCoordinatesWhateverTheContextsOrigin)
{
    win::Image image(160, 160, RGB(0, 255, 0));
    win::CDC dc(image);
    dc.SetViewportOrg(-30, -20);
    CRectTracker2 tracker(RECT { 50, 50, 100, 100 }, kDottedOutside, 0);
    tracker.DrawSelection(&dc, TRUE, FALSE);
    EXPECT_EQ(image.GetPixel(46, 46), RGB(0, 0, 255));
    EXPECT_EQ(image.GetPixel(16, 26), RGB(0, 255, 0));
    EXPECT_EQ(-30, dc.GetViewportOrg().x) << "the context's own origin comes back";
}

TEST(CRectTracker2, FeedbackDrawnAgainLeavesTheImageAsItWas)
{
    const int styles[] = {
        kDottedOutside,
        kDottedOutside | CRectTracker2::kEllipseFeedback,
        kLine,
        CRectTracker2::kHatchedBorder | CRectTracker2::kResizeInside,
    };
    for (const int style : styles) {
        win::Image image(120, 100, RGB(255, 255, 255));
        for (int x = 0; x < 120; ++x)
            for (int y = 30; y < 40; ++y)
                image.SetPixel(x, y, RGB(x * 2, 90, 200 - x));
        const win::Image before = image;
        win::CDC dc(image);
        CRectTracker2 tracker(RECT { 10, 10, 60, 50 }, style, 0);
        const RECT first { 10, 10, 60, 50 };
        const RECT second { 30, 20, 95, 80 };
        tracker.DrawFeedback(&first, nullptr, &dc, nullptr);
        EXPECT_GT(zmotest::DifferingPixels(image, before), 0) << style << ": something is drawn";
        tracker.Erase = TRUE;
        tracker.DrawFeedback(&first, nullptr, &dc, nullptr);
        tracker.Erase = FALSE;
        tracker.DrawFeedback(&second, nullptr, &dc, nullptr);
        tracker.Erase = tracker.FinalErase = TRUE;
        tracker.DrawFeedback(&second, nullptr, &dc, nullptr);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y)) << style << ": " << x << "," << y;
    }
}

} // namespace
