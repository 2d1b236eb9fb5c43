/*
 * Sets up painting for a window, which must not be null.
 */
#include "win/painting/CPaintDC.h"

#include "win/kernel/CWnd.h"

namespace win {

CPaintDC::CPaintDC(CWnd* wnd)
    : CDC(wnd->GetPaintImage())
    , m_rcPaint(wnd->GetUpdateRect())
{
}

} // namespace win
