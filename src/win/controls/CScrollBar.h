#pragma once
// A scroll-bar control: its range, page and position are the SB_CTL scroll
// information of the window (CWnd::SetScrollInfo and GetScrollInfo, with the
// track position while dragged); every move is sent to the parent as
// WM_HSCROLL (WM_VSCROLL with SBS_VERT) carrying the bar's handle, and the
// bar stays where the parent puts it.

#include "win/kernel/CWnd.h"

namespace win {

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

class CScrollBar : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;
};

} // namespace win
