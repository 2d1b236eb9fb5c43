#include "win/painting/CClientDC.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"

namespace win {

CClientDC::CClientDC(CWnd* wnd)
    : CDC(wnd->GetPaintImage())
    , m_wnd(wnd)
{
}

CClientDC::~CClientDC()
{
    // What was drawn reaches the screen without a repaint of the window.
    WindowAccess::ShowClientDrawing(*m_wnd);
}

} // namespace win
