#include "ui/controls/CListCtrlEx.h"

#include "core/DrawUtility.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kExDrawListId = 40;
constexpr COLORREF kRed = RGB(220, 20, 30);
constexpr COLORREF kListCtrlExDrawBlue = RGB(10, 40, 230);

// A dialog that keeps the selection notices of its list.
class ExDrawHost : public win::CDialog {
public:
    std::vector<WPARAM> selectionNotices;

    ExDrawHost()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == kExDrawListId && HIWORD(wParam) == 1)
            selectionNotices.push_back(wParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class DrawnList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        host.MoveWindow(0, 0, 600, 400);
        ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT { 0, 0, 560, 300 },
            &host, kExDrawListId));
    }

    // Columns: a text column, a colour column, a text-colour column.
    void AddColourColumns()
    {
        list.AddColumn("名前", 80, 0);
        list.AddColumn("色", 60, 1, -1, CListCtrlEx::kColorColumn | LVCFMT_CENTER);
        list.AddColumn("文字", 80, 2, -1, CListCtrlEx::kCellTextColor);
    }

    void AppendRows(int count)
    {
        for (int row = 0; row < count; ++row) {
            const int at = list.GetItemCount();
            ASSERT_TRUE(list.SetCellText(at, 0, "行" + std::to_string(row)));
            ASSERT_TRUE(list.SetCellText(at, 1, ""));
            ASSERT_TRUE(list.SetCellText(at, 2, "WWWW"));
        }
    }

    win::Image Render() { return win::testing::RenderWindow(list); }

    // Client coordinates of the list to the rendered image's.
    POINT ToImage(POINT client) const
    {
        RECT window;
        list.GetWindowRect(&window);
        POINT origin { 0, 0 };
        list.ClientToScreen(&origin);
        return POINT { client.x + origin.x - window.left, client.y + origin.y - window.top };
    }

    RECT CellInImage(int row, int column) const
    {
        RECT cell;
        EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_LABEL, cell));
        const POINT topLeft = ToImage(POINT { cell.left, cell.top });
        const POINT bottomRight = ToImage(POINT { cell.right, cell.bottom });
        return RECT { topLeft.x, topLeft.y, bottomRight.x, bottomRight.y };
    }

    COLORREF CellCentre(const win::Image& image, int row, int column) const
    {
        const RECT cell = CellInImage(row, column);
        return image.GetPixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }

    // Text is drawn smoothed: its ink is the pixels near the colour's hue.
    static bool Dark(COLORREF c) { return GetRValue(c) < 110 && GetGValue(c) < 110 && GetBValue(c) < 110; }
    static bool Bluish(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 120 && GetGValue(c) < 140; }

    template <typename Test> static int CountPixels(const win::Image& image, const RECT& area, Test test)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += test(image.GetPixel(x, y)) ? 1 : 0;
        return count;
    }

    // The columns of the dark pixels (text) inside the area.
    static std::pair<int, int> InkColumns(const win::Image& image, const RECT& area)
    {
        int left = area.right;
        int right = area.left - 1;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Dark(image.GetPixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return { left, right };
    }

    void Drain() { win::testing::DrainMessages(); }

    ExDrawHost host;
    CListCtrlEx list;
};

TEST_F(DrawnList, ColoursStoredAfterAppendedRowsGrowTheGridAndUncolouredCellsDrawBlack)
{
    AddColourColumns();
    AppendRows(3);
    EXPECT_EQ(list.InsertColorColumn(99), 0) << "rows appended by text make no grid rows";
    ASSERT_TRUE(list.SetCellColor(2, 1, kRed));
    EXPECT_EQ(list.InsertColorColumn(99), 3) << "the first colour grows the grid to the item count";
    ASSERT_TRUE(list.SetCellColor(1, 2, kListCtrlExDrawBlue));
    EXPECT_FALSE(list.SetCellColor(3, 1, kRed));
    EXPECT_FALSE(list.SetCellColor(0, 3, kRed));
    EXPECT_EQ(list.GetCellColor(7, 1), 0u);

    const win::Image image = Render();
    EXPECT_EQ(CellCentre(image, 2, 1), kRed);
    EXPECT_EQ(CellCentre(image, 0, 1), RGB(0, 0, 0)) << "a never coloured swatch is black";
    EXPECT_GT(CountPixels(image, CellInImage(1, 2), Bluish), 0);
    EXPECT_EQ(CountPixels(image, CellInImage(1, 2), Dark), 0);
    EXPECT_EQ(CountPixels(image, CellInImage(0, 2), Bluish), 0);
    EXPECT_GT(CountPixels(image, CellInImage(0, 2), Dark), 0) << "a never coloured text is black";
}

TEST_F(DrawnList, RowsInsertedInTheMiddleShiftTheColoursBelowAndAppendedRowsAddNone)
{
    AddColourColumns();
    AppendRows(3);
    const COLORREF colours[] = { RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3) };
    for (int row = 0; row < 3; ++row)
        list.SetCellColor(row, 1, colours[row]);

    ASSERT_EQ(list.InsertItemText(1, "挿入"), 1);
    EXPECT_EQ(list.InsertColorColumn(99), 4);
    const std::vector<COLORREF> expected { colours[0], 0, colours[1], colours[2] };
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.GetCellColor(row, 1), expected[std::size_t(row)]) << row;

    ASSERT_EQ(list.InsertItemText(4, "末尾"), 4);
    EXPECT_EQ(list.InsertColorColumn(99), 4) << "an appended row gets its grid row later";
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetCellColor(1, 1), colours[1]);
    EXPECT_EQ(list.InsertColorColumn(99), 3);
}

TEST_F(DrawnList, CellsOfAMissingRowOtherThanColumnZeroAreRefused)
{
    AddColourColumns();
    AppendRows(1);
    EXPECT_FALSE(list.SetCellText(1, 1, "x"));
    EXPECT_FALSE(list.SetCellText(5, 2, "x"));
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(DrawnList, ColumnZeroKeepsItsAlignmentInHeaderAndCells)
{
    struct Case {
        int format;
        const char* name;
    };
    for (const Case& c :
        { Case { LVCFMT_LEFT, "left" }, Case { LVCFMT_RIGHT, "right" }, Case { LVCFMT_CENTER, "centre" } }) {
        list.DeleteAllItems();
        list.DeleteAllColumns();
        list.AddColumn("No", 200, 0, c.format);
        list.AddColumn("B", 80, 1);
        list.SetCellText(0, 0, "12");
        EXPECT_EQ(list.GetExtendedStyle(), DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT)) << c.name;
        win::LVCOLUMN column;
        column.mask = LVCF_FMT;
        ASSERT_TRUE(list.GetColumn(0, &column));
        EXPECT_EQ(column.fmt & 0x3, c.format) << c.name << ": the header keeps it";

        const win::Image image = Render();
        const RECT cell = CellInImage(0, 0);
        const auto [cellLeft, cellRight] = InkColumns(image, cell);
        const POINT clientTop = ToImage(POINT { 0, 0 });
        const RECT heading { cell.left, 0, cell.right - 4, clientTop.y - 1 };
        const auto [headLeft, headRight] = InkColumns(image, heading);
        const int middle = (cell.left + cell.right) / 2;
        for (const auto& [left, right, what] :
            { std::tuple { cellLeft, cellRight, "cell" }, std::tuple { headLeft, headRight, "heading" } }) {
            ASSERT_LE(left, right) << c.name << " " << what << " has ink";
            if (c.format == LVCFMT_LEFT)
                EXPECT_LT(right, middle) << c.name << " " << what;
            else if (c.format == LVCFMT_RIGHT)
                EXPECT_GT(left, middle) << c.name << " " << what;
            else
                EXPECT_TRUE(left < middle && right > middle) << c.name << " " << what;
        }
    }
}

TEST_F(DrawnList, RightClickRecordsTheColumnOnACellAndChangesNothingBelowTheRows)
{
    AddColourColumns();
    AppendRows(2);
    list.SelectItem(0);
    RECT cell;
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_LABEL, cell));
    win::testing::SendMouse(list, WM_RBUTTONDOWN, int(cell.left) + 5, int(cell.bottom) + 40, MK_RBUTTON);
    std::vector<int> selected;
    list.GetSelectedItems(selected);
    EXPECT_EQ(selected, std::vector<int> { 0 });
    EXPECT_EQ(list.GetClickedColumn(), -1);

    win::testing::SendMouse(list, WM_RBUTTONDOWN, int(cell.left) + 5, int(cell.top) + 2, MK_RBUTTON);
    EXPECT_EQ(list.GetClickedColumn(), 2);
    ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_LABEL, cell));
    win::testing::SendMouse(list, WM_RBUTTONDOWN, int(cell.left) + 1, int(cell.top) + 2, MK_RBUTTON);
    EXPECT_EQ(list.GetClickedColumn(), 1);
}

TEST_F(DrawnList, OnlyARowOtherThanTheLastReportedOneIsAnnounced)
{
    AddColourColumns();
    AppendRows(3);
    list.SelectItem(0);
    Render();
    Drain();
    EXPECT_TRUE(host.selectionNotices.empty()) << "row 0 is not announced as the first selection";

    list.SetItemSelected(-1, FALSE);
    list.SelectItem(2);
    Render();
    Drain();
    ASSERT_EQ(host.selectionNotices.size(), 1u);
    EXPECT_EQ(host.selectionNotices[0], WPARAM(kExDrawListId | (1u << 16)));
    Render();
    Drain();
    EXPECT_EQ(host.selectionNotices.size(), 1u) << "the same row is announced once";
}

TEST_F(DrawnList, ASelectedRowHidesPlainSwatchesAndKeepsSpectra)
{
    AddColourColumns();
    AppendRows(3);
    list.SetCellColor(0, 1, kRed);
    list.SetCellColor(1, 1, CListCtrlEx::kGradientColor);
    list.SetCellColor(2, 1, kRed);
    list.SetItemSelected(0, TRUE);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);

    const win::Image image = Render();
    const COLORREF highlight = win::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(CellCentre(image, 0, 1), highlight);
    EXPECT_EQ(CellCentre(image, 2, 1), kRed);
    // The spectrum fills the cell inside 1 + 3 pixels on the left and 2 + 3 on the right.
    const RECT cell = CellInImage(1, 1);
    const int left = cell.left + 4;
    const int width = (cell.right - 5) - left;
    const int y = (cell.top + cell.bottom) / 2;
    for (int x : { 0, width / 3, width - 1 })
        EXPECT_EQ(image.GetPixel(left + x, y), GetGradientColor(x, 0, width)) << x;
}

TEST_F(DrawnList, ALongCellTextIsCutBeforeAHalfCharacter)
{
    list.AddColumn("A", 520, 0, LVCFMT_RIGHT);
    const std::string base(254, 'x');
    list.SetCellText(0, 0, base + "あ");
    list.SetCellText(1, 0, base);
    const win::Image image = Render();
    const RECT first = CellInImage(0, 0);
    const RECT second = CellInImage(1, 0);
    int differing = 0;
    for (int y = 0; y < first.bottom - first.top - 1; ++y)
        for (int x = first.left; x < first.right; ++x)
            differing += image.GetPixel(x, first.top + y) != image.GetPixel(x, second.top + y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(DrawnList, KeysCharactersDoubleClicksAndTheContextMenuGoOnToTheParent)
{
    struct Recorder : win::CDialog {
        std::vector<UINT> messages;
        WPARAM menuWindow = 0;
        Recorder()
            : CDialog(win::DialogTemplate {})
        {
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_LBUTTONDBLCLK || message == WM_CONTEXTMENU)
                messages.push_back(message);
            if (message == WM_CONTEXTMENU)
                menuWindow = wParam;
            return CDialog::WindowProc(message, wParam, lParam);
        }
    } recorder;
    ASSERT_TRUE(recorder.Create());
    CListCtrlEx own;
    ASSERT_TRUE(own.Create("", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, RECT { 0, 0, 300, 200 },
        &recorder, kExDrawListId));
    own.AddColumn("A", 80, 0);
    own.SetCellText(0, 0, "a");
    own.SetCellText(1, 0, "b");
    own.SelectItem(0);
    own.SetFocus();
    win::testing::PressKey(own, VK_DOWN);
    EXPECT_EQ(own.GetFirstSelectedItem(), 1) << "the list still moves its selection";
    win::testing::PressKey(own, 'A');
    RECT row;
    own.GetItemRect(0, &row, LVIR_BOUNDS);
    win::testing::SendMouse(own, WM_LBUTTONDBLCLK, 10, int(row.top) + 2, MK_LBUTTON);
    win::testing::SendContextMenu(own, 10, int(row.top) + 2);
    const std::vector<UINT> expected { WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_LBUTTONDBLCLK, WM_CONTEXTMENU };
    EXPECT_EQ(recorder.messages, expected);
    EXPECT_EQ(recorder.menuWindow, WPARAM(own.GetSafeHwnd()));
}

TEST_F(DrawnList, RowsAreAsHighAsTheListFontAndScrollByRows)
{
    list.AddColumn("A", 80, 0);
    for (int row = 0; row < 40; ++row)
        list.SetCellText(row, 0, std::to_string(row));
    LOGFONT font;
    font.lfHeight = 14;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FIXED_PITCH;
    win::SetFaceName(font, GetDefaultFontFace());
    list.SetListFont(font);

    win::CFont measured;
    measured.CreateFontIndirect(&font);
    win::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&measured);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    RECT label;
    ASSERT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
    const int height = label.bottom - label.top;
    EXPECT_EQ(height, metrics.tmHeight + metrics.tmExternalLeading + CListCtrlEx::kExtraRowHeight);

    EXPECT_TRUE(list.ScrollToRow(7));
    EXPECT_EQ(list.GetTopIndex(), 7);
    EXPECT_TRUE(list.ScrollRows(-2));
    EXPECT_EQ(list.GetTopIndex(), 5);
    EXPECT_TRUE(list.ScrollToRow(0));
    EXPECT_EQ(list.GetTopIndex(), 0);
    RECT client;
    list.GetClientRect(&client);
    EXPECT_EQ(list.GetCountPerPage(), client.bottom / height);
}

} // namespace
