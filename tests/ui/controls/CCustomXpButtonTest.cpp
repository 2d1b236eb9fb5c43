#include "ui/controls/CCustomXpButton.h"

#include "support/ImageProbes.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"
#include "win/painting/Theme.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kXpButtonButtonId = 2779;
constexpr COLORREF kXpButtonBackground = RGB(1, 2, 3);
constexpr COLORREF kBlue = 0xFF0000;
constexpr int kWidth = 120;
constexpr int kHeight = 40;

class XpButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        host.MoveWindow(0, 0, 400, 300);
    }
    void TearDown() override { win::SetThemesEnabled(true); }

    void Make(const std::string& caption)
    {
        ASSERT_TRUE(button.CreateThemed(caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
            RECT { 10, 10, 10 + kWidth, 10 + kHeight }, &host, kXpButtonButtonId));
        button.SetColors(win::GetSysColor(COLOR_BTNFACE), kBlue);
    }

    win::Image Draw(UINT state = 0)
    {
        win::Image image(kWidth, kHeight, kXpButtonBackground);
        win::CDC dc(image);
        win::DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = kXpButtonButtonId;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = button.GetSafeHwnd();
        item.pDC = &dc;
        item.rcItem = RECT { 0, 0, kWidth, kHeight };
        button.DrawItem(&item);
        return image;
    }

    // Rows that hold pixels of the colour.
    static int InkHeight(const win::Image& image, COLORREF colour)
    {
        int top = image.Height();
        int bottom = -1;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                if (image.GetPixel(x, y) == colour) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    }

    win::CDialog host { win::DialogTemplate {} };
    CCustomXpButton button;
};

TEST_F(XpButton, WithThemesOffAClassicPushButtonFrameIsDrawnRaisedOrSunken)
{
    win::SetThemesEnabled(false);
    Make("");
    const win::Image normal = Draw();
    EXPECT_EQ(normal.GetPixel(0, 0), win::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(normal.GetPixel(kWidth - 1, kHeight - 1), win::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(normal.GetPixel(kWidth / 2, kHeight / 2), win::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(zmotest::CountOfColour(normal, kXpButtonBackground), 0) << "the face covers the whole button";
    const win::Image pressed = Draw(ODS_SELECTED);
    EXPECT_EQ(pressed.GetPixel(0, 0), win::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(pressed.GetPixel(kWidth - 1, kHeight - 1), win::GetSysColor(COLOR_3DHILIGHT));
}

TEST_F(XpButton, TheLabelTakesItsOwnFontAndColourAndTurnsGreyWhenDisabled)
{
    win::SetThemesEnabled(false);
    Make("ABC");
    const win::Image normal = Draw();
    EXPECT_GT(zmotest::CountOfColour(normal, kBlue), 10);
    const int smallHeight = InkHeight(normal, kBlue);
    LOGFONT big = button.GetLogFont();
    big.lfHeight = -30;
    button.SetLogFont(big);
    EXPECT_GT(InkHeight(Draw(), kBlue), smallHeight + 6);
    const win::Image disabled = Draw(ODS_DISABLED);
    EXPECT_EQ(zmotest::CountOfColour(disabled, kBlue), 0);
    EXPECT_GT(zmotest::CountOfColour(disabled, win::GetSysColor(COLOR_GRAYTEXT)), 10);
}

TEST_F(XpButton, EmbossingAddsAShadowBelowRightAndALightAboveLeft)
{
    win::SetThemesEnabled(false);
    Make("ABC");
    const win::Image plain = Draw();
    button.SetEmboss(1);
    EXPECT_EQ(button.GetEmboss(), 1);
    const win::Image embossed = Draw();
    EXPECT_GT(zmotest::DifferingPixels(embossed, plain), 20);
    // Some label pixel has the shadow one pixel down-right and the light one up-left.
    const COLORREF shadow = win::GetSysColor(COLOR_BTNSHADOW);
    bool below = false;
    bool above = false;
    for (int y = 1; y + 1 < kHeight; ++y)
        for (int x = 1; x + 1 < kWidth; ++x) {
            if (embossed.GetPixel(x, y) != kBlue)
                continue;
            below = below || embossed.GetPixel(x + 1, y + 1) == shadow;
            above = above || embossed.GetPixel(x - 1, y - 1) == RGB(255, 255, 255);
        }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

TEST_F(XpButton, ThemedTheFaceIsTheLayersButtonFaceAndShowsThePressedState)
{
    Make("");
    win::CButton plain;
    ASSERT_TRUE(plain.Create(
        "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT { 10, 100, 10 + kWidth, 100 + kHeight }, &host, 1));
    const win::Image reference = win::testing::RenderWindow(plain);
    const win::Image themed = Draw();
    const win::Image classic = [&] {
        win::SetThemesEnabled(false);
        win::Image image = Draw();
        win::SetThemesEnabled(true);
        return image;
    }();
    int equal = 0;
    int differentFromClassic = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            equal += themed.GetPixel(x, y) == reference.GetPixel(x, y) ? 1 : 0;
            differentFromClassic += themed.GetPixel(x, y) != classic.GetPixel(x, y) ? 1 : 0;
        }
    EXPECT_GT(equal, kWidth * kHeight * 95 / 100);
    EXPECT_GT(differentFromClassic, 0);
    EXPECT_EQ(zmotest::CountOfColour(themed, kXpButtonBackground), 0) << "the parent's face shows through the corners";
    const win::Image pressed = Draw(ODS_SELECTED);
    EXPECT_GT(zmotest::DifferingPixels(pressed, themed), 0);
}

TEST_F(XpButton, TheWindowGetsARectangularRegionAndTheColoursAreStored)
{
    Make("x");
    win::CRgn region;
    ASSERT_EQ(button.GetWindowRgn(&region), SIMPLEREGION);
    RECT box;
    region.GetRgnBox(&box);
    EXPECT_EQ(box.right - box.left, kWidth);
    EXPECT_EQ(box.bottom - box.top, kHeight);
    COLORREF face = 0;
    COLORREF text = 0;
    button.GetColors(face, text);
    EXPECT_EQ(face, win::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(text, kBlue);
    EXPECT_EQ(button.GetTextColor(), kBlue);
}

} // namespace
