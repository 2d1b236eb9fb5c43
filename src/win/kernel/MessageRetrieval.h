#pragma once
// Taking messages off the user-interface thread's queue by hand, as a modal
// loop does (a drag that holds the mouse capture): while a GetMessage waits,
// the input of the program's windows and the posted messages queue up in
// order for it; while nobody takes them they are dispatched as usual.

#include "win/kernel/WinHandles.h"


namespace win {

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Waits for the next message for the window (null: any) with a number in
// the range (0, 0: any) and takes it; FALSE with WM_QUIT once the program
// is asked to quit. Losing the mouse capture wakes the waiting loop with
// WM_NULL. Where no user can give input (the tests' offscreen platform) it
// never waits for one: with no scripted input left, the capture is
// released and WM_NULL answered, so a capture loop ends.
BOOL GetMessage(MSG* msg, HWND hwnd = nullptr, UINT filterMin = 0, UINT filterMax = 0);
// Looks without waiting; TRUE when a message was there (taken with PM_REMOVE).
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Looks without waiting for a message of the window or of one of its
// children, and runs nothing of the program's other windows meanwhile: the
// messages posted to them stay queued in order, and their timers, input and
// repaints wait for the loop. The window's own pending repaint is done, and
// what other threads send is answered, as any look at the queue answers it.
// TRUE when a message was there (taken with PM_REMOVE).
BOOL PeekWindowMessage(MSG* msg, HWND hwnd, UINT removeFlags);

} // namespace win
