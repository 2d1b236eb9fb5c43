// Window regions, paths turned into regions, and the bitmap of a button.
#include "win/controls/CButton.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CRgn.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kButtonId = 310;
constexpr COLORREF kFace = RGB(200, 0, 0);

// A dialog with an owner-drawn button it paints red, noting the clicks it gets.
class RegionDialog : public win::CDialog {
public:
    int clicks = 0;

    RegionDialog()
        : CDialog(Template())
    {
        // Creating the window here lets a test use the button at once. In this constructor's body
        // the object is already a RegionDialog, so messages sent during creation reach the
        // WindowProc below.
        Create();
    }

    // The cast is not checked; it relies on the template making this id a button.
    win::CButton& Button() { return *static_cast<win::CButton*>(GetDlgItem(kButtonId)); }

    // The button's place in the dialog's client coordinates, the ones used to probe a rendered
    // image.
    RECT ButtonInDialog()
    {
        RECT rect;
        Button().GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

protected:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 200;
        t.cy = 120;
        t.items = { { kButtonId, win::ControlKind::OwnerDrawButton, "", win::Units(20, 20, 120, 60) } };
        return t;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM && wParam == kButtonId) {
            auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
            item->pDC->FillSolidRect(&item->rcItem, kFace);
            return TRUE;
        }
        // The low word names the control and the high word the notification. The message still
        // goes on to the base class after it is counted.
        if (message == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED)
            ++clicks;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(WindowRegion, TheWindowPaintsOnlyInsideItsOwnCopyOfTheRegion)
{
    RegionDialog dialog;
    win::CButton& button = dialog.Button();
    RECT client;
    button.GetClientRect(&client);
    win::CRgn none;
    // ERROR is the answer for a window that has no region at all, as opposed to one whose region
    // is empty.
    EXPECT_EQ(button.GetWindowRgn(&none), ERROR);
    {
        // The region object is destroyed at the end of this block, so what is read afterwards has
        // to come from what the window stored.
        auto ellipse = std::make_unique<win::CRgn>();
        ellipse->CreateEllipticRgn(0, 0, client.right, client.bottom);
        ASSERT_TRUE(button.SetWindowRgn(ellipse.get(), TRUE));
    }
    win::CRgn back;
    ASSERT_EQ(button.GetWindowRgn(&back), COMPLEXREGION) << "the window kept its own copy";
    EXPECT_TRUE(back.PtInRegion(client.right / 2, client.bottom / 2));
    // The ellipse touches the client rectangle only at the middle of each side, so the corners are
    // outside it.
    EXPECT_FALSE(back.PtInRegion(1, 1));

    const win::Image image = win::testing::RenderWindow(dialog);
    const RECT place = dialog.ButtonInDialog();
    EXPECT_EQ(image.GetPixel((place.left + place.right) / 2, (place.top + place.bottom) / 2), kFace);
    EXPECT_NE(image.GetPixel(place.left + 1, place.top + 1), kFace) << "the corner shows the dialog";

    // Mouse positions are the button's client coordinates. A click needs both the press and the
    // release, so both are sent to each point.
    win::testing::SendMouse(button, WM_LBUTTONDOWN, 1, 1, MK_LBUTTON);
    win::testing::SendMouse(button, WM_LBUTTONUP, 1, 1);
    EXPECT_EQ(dialog.clicks, 0) << "outside the region the button takes no mouse";
    win::testing::SendMouse(button, WM_LBUTTONDOWN, client.right / 2, client.bottom / 2, MK_LBUTTON);
    win::testing::SendMouse(button, WM_LBUTTONUP, client.right / 2, client.bottom / 2);
    EXPECT_EQ(dialog.clicks, 1);

    // A null region removes the shape, and the corner that showed the dialog before is painted by
    // the button again.
    button.SetWindowRgn(nullptr, TRUE);
    EXPECT_EQ(button.GetWindowRgn(&back), ERROR);
    EXPECT_EQ(win::testing::RenderWindow(dialog).GetPixel(place.left + 1, place.top + 1), kFace);
}

TEST(WindowRegion, AnEmptyRegionShowsNothing)
{
    RegionDialog dialog;
    win::CRgn empty;
    empty.CreateRectRgn(0, 0, 0, 0);
    dialog.Button().SetWindowRgn(&empty, TRUE);
    win::CRgn back;
    // The window does have a region here, only one without any pixels, hence NULLREGION and not
    // ERROR.
    EXPECT_EQ(dialog.Button().GetWindowRgn(&back), NULLREGION);
    const RECT place = dialog.ButtonInDialog();
    EXPECT_NE(win::testing::RenderWindow(dialog).GetPixel((place.left + place.right) / 2, place.top + 5), kFace);
}

// Gives each test a memory context with a white bitmap of 200 by 120 to build its path on.
class PathRegion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        bitmap.CreateCompatibleBitmap(&dc, 200, 120);
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 120, RGB(255, 255, 255));
    }

    static int Pixels(const win::CRgn& region)
    {
        int count = 0;
        // Right and bottom edges are exclusive, so plain differences give the sizes. The sum is
        // the number of pixels because the rectangles of a region do not overlap.
        for (const RECT& r : region.GetRects())
            count += (r.right - r.left) * (r.bottom - r.top);
        return count;
    }

    win::CDC dc;
    win::CBitmap bitmap;
};

TEST_F(PathRegion, APolygonPathGivesThePolygonsRegionAndDrawsNothing)
{
    // A right triangle with legs of 100 and 80, which makes an area of 4000. In row 40 it reaches
    // to about column 72 and in row 60 to about 47, so (50, 40) is inside and (70, 60) is not.
    const POINT triangle[] = { { 10, 10 }, { 110, 10 }, { 10, 90 } };
    ASSERT_TRUE(dc.BeginPath());
    dc.Polygon(triangle, 3);
    win::CRgn early;
    EXPECT_FALSE(dc.PathToRegion(&early)) << "the path is still open";
    ASSERT_TRUE(dc.EndPath());
    win::CRgn fromPath;
    ASSERT_TRUE(dc.PathToRegion(&fromPath));
    win::CRgn direct;
    direct.CreatePolygonRgn(triangle, 3, ALTERNATE);
    for (const POINT p : { POINT { 12, 12 }, POINT { 100, 12 }, POINT { 12, 80 }, POINT { 50, 40 } })
        EXPECT_TRUE(fromPath.PtInRegion(p.x, p.y)) << p.x << "," << p.y;
    for (const POINT p : { POINT { 9, 12 }, POINT { 100, 80 }, POINT { 70, 60 }, POINT { 12, 95 } })
        EXPECT_FALSE(fromPath.PtInRegion(p.x, p.y)) << p.x << "," << p.y;
    // The two regions may differ by a pixel here and there along the slanted side; 100 is 2.5
    // percent of the area.
    EXPECT_NEAR(Pixels(fromPath), Pixels(direct), 100);
    EXPECT_EQ(dc.GetPixel(30, 30), RGB(255, 255, 255)) << "nothing was drawn";
    win::CRgn again;
    EXPECT_FALSE(dc.PathToRegion(&again)) << "the path is used up";
}

TEST_F(PathRegion, TextInAPathIsTheOutlineOfItsGlyphs)
{
    LOGFONT description;
    // Large and heavy, so that the strokes are several pixels thick and can be told from the space
    // between them.
    description.lfHeight = -80;
    description.lfWeight = 1000;
    win::SetFaceName(description, "ＭＳ ゴシック");
    win::CFont font;
    font.CreateFontIndirect(&description);
    dc.SelectObject(&font);
    // With an opaque background Win32 would add the box behind the text to the path, and the
    // region would no longer be the strokes alone.
    dc.SetBkMode(TRANSPARENT);
    dc.BeginPath();
    dc.TextOut(0, 0, "口");
    dc.EndPath();
    win::CRgn glyph;
    ASSERT_TRUE(dc.PathToRegion(&glyph));
    RECT box;
    // A frame with a hole cannot be a single rectangle, so the region has to be complex.
    ASSERT_EQ(glyph.GetRgnBox(&box), COMPLEXREGION);
    const SIZE extent = dc.GetTextExtent("口");
    EXPECT_GE(box.left, 0);
    // One pixel of slack for the rounding of the outline.
    EXPECT_LE(box.right, extent.cx + 1);
    EXPECT_LE(box.bottom, extent.cy + 1);
    // The square's frame is in, its inside and the margin around it are not.
    const int middleY = (box.top + box.bottom) / 2;
    const int middleX = (box.left + box.right) / 2;
    EXPECT_FALSE(glyph.PtInRegion(middleX, middleY));
    // Counts the changes from outside to inside along the middle row: a run in, a gap and another
    // run in give 2. A filled square would give 1.
    int strokes = 0;
    bool inside = false;
    for (int x = box.left; x < box.right; ++x) {
        const bool now = glyph.PtInRegion(x, middleY) != FALSE;
        strokes += now && !inside ? 1 : 0;
        inside = now;
    }
    EXPECT_EQ(strokes, 2) << "the two sides of the square across the middle";
    // The hollow middle has to take up more than half of the box.
    EXPECT_LT(Pixels(glyph), (box.right - box.left) * (box.bottom - box.top) / 2);
    // This point lies in the square's top bar, where drawn text would have left ink.
    EXPECT_EQ(dc.GetPixel(middleX, box.top + 2), RGB(255, 255, 255)) << "nothing was drawn";
}

TEST(ButtonImage, ABitmapIsKeptAndTheOldOneAnswered)
{
    RegionDialog dialog;
    win::CButton& button = dialog.Button();
    win::CDC dc;
    // The context serves only to create the two bitmaps.
    dc.CreateCompatibleDC(nullptr);
    win::CBitmap first;
    win::CBitmap second;
    first.CreateCompatibleBitmap(&dc, 4, 4);
    second.CreateCompatibleBitmap(&dc, 4, 4);
    EXPECT_EQ(button.GetBitmap(), nullptr);
    EXPECT_EQ(button.SetBitmap(&first), nullptr);
    // The message answers with the address of the bitmap object itself, the same one that was set.
    EXPECT_EQ(button.SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(&first));
    // Setting a bitmap returns the one it replaces, which is null the first time.
    EXPECT_EQ(button.SetBitmap(&second), &first);
    EXPECT_EQ(button.GetBitmap(), &second);
}

} // namespace
