#include "ui/controls/CCustomButton.h"

#include "support/CaseNames.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kButtonId = 110;
constexpr COLORREF kBackground = RGB(1, 2, 3);
constexpr COLORREF kFaceColor = RGB(30, 160, 60);

class ShapedButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        host.MoveWindow(0, 0, 400, 300);
    }

    void Make(int shape, int width, int height, const std::string& caption = "")
    {
        ASSERT_TRUE(button.CreateShaped(caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_BITMAP,
            RECT { 10, 10, 10 + width, 10 + height }, &host, kButtonId, shape));
    }

    win::CRgn Region()
    {
        win::CRgn region;
        EXPECT_NE(button.GetWindowRgn(&region), ERROR);
        return region;
    }

    // The button drawn by itself on a surface of the background colour.
    win::Image Draw(UINT state = 0)
    {
        RECT client;
        button.GetClientRect(&client);
        win::Image image(client.right, client.bottom, kBackground);
        win::CDC dc(image);
        win::DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = kButtonId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button.GetSafeHwnd();
        item.pDC = &dc;
        item.rcItem = client;
        button.DrawItem(&item);
        return image;
    }

    static std::pair<int, int> InkRows(const win::Image& image, COLORREF face)
    {
        int top = image.Height();
        int bottom = -1;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 4; x < image.Width() - 4; ++x)
                if (image.GetPixel(x, y) != face && image.GetPixel(x, y) != kBackground && y > 3
                    && y < image.Height() - 4) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return { top, bottom };
    }

    win::CDialog host { win::DialogTemplate {} };
    CCustomButton button;
};

struct Probe {
    int x;
    int y;
    bool inside;
};

struct ShapeCase {
    const char* name;
    int shape;
    int width;
    int height;
    std::vector<Probe> probes;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class ShapeRegions : public ShapedButton, public ::testing::WithParamInterface<ShapeCase> { };

TEST_P(ShapeRegions, TheRegionCoversTheShapeOnly)
{
    const ShapeCase& c = GetParam();
    Make(c.shape, c.width, c.height);
    const win::CRgn region = Region();
    for (const Probe& p : c.probes)
        EXPECT_EQ(region.PtInRegion(p.x, p.y) != FALSE, p.inside) << c.name << " at " << p.x << "," << p.y;
}

INSTANTIATE_TEST_SUITE_P(Codes, ShapeRegions,
    ::testing::Values(ShapeCase { "rectangle", 0, 100, 40, { { 0, 0, true }, { 99, 39, true }, { 100, 20, false } } },
        ShapeCase { "rounded", 1, 100, 40, { { 0, 0, false }, { 12, 0, true }, { 0, 20, true }, { 99, 39, false } } },
        ShapeCase { "ellipse", 2, 100, 60,
            { { 2, 2, false }, { 97, 57, false }, { 50, 1, true }, { 1, 30, true }, { 50, 30, true } } },
        ShapeCase { "flat left", 3, 100, 60, { { 0, 1, true }, { 0, 58, true }, { 98, 2, false }, { 98, 30, true } } },
        ShapeCase { "flat right", 4, 100, 60, { { 1, 1, false }, { 99, 1, true }, { 99, 58, true }, { 1, 30, true } } },
        ShapeCase { "arrow right", 5, 100, 60,
            { { 1, 30, true }, { 1, 5, false }, { 1, 55, false }, { 98, 30, true }, { 98, 5, false }, { 67, 2, true },
                { 60, 5, false } } },
        ShapeCase { "arrow left", 6, 100, 60,
            { { 98, 30, true }, { 98, 5, false }, { 1, 30, true }, { 1, 5, false }, { 32, 2, true },
                { 34, 2, false } } },
        ShapeCase { "capsule wide", 7, 120, 40,
            { { 1, 1, false }, { 118, 1, false }, { 1, 20, true }, { 118, 20, true }, { 60, 0, true },
                { 60, 39, true } } },
        ShapeCase { "capsule tall", 7, 40, 120,
            { { 1, 1, false }, { 1, 118, false }, { 20, 1, true }, { 20, 118, true }, { 0, 60, true },
                { 39, 60, true } } }),
    zmotest::CaseName());

TEST_F(ShapedButton, TheCharacterShapeIsOnlyWhereTheGlyphIs)
{
    Make(8, 80, 80);
    const win::CRgn region = Region();
    RECT box;
    ASSERT_EQ(region.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_GE(box.left, 0);
    EXPECT_GE(box.top, 0);
    EXPECT_LE(box.right, 81);
    EXPECT_LE(box.bottom, 81);
    int covered = 0;
    for (const RECT& r : region.GetRects())
        covered += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_GT(covered, 80 * 80 / 10);
    EXPECT_LT(covered, 80 * 80 * 7 / 10) << "strokes, not the whole square";
}

TEST_F(ShapedButton, OtherCodesGiveNoRegion)
{
    Make(9, 60, 30);
    win::CRgn region;
    EXPECT_EQ(button.GetWindowRgn(&region), ERROR);
    const win::Image image = Draw();
    EXPECT_EQ(image.GetPixel(1, 1), win::GetSysColor(COLOR_BTNHIGHLIGHT)) << "drawn on the whole rectangle";
}

struct BandCase {
    const char* name;
    UINT state;
    int outerTopLeft;
    int outerBottomRight;
    int innerTopLeft;
    int innerBottomRight;
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
};

class EdgeBands : public ShapedButton, public ::testing::WithParamInterface<BandCase> { };

TEST_P(EdgeBands, FollowThePressedState)
{
    const BandCase& c = GetParam();
    Make(0, 100, 40);
    button.SetColors(kFaceColor, RGB(0, 0, 0), RGB(255, 255, 255));
    const win::Image image = Draw(c.state);
    // The two-pixel bands come first; the one-pixel bands then cover their outer pixel.
    EXPECT_EQ(image.GetPixel(1, 20), win::GetSysColor(c.outerTopLeft));
    EXPECT_EQ(image.GetPixel(50, 1), win::GetSysColor(c.outerTopLeft));
    EXPECT_EQ(image.GetPixel(98, 20), win::GetSysColor(c.outerBottomRight));
    EXPECT_EQ(image.GetPixel(50, 38), win::GetSysColor(c.outerBottomRight));
    EXPECT_EQ(image.GetPixel(0, 20), win::GetSysColor(c.innerTopLeft));
    EXPECT_EQ(image.GetPixel(99, 20), win::GetSysColor(c.innerBottomRight));
    EXPECT_EQ(image.GetPixel(3, 3), kFaceColor);
}

INSTANTIATE_TEST_SUITE_P(States, EdgeBands,
    ::testing::Values(BandCase { "Raised", 0, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_3DLIGHT, COLOR_3DDKSHADOW },
        BandCase { "Pressed", ODS_SELECTED, COLOR_3DDKSHADOW, COLOR_3DLIGHT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT }),
    zmotest::CaseName());

TEST_F(ShapedButton, AFlatButtonsFaceCoversTheWholeRegion)
{
    Make(2, 100, 60);
    button.m_styleBits = CCustomButton::kFlatStyle;
    button.SetColors(kFaceColor, RGB(0, 0, 0), RGB(255, 255, 255));
    const win::Image image = Draw(ODS_SELECTED);
    EXPECT_EQ(image.GetPixel(50, 1), kFaceColor);
    EXPECT_EQ(image.GetPixel(0, 30), kFaceColor);
    EXPECT_EQ(image.GetPixel(99, 30), kFaceColor);
    EXPECT_EQ(image.GetPixel(1, 1), kBackground) << "outside the ellipse nothing is drawn";
}

TEST_F(ShapedButton, AnAttachedBitmapFillsTheFace)
{
    Make(0, 100, 40);
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    win::CBitmap picture;
    picture.CreateCompatibleBitmap(&memory, 10, 10);
    win::CBitmap* old = memory.SelectObject(&picture);
    memory.FillSolidRect(0, 0, 10, 10, RGB(10, 20, 200));
    memory.SelectObject(old);
    button.SetBitmap(&picture);
    const win::Image image = Draw();
    EXPECT_EQ(image.GetPixel(3, 3), RGB(10, 20, 200));
    EXPECT_EQ(image.GetPixel(96, 36), RGB(10, 20, 200));
    EXPECT_EQ(image.GetPixel(1, 20), win::GetSysColor(COLOR_BTNHIGHLIGHT)) << "the edge stays";
}

TEST_F(ShapedButton, ACaptionWithALineBreakIsCentredByHand)
{
    Make(0, 120, 100, "上\n下");
    button.SetColors(kFaceColor, RGB(0, 0, 0), RGB(255, 255, 255));
    button.m_textFormat = DT_CENTER | DT_NOPREFIX;
    const auto [top, bottom] = InkRows(Draw(), kFaceColor);
    EXPECT_EQ(button.m_textFormat, DT_CENTER | DT_NOPREFIX) << "the format stays top-aligned";
    ASSERT_LT(top, bottom);
    EXPECT_GT(bottom - top, 20) << "two lines";
    EXPECT_NEAR((top + bottom) / 2, 50, 6) << "centred by the spare height";
}

TEST_F(ShapedButton, ACaptionWithoutLineBreakTurnsSingleLineForGood)
{
    Make(0, 120, 100, "上");
    button.SetColors(kFaceColor, RGB(0, 0, 0), RGB(255, 255, 255));
    button.m_textFormat = DT_CENTER | DT_NOPREFIX;
    const auto [top, bottom] = InkRows(Draw(), kFaceColor);
    EXPECT_EQ(button.m_textFormat, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    EXPECT_NEAR((top + bottom) / 2, 50, 4) << "vertically centred";
    button.SetWindowText("上\n下");
    Draw();
    EXPECT_EQ(button.m_textFormat, DT_CENTER | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

TEST_F(ShapedButton, ADisabledCaptionIsGreyAndEmbossingAddsLightAndShadow)
{
    Make(0, 120, 60, "■");
    button.SetColors(kFaceColor, RGB(200, 0, 0), RGB(255, 255, 255));
    const auto count = [](const win::Image& image, auto test) {
        int n = 0;
        for (int y = 3; y < image.Height() - 3; ++y)
            for (int x = 3; x < image.Width() - 3; ++x)
                n += test(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    };
    const auto is = [](COLORREF colour) { return [colour](COLORREF c) { return c == colour; }; };
    const win::Image disabled = Draw(ODS_DISABLED);
    EXPECT_GT(count(disabled, is(win::GetSysColor(COLOR_GRAYTEXT))), 20);
    EXPECT_EQ(count(disabled, is(RGB(200, 0, 0))), 0);
    const win::Image plain = Draw();
    const auto dark = [](COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; };
    const auto light = [](COLORREF c) { return GetRValue(c) > 230 && GetGValue(c) > 230 && GetBValue(c) > 230; };
    EXPECT_EQ(count(plain, dark), 0);
    EXPECT_EQ(count(plain, light), 0);
    button.m_emboss = 1;
    const win::Image embossed = Draw();
    EXPECT_GT(count(embossed, is(RGB(200, 0, 0))), 20);
    EXPECT_GT(count(embossed, dark), 0) << "the shadow of a coloured text is black";
    EXPECT_GT(count(embossed, light), 0) << "and its light white";
}

TEST_F(ShapedButton, TheBackgroundIsNeverErased)
{
    Make(0, 40, 20);
    EXPECT_EQ(button.SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
}

TEST(CustomButtonDefaults, MembersStartAsTheirTable)
{
    CCustomButton button;
    EXPECT_EQ(button.m_textFormat, 0x825);
    EXPECT_EQ(button.m_faceColor, win::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button.m_highlightColor, 0xFFFFFFu);
    EXPECT_EQ(button.m_logFont.lfHeight, -16);
    EXPECT_EQ(button.m_logFont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(button.m_logFont.lfPitchAndFamily, FIXED_PITCH);
}

} // namespace
