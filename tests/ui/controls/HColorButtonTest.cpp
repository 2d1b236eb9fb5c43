/*
 * Checks the owner-drawn colour button by calling DrawItem directly and reading the pixels it
 * leaves. The fixture creates a real button on a host dialog, since the caption comes from the
 * window, and Draw paints it into an image for a given item state. The tests then compare face,
 * edges and caption with the chosen colour and the system colours.
 */
#include "ui/controls/HColorButton.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

namespace {

// Neither light nor dark enough in all three channels to count as a white or black caption pixel
// below.
constexpr COLORREF kChosen = RGB(20, 90, 160);
constexpr int kWidth = 120;
constexpr int kHeight = 40;

class ColorButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        ASSERT_TRUE(button.Create(
            "色", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT { 10, 10, 10 + kWidth, 10 + kHeight }, &host, 120));
    }

    // Fills in the structure a parent would pass on for WM_DRAWITEM. The extent is measured on the
    // same DC before drawing, so the caller can work out where the caption belongs.
    win::Image Draw(UINT state, SIZE* extent = nullptr)
    {
        // The nearly black background gives away unpainted places: they differ from the face
        // colours, and the caption test would count them as black outside the text box.
        win::Image image(kWidth, kHeight, RGB(1, 2, 3));
        win::CDC dc(image);
        if (extent != nullptr)
            *extent = dc.GetTextExtent(button.GetWindowText());
        win::DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.itemState = state;
        item.pDC = &dc;
        item.rcItem = RECT { 0, 0, kWidth, kHeight };
        button.DrawItem(&item);
        return image;
    }

    // Declared before the button, so the button is destroyed first and its parent outlives it.
    win::CDialog host { win::DialogTemplate {} };
    HColorButton button;
};

TEST_F(ColorButton, StartsWithTheButtonFaceColour)
{
    HColorButton fresh;
    EXPECT_EQ(fresh.m_color, win::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(fresh.GetColor(), fresh.m_color);
}

TEST_F(ColorButton, TheFaceShowsTheColourWithARaisedOrSunkenEdge)
{
    button.SetColor(kChosen);
    const win::Image raised = Draw(0);
    // Three pixels in from the corner is past the edge, on the face itself.
    EXPECT_EQ(raised.GetPixel(3, 3), kChosen);
    EXPECT_EQ(raised.GetPixel(kWidth - 4, kHeight - 4), kChosen);
    // Half-way down the outermost columns: raised is light on the left and dark on the right, and
    // sunken the other way round.
    EXPECT_EQ(raised.GetPixel(0, 20), win::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(raised.GetPixel(kWidth - 1, 20), win::GetSysColor(COLOR_3DDKSHADOW));
    const win::Image sunken = Draw(ODS_SELECTED);
    EXPECT_EQ(sunken.GetPixel(0, 20), win::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(sunken.GetPixel(kWidth - 1, 20), win::GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ColorButton, ADisabledButtonShowsTheFaceColourAndKeepsItsColour)
{
    button.SetColor(kChosen);
    const win::Image image = Draw(ODS_DISABLED);
    // Disabling changes what is drawn, while the stored colour stays for when the button is
    // enabled again.
    EXPECT_EQ(image.GetPixel(3, 3), win::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button.GetColor(), kChosen);
    EXPECT_EQ(button.m_color, kChosen);
}

TEST_F(ColorButton, TheCaptionIsWhiteWithABlackShadowWhereTheCentringPutsIt)
{
    button.SetColor(kChosen);
    SIZE extent {};
    const win::Image image = Draw(0, &extent);
    const int left = (kWidth - extent.cx) / 2;
    const int top = (kHeight - extent.cy) / 2;
    int white = 0;
    int black = 0;
    // Leaves out two pixels on each side, where the light and dark edge lines could pass for
    // caption pixels.
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 2; x < kWidth - 2; ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // The right and bottom limits are inclusive, which allows one pixel beyond the
            // measured text for the shadow.
            const bool inBox = x >= left && x <= left + extent.cx && y >= top && y <= top + extent.cy;
            if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200) {
                ++white;
                EXPECT_TRUE(inBox) << "white at " << x << "," << y;
            }
            if (GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40) {
                ++black;
                EXPECT_TRUE(inBox) << "black at " << x << "," << y;
            }
        }
    // Without a minimum, a caption that was not drawn at all would pass the loop.
    EXPECT_GT(white, 10);
    EXPECT_GT(black, 10);
}

} // namespace
