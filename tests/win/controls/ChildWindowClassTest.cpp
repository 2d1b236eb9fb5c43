// Child windows found by their class name, and a combo box's edit part taken
// over by an object of the program's own.
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/Activation.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum { IDC_CHOICE = 40, IDC_NOTE };

// The combo style is the only thing that varies: CBS_DROPDOWN gives the box an edit part and
// CBS_DROPDOWNLIST does not. The box comes before the note in the item list, which the search
// tests depend on.
win::DialogTemplate ChoiceTemplate(DWORD comboStyle)
{
    win::DialogTemplate t;
    t.caption = "選択";
    t.items = {
        { IDC_CHOICE, win::ControlKind::ComboBox, "", win::Units(7, 7, 100, 80), comboStyle | CBS_HASSTRINGS },
        { IDC_NOTE, win::ControlKind::Edit, "", win::Units(7, 30, 100, 12) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Units(7, 50, 50, 14), BS_DEFPUSHBUTTON },
    };
    return t;
}

class ChoiceDialog : public win::CDialog {
public:
    explicit ChoiceDialog(DWORD comboStyle)
        : CDialog(ChoiceTemplate(comboStyle))
    {
    }
    win::CComboBox& Choice() { return *static_cast<win::CComboBox*>(GetDlgItem(IDC_CHOICE)); }
};

// Records the focus losses of the window it has taken over.
class FocusRecorder : public win::CEdit {
public:
    // Handles of the windows that took the focus, one for each loss.
    std::vector<win::HWND> lostTo;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The loss is noted and still passed on, so the edit goes on behaving as an edit.
        if (message == WM_KILLFOCUS)
            lostTo.push_back(reinterpret_cast<win::HWND>(wParam));
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

TEST(ChildWindowClass, OnlyAComboBoxWithAnEditHasAnEditChild)
{
    struct Case {
        DWORD style;
        bool hasEdit;
    };
    for (const Case c : { Case { CBS_DROPDOWN, true }, Case { CBS_DROPDOWNLIST, false } }) {
        ChoiceDialog dialog(c.style);
        dialog.Create();
        win::CComboBox& choice = dialog.Choice();
        choice.AddString("Off");
        choice.AddString("On");
        // The text is set on the box and read back below from its edit part, which shows that the
        // two share it.
        choice.SetWindowText("On");
        // The class name is written in capitals here and as "Edit" further down; both find the
        // same child.
        const win::HWND part = win::FindWindowEx(choice.GetSafeHwnd(), nullptr, "EDIT", nullptr);
        ASSERT_EQ(part != nullptr, c.hasEdit) << c.style;
        EXPECT_EQ(win::FindWindowEx(choice.GetSafeHwnd(), nullptr, "ComboBox", nullptr), nullptr)
            << "the box itself is no child of its own";
        if (!c.hasEdit)
            continue;
        const win::CWnd* edit = win::CWnd::FromHandle(part);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetParent(), &choice);
        EXPECT_EQ(edit->GetDlgCtrlID(), win::CComboBox::kEditPartId);
        EXPECT_EQ(edit->GetWindowText(), "On");
        EXPECT_EQ(choice.GetDlgItem(int(win::CComboBox::kEditPartId)), edit);
        // Searching on from the edit part itself shows that no second edit follows it.
        EXPECT_EQ(win::FindWindowEx(choice.GetSafeHwnd(), part, "Edit", nullptr), nullptr) << "only one";
    }
}

TEST(ChildWindowClass, SearchCoversDirectChildrenByClassAndTextWithoutCase)
{
    ChoiceDialog dialog(CBS_DROPDOWN);
    dialog.Create();
    const win::HWND own = dialog.GetSafeHwnd();
    const win::HWND choice = dialog.GetDlgItem(IDC_CHOICE)->GetSafeHwnd();
    const win::HWND note = dialog.GetDlgItem(IDC_NOTE)->GetSafeHwnd();
    const win::HWND ok = dialog.GetDlgItem(IDOK)->GetSafeHwnd();

    EXPECT_EQ(win::FindWindowEx(own, nullptr, "combobox", nullptr), choice);
    // When both a class and a text are given, both must match, and "ok" finds "OK". A null class,
    // as in the next search, leaves the text alone to decide.
    EXPECT_EQ(win::FindWindowEx(own, nullptr, "button", "ok"), ok);
    EXPECT_EQ(win::FindWindowEx(own, nullptr, nullptr, "OK"), ok);
    EXPECT_EQ(win::FindWindowEx(own, nullptr, "Button", "Cancel"), nullptr);
    EXPECT_EQ(win::FindWindowEx(own, nullptr, "Edit", nullptr), note) << "the box's edit is a grandchild";
    EXPECT_EQ(win::FindWindowEx(own, note, "Edit", nullptr), nullptr) << "the search goes on after the child given";
    // The child given is only the starting point. The search continues among its siblings and does
    // not go down into the box's own edit.
    EXPECT_EQ(win::FindWindowEx(own, choice, "Edit", nullptr), note);
    // With no parent given, the edits inside the dialog are not found.
    EXPECT_EQ(win::FindWindowEx(nullptr, nullptr, "Edit", nullptr), nullptr);
}

TEST(ChildWindowClass, TakenOverEditPartHearsTheBoxLoseTheFocusUntilGivenBack)
{
    ChoiceDialog dialog(CBS_DROPDOWN);
    FocusRecorder recorder;
    win::HWND part = nullptr;
    win::HWND okHandle = nullptr;
    win::HWND givenBack = nullptr;
    std::size_t lossesWhileTaken = 0;
    // The script has to be registered before DoModal, which does not return until the dialog
    // closes. It stores what it sees in the variables outside, and the checks follow once the
    // dialog is gone.
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::CWnd& choice = *shown.GetDlgItem(IDC_CHOICE);
        win::CWnd& ok = *shown.GetDlgItem(IDOK);
        okHandle = ok.GetSafeHwnd();
        part = win::FindWindowEx(choice.GetSafeHwnd(), nullptr, "Edit", nullptr);
        // The part must exist, the dialog be active and the takeover succeed before the focus
        // moves below can mean anything.
        if (part == nullptr || !win::testing::ActivateWindow(shown) || !recorder.SubclassWindow(part))
            return;
        // Focus given to the box goes on to its edit part, so moving it to the button makes that
        // part lose it once.
        choice.SetFocus();
        ok.SetFocus();
        // Counted before the part is given back, so that the same two focus moves repeated
        // afterwards can be seen to add nothing.
        lossesWhileTaken = recorder.lostTo.size();
        givenBack = recorder.UnsubclassWindow();
        choice.SetFocus();
        ok.SetFocus();
        // Closes the dialog, and with it ends DoModal with IDOK.
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(lossesWhileTaken, 1u);
    EXPECT_EQ(recorder.lostTo[0], okHandle) << "wParam names the window that has the focus now";
    EXPECT_EQ(givenBack, part);
    EXPECT_EQ(recorder.lostTo.size(), 1u) << "given back, the losses no longer reach the recorder";
    EXPECT_EQ(recorder.GetSafeHwnd(), nullptr);
}

} // namespace
