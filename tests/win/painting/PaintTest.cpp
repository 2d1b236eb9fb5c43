/*
 * Renders windows to an image and checks the pixels that their message handlers painted. One
 * window fills half of itself on WM_PAINT; the other is a dialog that receives WM_DRAWITEM for its
 * button and paints it in the button's place.
 */
#include "win/dialogs/CDialog.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CPaintDC.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

// Paints its left half blue through WM_PAINT.
class HalfBlue : public win::CWnd {
public:
    // Tested for at least one, as rendering may ask for more than one paint.
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_PAINT)
            return CWnd::WindowProc(message, wParam, lParam);
        ++paints;
        // Constructing the paint context also marks the window as painted; in Win32 WM_PAINT would
        // otherwise keep coming.
        win::CPaintDC dc(this);
        RECT client;
        GetClientRect(&client);
        // A client width of 120 fills columns 0 to 59. The rest keeps its white background, which
        // the test probes at column 110.
        dc.FillSolidRect(0, 0, client.right / 2, client.bottom, RGB(0, 0, 255));
        return 0;
    }
};

TEST(Painting, WindowPaintsThroughItsPaintContext)
{
    win::EnsureQtApplication();
    HalfBlue wnd;
    ASSERT_TRUE(wnd.Create("paint", WS_OVERLAPPED, RECT { 0, 0, 120, 60 }, nullptr));
    const win::Image image = win::testing::RenderWindow(wnd);
    ASSERT_EQ(image.Width(), 120);
    EXPECT_EQ(image.GetPixel(10, 30), RGB(0, 0, 255));
    EXPECT_EQ(image.GetPixel(110, 30), RGB(255, 255, 255));
    EXPECT_GE(wnd.paints, 1);
}

constexpr int IDC_SWATCH = 300;

class SwatchDialog : public win::CDialog {
public:
    SwatchDialog()
        : CDialog(MakeTemplate())
    {
    }

protected:
    // Static, because it runs for the base class constructor, before this object exists.
    static win::DialogTemplate MakeTemplate()
    {
        win::DialogTemplate t;
        t.id = 301;
        t.cx = 100;
        t.cy = 40;
        t.items = { { IDC_SWATCH, win::ControlKind::OwnerDrawButton, "", win::Units(10, 10, 80, 20) } };
        return t;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DRAWITEM && wParam == IDC_SWATCH) {
            // The control's id comes in wParam and the drawing request in lParam, with the context
            // to draw on and the rectangle to fill.
            auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
            item->pDC->FillSolidRect(&item->rcItem, RGB(200, 0, 0));
            return TRUE;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(Painting, OwnerDrawnButtonIsDrawnByItsParent)
{
    SwatchDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const win::Image image = win::testing::RenderWindow(dialog);
    RECT button;
    // The rectangle comes in screen coordinates and is converted to the dialog's, which are those
    // of the image.
    dialog.GetDlgItem(IDC_SWATCH)->GetWindowRect(&button);
    dialog.ScreenToClient(&button);
    EXPECT_EQ(image.GetPixel((button.left + button.right) / 2, (button.top + button.bottom) / 2), RGB(200, 0, 0));
    // A point outside the button, where the dialog's own background must still show.
    EXPECT_EQ(image.GetPixel(2, 2), RGB(240, 240, 240));
}

} // namespace
