#pragma once
// Window messages to top-level windows of other processes of this user (and of
// this process): find a window by class or title, post, send with or without a
// time-out. WM_COPYDATA carries its block (at most 0x40000 bytes) along, and
// the receiver's result comes back to the sender. While the user-interface
// thread waits for another process it still runs the messages sent to its
// windows, so a receiver may send back before it answers.

#include "win/ipc/RemoteWindow.h"
#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>

constexpr UINT SMTO_NORMAL = 0x0000;
constexpr UINT SMTO_BLOCK = 0x0001;
constexpr UINT SMTO_ABORTIFHUNG = 0x0002;

namespace win {

// A null name matches any window; names compare without case.
RemoteWindow FindWindow(const char* className, const char* windowName);

// Queued at the receiver; FALSE when the window does not exist. WM_COPYDATA
// cannot be posted.
BOOL PostMessage(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for the receiver's result; 0 when the window does not exist.
LRESULT SendMessage(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam);

// Non-zero when the receiver handled the message within the time (its result
// in *result); 0 on a time-out, a missing window or a refused block.
LRESULT SendMessageTimeout(RemoteWindow window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
    UINT timeoutMilliseconds, std::uintptr_t* result);

// WM_COPYDATA with a copy of the block, sent by a thread of the layer once the
// caller has gone on, so that no answer runs on the stack of the message it
// answers. Queued in order; FALSE when the queue is full or the block too big.
BOOL SendCopyDataLater(RemoteWindow window, WPARAM wParam, std::uintptr_t tag, const void* data, std::size_t size);

// A message of the program that carries a pointer in lParam: it is taken from
// this process only, never from another one.
void RefuseFromOtherProcesses(UINT message);
// Brings a top-level window of this or another process of this user to the
// front (restored when minimised); FALSE when it does not exist.
BOOL SetForegroundWindow(RemoteWindow window);

} // namespace win
