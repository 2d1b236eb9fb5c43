#include "ui/controls/CComboBoxLsctr.h"
#include "ui/controls/CComboEdit.h"
#include "ui/controls/CEditLsctr.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Stands in for the list: keeps the messages its editors send it.
class ListStandIn : public win::CDialog {
public:
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> received;

    ListStandIn()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN || message == WM_KILLFOCUS || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP
            || message == WM_MOUSEMOVE)
            received.emplace_back(message, wParam, lParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

class CellEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(list.Create());
        ASSERT_TRUE(edit.Create(
            "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, RECT { 0, 0, 80, 20 }, &list, CEditLsctr::kControlId));
        ASSERT_TRUE(box.Create("", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, RECT { 0, 30, 80, 130 },
            &list, CComboBoxLsctr::kControlId));
        box.AddString("AAA");
        box.AddString("BBB");
    }

    ListStandIn list;
    CEditLsctr edit;
    CComboBoxLsctr box;
};

TEST_F(CellEditors, TheEditPassesNavigationKeysOnWhileNotEditingAndOnlyEnterAndDownWhileEditing)
{
    const std::vector<std::tuple<UINT, bool, bool>> cases {
        // key, passed on while not editing, passed on while editing
        { VK_TAB, true, false },
        { VK_RETURN, true, true },
        { VK_LEFT, true, false },
        { VK_UP, true, false },
        { VK_RIGHT, true, false },
        { VK_DOWN, true, true },
        { VK_DELETE, true, false },
        { VK_HOME, false, false },
        { 'A', false, false },
    };
    for (const auto& [key, notEditing, editing] : cases) {
        for (const bool editingNow : { false, true }) {
            list.received.clear();
            edit.SetEditing(editingNow);
            edit.SendMessage(WM_KEYDOWN, key, 0x00050001);
            const bool expected = editingNow ? editing : notEditing;
            ASSERT_EQ(list.received.size(), expected ? 1u : 0u) << "key " << key << " editing " << editingNow;
            if (expected) {
                EXPECT_EQ(list.received[0], std::make_tuple(WM_KEYDOWN, WPARAM(key), LPARAM(0x00050001)));
            }
        }
    }
}

TEST_F(CellEditors, EscapeWhileEditingPutsTheTextOfTheStartBack)
{
    edit.SetWindowText("x");
    edit.SetEditing(true);
    EXPECT_TRUE(edit.IsEditing());
    edit.SetWindowText("xyz");
    edit.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(edit.GetWindowText(), "x");
    EXPECT_TRUE(list.received.empty()) << "Escape while editing is not passed on";

    edit.SetEditing(false);
    EXPECT_FALSE(edit.IsEditing());
    edit.SetWindowText("later");
    edit.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(edit.GetWindowText(), "later");
    ASSERT_EQ(list.received.size(), 1u);
    EXPECT_EQ(std::get<1>(list.received[0]), WPARAM(VK_ESCAPE));
}

TEST_F(CellEditors, MouseAndLossOfFocusReachTheList)
{
    for (const UINT message : { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE })
        edit.SendMessage(message, MK_LBUTTON, MAKELPARAM(5, 6));
    edit.SendMessage(WM_KILLFOCUS, 0, 0);
    ASSERT_EQ(list.received.size(), 4u);
    EXPECT_EQ(list.received[0], std::make_tuple(WM_LBUTTONDOWN, WPARAM(MK_LBUTTON), LPARAM(MAKELPARAM(5, 6))));
    EXPECT_EQ(list.received[2], std::make_tuple(WM_MOUSEMOVE, WPARAM(MK_LBUTTON), LPARAM(MAKELPARAM(5, 6))));
    EXPECT_EQ(list.received[3], std::make_tuple(WM_KILLFOCUS, WPARAM(1), LPARAM(0)));
}

TEST_F(CellEditors, BothPaintInTheEditingColourAndWantAllKeys)
{
    for (win::CWnd* editor : { static_cast<win::CWnd*>(&edit), static_cast<win::CWnd*>(&box) }) {
        const auto* brush
            = reinterpret_cast<const win::CBrush*>(editor->SendMessage(WM_REFLECT_BASE + WM_CTLCOLOREDIT, 0, 0));
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->GetColor(), COLORREF(0xC8FAFA));
        EXPECT_EQ(editor->SendMessage(WM_REFLECT_BASE + WM_CTLCOLOREDIT, 0, 0), reinterpret_cast<LRESULT>(brush))
            << "one brush, made on the first request";
        EXPECT_EQ(editor->SendMessage(WM_GETDLGCODE, 0, 0), LRESULT(DLGC_WANTALLKEYS));
    }
}

TEST_F(CellEditors, TheBoxHandsFunctionKeysAndEnterToTheListWithoutFlags)
{
    const std::vector<std::pair<UINT, bool>> cases { { VK_F1, true }, { 0x74, true }, { VK_F12, true },
        { VK_RETURN, true }, { VK_DOWN, false }, { 'A', false } };
    for (const auto& [key, handed] : cases) {
        list.received.clear();
        win::MSG msg;
        msg.hwnd = box.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 0x00010001;
        EXPECT_EQ(box.PreTranslateMessage(&msg) != FALSE, handed) << "key " << key;
        ASSERT_EQ(list.received.size(), handed ? 1u : 0u) << "key " << key;
        if (handed) {
            EXPECT_EQ(list.received[0], std::make_tuple(WM_KEYDOWN, WPARAM(key), LPARAM(0)));
        }
    }
}

TEST_F(CellEditors, EscapeInTheBoxPutsTheSavedChoiceBack)
{
    box.SetCurSel(0);
    box.SetEditing(true);
    box.SetCurSel(1);
    win::MSG msg;
    msg.hwnd = box.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(box.PreTranslateMessage(&msg));
    EXPECT_EQ(box.GetWindowText(), "AAA");
    EXPECT_TRUE(list.received.empty());
}

TEST_F(CellEditors, TheEditPartOfTheBoxTellsTheBoxItLostTheFocus)
{
    class BoxStandIn : public win::CComboBox {
    public:
        int lostFocus = 0;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KILLFOCUS && wParam == 1)
                ++lostFocus;
            return CComboBox::WindowProc(message, wParam, lParam);
        }
    } standIn;
    ASSERT_TRUE(standIn.Create("", WS_CHILD | CBS_DROPDOWN, RECT { 0, 0, 80, 100 }, &list, 7));
    CComboEdit part;
    ASSERT_TRUE(part.Create("", WS_CHILD, RECT { 0, 0, 60, 20 }, &standIn, 8));
    part.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(standIn.lostFocus, 1);
}

} // namespace

namespace {

TEST_F(CellEditors, TheEditIsDrawnInTheEditingColour)
{
    edit.ShowWindow(SW_SHOW);
    const win::Image image = win::testing::RenderWindow(edit);
    EXPECT_EQ(image.GetPixel(image.Width() / 2, image.Height() / 2), COLORREF(0xC8FAFA));
}

} // namespace
