/*
 * Ties a window to its document: an update only invalidates the view, and the drawing follows when
 * WM_PAINT reaches OnDraw.
 */
#include "win/frame/CView.h"

#include "win/frame/CDocument.h"
#include "win/frame/CFrameWnd.h"
#include "win/kernel/PaintMessages.h"
#include "win/painting/CPaintDC.h"

namespace win {

CView::CView() = default;

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, void*)
{
    Invalidate(TRUE);
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CView::PostNcDestroy()
{
    // Nothing may touch the view after this line; the destructor it runs also takes the view off
    // its document.
    delete this;
}

} // namespace win
