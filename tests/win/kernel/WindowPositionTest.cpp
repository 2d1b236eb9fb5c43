/*
 * Drives windows of the layer through a small dialog and checks what they report about placement,
 * fonts and owner-drawn lists. The dialog's window procedure copies what it hears into public
 * vectors, which the tests clear before an action and read after it. Its row height and minimum
 * size are public too and feed its answers, so a test sets them before the message that asks.
 * Where a test moves, sizes or shows the top-level window, it drains the message queue before it
 * looks at the result.
 */
#include "win/controls/CButton.h"
#include "win/controls/CHeaderCtrl.h"
#include "win/controls/CListCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DeferWindowPos.h"
#include "win/kernel/DesktopWindow.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SystemParameters.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum { IDC_A = 10, IDC_B, IDC_REPORT };

// A resizable panel that records what the layer tells it about its place and its controls.
class Panel : public win::CDialog {
public:
    std::vector<WPARAM> sizeTypes;
    // Holds copies, because the structure behind lParam belongs to the sender and need not outlive
    // the message.
    std::vector<win::WINDOWPOS> moves;
    std::vector<win::DRAWITEMSTRUCT> drawn;
    std::vector<int> columnClicks;
    // Zero means that the panel gives no answer of its own to WM_MEASUREITEM and leaves it to the
    // base class.
    UINT rowHeight = 0;
    // Written into each WM_GETMINMAXINFO before the base class sees the message. At 0, 0 the panel
    // asks for no minimum.
    POINT minimum { 0, 0 };

    Panel()
        : CDialog(Template())
    {
    }

    // Call it only after Create has made the controls, since the pointer is dereferenced and cast
    // without a check.
    win::CListCtrl& Report() { return *static_cast<win::CListCtrl*>(GetDlgItem(IDC_REPORT)); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SIZE:
            sizeTypes.push_back(wParam);
            break;
        case WM_WINDOWPOSCHANGED:
            moves.push_back(*reinterpret_cast<const win::WINDOWPOS*>(lParam));
            break;
        case WM_GETMINMAXINFO:
            reinterpret_cast<win::MINMAXINFO*>(lParam)->ptMinTrackSize = minimum;
            break;
        case WM_MEASUREITEM:
            if (rowHeight != 0) {
                reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam)->itemHeight = rowHeight;
                return TRUE;
            }
            break;
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_LISTVIEW) {
                drawn.push_back(*item);
                // Two plain colours let a single pixel of the rendered list tell whether the row
                // was drawn as selected. Returning TRUE ends the message here, so the base class
                // does not handle the row as well.
                item->pDC->FillSolidRect(
                    &item->rcItem, (item->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(0, 255, 0));
                return TRUE;
            }
            break;
        }
        case WM_NOTIFY: {
            // Each notification starts with the common header, so its code can be read through
            // this type whatever was sent. The column index exists only in list view notifications
            // and is read after the code has matched.
            const auto* info = reinterpret_cast<const win::NMLISTVIEW*>(lParam);
            if (info->hdr.code == LVN_COLUMNCLICK)
                columnClicks.push_back(info->iSubItem);
            break;
        }
        default:
            break;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    // Static because it runs as the argument of the base constructor, before there is a Panel to
    // call it on.
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 240;
        t.cy = 160;
        t.resizable = true;
        t.items = {
            { IDC_A, win::ControlKind::PushButton, "A", win::Units(5, 5, 40, 14) },
            { IDC_B, win::ControlKind::PushButton, "B", win::Units(50, 5, 40, 14) },
            { IDC_REPORT, win::ControlKind::ListCtrl, "", win::Units(5, 25, 200, 100),
                LVS_REPORT | LVS_OWNERDRAWFIXED },
        };
        return t;
    }
};

// Gives the control's outer rectangle in the parent's client coordinates, which are those that
// SetWindowPos and the deferred calls take for a child. Results can therefore be compared directly
// with the numbers passed in.
RECT PlaceIn(const win::CWnd& parent, const win::CWnd& control)
{
    RECT rect;
    control.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

TEST(WindowPosition, DeferredPositionsApplyTogetherAndAnInvalidWindowGivesUpTheBatch)
{
    Panel panel;
    ASSERT_TRUE(panel.Create());
    win::CWnd& a = *panel.GetDlgItem(IDC_A);
    win::CWnd& b = *panel.GetDlgItem(IDC_B);
    const RECT original = PlaceIn(panel, a);
    win::HDWP batch = win::BeginDeferWindowPos(2);
    // The returned handle replaces the one passed in, as in Win32: it may differ, and null means
    // that the batch is lost.
    batch = win::DeferWindowPos(batch, a.GetSafeHwnd(), nullptr, 7, 8, 30, 20, SWP_NOZORDER);
    batch = win::DeferWindowPos(batch, b.GetSafeHwnd(), nullptr, 0, 0, 55, 25, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_NE(batch, nullptr);
    // Read while the batch is still pending, so this is also the place that b had before the test
    // began.
    const RECT before = PlaceIn(panel, b);
    EXPECT_EQ(PlaceIn(panel, a).left, original.left) << "nothing moves before the batch ends";
    EXPECT_TRUE(win::EndDeferWindowPos(batch));
    const RECT placedA = PlaceIn(panel, a);
    const RECT placedB = PlaceIn(panel, b);
    EXPECT_EQ(placedA.left, 7);
    EXPECT_EQ(placedA.top, 8);
    EXPECT_EQ(placedA.right - placedA.left, 30);
    EXPECT_EQ(placedB.left, before.left) << "SWP_NOMOVE keeps the place";
    EXPECT_EQ(placedB.right - placedB.left, 55);
    EXPECT_FALSE(win::EndDeferWindowPos(batch)) << "an ended batch is gone";

    // The value 0x7 is no window handle. The failed call yields null and discards the whole batch,
    // which is why ending it through the old handle fails too.
    win::HDWP broken = win::BeginDeferWindowPos(1);
    EXPECT_EQ(win::DeferWindowPos(broken, reinterpret_cast<win::HWND>(0x7), nullptr, 0, 0, 1, 1, 0), nullptr);
    EXPECT_FALSE(win::EndDeferWindowPos(broken));
    EXPECT_EQ(win::BeginDeferWindowPos(-1), nullptr);
}

TEST(WindowPosition, MovingATopLevelWindowGivesItTheOuterRectangleThatItReportsBack)
{
    Panel panel;
    ASSERT_TRUE(panel.Create());
    win::testing::DrainMessages();
    const RECT wanted { 30, 40, 430, 340 };
    panel.MoveWindow(wanted);
    win::testing::DrainMessages();
    RECT placed;
    panel.GetWindowRect(&placed);
    EXPECT_EQ(placed.left, wanted.left);
    EXPECT_EQ(placed.top, wanted.top);
    EXPECT_EQ(placed.right, wanted.right);
    EXPECT_EQ(placed.bottom, wanted.bottom);
}

TEST(WindowPosition, AResizableWindowHearsItsSizeTypesAndKeepsItsMinimumTrackingSize)
{
    Panel panel;
    ASSERT_TRUE(panel.Create());
    win::testing::DrainMessages();
    RECT rect;
    panel.GetWindowRect(&rect);
    // The minimum becomes the present outer size, so the request for 10 by 10 below must be raised
    // to exactly that size. It is set after Create so that it can be measured.
    panel.minimum = POINT { rect.right - rect.left, rect.bottom - rect.top };
    panel.moves.clear();
    ASSERT_TRUE(panel.SetWindowPos(nullptr, 0, 0, 10, 10, SWP_NOMOVE | SWP_NOZORDER));
    win::testing::DrainMessages();
    ASSERT_FALSE(panel.moves.empty());
    EXPECT_EQ(panel.moves.back().cx, panel.minimum.x);
    EXPECT_EQ(panel.moves.back().cy, panel.minimum.y);
    EXPECT_EQ(panel.moves.back().hwnd, panel.GetSafeHwnd());

    // Forgets the size messages from creation and from the resize above, so that index 0 is the
    // minimizing and index 1 the restoring.
    panel.sizeTypes.clear();
    panel.ShowWindow(SW_MINIMIZE);
    win::testing::DrainMessages();
    panel.ShowWindow(SW_RESTORE);
    win::testing::DrainMessages();
    panel.ShowWindow(SW_SHOWMAXIMIZED);
    win::testing::DrainMessages();
    // Only the first two entries are compared, and the number of messages that maximizing adds is
    // left open.
    ASSERT_GE(panel.sizeTypes.size(), 2u);
    EXPECT_EQ(panel.sizeTypes[0], SIZE_MINIMIZED);
    EXPECT_EQ(panel.sizeTypes[1], SIZE_RESTORED);
}

TEST(WindowPosition, FontsSetOnWindowsAndTheIconTitleFont)
{
    LOGFONT iconTitle;
    ASSERT_TRUE(win::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(iconTitle), &iconTitle, 0));
    // A negative height asks for a character height instead of a cell height, as usual in LOGFONT.
    EXPECT_LT(iconTitle.lfHeight, 0);
    EXPECT_NE(iconTitle.lfFaceName[0], '\0');
    // The size must match the structure; one byte less is refused.
    EXPECT_FALSE(win::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(iconTitle) - 1, &iconTitle, 0));

    Panel panel;
    ASSERT_TRUE(panel.Create());
    win::CWnd& a = *panel.GetDlgItem(IDC_A);
    ASSERT_NE(panel.GetFont(), nullptr) << "a dialog has its template's font";
    EXPECT_EQ(a.GetFont(), panel.GetFont()) << "its controls draw in it";
    win::CFont big;
    big.CreateFontIndirect(&iconTitle);
    a.SetFont(&big);
    // The window hands back the very CFont object it was given, and WM_GETFONT carries the same
    // pointer in its result.
    EXPECT_EQ(a.GetFont(), &big);
    EXPECT_EQ(reinterpret_cast<win::CFont*>(a.SendMessage(WM_GETFONT)), &big);
}

TEST(OwnerDrawnList, TheOwnerDrawsEveryVisibleRowAtTheHeightItGives)
{
    Panel panel;
    panel.rowHeight = 23;
    ASSERT_TRUE(panel.Create());
    win::CListCtrl& report = panel.Report();
    // The height is asked again when the list hears that it moved.
    win::WINDOWPOS position;
    // With both flags set nothing is moved or sized; the message serves only to make the list ask
    // for its row height.
    position.flags = SWP_NOMOVE | SWP_NOSIZE;
    report.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    report.InsertColumn(0, "A", LVCFMT_LEFT, 60);
    report.InsertColumn(1, "B", LVCFMT_RIGHT, 70);
    for (int row = 0; row < 3; ++row)
        report.InsertItem(row, std::to_string(row));
    report.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(report.GetHeaderCtrl()->GetItemCount(), 2);
    win::HDITEM item;
    item.mask = HDI_FORMAT | HDI_WIDTH;
    ASSERT_TRUE(report.GetHeaderCtrl()->GetItem(1, &item));
    EXPECT_EQ(item.fmt, LVCFMT_RIGHT);
    EXPECT_EQ(item.cxy, 70);

    const win::Image image = win::testing::RenderWindow(report);
    // Exactly three entries show that each inserted row is drawn once and that the empty space
    // below them asks for no drawing.
    ASSERT_EQ(panel.drawn.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        const win::DRAWITEMSTRUCT& drawn = panel.drawn[std::size_t(row)];
        EXPECT_EQ(drawn.itemID, UINT(row));
        EXPECT_EQ(drawn.CtlID, UINT(IDC_REPORT));
        EXPECT_EQ(drawn.rcItem.top, row * 23);
        EXPECT_EQ(drawn.rcItem.bottom - drawn.rcItem.top, 23);
        // A row is as wide as its columns together, 60 + 70 = 130, and not as wide as the control.
        EXPECT_EQ(drawn.rcItem.right - drawn.rcItem.left, 130);
        EXPECT_EQ((drawn.itemState & ODS_SELECTED) != 0, row == 1);
    }
    RECT cell;
    ASSERT_TRUE(report.GetSubItemRect(1, 1, LVIR_LABEL, cell));
    EXPECT_EQ(cell.left, 60);
    EXPECT_EQ(cell.top, 23);
    POINT origin { 0, 0 };
    report.ClientToScreen(&origin);
    RECT window;
    report.GetWindowRect(&window);
    // The image covers the whole window, while the cell is in client coordinates. Origin minus
    // window corner is the width of the frame, so the probe lands 5 pixels inside the cell, at
    // client point 65, 28, in the selected row.
    EXPECT_EQ(
        image.GetPixel(cell.left + 5 + origin.x - window.left, cell.top + 5 + origin.y - window.top), RGB(0, 0, 255));

    win::LVHITTESTINFO hit;
    // With rows of 23, y = 49 lies in row 2, which spans 46 to 68, and x = 65 lies in the second
    // column, which starts at 60. The later point at y = 72 is below the last row, so it hits
    // nothing.
    hit.pt = POINT { 65, 23 * 2 + 3 };
    EXPECT_EQ(report.HitTest(&hit), 2);
    EXPECT_EQ(hit.iSubItem, 1);
    EXPECT_EQ(hit.flags, LVHT_ONITEM);
    EXPECT_EQ(report.HitTest(POINT { 10, 23 * 3 + 3 }), -1);
}

TEST(OwnerDrawnList, AColumnMadeAtIndexZeroIsLeftAlignedAndAHeadingClickIsTold)
{
    Panel panel;
    ASSERT_TRUE(panel.Create());
    win::CListCtrl& report = panel.Report();
    win::LVCOLUMN column;
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_CENTER;
    column.cx = 50;
    column.pszText = "中";
    ASSERT_EQ(report.InsertColumn(0, &column), 0);
    ASSERT_EQ(report.InsertColumn(1, &column), 1);
    win::LVCOLUMN read;
    read.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(report.GetColumn(0, &read));
    // The centred format is replaced by left alignment because the column was inserted at index 0.
    // The same structure inserted at index 1 keeps its centring, and deleting the first column
    // later does not apply the rule again.
    EXPECT_EQ(read.fmt, LVCFMT_LEFT);
    ASSERT_TRUE(report.GetColumn(1, &read));
    EXPECT_EQ(read.fmt, LVCFMT_CENTER);
    EXPECT_EQ(read.cx, 50);
    ASSERT_TRUE(report.DeleteColumn(0));
    ASSERT_TRUE(report.GetColumn(0, &read));
    EXPECT_EQ(read.fmt, LVCFMT_CENTER) << "a column moved to index 0 keeps its alignment";

    win::CHeaderCtrl& header = *report.GetHeaderCtrl();
    // Both halves of the click fall on the first heading, 10 pixels into a column of 50. The panel
    // hears of it through WM_NOTIFY with column 0.
    win::testing::SendMouse(header, WM_LBUTTONDOWN, 10, 5, MK_LBUTTON);
    win::testing::SendMouse(header, WM_LBUTTONUP, 10, 5);
    EXPECT_EQ(panel.columnClicks, std::vector<int> { 0 });
}

} // namespace

namespace {

TEST(WindowPosition, TheWorkAreaLiesOnTheDesktopAndAMenuBarHasAHeight)
{
    RECT work {};
    ASSERT_TRUE(win::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    const RECT desktop = win::GetDesktopRect();
    EXPECT_GT(work.bottom - work.top, 0);
    // The work area may be smaller than the desktop, as when a task bar takes room, but it may not
    // be taller.
    EXPECT_LE(work.bottom - work.top, desktop.bottom - desktop.top);
    EXPECT_GE(work.left, desktop.left);
    EXPECT_FALSE(win::SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
    const int menuBar = win::GetSystemMetrics(SM_CYMENU);
    EXPECT_GT(menuBar, 10) << "a line of text and its margins";
    EXPECT_LT(menuBar, 60);
}

} // namespace
