/*
 * Drives a report list that holds a row count and row states but no row text, and leaves the
 * drawing to its parent. The parent answers the list's measure and draw messages and records the
 * rows, states and clicks it hears of, which the tests then compare with what the list itself
 * reports. Rendering the list is what makes the draw messages arrive, so the records are read
 * after a render. The tests cover scrolling in a very long list, selection kept by row index, and
 * selection by mouse and keys.
 */
#include "win/controls/CListCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kListId = 20;
constexpr int kRowHeight = 18;

// An owner of an owner-data list that draws each row in one colour and notes which rows it was asked for.
class Owner : public win::CDialog {
public:
    std::vector<UINT> drawnRows;
    std::vector<UINT> drawnStates;
    std::vector<int> clickedRows;
    win::CListCtrl list;

    Owner()
        : CDialog(win::DialogTemplate {})
    {
        // The owner's window must exist before the list is created as its child, and it is as the
        // parent that it receives the list's messages.
        Create();
        MoveWindow(0, 0, 400, 300);
        list.Create("", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA,
            RECT { 0, 0, 300, 200 }, this, kListId);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
            return TRUE;
        }
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
            // The code is checked before the cast, because the larger activation structure belongs
            // to particular notifications. The message then still goes on to the base class.
            if (header->code == NM_CLICK)
                clickedRows.push_back(reinterpret_cast<const win::NMITEMACTIVATE*>(lParam)->iItem);
        }
        if (message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<win::DRAWITEMSTRUCT*>(lParam);
            drawnRows.push_back(item->itemID);
            drawnStates.push_back(item->itemState);
            // Selection is turned into a plain colour, so that a test can read a row's state from
            // a single pixel.
            item->pDC->FillSolidRect(&item->rcItem, (item->itemState & ODS_SELECTED) ? RGB(0, 0, 200) : RGB(0, 200, 0));
            return TRUE;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(OwnerDataList, RowsAreACountAndOnlyTheRowsInSightAreDrawn)
{
    Owner owner;
    win::CListCtrl& list = owner.list;
    list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "値", LVCFMT_RIGHT, 60);
    list.SetItemCountEx(1000000);
    EXPECT_EQ(list.GetItemCount(), 1000000);
    EXPECT_EQ(list.GetItemText(5, 0), "") << "the rows hold no text";
    // Rows exist here as a count alone, so inserting one fails with -1.
    EXPECT_EQ(list.InsertItem(0, "x"), -1);
    EXPECT_EQ(list.GetColumnText(1), "値");

    // The distance is in pixels: 500000 * 18 = 9000000, which brings row 500000 to the top.
    list.Scroll(SIZE { 0, 500000 * kRowHeight });
    const int top = list.GetTopIndex();
    EXPECT_EQ(top, 500000);
    const win::Image image = win::testing::RenderWindow(list);
    ASSERT_FALSE(owner.drawnRows.empty());
    // The record has not been cleared since the list was made, so this also shows that no other
    // row was drawn before the scroll.
    EXPECT_EQ(owner.drawnRows.front(), UINT(top));
    // The count per page takes in whole rows, and the allowance of two leaves room for rows cut
    // off at the edges.
    EXPECT_LE(owner.drawnRows.size(), std::size_t(list.GetCountPerPage() + 2));

    RECT row;
    ASSERT_TRUE(list.GetItemRect(top + 2, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.bottom - row.top, kRowHeight);
    win::LVHITTESTINFO hit;
    // x = 100 lies beyond the first column's 80 pixels and inside the second, which runs from 80
    // to 139, hence subitem 1 below.
    hit.pt = POINT { 100, (row.top + row.bottom) / 2 };
    EXPECT_EQ(list.HitTest(&hit), top + 2);
    EXPECT_EQ(hit.iSubItem, 1);
}

TEST(OwnerDataList, SelectionIsKeptPerRowThroughColumnRebuildsAndCountChanges)
{
    Owner owner;
    win::CListCtrl& list = owner.list;
    list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    list.SetItemCountEx(100);
    list.SetItemState(10, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(11, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(40, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 3u);

    // Removing the last column leaves the rows in place, so the selection and the focus on row 10
    // must survive until new columns come.
    list.DeleteColumn(0);
    list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "値", LVCFMT_RIGHT, 60);
    EXPECT_EQ(list.GetSelectedCount(), 3u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 10);
    EXPECT_EQ(list.GetNextItem(10, LVNI_SELECTED), 11);
    EXPECT_EQ(list.GetNextItem(11, LVNI_SELECTED), 40);
    EXPECT_EQ(list.GetNextItem(40, LVNI_SELECTED), -1);

    // Shrinking to 30 rows drops the selected row 40, while rows 10 and 11 stay selected.
    list.SetItemCountEx(30);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // Index -1 addresses every row. The third argument is the mask of bits to change and the
    // second their new values, so this clears the selection and the call below sets it on all 30
    // rows.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 0u);
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 30u);

    owner.drawnRows.clear();
    const win::Image image = win::testing::RenderWindow(list);
    ASSERT_FALSE(owner.drawnStates.empty());
    EXPECT_TRUE(owner.drawnStates.back() & ODS_SELECTED);
    RECT first;
    ASSERT_TRUE(list.GetItemRect(5, &first, LVIR_BOUNDS));
    POINT origin { 0, 0 };
    list.ClientToScreen(&origin);
    RECT window;
    list.GetWindowRect(&window);
    // The row's rectangle is in client coordinates and the image starts at the window's corner, so
    // the offset between the two is added. Five pixels in from the corner keeps clear of the row's
    // edge.
    EXPECT_EQ(
        image.GetPixel(first.left + 5 + origin.x - window.left, first.top + 5 + origin.y - window.top), RGB(0, 0, 200));
}

TEST(OwnerDataList, TheUserSelectsRowsWithTheMouseAndTheKeys)
{
    Owner owner;
    win::CListCtrl& list = owner.list;
    list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    list.SetItemCountEx(200000);
    win::testing::ActivateWindow(owner);
    // Counts y from the top of row 0, so it fits an unscrolled list: row 2 is clicked at 2 * 18 +
    // 9 = 45. The button flag goes with the press but not with the release, where the button is
    // already up.
    const auto click = [&](int row, WPARAM keys) {
        const int y = row * kRowHeight + kRowHeight / 2;
        win::testing::SendMouse(list, WM_LBUTTONDOWN, 20, y, MK_LBUTTON | keys);
        win::testing::SendMouse(list, WM_LBUTTONUP, 20, y, keys);
    };
    const auto selected = [&] {
        std::vector<int> rows;
        // Starting after -1 includes row 0, and the -1 returned after the last selected row ends
        // the loop. The rows come out in ascending order.
        for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
            rows.push_back(row);
        return rows;
    };
    click(2, 0);
    EXPECT_EQ(selected(), (std::vector<int> { 2 }));
    EXPECT_EQ(owner.clickedRows, (std::vector<int> { 2 }));
    // Shift extends the selection from the row clicked before, so 2 to 5 are selected.
    click(5, MK_SHIFT);
    EXPECT_EQ(selected(), (std::vector<int> { 2, 3, 4, 5 }));
    // Control toggles row 3 alone and takes it out of the range, yet the focus still moves to it.
    click(3, MK_CONTROL);
    EXPECT_EQ(selected(), (std::vector<int> { 2, 4, 5 }));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    // A plain click replaces the selection with row 7, and the arrow key then carries both focus
    // and selection on to row 8.
    click(7, 0);
    win::testing::PressKey(list, VK_DOWN);
    EXPECT_EQ(selected(), (std::vector<int> { 8 }));
    win::testing::PressKey(list, VK_END);
    EXPECT_EQ(selected(), (std::vector<int> { 199999 }));
    EXPECT_EQ(list.GetTopIndex(), 200000 - list.GetCountPerPage()) << "the last row is on the bottom line";
}

} // namespace
