#pragma once
// Support for tests of windows and dialogs: scripts that act as the user in
// modal dialogs, scripted answers for message boxes and common dialogs (with
// a record of what each one said), and rendering of windows into images.
// Where no user can answer (the offscreen platform of the tests), a modal
// box or dialog without a script never waits: it is recorded as unanswered,
// reported on standard error and answered with Cancel (or OK / No when the
// box has no Cancel).

#include "win/painting/Image.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win {
class CDialog;
class CWnd;
} // namespace win

namespace win::testing {

// The next DoModal runs the script once the dialog is shown (after
// OnInitDialog); the script ends the dialog, e.g. with Click(dialog, IDOK).
void ScriptNextDialog(std::function<void(CDialog&)> script);

// Acting as the user: the dialog gets the notifications a user's action gives.
void SetText(CWnd& dialog, int id, const std::string& text);
void Type(CWnd& dialog, int id, const std::string& text);
void Click(CWnd& dialog, int id);
void SetCheck(CWnd& dialog, int id, bool checked);
void ChooseComboItem(CWnd& dialog, int id, int index);
void ChooseListItem(CWnd& dialog, int id, int index);
// A mouse message (WM_LBUTTONDOWN, WM_MOUSEMOVE ...) at client coordinates,
// delivered as the toolkit delivers the user's mouse; keys: MK_* flags.
void SendMouse(CWnd& window, UINT message, int x, int y, WPARAM keys = 0);
// A key pressed and released in the window's focused control (or the window).
void PressKey(CWnd& window, UINT virtualKey);
std::string GetText(const CWnd& dialog, int id);
// Files (cp932 paths) dropped at client coordinates of the window, as the
// toolkit delivers a user's drop: to the innermost window there that accepts files.
void DropFiles(CWnd& window, const std::vector<std::string>& paths, int x, int y);
// Runs the message loop for a time (timers, posted messages).
void PumpMessages(int milliseconds);

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
    bool scripted = false;
};
void AnswerNextMessageBox(int answer);
const std::vector<MessageBoxRecord>& MessageBoxes();

struct FileDialogRecord {
    bool open = true;
    std::string title;
    std::string filter;
    std::string initialFolder;
    std::string initialName;
    DWORD flags = 0;
    bool detailView = false;
    bool scripted = false;
    // The labels, buttons and tool tips the dialog showed.
    std::vector<std::string> shownTexts;
};
// ok false: the user cancels.
void AnswerNextFileDialog(bool ok, std::vector<std::string> paths = {});
const std::vector<FileDialogRecord>& FileDialogs();

struct FolderDialogRecord {
    std::string title;
    std::string initialFolder;
    bool scripted = false;
};
void AnswerNextFolderDialog(bool ok, const std::string& folder = std::string());
const std::vector<FolderDialogRecord>& FolderDialogs();

struct ColorDialogRecord {
    COLORREF initial = 0;
    DWORD flags = 0;
    std::array<COLORREF, 16> offeredCustomColors {};
    bool scripted = false;
};
// customColors: what the user leaves in the custom colours (none: unchanged).
void AnswerNextColorDialog(
    bool ok, COLORREF color, std::optional<std::array<COLORREF, 16>> customColors = std::nullopt);
const std::vector<ColorDialogRecord>& ColorDialogs();

// Every modal box or dialog that nobody answered, with what it said.
const std::vector<std::string>& Unanswered();
// Forgets every queued answer and record.
void Reset();

// The window as the screen would show it.
Image RenderWindow(const CWnd& wnd);

} // namespace win::testing

// Printing: the print dialog's answers, the texts drawn on any context, shown modeless dialogs.
#include "win/testing/PrintDialog.h"
// The print preview's window, its page and its buttons.
#include "win/testing/PrintPreview.h"
#include "win/testing/ShownDialogs.h"
#include "win/testing/TextRecorder.h"
// Scripted input for loops that take messages themselves, and held keys.
#include "win/testing/InputScript.h"
// Making a window the active one, so focus changes reach its controls.
#include "win/testing/Activation.h"
// Popup menus: the next choice and what each menu offered.
#include "win/testing/PopupMenus.h"
// Text composed by an input method.
#include "win/testing/Composition.h"
// Menu bars of frames: popups opened and commands chosen as a user would.
#include "win/testing/MenuBar.h"
// The font dialog's answers and what each one was opened with.
#include "win/testing/FontDialog.h"
// Data of clipboard formats dragged over and dropped on a window.
#include "win/testing/DataDrop.h"
// The texts posted messages still hold.
#include "win/testing/PostedTexts.h"
// Owner, modality, input and focus of top-level windows.
#include "win/testing/WindowStanding.h"
// Labels of a dialog that do not read whole.
#include "win/testing/CrowdedLabels.h"
