#include "ui/controls/CZmMemDC.h"

#include "core/RectGeometry.h"

#include "win/painting/CPdfDocument.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/Painting.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kZmMemDCWhite = RGB(255, 255, 255);
constexpr COLORREF kZmMemDCRed = RGB(255, 0, 0);
constexpr RECT kArea { 100, 50, 300, 150 };

// A context over an image that says it prints (or previews), as the printer and preview contexts do.
class PrintingDC : public win::CDC {
public:
    PrintingDC(win::Image& image, bool preview)
        : win::CDC(image)
        , m_preview(preview)
    {
    }
    BOOL IsPrinting() const override { return m_preview ? FALSE : TRUE; }
    BOOL IsPreview() const override { return m_preview ? TRUE : FALSE; }

private:
    bool m_preview;
};

void DrawRedLine(win::CDC& dc, int x, int y)
{
    win::CPen red(PS_SOLID, 1, kZmMemDCRed);
    win::CPen* old = dc.SelectObject(&red);
    dc.MoveTo(x, y);
    dc.LineTo(x + 10, y);
    dc.SelectObject(old);
}

TEST(CZmMemDC, OnTheScreenItDrawsOffScreenWithTheTargetsCoordinates)
{
    win::Image screen(400, 200);
    win::CDC target(screen);
    CZmMemDC surface;
    ASSERT_TRUE(surface.Begin(&target, kArea));
    EXPECT_TRUE(surface.IsOffscreen());
    EXPECT_EQ(surface.GetBitmap().GetWidth(), 200);
    EXPECT_EQ(surface.GetBitmap().GetHeight(), 100);
    surface.FillSolidRect(&kArea, kZmMemDCWhite);
    DrawRedLine(surface, 100, 50);
    EXPECT_EQ(surface.GetBitmap().GetPixel(0, 0), kZmMemDCRed);
    EXPECT_EQ(surface.GetBitmap().GetPixel(0, 1), kZmMemDCWhite);
    EXPECT_EQ(screen.GetPixel(100, 50), kZmMemDCWhite);

    EXPECT_TRUE(surface.Flush(&target));
    EXPECT_EQ(screen.GetPixel(100, 50), kZmMemDCRed);
    EXPECT_EQ(screen.GetPixel(109, 50), kZmMemDCRed);
    EXPECT_EQ(screen.GetPixel(99, 50), kZmMemDCWhite);
    EXPECT_EQ(screen.GetPixel(100, 51), kZmMemDCWhite);
    surface.Release();
    EXPECT_FALSE(surface.IsOffscreen());
    EXPECT_FALSE(surface.Flush(&target));
}

TEST(CZmMemDC, OnAPrinterOrAPreviewItDrawsStraightOnTheTarget)
{
    for (bool preview : { false, true }) {
        win::Image page(400, 200);
        PrintingDC target(page, preview);
        win::CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
        target.SelectObject(&blue);
        CZmMemDC surface;
        ASSERT_TRUE(surface.Begin(&target, kArea));
        EXPECT_FALSE(surface.IsOffscreen());
        EXPECT_TRUE(surface.IsPrinting() || surface.IsPreview());
        DrawRedLine(surface, 100, 50);
        EXPECT_EQ(page.GetPixel(100, 50), kZmMemDCRed) << preview;
        page.SetPixel(0, 0, RGB(1, 2, 3));
        EXPECT_FALSE(surface.Flush(&target));
        EXPECT_EQ(page.GetPixel(0, 0), RGB(1, 2, 3));
        surface.Release();
        // The target keeps its surface and its objects.
        EXPECT_EQ(target.GetCurrentPen(), &blue);
        target.MoveTo(0, 10);
        target.LineTo(5, 10);
        EXPECT_EQ(page.GetPixel(2, 10), RGB(0, 0, 255));
    }
}

TEST(CZmMemDC, APdfPageIsDrawnDirectly)
{
    win::CPdfDocument document;
    ASSERT_GT(document.StartDoc(zmotest::TestFolder() + "/page.pdf"), 0);
    ASSERT_GT(document.StartPage(), 0);
    CZmMemDC surface;
    ASSERT_TRUE(surface.Begin(&document, kArea));
    EXPECT_FALSE(surface.IsOffscreen());
    EXPECT_TRUE(surface.IsPrinting());
    surface.Release();
    EXPECT_TRUE(document.IsPrinting());
    document.EndPage();
    document.EndDoc();
}

TEST(CZmMemDC, ASecondBeginIsRefusedAndKeepsTheFirstArea)
{
    win::Image screen(400, 200);
    win::CDC target(screen);
    CZmMemDC surface;
    ASSERT_TRUE(surface.Begin(&target, kArea));
    EXPECT_FALSE(surface.Begin(&target, RECT { 0, 0, 10, 10 }));
    EXPECT_EQ(surface.GetArea().left, 100);
    EXPECT_EQ(surface.GetArea().bottom, 150);
    EXPECT_EQ(surface.GetBitmap().GetWidth(), 200);
}

TEST(CZmMemDC, BeginAndReleaseCyclesLeaveNoDrawingObjectsBehind)
{
    win::Image screen(400, 200);
    win::CDC target(screen);
    CZmMemDC surface;
    surface.Begin(&target, kArea);
    surface.Release();
    const int before = win::testing::LiveDrawingObjects();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(surface.Begin(&target, RECT { 0, 0, 20 + i % 7, 10 }));
        surface.Release();
    }
    EXPECT_EQ(win::testing::LiveDrawingObjects(), before);
    {
        CZmMemDC dropped;
        dropped.Begin(&target, kArea);
    }
    EXPECT_EQ(win::testing::LiveDrawingObjects(), before);
}

// The limit its owner sets (the page) and, past the largest picture, what the target shows bound the surface; the
// drawing still lands where its coordinates say.
TEST(CZmMemDC, ASurfaceHoldsOnlyThePartOfItsAreaThatCanBeShown)
{
    struct Case {
        const char* what;
        bool limited;
        RECT limit;
        RECT area;
        RECT held;
    };
    const Case cases[] = {
        { "within its limit", true, RECT { 0, 0, 400, 200 }, RECT { 300, 100, 100300, 100100 },
            RECT { 300, 100, 400, 200 } },
        { "past the largest picture, what the target shows", false, RECT {}, RECT { -100000, -100000, 100000, 100000 },
            RECT { 0, 0, 400, 200 } },
        { "a limit still past the largest picture, what the target shows", true, RECT { 0, 0, 100000, 100000 },
            RECT { 0, 0, 100000, 100000 }, RECT { 0, 0, 400, 200 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        win::Image screen(400, 200);
        win::CDC target(screen);
        CZmMemDC surface;
        if (c.limited)
            surface.SetLimit(c.limit);
        ASSERT_TRUE(surface.Begin(&target, c.area));
        EXPECT_TRUE(RectGeometry::SameRect(c.held, surface.GetArea()));
        EXPECT_TRUE(RectGeometry::SameRect(c.area, surface.GetRequestedArea()));
        EXPECT_EQ(c.held.right - c.held.left, surface.GetBitmap().GetWidth());
        EXPECT_EQ(c.held.bottom - c.held.top, surface.GetBitmap().GetHeight());
        surface.FillSolidRect(&c.held, kZmMemDCWhite);
        DrawRedLine(surface, 350, 150);
        EXPECT_TRUE(surface.Flush(&target));
        EXPECT_EQ(kZmMemDCRed, screen.GetPixel(350, 150));
        EXPECT_EQ(kZmMemDCRed, screen.GetPixel(359, 150));
        EXPECT_EQ(kZmMemDCWhite, screen.GetPixel(350, 151));
    }
}

TEST(CZmMemDC, ASurfaceOutsideItsLimitHoldsNothingAndDrawingIntoItReachesNothing)
{
    win::Image screen(400, 200);
    screen.Fill(kZmMemDCWhite);
    win::CDC target(screen);
    CZmMemDC surface;
    surface.SetLimit(RECT { 0, 0, 400, 200 });
    ASSERT_TRUE(surface.Begin(&target, RECT { 500, 300, 900, 700 }));
    EXPECT_EQ(0, surface.GetBitmap().GetWidth());
    DrawRedLine(surface, 600, 400);
    surface.Flush(&target);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            ASSERT_EQ(kZmMemDCWhite, screen.GetPixel(x, y)) << x << "," << y;
}

} // namespace
