#include "win/CPaintDC.h"

#include "win/CWnd.h"

namespace win {

CPaintDC::CPaintDC(CWnd* wnd)
    : CDC(wnd->GetPaintImage())
    , m_rcPaint(wnd->GetUpdateRect())
{
}

} // namespace win
