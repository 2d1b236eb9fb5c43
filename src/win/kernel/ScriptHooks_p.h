#pragma once
// Where the layer's modal user interface meets win::testing: a script of the
// running test answers instead of a user, and where no user can answer (the
// offscreen platform) nothing ever waits for one.


#include "win/kernel/WinHandles.h"

#include <string>
#include <vector>

namespace win {

class CDialog;
class CWnd;

namespace scripting {

// False on platforms without a screen and a user.
bool HasUser();

// True when the box was answered without showing it.
bool InterceptMessageBox(const std::string& text, const std::string& caption, UINT type, int& answer);

// Runs the next dialog script, if any, on the shown dialog; false when there is none.
bool RunDialogScript(CDialog& dialog);
// A modal dialog nobody can answer: reported, then cancelled.
void ReportUnanswered(const CDialog& dialog, const char* what);

struct FileDialogCall {
    bool open = true;
    std::string title;
    std::string filter;
    std::string initialFolder;
    std::string initialName;
    DWORD flags = 0;
    bool detailView = false;
    // The words the dialog shows: its labels, buttons and the tips of its tool buttons.
    std::vector<std::string> shownTexts;
};
// True when answered: ok and the chosen paths.
bool InterceptFileDialog(const FileDialogCall& call, bool& ok, std::vector<std::string>& paths);

bool InterceptFolderDialog(const std::string& title, const std::string& initialFolder, bool& ok, std::string& folder);

struct ColorDialogCall {
    COLORREF initial = 0;
    DWORD flags = 0;
    COLORREF customColors[16] = {};
};
// True when answered; customColors holds what the user left in the custom colours.
bool InterceptColorDialog(const ColorDialogCall& call, bool& ok, COLORREF& color, COLORREF (&customColors)[16]);

// Scripted input for a modal loop, one entry a call: an action runs, a
// message is handed out (isMessage). False when nothing is left.
bool TakeScriptedInput(MSG& msg, bool& isMessage);
// Keys the running test holds down (VK_SHIFT, VK_CONTROL, VK_MENU).
bool IsKeyHeld(UINT virtualKey);
// Something that waited for input nobody scripted: reported, then given up.
void ReportUnanswered(const std::string& what);

} // namespace scripting
} // namespace win
