/*
 * Checks that painting works from a thread other than the user-interface one. The same scene is
 * drawn into two bitmaps, one on the test's thread and one on a worker, and the results are
 * compared pixel by pixel. A second worker invalidates part of a window, and the mark is expected
 * only after the first thread has processed its pending messages.
 */
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// Lines, rectangles and text into a memory context over the bitmap.
void DrawScene(win::CBitmap& bitmap)
{
    win::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    win::CBitmap* old = dc.SelectObject(&bitmap);
    // Shifts the drawing so that logical (10, 5) lands on pixel (0, 0), which makes the rectangle
    // `all` cover the bitmap exactly.
    dc.SetViewportOrg(-10, -5);
    const RECT all { 10, 5, 10 + kWidth, 5 + kHeight };
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    win::CPen pen(PS_SOLID, 2, RGB(200, 0, 0));
    win::CPen* oldPen = dc.SelectObject(&pen);
    const POINT points[] { { 12, 80 }, { 60, 20 }, { 100, 70 }, { 160, 10 } };
    dc.Polyline(points, 4);
    dc.MoveTo(12, 50);
    dc.LineTo(165, 50);
    // The pen lives on this stack frame, so the old one goes back before it is destroyed; the font
    // and the bitmap are put back likewise.
    dc.SelectObject(oldPen);
    const RECT box { 30, 60, 70, 90 };
    dc.FillSolidRect(&box, RGB(0, 0, 180));
    LOGFONT logFont {};
    logFont.lfHeight = -16;
    win::CFont font;
    font.CreateFontIndirect(&logFont);
    win::CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    RECT text = all;
    dc.DrawText("Ag 構築中...", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
}

int DifferentPixels(const win::CBitmap& a, const win::CBitmap& b)
{
    int different = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            different += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return different;
}

} // namespace

// A worker thread draws into a memory bitmap exactly what the user-interface thread draws, text included.
TEST(CrossThreadDrawing, AWorkerDrawsTheSamePixels)
{
    win::CBitmap here;
    ASSERT_TRUE(here.CreateCompatibleBitmap(nullptr, kWidth, kHeight));
    DrawScene(here);
    win::CBitmap there;
    ASSERT_TRUE(there.CreateCompatibleBitmap(nullptr, kWidth, kHeight));
    std::thread worker([&there] { DrawScene(there); });
    // The join must come before the comparison, since the worker writes to `there` by reference.
    worker.join();
    EXPECT_EQ(0, DifferentPixels(here, there));
    // The box covers logical (30, 60) to (70, 90), which is pixels (20, 55) to (60, 85) after the
    // shift, so (25, 80) is inside.
    EXPECT_EQ(RGB(0, 0, 180), there.GetPixel(25, 80)) << "the rectangle";
    EXPECT_EQ(RGB(200, 0, 0), there.GetPixel(150, 45)) << "the horizontal line, right of the text";
}

// A window invalidated from another thread is marked once the user-interface thread comes to it (hidden,
// so that no paint clears the mark).
TEST(CrossThreadDrawing, AnInvalidationFromAWorkerReachesTheWindow)
{
    win::CWnd window;
    ASSERT_TRUE(window.Create("window", WS_OVERLAPPED, RECT { 0, 0, 200, 100 }, nullptr));
    // Empties the update area first, so that a mark found later can only come from the worker.
    window.ValidateRect(nullptr);
    const RECT area { 10, 20, 50, 60 };
    std::thread worker([&window, &area] { window.InvalidateRect(&area, FALSE); });
    worker.join();
    const RECT before = window.GetUpdateRect();
    EXPECT_EQ(before.left, before.right) << "nothing changes on the worker";
    win::ProcessPendingMessages();
    const RECT update = window.GetUpdateRect();
    EXPECT_EQ(10, update.left);
    EXPECT_EQ(20, update.top);
    EXPECT_EQ(50, update.right);
    EXPECT_EQ(60, update.bottom);
}
