#pragma once
// What the acquisition engine tells the main frame: lost and restored
// instruments arrive as messages posted to the frame's window, messages for
// the user as message boxes over it.

#include "acquisition/engine/CSamplingNotify.h"
#include "win/kernel/WinMessages.h"

#include <atomic>

namespace win {
class CWnd;
} // namespace win

class CMainFrameNotify : public CSamplingNotify {
public:
    // The frame whose window receives the messages; null sends them to the log.
    void SetFrame(win::CWnd* frame);

    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ShowMessage(const std::string& text) override;

private:
    // Read by the tick thread, written by the user-interface thread.
    std::atomic<win::HWND> m_window { nullptr };
    win::CWnd* m_frame = nullptr;
};
