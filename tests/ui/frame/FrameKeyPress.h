#pragma once
// A key message through a frame's pre-translation, as the message loop hands
// it over: addressed to the frame itself unless a target is given.

#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"

namespace zmotest {

// TRUE when the frame consumed the key.
inline BOOL PressThroughFrame(win::CWnd& frame, UINT key, UINT message = WM_KEYDOWN, win::HWND target = nullptr)
{
    win::MSG msg;
    msg.hwnd = target != nullptr ? target : frame.GetSafeHwnd();
    msg.message = message;
    msg.wParam = key;
    return frame.PreTranslateMessage(&msg);
}

} // namespace zmotest
