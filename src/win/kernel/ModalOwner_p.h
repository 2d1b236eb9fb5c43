#pragma once
// The owner of a new modal window as the platform picks it: the window the
// user works in. While a modal dialog runs, a window asked to belong to
// something behind it (the main window, a blocked dialog, nothing) belongs
// to that dialog instead, so it opens in front of it and is modal to it.

class QWidget;

namespace win {

class CWnd;

// The top-level widget to own a new dialog or box; given null, the main window's.
QWidget* ModalSafeOwner(const CWnd* given);
// Starts following which windows a modal window refuses input to.
void WatchModalBlocking();
// Whether a modal window refuses the window (or its top-level window) input now.
bool IsBlockedByModal(const QWidget* window);

} // namespace win
