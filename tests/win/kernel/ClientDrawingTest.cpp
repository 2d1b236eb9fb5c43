/*
 * Checks what happens to child controls when their parent draws over its whole client area through
 * a CClientDC. DrawingParent paints itself red, helper functions put one kind of child at
 * kChildArea, and the tests either count the child's paints or look at the rendered pixels.
 * Messages are drained before and after the drawing, so that paints from creation and paints
 * caused by the drawing stay apart.
 */
#include "win/controls/CButton.h"
#include "win/controls/CScrollBar.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/painting/CClientDC.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"
#include "win/testing/PaintCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr RECT kChildArea { 20, 60, 220, 76 };

// A shown parent that fills its whole client area red through a client drawing.
class DrawingParent : public win::CWnd {
public:
    DrawingParent()
    {
        win::EnsureQtApplication();
        Create("parent", WS_OVERLAPPED, RECT { 0, 0, 240, 100 }, nullptr);
        ShowWindow(SW_SHOW);
    }

    // Fills the full client rectangle, the child's area included, outside any paint message.
    void FillRed()
    {
        win::CClientDC dc(this);
        win::CBrush brush(kRed);
        RECT client;
        GetClientRect(&client);
        dc.FillRect(&client, &brush);
    }
};

std::unique_ptr<win::CWnd> ScrollBarOn(win::CWnd& parent)
{
    auto bar = std::make_unique<win::CScrollBar>();
    bar->Create("", WS_CHILD | WS_VISIBLE | win::SBS_HORZ, kChildArea, &parent, 100);
    return bar;
}

std::unique_ptr<win::CWnd> DrawnChildOn(win::CWnd& parent)
{
    auto child = std::make_unique<win::CWnd>();
    child->Create("", WS_CHILD | WS_VISIBLE, kChildArea, &parent, 101);
    return child;
}

std::unique_ptr<win::CWnd> ButtonOn(win::CWnd& parent)
{
    auto button = std::make_unique<win::CButton>();
    button->Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kChildArea, &parent, 102);
    return button;
}

} // namespace

TEST(ClientDrawing, OpaqueChildrenAreNotPaintedAgainAChildThatShowsTheParentIs)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<win::CWnd>(win::CWnd&)> make;
        bool repainted;
    };
    // Opaque children cover their area completely, so red beneath them changes nothing they show.
    // The button lets the parent through at its corners and has to be painted again.
    const Case cases[] = {
        { "a scroll-bar control", ScrollBarOn, false },
        { "a child window of the program's drawing", DrawnChildOn, false },
        { "a push button, whose rounded corners show the parent", ButtonOn, true },
    };
    for (const Case& c : cases) {
        DrawingParent parent;
        const std::unique_ptr<win::CWnd> child = c.make(parent);
        win::testing::DrainMessages();
        // Attached after the drain, so the child's first paint is not counted.
        const win::testing::PaintCounter paints(*child);

        parent.FillRed();
        win::testing::DrainMessages();
        // Only whether a paint happened is compared, as the number of paints is not fixed.
        EXPECT_EQ(c.repainted, paints.Count() > 0) << c.what;
    }
}

TEST(ClientDrawing, TheDrawingShowsAroundAScrollBarThatHidesWhatLiesBelowIt)
{
    DrawingParent parent;
    const std::unique_ptr<win::CWnd> bar = ScrollBarOn(parent);
    win::testing::DrainMessages();

    parent.FillRed();
    win::testing::DrainMessages();
    const win::Image shown = win::testing::RenderWindow(parent);
    // One point above the bar, one to its right, one below and one to its left; the bar covers x
    // 20 to 219 and y 60 to 75.
    const POINT outside[] = { { 5, 5 }, { 230, 68 }, { 120, 90 }, { 10, 68 } };
    for (const POINT& p : outside)
        EXPECT_EQ(kRed, shown.GetPixel(p.x, p.y)) << p.x << "," << p.y;
    // Counts over the whole bar, so a single red pixel anywhere in its area fails the test.
    int redInBar = 0;
    for (int y = kChildArea.top; y < kChildArea.bottom; ++y)
        for (int x = kChildArea.left; x < kChildArea.right; ++x)
            redInBar += shown.GetPixel(x, y) == kRed ? 1 : 0;
    EXPECT_EQ(0, redInBar) << "the bar paints all of its area";
}
