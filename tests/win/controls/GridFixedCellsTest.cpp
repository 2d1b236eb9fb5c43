// A grid's fixed header row and column stay in place while its other cells
// scroll under them, are drawn as headers and are never edited.
#include "win/controls/CGridCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/Image.h"
#include "win/testing.h"
#include "win/testing/GridCells.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

constexpr int IDC_TABLE = 30;
constexpr int kRows = 41;
constexpr int kColumns = 12;
// Twelve columns of 60 pixels and 41 rows of 20 make 720 by 820 pixels of cells, so the scrolling
// tests have rows and columns to move through. Middle and the pixel comparisons count in these
// sizes, which the constructor must therefore give to the grid.
constexpr int kWidth = 60;
constexpr int kHeight = 20;

using Cell = std::pair<int, int>;

class GridDialog : public win::CDialog {
public:
    GridDialog()
        : CDialog(Template())
    {
        // The window has to exist before Grid() is called, since that looks the control up by its
        // id in the created dialog.
        Create();
        win::CGridCtrl& grid = Grid();
        // The counts are set first because the fixed counts, widths, heights and labels below
        // refer to rows and columns that must already be there.
        grid.SetColumnCount(kColumns);
        grid.SetRowCount(kRows);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int column = 0; column < kColumns; ++column) {
            grid.SetColumnWidth(column, kWidth);
            grid.SetItemText(0, column, "H" + std::to_string(column));
        }
        for (int row = 0; row < kRows; ++row) {
            grid.SetRowHeight(row, kHeight);
            // Row 0 is skipped so that the corner cell keeps the "H0" it got as a column title.
            // Apart from row 0 and column 0 the cells get no text, which leaves their middles
            // blank for the colour checks.
            if (row > 0)
                grid.SetItemText(row, 0, "R" + std::to_string(row));
        }
        ShowWindow(SW_SHOW);
    }

    win::CGridCtrl& Grid() { return *static_cast<win::CGridCtrl*>(GetDlgItem(IDC_TABLE)); }
    Cell At(int x, int y) { return win::testing::GridCellAt(*this, IDC_TABLE, POINT { x, y }); }
    void Scroll(int rows, int columns) { win::testing::ScrollGrid(*this, IDC_TABLE, rows, columns); }

private:
    static win::DialogTemplate Template()
    {
        win::DialogTemplate t;
        t.cx = 260;
        t.cy = 160;
        t.items = { { IDC_TABLE, win::ControlKind::Grid, "", win::Units(5, 5, 200, 120) } };
        return t;
    }
};

// The middle of the cell that stands row and column cells from the top-left corner of the client area.
POINT Middle(int row, int column)
{
    // Middle(2, 3) is x = 3 * 60 + 30 = 210 and y = 2 * 20 + 10 = 50. The position is one on the
    // screen, so after scrolling the cell found there can have other indices.
    return POINT { column * kWidth + kWidth / 2, row * kHeight + kHeight / 2 };
}

TEST(GridFixedCells, HeaderRowAndColumnStayWhileTheOtherCellsScrollUnderThem)
{
    GridDialog dialog;
    struct Case {
        int rowSteps;
        int columnSteps;
        POINT point;
        Cell seen;
    };
    // Each case scrolls on from the case before.
    const Case cases[] = {
        { 0, 0, Middle(0, 0), { 0, 0 } },
        { 0, 0, Middle(1, 1), { 1, 1 } },
        { 3, 0, Middle(0, 2), { 0, 2 } },
        { 0, 0, Middle(1, 2), { 4, 2 } },
        { 0, 0, Middle(1, 0), { 4, 0 } },
        { 0, 2, Middle(0, 0), { 0, 0 } },
        { 0, 0, Middle(0, 1), { 0, 3 } },
        { 0, 0, Middle(2, 0), { 5, 0 } },
        { 0, 0, Middle(2, 1), { 5, 3 } },
        { -3, -2, Middle(1, 1), { 1, 1 } },
    };
    // Steps add up over the cases. After 3 rows and 2 columns, Middle(2, 1) shows cell (5, 3),
    // while Middle(2, 0) shows (5, 0) because the header column moves with the rows alone. The
    // last case takes both steps back, so (1, 1) returns to its first place. Reordering the cases
    // would change the expected cells.
    for (const Case& c : cases) {
        dialog.Scroll(c.rowSteps, c.columnSteps);
        EXPECT_EQ(dialog.At(c.point.x, c.point.y), c.seen) << c.point.x << "," << c.point.y;
    }
}

// The grid's image over a band of its client area (the frame of the control left out).
struct Band {
    // The image covers the whole window with its frame, so a client point must have the origin
    // added before its pixel is read.
    win::Image image;
    int originX;
    int originY;

    // Compares client coordinates, with right and bottom excluded. Both images are read through
    // their own origin, and the first differing pixel ends the search.
    bool SameAs(const Band& other, int left, int top, int right, int bottom) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (image.GetPixel(originX + x, originY + y) != other.image.GetPixel(originX + x, originY + y))
                    return false;
        return true;
    }
};

Band Shot(GridDialog& dialog)
{
    win::CGridCtrl& grid = dialog.Grid();
    RECT window {};
    grid.GetWindowRect(&window);
    POINT client { 0, 0 };
    grid.ClientToScreen(&client);
    // The screen position of client point (0, 0) less the window's corner gives the frame's
    // thickness at the left and top, which is where the client area begins in the image.
    return Band { win::testing::RenderWindow(grid), client.x - window.left, client.y - window.top };
}

TEST(GridFixedCells, FixedCellsAreDrawnAsHeadersAndKeepTheirPixelsWhileScrolling)
{
    GridDialog dialog;
    const Band start = Shot(dialog);
    ASSERT_FALSE(start.image.IsEmpty());
    // Cell (2, 3) is a data cell without text, so this pixel shows its background.
    const COLORREF dataCell = start.image.GetPixel(start.originX + Middle(2, 3).x, start.originY + Middle(2, 3).y);
    // Right of the left-aligned labels, at the same height in their cells.
    const COLORREF headerCell = start.image.GetPixel(start.originX + kWidth - 5, start.originY + Middle(2, 0).y);
    EXPECT_NE(dataCell, headerCell) << "a fixed cell is not drawn as a plain cell";
    // Both header samples lie 55 pixels into a 60 pixel column and 10 into a 20 pixel row: (55,
    // 50) in the header column and (175, 10) in the header row. Equal offsets keep a shaded cell
    // from giving a false difference.
    EXPECT_EQ(headerCell, start.image.GetPixel(start.originX + 3 * kWidth - 5, start.originY + Middle(0, 2).y))
        << "the header row and the header column are drawn alike";

    dialog.Scroll(4, 0);
    const Band down = Shot(dialog);
    // The band stops one pixel short of the header row's lower edge, so the border with the
    // scrolled cells does not count.
    EXPECT_TRUE(start.SameAs(down, 0, 0, 3 * kWidth, kHeight - 1)) << "the header row stays put";
    EXPECT_FALSE(start.SameAs(down, 0, kHeight, kWidth - 1, 3 * kHeight)) << "the row labels scroll with the rows";

    // The four rows are scrolled back first, so that the row labels match the start image again
    // and the columns are the sole difference.
    dialog.Scroll(-4, 3);
    const Band across = Shot(dialog);
    EXPECT_TRUE(start.SameAs(across, 0, 0, kWidth - 1, 4 * kHeight)) << "the header column stays put";
    EXPECT_FALSE(start.SameAs(across, kWidth, 0, 3 * kWidth, kHeight - 1)) << "the titles scroll with the columns";
}

TEST(GridFixedCells, FixedCellsTakeNoEditAndDataCellsDo)
{
    GridDialog dialog;
    win::testing::EditGridCell(dialog, IDC_TABLE, 0, 2, "edited");
    win::testing::EditGridCell(dialog, IDC_TABLE, 3, 0, "edited");
    // This edit has to succeed, as it shows that the helper really changes a cell. Without it the
    // two unchanged headers would prove nothing.
    win::testing::EditGridCell(dialog, IDC_TABLE, 3, 2, "edited");
    EXPECT_EQ(dialog.Grid().GetItemText(0, 2), "H2");
    EXPECT_EQ(dialog.Grid().GetItemText(3, 0), "R3");
    EXPECT_EQ(dialog.Grid().GetItemText(3, 2), "edited");
}

} // namespace
