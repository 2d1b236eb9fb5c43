#pragma once
// The splash window over the main window while it comes up: the program's
// splash picture, gone after 5 s or at the first key or mouse press. One
// exists at most; a process-wide flag says whether one may be shown.

#include "win/kernel/CWnd.h"
#include "win/kernel/WinHandles.h"

#include <memory>

namespace win {
class CPalette;
struct MSG;
} // namespace win

class CSplashWnd : public win::CWnd {
public:
    static constexpr UINT_PTR kHideTimer = 101;
    static constexpr UINT kHideAfterMs = 5000;
    // The page-object dispatch message, on which the splash realises its palette.
    static constexpr UINT kPaletteMessage = 0x83E8;

    ~CSplashWnd() override;

    static void EnableSplash(BOOL enable);
    // Shows the splash once, centred over the parent.
    static void ShowSplash(win::CWnd* parent);
    // Hides the splash at a key or mouse press; the message goes on in any case.
    static BOOL PreTranslateAppMessage(win::MSG* msg);
    static void HideSplash();
    // The splash shown now; null when none.
    static CSplashWnd* GetSplash();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    CSplashWnd() = default;
    BOOL Create(win::CWnd* parent);
    void OnPaint();
    void RealizeOver(win::CWnd* mainWindow, BOOL background);

    std::unique_ptr<win::CPalette> m_palette;
    win::CWnd* m_parent = nullptr;
};
