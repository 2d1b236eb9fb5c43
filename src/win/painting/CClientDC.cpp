#include "win/painting/CClientDC.h"

#include "win/kernel/CWnd.h"

namespace win {

CClientDC::CClientDC(CWnd* wnd)
    : CDC(wnd->GetPaintImage())
    , m_wnd(wnd)
{
}

CClientDC::~CClientDC()
{
    // What was drawn reaches the screen without a repaint of the window.
    m_wnd->InvalidateRect(nullptr, FALSE);
}

} // namespace win
