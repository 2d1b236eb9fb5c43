#pragma once
// What dialog tests do with a dialog: run it modally with a script, read its
// controls, and give a control a key through the dialog's message filter as
// the message loop gives it.

#include "ui/controls/HColorButton.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WinMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

// The dialog's modal run, the script acting once it is shown (made the active window first, so that focus
// changes reach its controls); the script ends it.
template <class Dialog> INT_PTR RunScripted(Dialog& dialog, const std::function<void(Dialog&)>& script)
{
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        if (!win::testing::ActivateWindow(shown))
            ADD_FAILURE() << "the dialog could not be made the active window";
        script(static_cast<Dialog&>(shown));
    });
    return dialog.DoModal();
}

// The same run of a settings dialog made on the object.
template <typename Dialog, typename Object>
INT_PTR RunSettingsScript(Object& object, const std::function<void(Dialog&)>& script)
{
    Dialog dialog(object);
    return RunScripted(dialog, script);
}

// A driver's settings dialog as the instrument list opens it, the script acting once it is the active window.
template <typename Driver>
bool ShowSettingsScripted(Driver& driver, int index, const std::function<void(win::CDialog&)>& script)
{
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        EXPECT_TRUE(win::testing::ActivateWindow(shown));
        script(shown);
    });
    return driver.ShowSettingsDialog(index, 0);
}

using ClosingWay = std::pair<const char*, std::function<void(win::CDialog&)>>;

// The default button, Esc and the close box, each as the user closes a dialog with it.
inline std::vector<ClosingWay> ClosingWays()
{
    return {
        { "default button", [](win::CDialog& dialog) { win::testing::Click(dialog, IDOK); } },
        { "Esc", [](win::CDialog& dialog) { win::testing::PressKey(dialog, VK_ESCAPE); } },
        { "close box", [](win::CDialog& dialog) { dialog.SendMessage(WM_CLOSE, 0, 0); } },
    };
}

inline win::CComboBox& ComboOf(win::CDialog& dialog, int id)
{
    return dynamic_cast<win::CComboBox&>(*dialog.GetDlgItem(id));
}

// The selected item's data, -1 without a selection.
inline int SelectedData(win::CDialog& dialog, int id)
{
    win::CComboBox& combo = ComboOf(dialog, id);
    const int item = combo.GetCurSel();
    return item < 0 ? -1 : static_cast<int>(combo.GetItemData(item));
}

// The selected entry's text, "<none>" without a selection.
inline std::string Selected(win::CDialog& dialog, int id)
{
    win::CComboBox& combo = ComboOf(dialog, id);
    return combo.GetCurSel() < 0 ? std::string("<none>") : combo.GetLBText(combo.GetCurSel());
}

// Chooses the entry of that text as the user does.
inline void Choose(win::CDialog& dialog, int id, const std::string& text)
{
    const int index = ComboOf(dialog, id).FindStringExact(-1, text);
    ASSERT_GE(index, 0) << text << " in list " << id;
    win::testing::ChooseComboItem(dialog, id, index);
}

inline bool IsEnabled(win::CDialog& dialog, int id)
{
    return dialog.GetDlgItem(id)->IsWindowEnabled() != 0;
}

inline bool IsVisible(win::CDialog& dialog, int id)
{
    return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE;
}

// A button and the kind of dialog it should open.
using OpeningButton = std::pair<int, std::function<bool(win::CDialog&)>>;

template <class Opened> std::function<bool(win::CDialog&)> IsA()
{
    return [](win::CDialog& shown) { return dynamic_cast<Opened*>(&shown) != nullptr; };
}

// Clicks each button in turn and cancels what it opens; for each, whether a dialog of its kind opened.
inline std::vector<bool> OpenEach(win::CDialog& dialog, const std::vector<OpeningButton>& buttons)
{
    std::vector<bool> opened;
    for (const OpeningButton& button : buttons) {
        bool right = false;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            right = button.second(shown);
            shown.EndDialog(IDCANCEL);
        });
        win::testing::Click(dialog, button.first);
        opened.push_back(right);
    }
    return opened;
}

inline COLORREF SwatchColour(win::CDialog& dialog, int id)
{
    return dynamic_cast<HColorButton&>(*dialog.GetDlgItem(id)).GetColor();
}

// TRUE when the dialog used the message.
inline BOOL SendThroughFilter(win::CDialog& dialog, int id, UINT message, WPARAM key)
{
    win::MSG msg;
    msg.hwnd = dialog.GetDlgItem(id)->GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    return dialog.PreTranslateMessage(&msg);
}

} // namespace dialogtest
