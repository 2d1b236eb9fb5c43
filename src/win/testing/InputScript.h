#pragma once
// Scripted input for the tests of modal loops that take messages themselves
// (GetMessage), such as a drag that holds the mouse capture: messages queued
// here reach the loop in order, as the user's input would, and actions queued
// between them run when the loop gets there (a stepped clock moves on).
// Keys can be held down for GetKeyState meanwhile.


#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

void QueueInput(CWnd& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A mouse message at client coordinates; keys: MK_* flags.
void QueueMouse(CWnd& window, UINT message, int x, int y, WPARAM keys = 0);
// WM_KEYDOWN then WM_KEYUP.
void QueueKey(CWnd& window, UINT virtualKey);
void QueueAction(std::function<void()> action);
// Entries no loop has taken yet; ClearQueuedInput forgets them.
std::size_t QueuedInputLeft();
void ClearQueuedInput();

// While it lives, GetKeyState reports the keys (VK_SHIFT, VK_CONTROL, VK_MENU) down.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<UINT> keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::vector<UINT> m_keys;
};

} // namespace win::testing
