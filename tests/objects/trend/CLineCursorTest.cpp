#include "objects/trend/CLineCursor.h"

#include "support/PrintingDc.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kNotify = 0x83EF;
constexpr RECT kPlot { 100, 50, 300, 150 };
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBackground = RGB(200, 220, 240);

// The owner answers the cursor's notice as it is told and keeps what it was sent.
class OwnerWindow : public win::CWnd {
public:
    LRESULT answer = 1;
    std::vector<win::MSG> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kNotify)
            return win::CWnd::WindowProc(message, wParam, lParam);
        win::MSG msg;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        notices.push_back(msg);
        return answer;
    }
};

win::MSG Mouse(UINT message, int x, int y, WPARAM keys = 0)
{
    win::MSG msg;
    msg.message = message;
    msg.wParam = keys;
    msg.lParam = MAKELPARAM(unsigned(x), unsigned(y));
    return msg;
}

std::vector<std::uint32_t> PixelsOf(const win::Image& image)
{
    return std::vector<std::uint32_t>(image.Bits(), image.Bits() + image.Width() * image.Height());
}

class LineCursor : public ::testing::Test {
protected:
    LineCursor()
        : image(400, 200, kBackground)
        , dc(image)
    {
        EXPECT_TRUE(owner.Create("owner", WS_OVERLAPPED, RECT { 0, 0, 400, 200 }, nullptr));
        // 0 .. 100 s over 200 pixels: half a second a pixel.
        cursor.Create(&owner, kPlot, 0, 100, kNotify, kBlue, 1, PS_SOLID);
    }

    OwnerWindow owner;
    win::Image image;
    win::CDC dc;
    CLineCursor cursor;
};

} // namespace

TEST_F(LineCursor, ConstructionAndCreateValues)
{
    CLineCursor fresh;
    EXPECT_EQ(-1, fresh.GetX());
    EXPECT_EQ(-1, fresh.GetDrawnX());
    EXPECT_EQ(RGB(0, 0, 255), fresh.GetColor());
    EXPECT_EQ(1, fresh.GetHandleStyle());
    EXPECT_EQ(200, cursor.GetX());
    EXPECT_EQ(200, cursor.GetDrawnX());
    EXPECT_EQ(0, cursor.GetRecord());
    EXPECT_FALSE(cursor.IsShown());
}

TEST_F(LineCursor, ValuesAndPositions)
{
    EXPECT_EQ(100, cursor.ValueToX(0));
    EXPECT_EQ(101, cursor.ValueToX(0.25)) << "0.5 pixel rounds up";
    EXPECT_EQ(100, cursor.ValueToX(0.2));
    EXPECT_DOUBLE_EQ(50.0, cursor.XToValue(200));

    cursor.SetValue(150);
    EXPECT_EQ(400, cursor.GetX()) << "a value beyond the range lies beyond the plot";
    EXPECT_DOUBLE_EQ(150.0, cursor.GetValue());
    cursor.SetX(400);
    EXPECT_EQ(300, cursor.GetX());
    cursor.SetX(-20);
    EXPECT_EQ(100, cursor.GetX());

    CLineCursor flat;
    flat.Create(&owner, RECT { 120, 50, 120, 150 }, 0, 100, 0, kBlue, 1, PS_SOLID);
    EXPECT_EQ(0, flat.SetRange(0, 100));
    EXPECT_EQ(120, flat.ValueToX(42));
    EXPECT_EQ(120, flat.ValueToX(-5));
    EXPECT_DOUBLE_EQ(0.0, flat.XToValue(300));
}

TEST_F(LineCursor, CopyKeepsOwnPenStyle)
{
    CLineCursor other;
    other.Create(nullptr, kPlot, 5, 10, 0, RGB(1, 2, 3), 4, PS_DOT);
    other.SetRecord(77);
    other.SetX(120);
    cursor.Assign(other);
    EXPECT_EQ(120, cursor.GetX());
    EXPECT_EQ(77, cursor.GetRecord());
    EXPECT_EQ(4, cursor.GetHandleStyle());
    EXPECT_EQ(RGB(1, 2, 3), cursor.GetColor());
    cursor.DrawLine(&dc, 120, kBlue);
    for (int y = kPlot.top; y < kPlot.bottom; ++y)
        ASSERT_EQ(kBlue, image.GetPixel(120, y)) << "a solid line, not the copy's dots, at " << y;
}

TEST_F(LineCursor, HitBandOfPresses)
{
    struct Case {
        int x;
        int y;
        bool taken;
        int expectedX;
    };
    const Case cases[] = {
        { 94, 100, false, 200 }, // six pixels left of the plot
        { 95, 100, false, 200 }, // five pixels left
        { 96, 100, true, 100 }, // four pixels left: clamped to the edge
        { 304, 100, true, 300 }, // four pixels right
        { 305, 100, false, 200 },
        { 150, 150, false, 200 }, // on the bottom edge
        { 150, 43, true, 150 }, // seven above the top
        { 150, 42, false, 200 }, // eight above
    };
    for (const Case& c : cases) {
        cursor.Create(&owner, kPlot, 0, 100, kNotify, kBlue, 1, PS_SOLID);
        owner.notices.clear();
        const win::MSG press = Mouse(WM_LBUTTONDOWN, c.x, c.y);
        EXPECT_EQ(c.taken ? TRUE : FALSE, cursor.OnMouse(&dc, &press)) << c.x << "," << c.y;
        EXPECT_EQ(c.expectedX, cursor.GetX()) << c.x << "," << c.y;
        ASSERT_EQ(c.taken ? 1u : 0u, owner.notices.size());
        if (c.taken) {
            EXPECT_EQ(WPARAM(WM_LBUTTONDOWN), owner.notices[0].wParam);
            EXPECT_EQ(press.lParam, owner.notices[0].lParam);
        }
    }
}

TEST_F(LineCursor, OwnerAnswerDecidesTheMove)
{
    owner.answer = 0;
    const win::MSG press = Mouse(WM_LBUTTONDOWN, 150, 100);
    EXPECT_FALSE(cursor.OnMouse(&dc, &press));
    EXPECT_EQ(200, cursor.GetX()) << "refused: back where it was";
    EXPECT_EQ(kBackground, image.GetPixel(150, 100));

    owner.answer = 1;
    const win::MSG moveWithoutButton = Mouse(WM_MOUSEMOVE, 160, 100);
    EXPECT_FALSE(cursor.OnMouse(&dc, &moveWithoutButton));
    const win::MSG drag = Mouse(WM_MOUSEMOVE, 160, 100, MK_LBUTTON);
    EXPECT_TRUE(cursor.OnMouse(&dc, &drag));
    EXPECT_EQ(160, cursor.GetDrawnX());
    EXPECT_NE(kBackground, image.GetPixel(160, 100)) << "accepted: drawn at its new place";

    CLineCursor silent;
    silent.Create(&owner, kPlot, 0, 100, 0, kBlue, 1, PS_SOLID);
    EXPECT_FALSE(silent.OnMouse(&dc, &press));
    EXPECT_EQ(150, silent.GetX()) << "without a notice the new x is kept undrawn";
}

TEST_F(LineCursor, SecondDrawRemovesItBitForBit)
{
    const auto before = PixelsOf(image);
    cursor.Draw(&dc, FALSE);
    EXPECT_TRUE(cursor.IsShown());
    EXPECT_NE(before, PixelsOf(image));
    EXPECT_NE(kBackground, image.GetPixel(200, 100)) << "the line";
    EXPECT_NE(kBackground, image.GetPixel(200, 45)) << "the handle";
    cursor.Draw(&dc, FALSE);
    EXPECT_EQ(before, PixelsOf(image));

    cursor.Draw(&dc, TRUE);
    EXPECT_FALSE(cursor.IsShown());
    EXPECT_EQ(kBackground, image.GetPixel(200, 100)) << "the handle alone";
    EXPECT_NE(kBackground, image.GetPixel(200, 45));
}

TEST_F(LineCursor, EveryDrawOnAPrinterDraws)
{
    zmotest::PrintingDc printer(image);
    cursor.SetX(150);
    cursor.Draw(&printer, FALSE);
    cursor.Draw(&printer, FALSE);
    EXPECT_EQ(kBlue, image.GetPixel(150, 100)) << "plain drawing at x, not at the drawn x";
    EXPECT_EQ(kBlue, image.GetPixel(150, 45));
    EXPECT_EQ(kBackground, image.GetPixel(200, 100));
}

TEST_F(LineCursor, UpdateMovesOrErases)
{
    const auto before = PixelsOf(image);
    cursor.Update(&dc, FALSE);
    EXPECT_EQ(before, PixelsOf(image)) << "x equals the drawn x: nothing to do";

    cursor.Draw(&dc, FALSE);
    cursor.SetX(250);
    cursor.Update(&dc, FALSE);
    EXPECT_EQ(250, cursor.GetDrawnX());
    EXPECT_EQ(kBackground, image.GetPixel(200, 100));
    EXPECT_NE(kBackground, image.GetPixel(250, 100));

    cursor.Update(&dc, TRUE);
    EXPECT_EQ(-1, cursor.GetDrawnX());
    EXPECT_FALSE(cursor.IsShown());
    EXPECT_EQ(before, PixelsOf(image));
}

TEST_F(LineCursor, HandleRectangles)
{
    const auto corners = [](const RECT& r) { return std::vector<LONG> { r.left, r.top, r.right, r.bottom }; };
    RECT screen {};
    cursor.GetHandleRect(&screen, 200, FALSE);
    EXPECT_EQ((std::vector<LONG> { 196, 41, 205, 50 }), corners(screen));
    RECT printed {};
    cursor.GetHandleRect(&printed, 200, TRUE);
    EXPECT_EQ((std::vector<LONG> { 192, 33, 209, 50 }), corners(printed));
}

TEST_F(LineCursor, HandleStyleOneIsStyleSeven)
{
    cursor.DrawHandle(&dc, 200, kBlue);
    const auto styleOne = PixelsOf(image);
    cursor.DrawHandle(&dc, 200, kBlue);
    CLineCursor seven;
    seven.Create(&owner, kPlot, 0, 100, kNotify, kBlue, 7, PS_SOLID);
    seven.DrawHandle(&dc, 200, kBlue);
    EXPECT_EQ(styleOne, PixelsOf(image));
    EXPECT_NE(kBackground, image.GetPixel(200, 48)) << "the tip points down onto the plot";
    EXPECT_EQ(kBackground, image.GetPixel(197, 48));
}
