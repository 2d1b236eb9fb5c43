#pragma once
// The base of a frame's bars: a child window of the frame with bar styles
// (CBRS_*), the edges it may dock at and the borders around its items. The
// frame places its bars (RecalcLayout) and, in its idle pass, asks each for
// the state of its items' commands along the frame's command route.

#include "win/frame/ControlBarStyles.h"
#include "win/kernel/CWnd.h"
#include "win/painting/CFont.h"

namespace win {

class CFrameWnd;

class CControlBar : public CWnd {
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    // The edges the bar may dock at (CBRS_ALIGN_*); 0 none.
    void EnableDocking(DWORD style) { m_dockStyle = style & CBRS_ALIGN_ANY; }
    DWORD GetEnabledAlignment() const { return m_dockStyle; }
    void SetBorders(int left, int top, int right, int bottom);
    RECT GetBorders() const { return m_borders; }

    // Shown or hidden as a bar, whether or not its frame is on screen.
    BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const;

    // The size the bar takes at a horizontal or a vertical edge.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) = 0;
    // A bar of dynamic size (CBRS_SIZE_DYNAMIC) is asked this instead: length
    // -1 or the length wanted, mode the LM_ bits; by default the fixed layout.
    virtual SIZE CalcDynamicLayout(int length, DWORD mode);
    // The states of the items' commands, asked of the target's command route.
    virtual void OnUpdateCmdUI(CFrameWnd* target) = 0;

protected:
    // The window style takes style less the bar bits, which the bar keeps.
    // The bar measures and draws its texts in the desktop's small face.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD m_barStyle = 0;
    DWORD m_dockStyle = 0;
    RECT m_borders {};
    CFont m_font;
};

} // namespace win
