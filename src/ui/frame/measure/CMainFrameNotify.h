#pragma once
// What the acquisition engine tells the main frame: lost and restored
// instruments arrive as messages posted to the frame's window, messages for
// the user as message boxes over it.

#include "acquisition/engine/CSamplingNotify.h"
#include "win/kernel/WinHandles.h"

#include <atomic>

namespace win {
class CWnd;
} // namespace win

class CMainFrameNotify : public CSamplingNotify {
public:
    // Sent to the frame by a thread other than the user-interface thread:
    // lParam points to the text, which the frame shows with Show (or logs);
    // it answers nonzero.
    static constexpr UINT kShowMessage = 0x8410;

    // The frame whose window receives the messages; null sends them to the log.
    void SetFrame(win::CWnd* frame);

    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
    // From another thread the text goes to the frame as kShowMessage, which the
    // user-interface thread serves while it waits for that thread; the log has
    // it when the frame cannot take it. Without a frame the box is shown at once.
    void ShowMessage(const std::string& text) override;
    // The message box over the frame; user-interface thread only.
    void Show(const std::string& text);

private:
    // Read by the tick thread, written by the user-interface thread.
    std::atomic<win::HWND> m_window { nullptr };
    win::CWnd* m_frame = nullptr;
};
