#include "ui/controls/CListCtrlEdit.h"

#include "support/ClipboardText.h"
#include "win/controls/CHeaderCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"
#include "win/testing/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kListId = 3544;
constexpr int kNumber = 0x42;
constexpr int kChoice = 0x100;

// A setting dialog: keeps the cells it was asked to validate and the moves it was told of.
class Host : public win::CDialog {
public:
    std::vector<std::pair<int, int>> validated;
    std::vector<std::pair<int, int>> moves;
    bool reject = false;

    Host()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LISTEDIT_VALIDATE) {
            validated.emplace_back(LOWORD(lParam), HIWORD(lParam));
            return reject ? 1 : 0;
        }
        if (message == WM_LISTEDIT_CELLCHANGED) {
            moves.emplace_back(LOWORD(lParam), HIWORD(lParam));
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

using Cell = std::pair<int, int>;

// A table of a read-only number column, two free-text columns and a choice column; three rows.
class EditableList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create());
        host.MoveWindow(0, 0, 500, 300);
        ASSERT_TRUE(list.Create("", WS_CHILD | WS_VISIBLE | 0x8C01, RECT { 0, 0, 460, 200 }, &host, kListId));
        list.AddColumn("No", 40, 0, -1, kNumber);
        list.AddColumn("名前", 90, 1, -1, 0x00);
        list.AddColumn("値", 90, 2, -1, 0x02);
        list.AddColumn("種類", 90, 3, -1, kChoice);
        list.CreateCellEditors();
        list.SetComboItems(3, { "AAA", "BBB", "CCC" });
        for (int row = 0; row < 3; ++row) {
            const std::string n = std::to_string(row);
            list.SetCellText(row, 0, n);
            list.SetCellText(row, 1, "name" + n);
            list.SetCellText(row, 2, "value" + n);
            list.SetCellText(row, 3, "BBB");
        }
        list.MoveToCell(0, 1);
        host.validated.clear();
        host.moves.clear();
    }

    Cell Current() const { return { list.GetCurrentRow(), list.GetCurrentColumn() }; }
    void Key(UINT key) { list.SendMessage(WM_KEYDOWN, key, 1); }
    void Char(char c) { list.SendMessage(WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1); }
    POINT CellCentre(int row, int column)
    {
        RECT cell;
        EXPECT_TRUE(list.GetCellRect(row, column, cell));
        return POINT { (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2 };
    }
    void Click(int row, int column)
    {
        const POINT at = CellCentre(row, column);
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(unsigned(at.x), unsigned(at.y)));
    }
    void Drag(Cell from, Cell to)
    {
        Click(from.first, from.second);
        const POINT at = CellCentre(to.first, to.second);
        list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(unsigned(at.x), unsigned(at.y)));
    }

    Host host;
    CListCtrlEdit list;
};

TEST_F(EditableList, CellEditorsAreTheListsChildrenAndTheDropDownListHasNoEditToAttach)
{
    const win::HWND edit = win::FindWindowEx(list.GetSafeHwnd(), nullptr, "EDIT", nullptr);
    EXPECT_EQ(edit, list.GetCellEdit().GetSafeHwnd());
    EXPECT_EQ(win::FindWindowEx(list.GetSafeHwnd(), nullptr, "ComboBox", nullptr), list.GetCellCombo().GetSafeHwnd());
    EXPECT_EQ(win::FindWindowEx(list.GetCellCombo().GetSafeHwnd(), nullptr, "EDIT", nullptr), nullptr);
    EXPECT_EQ(list.GetCellComboEdit().GetSafeHwnd(), nullptr);
    list.CreateCellEditors();
    EXPECT_EQ(list.GetCellComboEdit().GetSafeHwnd(), nullptr) << "a second call changes nothing";
}

TEST_F(EditableList, EditabilityFollowsTheColumnFormatOnly)
{
    EXPECT_FALSE(list.IsCellEditable(0)) << "column 0 keeps its read-only format";
    EXPECT_TRUE(list.IsCellEditable(1));
    EXPECT_TRUE(list.IsCellEditable(3));
    EXPECT_TRUE(list.IsCellEditable(9)) << "past the last column counts as editable";
    EXPECT_FALSE(list.IsCellEditable(-1));
}

TEST_F(EditableList, KeysMoveTheCurrentCellAndStopAtTheEdges)
{
    struct Case {
        Cell from;
        UINT key;
        Cell to;
    };
    const std::vector<Case> cases {
        { { 0, 1 }, VK_RIGHT, { 0, 2 } },
        { { 0, 3 }, VK_RIGHT, { 1, 1 } },
        { { 0, 3 }, VK_RETURN, { 1, 1 } },
        { { 2, 3 }, VK_RIGHT, { 2, 3 } },
        { { 2, 3 }, VK_RETURN, { 2, 3 } },
        { { 0, 1 }, VK_LEFT, { 0, 1 } },
        { { 1, 1 }, VK_LEFT, { 0, 3 } },
        { { 0, 2 }, VK_DOWN, { 1, 2 } },
        { { 2, 2 }, VK_DOWN, { 2, 2 } },
        { { 2, 2 }, VK_UP, { 1, 2 } },
        { { 0, 2 }, VK_UP, { 0, 2 } },
    };
    for (const Case& c : cases) {
        list.MoveToCell(c.from.first, c.from.second);
        ASSERT_EQ(Current(), c.from);
        Key(c.key);
        EXPECT_EQ(Current(), c.to) << "key " << c.key << " from " << c.from.first << "," << c.from.second;
    }
}

TEST_F(EditableList, AMoveValidatesTheCellLeftAndReportsTheNewOne)
{
    Key(VK_RIGHT);
    EXPECT_EQ(host.validated, (std::vector<Cell> { { 0, 1 } }));
    EXPECT_EQ(host.moves, (std::vector<Cell> { { 0, 2 } }));
}

TEST_F(EditableList, ARejectedValueKeepsTheCellAndItsPreviousText)
{
    Key(VK_F2);
    list.GetCellEdit().SetWindowText("bad");
    host.reject = true;
    Key(VK_DOWN);
    EXPECT_EQ(Current(), Cell(0, 1));
    EXPECT_EQ(list.GetItemText(0, 1), "name0");
    EXPECT_EQ(list.GetCellEdit().GetWindowText(), "name0");
    host.reject = false;
    list.GetCellEdit().SetWindowText("good");
    Key(VK_DOWN);
    EXPECT_EQ(Current(), Cell(1, 1));
    EXPECT_EQ(list.GetItemText(0, 1), "good");
}

TEST_F(EditableList, ClicksOpenTheCurrentCellAndIgnoreReadOnlyCellsWhenColumnZeroIsReadOnly)
{
    Click(2, 0);
    EXPECT_EQ(Current(), Cell(0, 1));
    EXPECT_TRUE(host.moves.empty());
    Click(1, 2);
    EXPECT_EQ(Current(), Cell(1, 2));
    EXPECT_FALSE(list.GetCellEdit().IsEditing());
    Click(1, 2);
    EXPECT_TRUE(list.GetCellEdit().IsEditing());
    EXPECT_TRUE(list.GetCellEdit().IsWindowVisible());
    EXPECT_EQ(list.GetCellEdit().GetWindowText(), "value1");
}

TEST_F(EditableList, EscapeInTheEditRestoresTheTextEditingBeganWith)
{
    Key(VK_F2);
    CEditLsctr& edit = list.GetCellEdit();
    edit.SetWindowText("changed");
    edit.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(edit.GetWindowText(), "name0");

    Key(VK_RIGHT);
    Char('x');
    ASSERT_TRUE(edit.IsEditing());
    EXPECT_EQ(edit.GetWindowText(), "x");
    edit.SetWindowText("xyz");
    edit.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(edit.GetWindowText(), "x");
}

TEST_F(EditableList, TypingIntoAChoiceCellOpensTheTextEdit)
{
    list.MoveToCell(1, 3);
    Char('Q');
    EXPECT_TRUE(list.GetCellEdit().IsEditing());
    EXPECT_TRUE(list.GetCellEdit().IsWindowVisible());
    EXPECT_FALSE(list.GetCellCombo().IsWindowVisible());
    Key(VK_RETURN);
    EXPECT_EQ(list.GetItemText(1, 3), "Q");
}

TEST_F(EditableList, F2OnAChoiceCellDropsTheBoxOnTheCellsItem)
{
    list.MoveToCell(1, 3);
    Key(VK_F2);
    CComboBoxLsctr& box = list.GetCellCombo();
    EXPECT_TRUE(box.IsEditing());
    EXPECT_TRUE(box.IsWindowVisible());
    EXPECT_EQ(box.GetCount(), 3);
    EXPECT_EQ(box.GetCurSel(), 1);
    box.SetCurSel(2);
    Key(VK_DOWN);
    EXPECT_EQ(list.GetItemText(1, 3), "CCC");
}

TEST_F(EditableList, EscapeInTheListThenAMoveLeavesTheCellsText)
{
    Key(VK_F2);
    list.GetCellEdit().SetWindowText("typed");
    Key(VK_ESCAPE);
    EXPECT_FALSE(list.GetCellEdit().IsWindowVisible());
    Key(VK_RIGHT);
    EXPECT_EQ(list.GetItemText(0, 1), "name0");
}

TEST_F(EditableList, DeleteEmptiesTheCurrentCellAndTheBlock)
{
    {
        const win::testing::HeldKeys shift { VK_SHIFT };
        Key(VK_DOWN);
    }
    EXPECT_TRUE(list.IsCellSelected(1, 1));
    list.MoveToCell(2, 2);
    host.validated.clear();
    Key(VK_DELETE);
    EXPECT_EQ(list.GetItemText(2, 2), "");
    EXPECT_EQ(list.GetItemText(1, 1), "");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(host.validated, (std::vector<Cell> { { 2, 2 } }));
}

TEST_F(EditableList, ShiftAndArrowsMarkABlockFromTheCurrentCell)
{
    const win::testing::HeldKeys shift { VK_SHIFT };
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(Current(), Cell(0, 1));
    for (const Cell& cell : std::vector<Cell> { { 0, 1 }, { 0, 2 }, { 1, 1 }, { 1, 2 } })
        EXPECT_TRUE(list.IsCellSelected(cell.first, cell.second)) << cell.first << "," << cell.second;
    EXPECT_FALSE(list.IsCellSelected(0, 3));
    EXPECT_FALSE(list.IsCellSelected(2, 1));
}

TEST_F(EditableList, DraggingMarksTheCellsBetweenAnchorAndMouse)
{
    Drag({ 0, 2 }, { 1, 3 });
    for (const Cell& cell : std::vector<Cell> { { 0, 2 }, { 0, 3 }, { 1, 2 }, { 1, 3 } })
        EXPECT_TRUE(list.IsCellSelected(cell.first, cell.second)) << cell.first << "," << cell.second;
    EXPECT_FALSE(list.IsCellSelected(0, 1));
    Click(2, 1);
    EXPECT_FALSE(list.IsCellSelected(0, 2)) << "a plain press clears the block";
}

TEST_F(EditableList, CopyOfABlockSeparatesCellsByTabsAndRowsByLineBreaks)
{
    list.SetCellText(0, 2, "");
    Drag({ 0, 1 }, { 1, 2 });
    list.CopyCells(false);
    EXPECT_EQ(zmotest::ClipboardText(), "name0\r\nname1\tvalue1") << "no trailing tab, no final line break";

    Drag({ 1, 2 }, { 2, 3 });
    list.CopyCells(false);
    EXPECT_EQ(zmotest::ClipboardText(), "value1\tBBB\r\nvalue2\tBBB\r\n")
        << "a block reaching the last row ends with CR LF";
}

TEST_F(EditableList, ARowOfEmptyCellsIsCopiedAsAnEmptyLineAndPastesBack)
{
    list.SetCellText(1, 1, "");
    list.SetCellText(1, 2, "");
    Drag({ 0, 1 }, { 2, 2 });
    list.CopyCells(true);
    EXPECT_EQ(zmotest::ClipboardText(), "name0\tvalue0\r\n\r\nname2\tvalue2\r\n");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    list.SetCellText(1, 1, "filled");
    list.ClearCellSelection();
    list.MoveToCell(0, 1);
    list.PasteCells();
    EXPECT_EQ(list.GetItemText(0, 1), "name0");
    EXPECT_EQ(list.GetItemText(1, 1), "");
    EXPECT_EQ(list.GetItemText(2, 2), "value2");
}

TEST_F(EditableList, CopyWithoutABlockTakesTheCurrentCellAndCutEmptiesIt)
{
    list.MoveToCell(1, 2);
    host.validated.clear();
    Char(3);
    EXPECT_EQ(zmotest::ClipboardText(), "value1");
    EXPECT_EQ(list.GetItemText(1, 2), "value1");
    Char(24);
    EXPECT_EQ(zmotest::ClipboardText(), "value1");
    EXPECT_EQ(list.GetItemText(1, 2), "");
    EXPECT_TRUE(host.validated.empty()) << "a cut sends no validation";
}

TEST_F(EditableList, PasteFillsEditableCellsFromTheCurrentOneWithOneValidationEach)
{
    zmotest::PutClipboardText("a\tb\r\nc\td");
    list.MoveToCell(1, 2);
    host.validated.clear();
    Char(22);
    EXPECT_EQ(list.GetItemText(1, 2), "a");
    EXPECT_EQ(list.GetItemText(1, 3), "b");
    EXPECT_EQ(list.GetItemText(2, 2), "c");
    EXPECT_EQ(list.GetItemText(2, 3), "d");
    EXPECT_EQ(host.validated, (std::vector<Cell> { { 1, 2 }, { 1, 3 }, { 2, 2 }, { 2, 3 } }));
    EXPECT_EQ(Current(), Cell(1, 2));

    zmotest::PutClipboardText("x\ty\tz\r\np\r\nq\r\nr");
    list.MoveToCell(1, 2);
    list.PasteCells();
    EXPECT_EQ(list.GetItemText(1, 2), "x");
    EXPECT_EQ(list.GetItemText(1, 3), "y") << "fields past the last column are dropped";
    EXPECT_EQ(list.GetItemText(2, 2), "p");
    EXPECT_EQ(list.GetItemCount(), 3) << "no row is added";
}

TEST_F(EditableList, ARejectingParentKeepsEveryPastedCell)
{
    zmotest::PutClipboardText("new\tnew2\r\nnew3");
    list.MoveToCell(1, 1);
    host.reject = true;
    host.validated.clear();
    list.PasteCells();
    EXPECT_EQ(list.GetItemText(1, 1), "name1");
    EXPECT_EQ(list.GetItemText(1, 2), "value1");
    EXPECT_EQ(list.GetItemText(2, 1), "name2");
    EXPECT_EQ(host.validated.size(), 3u);
}

TEST_F(EditableList, PasteSkipsReadOnlyCellsWithoutAskingForThem)
{
    Host other;
    ASSERT_TRUE(other.Create());
    CListCtrlEdit table;
    ASSERT_TRUE(table.Create("", WS_CHILD | WS_VISIBLE | 0x8C01, RECT { 0, 0, 300, 100 }, &other, 6));
    table.AddColumn("A", 60, 0, -1, 0);
    table.AddColumn("B", 60, 1, -1, kNumber);
    table.AddColumn("C", 60, 2, -1, 0);
    table.CreateCellEditors();
    for (const char* name : { "a", "b", "c" })
        table.SetCellText(0, name[0] - 'a', name);
    table.MoveToCell(0, 0);
    other.validated.clear();
    zmotest::PutClipboardText("1\t2\t3  \r\n");
    table.PasteCells();
    EXPECT_EQ(table.GetItemText(0, 0), "1");
    EXPECT_EQ(table.GetItemText(0, 1), "b");
    EXPECT_EQ(table.GetItemText(0, 2), "3") << "trailing blanks go";
    EXPECT_EQ(other.validated, (std::vector<Cell> { { 0, 0 }, { 0, 2 } }));
}

TEST_F(EditableList, ContextMenuGoesToTheParentWithoutTheOwnMenu)
{
    class MenuHost : public Host {
    public:
        int menus = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_CONTEXTMENU)
                ++menus;
            return Host::WindowProc(message, wParam, lParam);
        }
    } menuHost;
    ASSERT_TRUE(menuHost.Create());
    CListCtrlEdit other;
    ASSERT_TRUE(other.Create("", WS_CHILD | WS_VISIBLE | 0x8C01, RECT { 0, 0, 200, 100 }, &menuHost, 5));
    other.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(menuHost.menus, 1);
    other.EnableContextMenu();
    other.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(menuHost.menus, 1);
}

TEST_F(EditableList, DrawsTheCurrentCellReadOnlyCellsAndADisabledList)
{
    win::testing::DrainMessages();
    const auto toImage = [this](POINT client) {
        RECT window;
        list.GetWindowRect(&window);
        POINT origin { 0, 0 };
        list.ClientToScreen(&origin);
        return POINT { client.x + origin.x - window.left, client.y + origin.y - window.top };
    };
    RECT current;
    ASSERT_TRUE(list.GetCellRect(0, 1, current));
    RECT readOnly;
    ASSERT_TRUE(list.GetCellRect(1, 0, readOnly));
    win::Image image = win::testing::RenderWindow(list);
    const auto at = [&](int x, int y) {
        const POINT p = toImage(POINT { x, y });
        return image.GetPixel(p.x, p.y);
    };
    EXPECT_EQ(at(current.left + 6, current.top + 4), COLORREF(0xC8FAFA));
    EXPECT_EQ(at(current.left + 1, (current.top + current.bottom) / 2), COLORREF(0)) << "the black frame";
    EXPECT_EQ(at(readOnly.left + 4, readOnly.top + 3), COLORREF(0xF0F0F0));

    list.EnableWindow(FALSE);
    image = win::testing::RenderWindow(list);
    RECT client;
    list.GetClientRect(&client);
    EXPECT_EQ(at(client.right / 2, client.bottom - 3), COLORREF(0xC0C0C0));
}

} // namespace

namespace {

// The table in a running dialog, driven by the user's keys and mouse.
class TableDialog : public Host {
public:
    CListCtrlEdit list;

protected:
    BOOL OnInitDialog() override
    {
        Host::OnInitDialog();
        list.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 0x8C01, RECT { 0, 0, 400, 150 }, this, kListId);
        list.AddColumn("No", 40, 0, -1, kNumber);
        list.AddColumn("名前", 90, 1, -1, 0x00);
        list.AddColumn("値", 90, 2, -1, 0x02);
        list.CreateCellEditors();
        for (int row = 0; row < 2; ++row) {
            list.SetCellText(row, 0, std::to_string(row));
            list.SetCellText(row, 1, "name" + std::to_string(row));
            list.SetCellText(row, 2, "value" + std::to_string(row));
        }
        return TRUE;
    }
};

TEST(EditableListInADialog, KeysAndClicksEditCellsAndEscapeReachesTheDialogOnlyFromTheList)
{
    TableDialog dialog;
    Cell afterFocus { -2, -2 };
    Cell afterRight { -2, -2 };
    std::string restored;
    bool editorOpenAfterClick = false;
    bool openAfterEditEscape = false;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        dialog.list.SetFocus();
        afterFocus = { dialog.list.GetCurrentRow(), dialog.list.GetCurrentColumn() };
        win::testing::PressKey(shown, VK_RIGHT);
        afterRight = { dialog.list.GetCurrentRow(), dialog.list.GetCurrentColumn() };
        win::testing::PressKey(shown, VK_F2);
        win::testing::PressKey(shown, 'Q');
        win::testing::PressKey(shown, VK_ESCAPE);
        restored = dialog.list.GetCellEdit().GetWindowText();
        openAfterEditEscape = shown.IsWindowVisible() != FALSE;
        RECT cell;
        dialog.list.GetCellRect(1, 1, cell);
        for (int press = 0; press < 2; ++press) {
            win::testing::SendMouse(dialog.list, WM_LBUTTONDOWN, cell.left + 5, cell.top + 3, MK_LBUTTON);
            win::testing::SendMouse(dialog.list, WM_LBUTTONUP, cell.left + 5, cell.top + 3);
        }
        editorOpenAfterClick = dialog.list.GetCellEdit().IsEditing();
        dialog.list.SetFocus();
        win::testing::PressKey(shown, VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(afterFocus, Cell(0, 1)) << "gaining the focus from outside moves to the first editable cell";
    EXPECT_EQ(afterRight, Cell(0, 2));
    EXPECT_EQ(restored, "value0");
    EXPECT_TRUE(openAfterEditEscape) << "Escape in the edit stays in the edit";
    EXPECT_TRUE(editorOpenAfterClick) << "a click on the current cell opens its editor";
}

} // namespace

namespace {

TEST_F(EditableList, FitToRowsSizesTheWindowToTheTable)
{
    int width = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column)
        width += list.GetColumnWidth(column);
    RECT cell;
    ASSERT_TRUE(list.GetCellRect(0, 1, cell));
    RECT header;
    list.GetHeaderCtrl()->GetClientRect(&header);
    const int table = int(header.bottom) + 3 * (cell.bottom - cell.top);

    list.FitToRows(0, 5, 7);
    RECT window;
    list.GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, width - 1 + 5);
    EXPECT_EQ(window.bottom - window.top, 2 + table + 7);
    EXPECT_TRUE(list.GetStyle() & LVS_NOSCROLL);

    RECT before;
    list.GetWindowRect(&before);
    list.FitToRows(3, 100, 100);
    list.GetWindowRect(&window);
    EXPECT_EQ(window.right - window.left, before.right - before.left) << "another mode changes nothing";
}

} // namespace

namespace {

TEST_F(EditableList, TheOwnMenuCopiesCutsAndOffersPasteOnlyWithTextOnTheClipboard)
{
    list.EnableContextMenu();
    win::OpenClipboard();
    win::EmptyClipboard();
    win::CloseClipboard();
    list.MoveToCell(1, 2);
    win::testing::AnswerNextPopupMenu(CListCtrlEdit::kCutCommand);
    list.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(30, 40));
    ASSERT_EQ(win::testing::PopupMenus().size(), 1u);
    const std::vector<win::MenuItem>& items = win::testing::PopupMenus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].id, CListCtrlEdit::kCopyCommand);
    EXPECT_EQ(items[0].text, "コピー");
    EXPECT_EQ(items[1].text, "切り取り");
    EXPECT_EQ(items[2].text, "貼り付け");
    EXPECT_FALSE(items[2].enabled) << "nothing to paste";
    EXPECT_EQ(win::testing::PopupMenus()[0].x, 30);
    EXPECT_EQ(list.GetItemText(1, 2), "");
    EXPECT_EQ(zmotest::ClipboardText(), "value1");

    list.MoveToCell(2, 1);
    win::testing::AnswerNextPopupMenu(CListCtrlEdit::kPasteCommand);
    list.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(30, 40));
    ASSERT_EQ(win::testing::PopupMenus().size(), 2u);
    EXPECT_TRUE(win::testing::PopupMenus()[1].items[2].enabled);
    EXPECT_EQ(list.GetItemText(2, 1), "value1");
}

} // namespace

namespace {

TEST_F(EditableList, ScrollingHidesTheEditorsAndItsEndCommitsTheEdit)
{
    for (int row = 3; row < 40; ++row)
        list.SetCellText(row, 0, std::to_string(row));
    Key(VK_F2);
    list.GetCellEdit().SetWindowText("scrolled");
    ASSERT_TRUE(list.GetCellEdit().IsWindowVisible());
    win::testing::ScrollBarAction(list, SB_VERT, SB_LINEDOWN);
    EXPECT_FALSE(list.GetCellEdit().IsWindowVisible());
    host.validated.clear();
    win::testing::DrainMessages();
    EXPECT_EQ(list.GetItemText(0, 1), "scrolled");
    EXPECT_EQ(host.validated, (std::vector<Cell> { { 0, 1 } }));
}

} // namespace

namespace {

TEST_F(EditableList, TheBoxWritesItsChoiceIntoTheCellWhenItClosesOrLosesTheFocus)
{
    list.MoveToCell(1, 3);
    Key(VK_F2);
    CComboBoxLsctr& box = list.GetCellCombo();
    const auto notify = [&](UINT code) {
        list.SendMessage(
            WM_COMMAND, MAKEWPARAM(CComboBoxLsctr::kControlId, code), reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    };
    box.SetCurSel(0);
    host.reject = true;
    notify(CBN_SELCHANGE);
    EXPECT_EQ(box.GetWindowText(), "BBB") << "a rejected choice is put back";
    host.reject = false;
    box.SetCurSel(2);
    notify(CBN_CLOSEUP);
    EXPECT_EQ(list.GetItemText(1, 3), "CCC");
    box.SetCurSel(0);
    notify(CBN_KILLFOCUS);
    EXPECT_EQ(list.GetItemText(1, 3), "AAA");
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_EQ(Current(), Cell(1, 3));
}

} // namespace

namespace {

TEST_F(EditableList, AStartingCompositionOpensTheEditorEmptied)
{
    list.MoveToCell(1, 2);
    win::testing::ComposeText(list, "あ");
    EXPECT_TRUE(list.GetCellEdit().IsEditing());
    EXPECT_TRUE(list.GetCellEdit().IsWindowVisible());
    EXPECT_EQ(list.GetCellEdit().GetWindowText(), "");
    EXPECT_EQ(list.GetItemText(1, 2), "value1");
}

} // namespace
