#pragma once
// Sending and posting messages to windows. Every window lives on the
// user-interface thread (the thread that created the Qt application).


#include "win/kernel/WinHandles.h"

#include <functional>
#include <string>

namespace win {

BOOL IsWindow(HWND hwnd);
bool IsUiThread();

// Runs the window's procedure and returns its result. From another thread the
// call waits until the user-interface thread has run it; the caller gets 0
// when the window is or becomes invalid.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues the message for the window, from any thread; messages arrive in the
// order they were posted. FALSE when the window does not exist.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Posts the message with lParam pointing to a copy of the text that the
// message owns: the copy lives while the message waits and while it is
// dispatched, and goes afterwards, also when the window is gone before the
// message reaches it. So the sender may go at once. A loop that takes such a
// message with GetMessage frees its text by dispatching it. FALSE (nothing
// kept) when the window does not exist.
BOOL PostMessageWithText(HWND hwnd, UINT message, WPARAM wParam, const std::string& text);

// Ends the message loop (and every modal loop running in it) with the code.
void PostQuitMessage(int exitCode);
bool IsQuitRequested();
int GetQuitCode();

// Dispatches a queued or input message the way the loop does: pre-translation
// first, then the window's procedure.
void DispatchMessage(const MSG& msg);

// Handles what is waiting without waiting for more; true when anything was.
bool ProcessPendingMessages();

// Runs the sends that other threads wait for (user-interface thread only).
void ProcessSentMessages();

// Waits until an event comes for the user-interface thread, or at most the
// time given (none: without end), and handles what came. Without an event
// loop (no application, or another thread) it only waits the time: false.
bool WaitForMessages(DWORD timeoutMs);
bool WaitForMessages();

// Waits on the user-interface thread until done() is true or the time is up,
// running other threads' sends meanwhile, so a thread that sends to a window
// can never dead-lock against the thread waiting for it. True when done.
bool WaitServingSentMessages(const std::function<bool()>& done, DWORD timeoutMs);

// Runs work on a thread of its own while the user-interface thread goes on
// dispatching every message (paint, timers, posted messages, other threads'
// sends, a termination signal's effect), and returns once work has ended;
// an exception of work is thrown again here. Off the user-interface thread,
// or where no thread can be started, work simply runs.
void RunAnsweringMessages(const std::function<void()>& work);

} // namespace win
