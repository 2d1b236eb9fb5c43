/*
 * Draws shapes and text through a Graphics laid over a device context, then reads pixels back to
 * pin down coordinates, smoothing, clipping and alignment. Shapes are probed at points worked out
 * from their geometry, while text is judged by where its ink lies and by what a TextRecorder
 * noted. Smoothing, pixel offset and clip are state of the Graphics object and last from one call
 * to the next, whereas the context beneath keeps its own drawing mode and clip. The PDF context is
 * checked through the recorder alone.
 */
#include "win/painting/Graphics.h"

#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CPdfDocument.h"
#include "win/painting/GraphicsBrush.h"
#include "win/painting/GraphicsFont.h"
#include "win/painting/GraphicsPen.h"
#include "win/painting/GraphicsStringFormat.h"
#include "win/painting/Image.h"
#include "win/printing/CPreviewDC.h"
#include "win/testing/TextRecorder.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr COLORREF kGraphicsWhite = RGB(255, 255, 255);
constexpr COLORREF kGraphicsBlack = RGB(0, 0, 0);
constexpr COLORREF kGraphicsRed = RGB(255, 0, 0);
constexpr win::ArgbColor kOpaqueBlack = 0xFF000000;
constexpr win::ArgbColor kOpaqueRed = 0xFFFF0000;

bool IsBetween(COLORREF pixel)
{
    // Means "blended" only where black was drawn on white; a plain red pixel counts as well.
    return pixel != kGraphicsWhite && pixel != kGraphicsBlack;
}

// A needle-like quadrilateral, tilted so that none of its edges follows a pixel row or column.
const win::PointF kNeedle[] = { { 20.3f, 80.1f }, { 84.6f, 17.2f }, { 88.9f, 21.7f }, { 25.2f, 85.4f } };

int CountBetween(const win::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            count += IsBetween(image.GetPixel(x, y)) ? 1 : 0;
    return count;
}

// The mean column of the pixels that are not white.
double InkCentre(const win::Image& image)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) != kGraphicsWhite) {
                sum += x;
                ++count;
            }
    // An image without ink gives -1, which is below the lowest bound used with it, so a string
    // that was not drawn fails the placement test.
    return count > 0 ? sum / count : -1;
}

LOGFONT TestFont()
{
    LOGFONT font {};
    // A negative height asks for the character height, without the internal leading that a
    // positive cell height includes.
    font.lfHeight = -16;
    return font;
}

} // namespace

TEST(Graphics, ColorRefsBecomeArgbOfTheirOwnBytes)
{
    // A COLORREF keeps red in its lowest byte, so this one is 0x00563412; the conversion has to
    // swap red and blue, and puts an alpha of 0xFF on top by default.
    EXPECT_EQ(0xFF123456u, win::ArgbFromColorRef(RGB(0x12, 0x34, 0x56)));
    EXPECT_EQ(0x80FF0000u, win::ArgbFromColorRef(kGraphicsRed, 0x80));
}

TEST(Graphics, AnArcIsABandOfThePenWidthOnTheCircleFromItsStartClockwise)
{
    win::Image image(100, 100, kGraphicsWhite);
    win::CDC dc(image);
    {
        win::Graphics graphics(dc);
        graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
        // From 9 o'clock over the top to 3 o'clock.
        graphics.DrawArc(win::GraphicsPen(kOpaqueRed, 6), win::RectF { 10, 10, 80, 80 }, 180, 180);
    }
    // The points at 45 degrees on a circle of radius 40 around (50, 50): d is about 28.28, so the
    // probes round to 22 and 78. Pixel (22, 22) is 39.6 from the centre, well inside the band,
    // which reaches from 37 to 43 with a pen of 6.
    const double d = 40 / std::sqrt(2.0);
    const struct {
        const char* where;
        int x;
        int y;
        // The probes along the top lie at the distances 40, 38, 45 and 35 from the centre, on both
        // sides of the band's limits.
        COLORREF expected;
    } probes[] = {
        { "top, on the circle", 50, 10, kGraphicsRed },
        { "top, inside the band", 50, 12, kGraphicsRed },
        { "top, outside the band", 50, 5, kGraphicsWhite },
        { "top, inside the circle", 50, 15, kGraphicsWhite },
        { "upper left", static_cast<int>(std::lround(50 - d)), static_cast<int>(std::lround(50 - d)), kGraphicsRed },
        { "upper right", static_cast<int>(std::lround(50 + d)), static_cast<int>(std::lround(50 - d)), kGraphicsRed },
        { "bottom: not swept", 50, 90, kGraphicsWhite },
        { "lower right: not swept", static_cast<int>(std::lround(50 + d)), static_cast<int>(std::lround(50 + d)),
            kGraphicsWhite },
        { "centre", 50, 50, kGraphicsWhite },
    };
    for (const auto& probe : probes)
        EXPECT_EQ(probe.expected, image.GetPixel(probe.x, probe.y)) << probe.where;
}

TEST(Graphics, AFilledPolygonHasBlendedEdgesOnlyWhenAntiAliased)
{
    for (const bool smooth : { false, true }) {
        win::Image image(110, 110, kGraphicsWhite);
        win::CDC dc(image);
        {
            win::Graphics graphics(dc);
            graphics.SetSmoothingMode(smooth ? win::SmoothingMode::AntiAlias : win::SmoothingMode::None);
            graphics.FillPolygon(win::GraphicsBrush(kOpaqueBlack), kNeedle, 4);
        }
        // The needle's corners average to about (54.75, 51.1), so this pixel is near its middle,
        // away from the blended edges.
        EXPECT_EQ(kGraphicsBlack, image.GetPixel(54, 51)) << "inside the needle, smooth " << smooth;
        EXPECT_EQ(kGraphicsWhite, image.GetPixel(40, 40)) << "beside it, smooth " << smooth;
        EXPECT_EQ(kGraphicsWhite, image.GetPixel(95, 15)) << "past the tip, smooth " << smooth;
        // Each long edge is about 90 units long and crosses some 64 columns, so two of them leave
        // well over 100 partly covered pixels.
        if (smooth)
            EXPECT_GT(CountBetween(image), 100) << "the long edges are blended";
        else
            EXPECT_EQ(0, CountBetween(image)) << "aliased: each pixel is in or out";
    }
}

TEST(Graphics, WithoutPixelOffsetACoordinateIsAPixelCentre)
{
    win::Image image(30, 30, kGraphicsWhite);
    win::CDC dc(image);
    win::Graphics graphics(dc);
    // The rectangle reaches from 10 to 14. With pixel centres on whole coordinates the centres 10
    // to 13 are in, and 14, on the right edge, is out.
    graphics.FillRectangle(win::GraphicsBrush(kOpaqueBlack), win::RectF { 10, 10, 4, 4 });
    for (const int x : { 10, 13 })
        EXPECT_EQ(kGraphicsBlack, image.GetPixel(x, 12)) << x;
    for (const int x : { 9, 14 })
        EXPECT_EQ(kGraphicsWhite, image.GetPixel(x, 12)) << x;

    // Anti-aliased, the edge pixels are half covered.
    image.Fill(kGraphicsWhite);
    // This mode stays on for the third fill too, so that one shows the effect of the pixel offset
    // alone.
    graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
    graphics.FillRectangle(win::GraphicsBrush(kOpaqueBlack), win::RectF { 10, 10, 4, 4 });
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(12, 12));
    // Pixel 10 spans 9.5 to 10.5 and pixel 14 spans 13.5 to 14.5, so each is half black: about 128
    // of 255. The tolerance of 2 allows for rounding.
    for (const int x : { 10, 14 })
        EXPECT_NEAR(128, GetRValue(image.GetPixel(x, 12)), 2) << x;

    image.Fill(kGraphicsWhite);
    // Now pixel 10 spans 10 to 11. The edges fall between pixels, and the fill is exactly 10 to 13
    // with no blending, although smoothing is still on.
    graphics.SetPixelOffsetMode(win::PixelOffsetMode::Half);
    graphics.FillRectangle(win::GraphicsBrush(kOpaqueBlack), win::RectF { 10, 10, 4, 4 });
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(10, 12));
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(13, 12));
    EXPECT_EQ(kGraphicsWhite, image.GetPixel(14, 12));
}

TEST(Graphics, DrawsInTheContextsLogicalUnitsAndLeavesItsModesAlone)
{
    win::Image image(60, 60, kGraphicsWhite);
    win::CDC dc(image);
    // Logical (x, y) lands on pixel (x - 20, y - 30), so the ellipse's box from (30, 40) to (50,
    // 60) covers the pixels from (10, 10) to (30, 30).
    dc.SetViewportOrg(-20, -30);
    {
        win::Graphics graphics(dc);
        graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
        graphics.FillEllipse(win::GraphicsBrush(kOpaqueRed), win::RectF { 30, 40, 20, 20 });
        graphics.DrawLine(win::GraphicsPen(kOpaqueBlack, 1), win::PointF { 20, 75 }, win::PointF { 70, 75 });
    }
    EXPECT_EQ(kGraphicsRed, image.GetPixel(20, 20)) << "the ellipse's centre (40, 50) moved by the origin";
    EXPECT_EQ(kGraphicsWhite, image.GetPixel(5, 5));
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(30, 45)) << "a one-pixel line on row 75 - 30";
    // The context itself still draws aliased.
    dc.SetViewportOrg(0, 0);
    // With the origin back at zero these are pixel coordinates. The line falls one row every two
    // columns, a slope that smoothing would blend visibly.
    dc.MoveTo(0, 2);
    dc.LineTo(50, 27);
    // Only rows 0 to 9 are scanned, because the red ellipse begins at row 10 and its pixels would
    // count as blended. The line has about 16 pixels there.
    int inked = 0;
    int between = 0;
    // Above the ellipse.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 52; ++x) {
            inked += image.GetPixel(x, y) == kGraphicsBlack ? 1 : 0;
            between += IsBetween(image.GetPixel(x, y)) ? 1 : 0;
        }
    EXPECT_GT(inked, 10);
    EXPECT_EQ(0, between);
}

TEST(Graphics, AnExcludedEllipseStaysUntouchedUntilTheClipIsReset)
{
    win::Image image(50, 50, kGraphicsWhite);
    win::CDC dc(image);
    win::Graphics graphics(dc);
    // The box gives a circle of radius 15 around (25, 25). The probes below are 0, 14, 17 and
    // about 18.4 away from that centre.
    graphics.ExcludeClipEllipse(win::RectF { 10, 10, 30, 30 });
    graphics.FillRectangle(win::GraphicsBrush(kOpaqueBlack), win::RectF { 0, 0, 50, 50 });
    EXPECT_EQ(kGraphicsWhite, image.GetPixel(25, 25)) << "centre";
    EXPECT_EQ(kGraphicsWhite, image.GetPixel(25, 11)) << "just inside the top";
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(25, 8)) << "just outside the top";
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(12, 12)) << "the corner of the box, outside the ellipse";

    // The context's own clip is not changed by it.
    dc.FillSolidRect(24, 24, 2, 2, kGraphicsRed);
    EXPECT_EQ(kGraphicsRed, image.GetPixel(24, 24));

    graphics.ResetClip();
    // The centre is red by now, so only this second fill can turn it black.
    graphics.FillRectangle(win::GraphicsBrush(kOpaqueBlack), win::RectF { 0, 0, 50, 50 });
    EXPECT_EQ(kGraphicsBlack, image.GetPixel(25, 25));
}

TEST(Graphics, AStringIsPlacedByItsFormatClippedToItsBoxAndRecorded)
{
    const struct {
        win::StringAlignment alignment;
        UINT recorded;
        // Bounds for the mean ink column in an image 200 wide: near the left edge, around the
        // middle at 100, or near the right edge.
        double lowest;
        double highest;
    } cases[] = {
        { win::StringAlignment::Near, DT_LEFT, 0, 40 },
        { win::StringAlignment::Center, DT_CENTER, 90, 110 },
        { win::StringAlignment::Far, DT_RIGHT, 160, 200 },
    };
    for (const auto& c : cases) {
        win::Image image(200, 40, kGraphicsWhite);
        win::CDC dc(image);
        win::GraphicsStringFormat format;
        format.SetAlignment(c.alignment);
        format.SetLineAlignment(win::StringAlignment::Center);
        // Made anew for each alignment and before the drawing, so exactly one text is expected in
        // it.
        win::testing::TextRecorder recorder;
        {
            win::Graphics graphics(dc);
            graphics.SetTextRenderingHint(win::TextRenderingHint::AntiAlias);
            graphics.DrawString("12.5", win::GraphicsFont(TestFont()), win::RectF { 0, 10, 200, 20 }, format,
                win::GraphicsBrush(kOpaqueBlack));
        }
        const double centre = InkCentre(image);
        EXPECT_GT(centre, c.lowest) << c.recorded;
        EXPECT_LT(centre, c.highest) << c.recorded;
        // The box covers rows 10 to 29, so 9 and 30 are the first rows outside it.
        for (int x = 0; x < 200; ++x) {
            EXPECT_EQ(kGraphicsWhite, image.GetPixel(x, 9)) << "clipped above the box " << x;
            EXPECT_EQ(kGraphicsWhite, image.GetPixel(x, 30)) << "clipped below the box " << x;
        }
        const auto texts = recorder.Texts();
        // Stops here when nothing was recorded, since the checks below index the first entry.
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ("12.5", texts[0].text);
        // Alignment and line alignment arrive as DrawText flags. DT_LEFT is 0, so the first case
        // is left with the other two flags.
        EXPECT_EQ(c.recorded | DT_VCENTER | DT_WORDBREAK, texts[0].format);
        EXPECT_EQ(0, texts[0].rect.left);
        EXPECT_EQ(10, texts[0].rect.top);
        // The drawing call takes a width and a height, the record holds edges: 10 + 20 gives a
        // bottom of 30.
        EXPECT_EQ(200, texts[0].rect.right);
        EXPECT_EQ(30, texts[0].rect.bottom);
        EXPECT_EQ(-16, texts[0].font.lfHeight);
        EXPECT_EQ(kGraphicsBlack, texts[0].textColor);
    }
}

TEST(Graphics, DrawsOnMemoryPreviewAndPrinterContexts)
{
    win::Image screen(40, 40, kGraphicsWhite);
    win::CDC window(screen);
    win::CDC memory;
    memory.CreateCompatibleDC(&window);
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&window, 40, 40);
    // In Win32 a new memory context holds only a one-pixel bitmap, so a real one is selected
    // before anything is drawn.
    win::CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 40, 40, kGraphicsWhite);
    win::DEVMODE mode;
    win::CPreviewDC preview(mode);
    // The cast gives the three pointers one type, without which the braced list could not be
    // deduced.
    for (win::CDC* dc : { &window, &memory, static_cast<win::CDC*>(&preview) }) {
        win::Graphics graphics(*dc);
        graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
        graphics.FillEllipse(win::GraphicsBrush(kOpaqueRed), win::RectF { 10, 10, 20, 20 });
        EXPECT_EQ(kGraphicsRed, dc->GetPixel(20, 20));
        // A corner of the ellipse's box: 12.7 from the centre, where the radius is 10.
        EXPECT_EQ(kGraphicsWhite, dc->GetPixel(11, 11));
    }
    // Puts the first bitmap back, because the local one is destroyed before the context.
    memory.SelectObject(old);

    win::testing::TextRecorder recorder;
    win::CPdfDocument pdf;
    ASSERT_GT(pdf.StartDoc(zmotest::TestFolder() + "/graphics.pdf"), 0);
    ASSERT_GT(pdf.StartPage(), 0);
    {
        // The inner block ends the Graphics before the page and the document are closed.
        win::Graphics graphics(pdf);
        graphics.FillEllipse(win::GraphicsBrush(kOpaqueRed), win::RectF { 10, 10, 20, 20 });
        graphics.DrawString("P", win::GraphicsFont(TestFont()), win::RectF { 0, 0, 100, 20 },
            win::GraphicsStringFormat(), win::GraphicsBrush(kOpaqueBlack));
    }
    pdf.EndPage();
    pdf.EndDoc();
    const auto texts = recorder.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_TRUE(texts[0].printing);
    EXPECT_EQ(1, texts[0].page);
}
