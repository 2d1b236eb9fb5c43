#pragma once
// Support for tests of the focus: makes a window the active one, as a window
// manager would when the user clicks it, so that focus changes inside it are
// told to its controls.

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

// FALSE when the platform did not make it active.
bool ActivateWindow(CWnd& window);

} // namespace win::testing
