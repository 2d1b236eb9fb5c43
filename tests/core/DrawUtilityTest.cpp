/*
 * Checks the drawing helpers by painting into small in-memory images and reading pixels back. A
 * typical test makes a win::Image, puts a CDC on it, calls a helper and compares chosen pixels, or
 * the box InkBox finds around the drawn part, with values worked out beforehand. Images made
 * without a colour start white, so white marks what a call did not touch. Several tests also look
 * at what a call leaves in the device context, such as its pen, font, text colour or clip. Others
 * cover font lists, coordinate conversion, opaque runs in bitmaps and memory copies.
 */
#include "core/DrawUtility.h"

#include "win/kernel/SysColor.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include "support/ImageProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

using zmotest::InkBox;

// The sizes are compared first, so memcmp, at four bytes a pixel, reads the same number of bytes
// from both images.
bool SameImages(const win::Image& a, const win::Image& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height()
        && std::memcmp(a.Bits(), b.Bits(), std::size_t(a.Width()) * a.Height() * 4) == 0;
}

// Makes a background whose colour changes from pixel to pixel, so that a drawing that is not fully
// undone shows up. Products above 255 keep only their low byte in RGB: x = 40 gives 280, stored as
// 24.
win::Image Patterned(int width, int height)
{
    win::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, RGB(x * 7, y * 5, (x ^ y) * 3));
    return image;
}

TEST(DrawUtility, GradientFillRectRunsFromFirstToSecondColour)
{
    win::Image image(256, 256);
    win::CDC dc(image);
    // The colour at offset i of n is first + (second - first) * i / n, cut to an integer. Offset
    // 128 of 256 gives 127.5, so 127, and the last column gives 254: the second colour itself is
    // never reached.
    GradientFillRect(&dc, 0, 0, 256, 10, kBlack, kWhite, FALSE);
    EXPECT_EQ(image.GetPixel(0, 5), kBlack);
    EXPECT_EQ(image.GetPixel(128, 5), RGB(127, 127, 127));
    EXPECT_EQ(image.GetPixel(255, 5), RGB(254, 254, 254));
    EXPECT_EQ(image.GetPixel(100, 10), kWhite);

    // Here the size is 200 rows from row 20. Row 120 is offset 100, which leaves half the red,
    // 127, and half the blue, 100.
    GradientFillRect(&dc, 0, 20, 10, 200, kRed, RGB(0, 0, 200), TRUE);
    EXPECT_EQ(image.GetPixel(5, 20), kRed);
    EXPECT_EQ(image.GetPixel(5, 120), RGB(127, 0, 100));
    EXPECT_EQ(image.GetPixel(5, 219), RGB(1, 0, 199));
}

TEST(DrawUtility, FillGradientFadesQuadraticallyToAlmostBlack)
{
    win::Image image(128, 140);
    win::CDC dc(image);
    const COLORREF color = RGB(200, 100, 40);
    FillGradient(&dc, 0, 0, 128, 10, color, FALSE);
    EXPECT_EQ(image.GetPixel(0, 5), color);
    EXPECT_EQ(image.GetPixel(1, 5), color);
    // Halfway, the share taken away is 0.5 squared, a quarter: 200 becomes 150, 100 becomes 75 and
    // 40 becomes 30. A linear fade would be down to half here.
    EXPECT_EQ(image.GetPixel(64, 5), RGB(150, 75, 30));
    EXPECT_EQ(image.GetPixel(127, 5), RGB(4, 0, 0));

    FillGradient(&dc, 0, 12, 10, 128, color, TRUE);
    EXPECT_EQ(image.GetPixel(5, 12), color);
    EXPECT_EQ(image.GetPixel(5, 12 + 64), RGB(150, 75, 30));
    EXPECT_EQ(image.GetPixel(5, 139), RGB(4, 0, 0));
    EXPECT_EQ(image.GetPixel(10, 20), kWhite);
}

TEST(DrawUtility, RadialGradientRunsFromTheOutlineToTheInnerColour)
{
    win::Image image(140, 100);
    win::CDC dc(image);
    // 120 and 80 are width and height, so the ellipse is centred on (70, 50). Its outline is red,
    // and the corner near (12, 12) lies outside it and stays white.
    FillRadialGradient(&dc, 10, 10, 120, 80, RGB(0, 0, 128), kWhite, kRed);
    EXPECT_EQ(image.GetPixel(10, 50), kRed);
    EXPECT_EQ(image.GetPixel(12, 12), kWhite);
    const COLORREF centre = image.GetPixel(70, 50);
    EXPECT_GE(GetRValue(centre), 250);
    EXPECT_GE(GetBValue(centre), 250);
    // (40, 50) is midway between the left edge and the centre, so red has climbed from 0 to about
    // 128. Blue started at 128 and must be ahead of it.
    const COLORREF halfway = image.GetPixel(40, 50);
    EXPECT_NEAR(GetRValue(halfway), 128, 12);
    EXPECT_GT(GetBValue(halfway), GetRValue(halfway));
    // The outline pen must not stay selected after the call.
    EXPECT_EQ(static_cast<win::CGdiObject*>(dc.GetCurrentPen()), win::CDC::GetStockObject(BLACK_PEN));
}

TEST(DrawUtility, FrameKindsThreeAndFourDrawTheSystemEdges)
{
    const COLORREF light = win::GetSysColor(COLOR_3DLIGHT);
    const COLORREF dark = win::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF shadow = win::GetSysColor(COLOR_3DSHADOW);
    const COLORREF highlight = win::GetSysColor(COLOR_3DHILIGHT);
    const COLORREF background = RGB(1, 2, 3);

    win::Image image(60, 50, background);
    win::CDC dc(image);
    // Kind 3 keeps its edges inside the rectangle: the last column is 49 and the last row 39. The
    // top right corner pixel (49, 10) belongs to the dark edge, so the light one ends at 48.
    DrawFrame(&dc, 10, 10, 50, 40, 3, kRed, 2, 1);
    EXPECT_EQ(image.GetPixel(10, 10), light);
    EXPECT_EQ(image.GetPixel(48, 10), light);
    EXPECT_EQ(image.GetPixel(49, 10), dark);
    EXPECT_EQ(image.GetPixel(49, 39), dark);
    EXPECT_EQ(image.GetPixel(11, 11), highlight);
    EXPECT_EQ(image.GetPixel(48, 38), shadow);
    EXPECT_EQ(image.GetPixel(30, 25), kRed);
    EXPECT_EQ(image.GetPixel(50, 40), background);

    image.Fill(background);
    // A colour of -1 leaves the inside unfilled, and style 3 in place of 2 turns the edges round,
    // with shadow at the top left and highlight at the bottom right.
    DrawFrame(&dc, 10, 10, 50, 40, 3, static_cast<COLORREF>(-1), 3, 1);
    EXPECT_EQ(image.GetPixel(10, 10), shadow);
    EXPECT_EQ(image.GetPixel(11, 11), dark);
    EXPECT_EQ(image.GetPixel(49, 39), highlight);
    EXPECT_EQ(image.GetPixel(30, 25), background);

    image.Fill(background);
    // Kind 4 reaches one pixel beyond the rectangle on each side, from (9, 9) to (50, 40), and
    // draws its rings inward to (12, 12). The inside keeps its background even though a colour is
    // passed.
    DrawFrame(&dc, 10, 10, 50, 40, 4, kRed, PS_SOLID, 1);
    EXPECT_EQ(image.GetPixel(9, 9), light);
    EXPECT_EQ(image.GetPixel(10, 10), highlight);
    EXPECT_EQ(image.GetPixel(50, 40), dark);
    EXPECT_EQ(image.GetPixel(11, 11), shadow);
    EXPECT_EQ(image.GetPixel(12, 12), dark);
    EXPECT_EQ(image.GetPixel(30, 25), background);
}

TEST(DrawUtility, FrameKindsZeroToTwo)
{
    win::Image image(30, 30);
    win::CDC dc(image);
    // Kind 1 draws an unfilled frame whose far corner (12, 12) is part of it, unlike the exclusive
    // right and bottom of kind 3.
    DrawFrame(&dc, 2, 2, 12, 12, 1, kRed, PS_SOLID, 1);
    EXPECT_EQ(image.GetPixel(2, 2), kRed);
    EXPECT_EQ(image.GetPixel(12, 12), kRed);
    EXPECT_EQ(image.GetPixel(7, 7), kWhite);
    DrawFrame(&dc, 15, 15, 20, 18, 2, kGreen, PS_SOLID, 1);
    // The search starts at row 14 so that the red frame above, which ends at row 12, does not
    // count towards the green box.
    const RECT fill = InkBox(image, kWhite, 14);
    EXPECT_EQ(fill.left, 15);
    EXPECT_EQ(fill.right, 20);
    EXPECT_EQ(fill.bottom, 18);
    DrawFrame(&dc, 0, 25, 10, 25, 0, kBlack, PS_SOLID, 1);
    EXPECT_EQ(image.GetPixel(9, 25), kBlack);
    // 7 is not a known kind; the point checked inside the rectangle has to stay white.
    DrawFrame(&dc, 0, 0, 30, 30, 7, kBlack, PS_SOLID, 1);
    EXPECT_EQ(image.GetPixel(20, 5), kWhite);
}

TEST(DrawUtility, DashedLinePatterns)
{
    win::Image image(100, 20);
    win::CDC dc(image);
    DrawDashedLine(&dc, 0, 5, 90, 5, 1, 1, kBlack);
    // Three full periods of 16 pixels are checked, each with 8 black and then 8 white.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(image.GetPixel(x, 5), (x % 16) < 8 ? kBlack : kWhite) << x;
    EXPECT_EQ(image.GetPixel(0, 4), kWhite);

    // Width 3 takes the system's dash (three widths on, one off), not the 8-8 pattern.
    DrawDashedLine(&dc, 10, 14, 90, 14, 1, 3, kBlack);
    std::vector<int> runs;
    COLORREF last = image.GetPixel(10, 14);
    int length = 0;
    for (int x = 10; x < 90; ++x) {
        const COLORREF c = image.GetPixel(x, 14);
        if (c != last) {
            // A run is stored when the colour changes, so the last run, still open at the end of
            // the loop, is not in the list.
            runs.push_back(length);
            length = 0;
            last = c;
        }
        ++length;
        // The rows above and below must match the middle one, which shows that the line and its
        // gaps are three pixels thick.
        EXPECT_EQ(image.GetPixel(x, 13), c);
        EXPECT_EQ(image.GetPixel(x, 15), c);
    }
    ASSERT_GE(runs.size(), 5u);
    // The first dash is left out of the comparison. After it come a gap of one width, 3, a dash of
    // three widths, 9, and a gap of 3 again.
    EXPECT_EQ(runs[1], 3);
    EXPECT_EQ(runs[2], 9);
    EXPECT_EQ(runs[3], 3);
}

TEST(DrawUtility, ArrowOfAnUpwardLinePointsDownAtTheStart)
{
    win::Image image(100, 100);
    win::CDC dc(image);
    // The line runs from (50, 80) up to (50, 20) and the head sits at its start with the tip at
    // row 80. Row 77 is 3 pixels from the tip and must be narrower than row 65, which is 15 away;
    // row 85 lies beyond it.
    DrawArrowLine(&dc, 50, 80, 50, 20, 30, 20, TRUE, kBlack, PS_SOLID, 1, FALSE, FALSE);
    auto rowWidth = [&](int y) {
        int n = 0;
        for (int x = 0; x < 100; ++x)
            n += image.GetPixel(x, y) == kBlack ? 1 : 0;
        return n;
    };
    EXPECT_GT(rowWidth(65), rowWidth(77));
    EXPECT_GE(rowWidth(65), 15);
    EXPECT_EQ(rowWidth(85), 0);
    EXPECT_EQ(image.GetPixel(50, 30), kBlack);
    // The clip box must still span the whole image, so no clipping set during the drawing may
    // remain.
    RECT clip;
    dc.GetClipBox(&clip);
    EXPECT_EQ(clip.right - clip.left, 100);
}

TEST(DrawUtility, RoundToIntTruncatesAndRoundsUpOnlyPastAHalf)
{
    // The fraction has to exceed 0.5 to round up, so 2.5 gives 2 and 2.6 gives 3. Negative values
    // are only cut towards zero: -2.6 gives -2.
    for (auto [value, expected] :
        { std::pair { 2.5, 2 }, { 2.6, 3 }, { 3.0, 3 }, { 0.5, 0 }, { -2.6, -2 }, { -0.7, 0 } })
        EXPECT_EQ(RoundToInt(value), expected) << value;
}

TEST(DrawUtility, GradientColourScale)
{
    // The scale has 1021 colours, four ramps of 255 steps and one more. Adding half a step to an
    // index aims at the middle of its colour, out of reach of rounding. Index 400 is 145 steps
    // into the second ramp, where blue falls from 255 to 110; index 900 is 135 into the fourth,
    // where green falls to 120.
    const double step = 100.0 / 1021;
    const struct {
        double value;
        COLORREF expected;
    } cases[] = {
        { 0, RGB(0, 0, 255) },
        { -5, RGB(0, 0, 255) },
        { 50, RGB(0, 255, 0) },
        { 100, RGB(255, 0, 0) },
        { 130, RGB(255, 0, 0) },
        { 255.5 * step, RGB(0, 255, 255) },
        { 400.5 * step, RGB(0, 255, 110) },
        { 765.5 * step, RGB(255, 255, 0) },
        { 900.5 * step, RGB(255, 120, 0) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGradientColor(c.value, 0, 100), c.expected) << c.value;
    // An empty range and a value that is not a number both take the lowest colour, and a huge
    // value must be limited before it can overflow an integer.
    EXPECT_EQ(GetGradientColor(7, 3, 3), RGB(0, 0, 255));
    EXPECT_EQ(GetGradientColor(std::nan(""), 0, 100), RGB(0, 0, 255));
    EXPECT_EQ(GetGradientColor(1e30, 0, 100), RGB(255, 0, 0));
}

TEST(DrawUtility, XorRubberBandAndTrackerDrawnTwiceLeaveTheImage)
{
    win::Image image = Patterned(60, 50);
    const win::Image before = image;
    win::CDC dc(image);
    // XOR with the same colour twice gives the old pixel back, so the second call erases the
    // first. Right and bottom are exclusive: (39, 29) is the last pixel changed.
    DrawXorRect(&dc, 10, 10, 40, 30, RGB(0x80, 0x40, 0xFF));
    EXPECT_EQ(image.GetPixel(10, 10), before.GetPixel(10, 10) ^ RGB(0x80, 0x40, 0xFF));
    EXPECT_EQ(image.GetPixel(39, 29), before.GetPixel(39, 29) ^ RGB(0x80, 0x40, 0xFF));
    EXPECT_EQ(image.GetPixel(40, 30), before.GetPixel(40, 30));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    DrawXorRect(&dc, 10, 10, 40, 30, RGB(0x80, 0x40, 0xFF));
    EXPECT_TRUE(SameImages(image, before));

    const RECT rect { 10, 10, 40, 30 };
    // The marks lie outside the rectangle. With size 4 the top left one starts at 10 - 4 = 6, and
    // the bottom right one ends at 40 + 4 - 1 = 43 and 30 + 4 - 1 = 33.
    DrawXorTracker(&dc, rect, kWhite, 4);
    EXPECT_EQ(image.GetPixel(6, 6), before.GetPixel(6, 6) ^ kWhite);
    EXPECT_EQ(image.GetPixel(43, 33), before.GetPixel(43, 33) ^ kWhite);
    EXPECT_EQ(image.GetPixel(5, 5), before.GetPixel(5, 5));
    DrawXorTracker(&dc, rect, kWhite, 4);
    EXPECT_TRUE(SameImages(image, before));
}

TEST(DrawUtility, CentredShadowTextLandsCentredOnItsBackground)
{
    win::Image image(200, 60);
    win::CDC dc(image);
    win::CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "");
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(0, 0, 255));
    const RECT rect { 0, 0, 200, 60 };
    DrawCenteredShadowText(&dc, rect, kRed, "%s-%d", "AB", 12);
    // The formatted result is measured in the font still selected in dc, and half of the space
    // left over gives the corner where the blue cell must begin.
    const SIZE extent = dc.GetTextExtent("AB-12");
    const int left = (200 - extent.cx) / 2;
    const int top = (60 - extent.cy) / 2;
    EXPECT_EQ(image.GetPixel(left, top), RGB(0, 0, 255));
    EXPECT_EQ(image.GetPixel(left + extent.cx - 1, top + extent.cy - 1), RGB(0, 0, 255));
    EXPECT_EQ(image.GetPixel(left - 1, top), kWhite);
    const RECT box = InkBox(image, kWhite);
    EXPECT_NEAR((box.left + box.right) / 2.0, 100, 1);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 30, 1);
    int red = 0;
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            red += c == kRed ? 1 : 0;
            // The black shadow shows below and right of the strokes, blended into the blue cell.
            dark += GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 160 ? 1 : 0;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(dark, 5);
    // The background mode and text colour must be back at their starting values after the call.
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
}

TEST(DrawUtility, FormattedTextsAreCutAt1023BytesWithoutSplittingACharacter)
{
    // The image is wide enough for either text uncut: 2000 letters of 5 pixels need 10000, and
    // 1100 wide characters of 10 need 11000. So the ink ends where the text was cut, not at the
    // image's edge.
    win::Image image(11000, 14);
    win::CDC dc(image);
    win::CFont font;
    font.CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "ＭＳ ゴシック");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    TextOutFormat(&dc, 0, 0, "%s", std::string(2000, 'W').c_str());
    EXPECT_GT(InkBox(image, kWhite).right, 1022 * 5);
    EXPECT_LE(InkBox(image, kWhite).right, 1023 * 5);

    image.Fill(kWhite);
    std::string wide;
    for (int i = 0; i < 1100; ++i)
        wide += "■";
    // Each character counts as two bytes, so 1023 bytes hold 511 of them and one odd byte. That
    // byte must not be drawn, which puts the end of the ink at 511 * 10 at most.
    TextOutFormat(&dc, 0, 0, "%s", wide.c_str());
    EXPECT_GT(InkBox(image, kWhite).right, 510 * 10);
    EXPECT_LE(InkBox(image, kWhite).right, 511 * 10);
}

TEST(DrawUtility, FontFormsDrawInAFontMadeForTheCall)
{
    win::Image image(200, 60);
    win::CDC dc(image);
    win::CFont* before = dc.GetCurrentFont();
    dc.SetBkMode(TRANSPARENT);
    const int height = DrawTextFormatFont(&dc, nullptr, 30, 0, 0, 200, 60, DT_SINGLELINE | DT_NOPREFIX, "%d", 42);
    EXPECT_EQ(height, 30);
    EXPECT_EQ(dc.GetCurrentFont(), before);
    const RECT box = InkBox(image, kWhite);
    EXPECT_GT(box.bottom - box.top, 15);
    // Two digits in a font of height 30 are about 15 pixels wide each.
    EXPECT_NEAR(box.right - box.left, 30, 6);

    image.Fill(kWhite);
    // Spaces leave no ink, so the box found is that of the underline alone. The text cell runs
    // from row 10 to 30, and the line has to lie near its bottom.
    TextOutFormatUnderline(&dc, "ＭＳ 明朝", 20, 10, 10, "%s", "  ");
    const RECT underline = InkBox(image, kWhite);
    EXPECT_GE(underline.top, 27);
    EXPECT_LE(underline.bottom, 31);
    EXPECT_LE(underline.bottom - underline.top, 2);
}

TEST(DrawUtility, VerticalTextStacksCellsAndKeepsDoubleByteCharactersWhole)
{
    win::Image image(40, 60);
    const win::Image blank = image;
    win::CDC dc(image);
    DrawVerticalText(&dc, "", RECT { 0, 0, 40, 60 }, kBlack, TRUE);
    EXPECT_TRUE(SameImages(image, blank));

    // The 60 rows are shared as three cells of 20: the double-byte character takes two, rows 0 to
    // 40, and the letter the third. Splitting the character would put its halves in separate
    // cells.
    DrawVerticalText(&dc, "計A", RECT { 0, 0, 40, 60 }, kRed, TRUE);
    const RECT wide = InkBox(image, kWhite, 0, 40);
    const RECT letter = InkBox(image, kWhite, 40, 60);
    EXPECT_NEAR((wide.top + wide.bottom) / 2.0, 20, 3);
    EXPECT_GE(wide.bottom - wide.top, 14);
    EXPECT_LE(wide.bottom - wide.top, 21);
    EXPECT_NEAR((letter.left + letter.right) / 2.0, 20, 2);
    // Unlike the shadow text, this call leaves its colour set in the device context.
    EXPECT_EQ(dc.GetTextColor(), kRed);
}

TEST(DrawUtility, TextBoxFillsUnlessAskedNot)
{
    win::Image image(80, 30);
    win::CDC dc(image);
    DrawTextBox(
        &dc, 16, "12", RECT { 0, 0, 80, 30 }, kWhite, RGB(0, 0, 128), DT_SINGLELINE | DT_CENTER | DT_VCENTER, 0);
    EXPECT_EQ(image.GetPixel(0, 0), RGB(0, 0, 128));
    EXPECT_EQ(image.GetPixel(79, 29), RGB(0, 0, 128));
    // The box is searched against the fill colour, since the fill has replaced the white
    // background.
    EXPECT_NEAR((InkBox(image, RGB(0, 0, 128)).left + InkBox(image, RGB(0, 0, 128)).right) / 2.0, 40, 2);
    image.Fill(kRed);
    // A last argument of 1 turns the fill off, and with an empty text nothing covers the red.
    DrawTextBox(&dc, 16, "", RECT { 0, 0, 80, 30 }, kWhite, RGB(0, 0, 128), 0, 1);
    EXPECT_EQ(image.GetPixel(0, 0), kRed);
}

TEST(DrawUtility, FixedPitchFontsWithoutALimitAreOnlyCounted)
{
    win::Image image(4, 4);
    win::CDC dc(image);
    LOGFONT fonts[2];
    // The pattern marks both entries as unwritten, so a later check can tell which of them a call
    // has filled in.
    std::memset(&fonts, 0x5A, sizeof fonts);
    const int all = EnumFixedPitchFonts(&dc, fonts, 0);
    EXPECT_GE(all, 1);
    EXPECT_EQ(GetFixedPitchFontCount(), all);
    EXPECT_EQ(fonts[0].lfHeight, 0x5A5A5A5A);

    // With a limit of 1 the first entry is written and the second keeps its pattern. The stored
    // count then follows this call, not the earlier full one.
    EXPECT_EQ(EnumFixedPitchFonts(&dc, fonts, 1), 1);
    EXPECT_EQ(fonts[0].lfPitchAndFamily & 0x03, FIXED_PITCH);
    EXPECT_GE(std::strlen(fonts[0].lfFaceName), 2u);
    EXPECT_EQ(fonts[1].lfHeight, 0x5A5A5A5A);
    EXPECT_EQ(GetFixedPitchFontCount(), 1);

    // The count from the first call sizes the list, which has to have room for all the entries the
    // limit allows.
    std::vector<LOGFONT> list(static_cast<std::size_t>(all));
    EnumFixedPitchFonts(&dc, list.data(), all);
    bool gothic = false;
    for (const LOGFONT& font : list)
        gothic = gothic || std::strcmp(font.lfFaceName, "IPAGothic") == 0;
    EXPECT_TRUE(gothic);
}

// Poses as a preview context whose printer-to-screen step halves every coordinate, which makes
// that step easy to recognise in the results.
class PreviewDC : public win::CDC {
public:
    explicit PreviewDC(win::Image& image)
        : CDC(image)
    {
    }
    BOOL IsPreview() const override { return TRUE; }
    void PrinterToScreen(POINT* points, int count) const override
    {
        for (int i = 0; i < count; ++i)
            points[i] = POINT { points[i].x / 2, points[i].y / 2 };
    }
};

TEST(DrawUtility, LogicalToDeviceForPreviewContexts)
{
    win::Image image(10, 10);
    win::CDC screen(image);
    screen.SetViewportOrg(5, 7);
    RECT rect { 0, 0, 10, 10 };
    // An ordinary context only adds the viewport origin: 0 + 5 = 5 and 10 + 7 = 17.
    LPtoDPForPreview(&screen, rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 17);

    PreviewDC preview(image);
    preview.SetViewportOrg(100, 50);
    POINT points[2] = { { 20, 0 }, { 40, 10 } };
    // For a preview the origin counts before and after the halving: x = 20 gives (20 + 100) / 2 +
    // 100 = 160, and y = 10 gives (10 + 50) / 2 + 50 = 80.
    LPtoDPPointsForPreview(&preview, points, 2);
    EXPECT_EQ(points[0].x, 160);
    EXPECT_EQ(points[0].y, 75);
    EXPECT_EQ(points[1].x, 170);
    EXPECT_EQ(points[1].y, 80);
}

// A picture of each depth whose column 2 has the key colour.
win::CBitmap KeyedPicture(int bitsPerPixel)
{
    win::CBitmap picture;
    // For 8 bits the two colours form the table, so index 0 is white and index 1 is the red key.
    picture.CreateDIBSection(5, 3, bitsPerPixel, { kWhite, kRed });
    for (int y = 0; y < 3; ++y) {
        std::uint8_t* row = picture.GetRow(y);
        for (int x = 0; x < 5; ++x) {
            const bool key = x == 2;
            switch (bitsPerPixel) {
            case 8:
                row[x] = key ? 1 : 0;
                break;
            case 16:
                // The low byte comes first, so the key pixel is 0xF800, with only the five red
                // bits set.
                row[2 * x] = key ? 0x00 : 0xFF;
                row[2 * x + 1] = key ? 0xF8 : 0xFF;
                break;
            case 24:
                // The bytes run blue, green, red. Red is 255 in both colours, so only the first
                // two differ.
                row[3 * x] = key ? 0 : 255;
                row[3 * x + 1] = key ? 0 : 255;
                row[3 * x + 2] = 255;
                break;
            default:
                picture.GetImage()->SetPixel(x, y, key ? kRed : kWhite);
            }
        }
    }
    return picture;
}

TEST(DrawUtility, OpaqueRectsAreRunsOfEachRow)
{
    for (int depth : { 8, 16, 24, 32 }) {
        const win::CBitmap picture = KeyedPicture(depth);
        // Five bits of red widen to 31 * 8 = 248, not 255, so the key has to be given as 248 at
        // this depth.
        const COLORREF key = depth == 16 ? RGB(248, 0, 0) : kRed;
        std::vector<RECT> rects;
        // Column 2 splits each of the 3 rows into the runs 0 to 2 and 3 to 5, right edge
        // exclusive, which makes 6 rectangles.
        EXPECT_EQ(CollectOpaqueRects(picture, key, rects, TRUE, FALSE), 6) << depth;
        ASSERT_EQ(rects.size(), 6u);
        EXPECT_EQ(rects[0].left, 0);
        EXPECT_EQ(rects[0].right, 2);
        EXPECT_EQ(rects[1].left, 3);
        EXPECT_EQ(rects[1].right, 5);
        EXPECT_EQ(rects[5].top, 2);
        EXPECT_EQ(rects[5].bottom, 3);
        // The last flag collects the key pixels instead, one run a row. With the first flag FALSE
        // they are added behind the 6 present, and the result counts only the 3 new ones; TRUE
        // empties the list first.
        EXPECT_EQ(CollectOpaqueRects(picture, key, rects, FALSE, TRUE), 3) << depth;
        ASSERT_EQ(rects.size(), 9u);
        EXPECT_EQ(rects[6].left, 2);
        EXPECT_EQ(rects[6].right, 3);
        EXPECT_EQ(CollectOpaqueRects(picture, key, rects, TRUE, TRUE), 3);
        EXPECT_EQ(rects.size(), 3u);
    }
    std::vector<RECT> rects { RECT {} };
    EXPECT_EQ(CollectOpaqueRects(win::CBitmap(), kRed, rects, TRUE, FALSE), 0);
}

TEST(DrawUtility, TiledTransparentBltCopiesTileRowsAndStopsAtTheFirstFailure)
{
    win::CDC source;
    source.CreateCompatibleDC(nullptr);
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 250, 120);
    source.SelectObject(&bitmap);
    source.FillSolidRect(0, 0, 250, 120, kGreen);
    // This patch of the key colour must not be copied: the target pixel (135, 45) comes from
    // source (125, 35) and stays white.
    source.FillSolidRect(120, 30, 10, 10, kMagenta);

    win::Image image(300, 150);
    win::CDC target(image);
    EXPECT_TRUE(TiledTransparentBlt(&target, 10, 10, 250, 120, &source, 0, 0, kMagenta));
    EXPECT_EQ(image.GetPixel(10, 10), kGreen);
    EXPECT_EQ(image.GetPixel(259, 129), kGreen);
    EXPECT_EQ(image.GetPixel(260, 129), kWhite);
    EXPECT_EQ(image.GetPixel(135, 45), kWhite);

    // A source of 210 pixels fails at the third tile of the first row (200..250).
    win::CBitmap narrow;
    narrow.CreateCompatibleBitmap(nullptr, 210, 120);
    source.SelectObject(&narrow);
    source.FillSolidRect(0, 0, 210, 120, kRed);
    // Tiles are 100 pixels square. The first two of the top row turn red before the third fails,
    // so the green of the first copy remains there and in the second row of tiles.
    EXPECT_FALSE(TiledTransparentBlt(&target, 10, 10, 250, 120, &source, 0, 0, kMagenta));
    EXPECT_EQ(image.GetPixel(10 + 199, 10 + 99), kRed);
    EXPECT_EQ(image.GetPixel(10 + 205, 10 + 50), kGreen);
    EXPECT_EQ(image.GetPixel(10 + 50, 10 + 100), kGreen);
}

TEST(DrawUtility, Dib24AndGlobalMemoryCopies)
{
    // A negative height asks for a top-down bitmap. A row of 10 pixels has 30 bytes and is padded
    // to 32, a multiple of 4.
    std::unique_ptr<win::CBitmap> dib = CreateDib24(nullptr, 10, -5);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetBitsPerPixel(), 24);
    EXPECT_EQ(dib->GetStride(), 32);
    EXPECT_TRUE(dib->IsTopDown());
    EXPECT_FALSE(CreateDib24(nullptr, 10, 5)->IsTopDown());
    EXPECT_EQ(CreateDib24(nullptr, 0, 5), nullptr);
    // Declared after dib and so destroyed before it, while the bitmap selected into it still
    // exists.
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    ASSERT_NE(memory.SelectObject(dib.get()), nullptr);
    memory.FillSolidRect(2, 1, 3, 2, RGB(10, 20, 30));
    EXPECT_EQ(dib->GetPixel(4, 2), RGB(10, 20, 30));
    // Byte 6 of the row is the blue of pixel 2, the first one filled.
    EXPECT_EQ(dib->GetRow(1)[6], 30);
    EXPECT_EQ(dib->GetPixel(5, 2), RGB(0, 0, 0));

    EXPECT_TRUE(CopyGlobalMemory(win::GlobalMemory()).IsNull());
    win::GlobalMemory block = win::GlobalMemory::Allocate(5);
    EXPECT_EQ(block.Data()[4], 0);
    std::memcpy(block.Data(), "abcde", 5);
    const win::GlobalMemory copy = CopyGlobalMemory(block);
    ASSERT_FALSE(copy.IsNull());
    EXPECT_EQ(copy.Size(), 5u);
    // The copy must have memory of its own, so that changing or freeing one block leaves the other
    // alone.
    EXPECT_NE(copy.Data(), block.Data());
    EXPECT_EQ(std::memcmp(copy.Data(), "abcde", 5), 0);
    // A block of size 0 is still a block: its copy is not null, whereas copying a null block gives
    // null.
    EXPECT_FALSE(CopyGlobalMemory(win::GlobalMemory::Allocate(0)).IsNull());
}

} // namespace
