/*
 * Turns slider movements into moves of the viewer's display point. WindowProc passes WM_HSCROLL to
 * OnHScroll, which checks the viewer's state and the sender, has PointFor work out the target and
 * moves the view there. Line and page steps start from the view's display point, not from the
 * thumb. The range and step sizes are those CDataLinkBar::SetRecordCount sets on the slider.
 */
#include "viewer/CDataLinkFace.h"

#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerView.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

constexpr int kSliderWidthMargin = 16;
constexpr int kSliderHeightMargin = 5;

win::DialogTemplate FaceTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = CDataLinkFace::kTemplateId;
    dialog.cx = 400;
    dialog.cy = 18;
    dialog.style = WS_CHILD;
    // DoDataExchange finds the slider by this id.
    dialog.items = {
        { int(CDataLinkFace::kSliderId), win::ControlKind::Slider, "Slider1", win::Units(2, 2, 384, 14) },
    };
    return dialog;
}

} // namespace

CDataLinkFace::CDataLinkFace()
    : CDialog(FaceTemplate())
{
}

BOOL CDataLinkFace::Create(win::CWnd* bar)
{
    if (!CDialog::Create(bar))
        return FALSE;
    // The template's style lacks WS_VISIBLE, so the face has to be shown explicitly.
    ShowWindow(SW_SHOW);
    return TRUE;
}

win::CSliderCtrl* CDataLinkFace::GetSlider()
{
    return m_slider.GetSafeHwnd() != nullptr ? &m_slider : nullptr;
}

void CDataLinkFace::DoDataExchange(win::CDataExchange* pDX)
{
    // Binds the dialog's control to m_slider. Before this exchange the slider has no window
    // handle, which is what GetSlider and OnSize test.
    win::DDX_Control(pDX, int(kSliderId), m_slider);
}

LRESULT CDataLinkFace::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE)
        OnSize(HIWORD(lParam));
    else if (message == WM_HSCROLL)
        OnHScroll(LOWORD(wParam), lParam);
    return CDialog::WindowProc(message, wParam, lParam);
}

void CDataLinkFace::OnSize(int height)
{
    if (m_slider.GetSafeHwnd() == nullptr)
        return;
    RECT face;
    GetClientRect(&face);
    // A client area 400 wide gives a slider 384 wide. The zero position is ignored because of
    // SWP_NOMOVE.
    m_slider.SetWindowPos(nullptr, 0, 0, face.right - kSliderWidthMargin, height - kSliderHeightMargin,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDataLinkFace::OnHScroll(int code, LPARAM from)
{
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    if (app == nullptr || !app->IsMeasuring() || app->IsLayoutChangeMode())
        return;
    auto* view = dynamic_cast<CViewerView*>(app->GetMainView());
    // SB_ENDSCROLL lies above SB_BOTTOM, so letting go of the slider does not move the point a
    // second time.
    if (view == nullptr || from != LPARAM(m_slider.GetSafeHwnd()) || code > SB_BOTTOM)
        return;
    const INT64 point = PointFor(code, view->GetDisplayPoint());
    if (CGraphLayout* layout = app->GetCurrentLayout())
        layout->SelectObjects(layout->GetCurrentPage(), 0, nullptr, FALSE);
    view->MoveDisplayPointTo(point);
}

INT64 CDataLinkFace::PointFor(int code, INT64 p)
{
    // Steps are clamped to the range: with a last point of 99 and a page of 10, a page down from
    // 95 gives 99 and a page up from 5 gives 0.
    const INT64 last = m_slider.GetRangeMax();
    switch (code) {
    case SB_LINEUP:
        return std::max<INT64>(p - m_slider.GetLineSize(), 0);
    case SB_LINEDOWN:
        return std::min<INT64>(p + m_slider.GetLineSize(), last);
    case SB_PAGEUP:
        return std::max<INT64>(p - m_slider.GetPageSize(), 0);
    case SB_PAGEDOWN:
        return std::min<INT64>(p + m_slider.GetPageSize(), last);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return last;
    default:
        // Thumb drags land here. The slider is asked for its position because the message carries
        // only 16 bits of it.
        return m_slider.GetPos();
    }
}
