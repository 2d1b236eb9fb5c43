#pragma once
// A static text. Before it paints, its parent is asked for its background
// (WM_CTLCOLORSTATIC, wParam 0, lParam the static's handle; the answer a
// CBrush*, or 0 for the usual background). An owner-drawn one (SS_OWNERDRAW)
// is a plain window that paints on its own WM_PAINT.

#include "win/kernel/CWnd.h"

constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

namespace win {

class CStatic : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;
};

} // namespace win
