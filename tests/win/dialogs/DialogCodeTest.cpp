/*
 * Checks how keys, focus changes and mouse clicks reach the controls of a modal dialog. The
 * control classes record messages in their window procedures and pass most of them on to the base
 * class. The host dialogs create their controls while they are being initialised. A script must be
 * registered before DoModal; it runs while the dialog is open, acts on the controls and ends the
 * dialog, and the test then checks the records and the values the script copied out.
 */
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"
#include "win/controls/CListCtrl.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An edit that takes every key itself, as in-place editors do, and notes whom it lost the focus to.
class KeyTaker : public win::CEdit {
public:
    std::vector<WPARAM> keys;
    std::vector<win::HWND> lostTo;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // This answer makes the dialog leave Escape and Enter to the control. It is returned at
        // once, so the base class has no say in it.
        if (message == WM_GETDLGCODE)
            return DLGC_WANTALLKEYS;
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        // With this message wParam names the window that gets the focus.
        if (message == WM_KILLFOCUS)
            lostTo.push_back(reinterpret_cast<win::HWND>(wParam));
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

// A list that notes the left-button messages and the focus changes it hears.
class MouseList : public win::CListCtrl {
public:
    std::vector<UINT> messages;
    std::vector<win::HWND> gainedFrom;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)
            messages.push_back(message);
        // Here wParam is the opposite side: the window that had the focus before.
        if (message == WM_SETFOCUS)
            gainedFrom.push_back(reinterpret_cast<win::HWND>(wParam));
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
};

class Host : public win::CDialog {
public:
    KeyTaker taker;
    win::CEdit plain;
    MouseList list;

    Host()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Child windows need the dialog's window as parent, so they are made here and not in the
        // constructor. Their order is also the tab order: taker, then plain. The list has no tab
        // stop.
        taker.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT { 0, 0, 80, 20 }, this, 100);
        plain.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT { 0, 30, 80, 50 }, this, 101);
        list.Create("", WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT { 0, 60, 200, 160 }, this, 102);
        list.InsertColumn(0, "A", LVCFMT_LEFT, 100);
        list.InsertItem(0, "row");
        return TRUE;
    }
};

TEST(DialogCode, AControlWantingAllKeysGetsEscapeAndEnterInsteadOfTheDialog)
{
    Host dialog;
    bool stayedOpen = false;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        dialog.taker.SetFocus();
        win::testing::PressKey(shown, VK_ESCAPE);
        win::testing::PressKey(shown, VK_RETURN);
        stayedOpen = shown.IsWindowVisible() != FALSE;
        // 77 is neither IDOK nor IDCANCEL, so getting it back from DoModal shows that neither key
        // closed the dialog first.
        shown.EndDialog(77);
    });
    EXPECT_EQ(dialog.DoModal(), 77);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.taker.keys, (std::vector<WPARAM> { VK_ESCAPE, VK_RETURN }));
}

TEST(DialogCode, FocusChangesNameTheWindowOnTheOtherSide)
{
    Host dialog;
    win::CWnd* afterTab = nullptr;
    bool active = false;
    win::HWND taker = nullptr;
    win::HWND list = nullptr;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        active = win::testing::ActivateWindow(shown);
        taker = dialog.taker.GetSafeHwnd();
        list = dialog.list.GetSafeHwnd();
        // The order matters: the focus goes from the taker to the list, then to the plain edit.
        // The checks below read the first loss and the first gain, which belong to the step from
        // taker to list.
        dialog.taker.SetFocus();
        dialog.list.SetFocus();
        dialog.plain.SetFocus();
        // A nonzero wParam with lParam 0 asks for the previous control. From the plain edit that
        // is the taker.
        shown.SendMessage(WM_NEXTDLGCTL, 1, 0);
        afterTab = win::CWnd::GetFocus();
        shown.EndDialog(IDOK);
    });
    dialog.DoModal();
    // Focus messages depend on the window being active, so the later checks mean nothing if
    // activation failed.
    ASSERT_TRUE(active);
    EXPECT_EQ(afterTab, &dialog.taker) << "WM_NEXTDLGCTL with wParam 1 goes back one control";
    ASSERT_FALSE(dialog.taker.lostTo.empty());
    EXPECT_EQ(dialog.taker.lostTo.front(), list);
    ASSERT_FALSE(dialog.list.gainedFrom.empty());
    EXPECT_EQ(dialog.list.gainedFrom.front(), taker);
}

TEST(DialogCode, TheLeftButtonReachesAListsProcedure)
{
    Host dialog;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::SendMouse(dialog.list, WM_LBUTTONDOWN, 10, 5);
        win::testing::SendMouse(dialog.list, WM_LBUTTONUP, 10, 5);
        shown.EndDialog(IDOK);
    });
    dialog.DoModal();
    // Exactly one press and one release, in this order, must have come through the list's own
    // procedure.
    EXPECT_EQ(dialog.list.messages, (std::vector<UINT> { WM_LBUTTONDOWN, WM_LBUTTONUP }));
}

} // namespace

namespace {

// A dialog that counts the box's loss of the focus.
class BoxHost : public win::CDialog {
public:
    win::CComboBox box;
    win::CEdit other;
    int boxLostFocus = 0;

    BoxHost()
        : CDialog(win::DialogTemplate {})
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The height of 100 includes room for the open list, so the edit is placed below it at
        // 110.
        box.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, RECT { 0, 0, 80, 100 }, this, 200);
        other.Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT { 0, 110, 80, 130 }, this, 201);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low word carries the control's id, the 200 given at creation, and the high word the
        // notification code. The count happens before the base class handles the command.
        if (message == WM_COMMAND && LOWORD(wParam) == 200 && HIWORD(wParam) == CBN_KILLFOCUS)
            ++boxLostFocus;
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

TEST(DialogCode, AComboBoxTellsItsParentWhenItLosesTheFocus)
{
    BoxHost dialog;
    // The start value -1 tells a script that did not get this far from a box that sent no notice,
    // which would give 0.
    int lost = -1;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        ASSERT_TRUE(win::testing::ActivateWindow(shown));
        dialog.box.SetFocus();
        dialog.other.SetFocus();
        // The count is copied before the dialog ends, because closing it can move the focus again.
        lost = dialog.boxLostFocus;
        shown.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(lost, 1);
}

} // namespace
