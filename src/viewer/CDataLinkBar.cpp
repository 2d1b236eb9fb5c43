/*
 * Puts a CDataLinkFace on a dialog bar and sets up its slider for the loaded records. Create makes
 * the bar and then the face; as long as there is no slider, SetRecordCount and SetPosition have no
 * effect. m_size links sizing and layout: OnSize stores the bar's real size, and CalcDynamicLayout
 * answers from it or changes it while floating.
 */
#include "viewer/CDataLinkBar.h"

#include "viewer/CViewerApp.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

namespace {

constexpr int kFaceMargin = 4;
constexpr INT64 kRecordsPerPage = 100;
constexpr int kLeastPage = 10;

win::DialogTemplate BarTemplate()
{
    win::DialogTemplate bar;
    bar.id = CDataLinkBar::kTemplateId;
    bar.caption = "ﾃﾞｰﾀﾘﾝｸ ﾊﾞｰ";
    bar.cx = 404;
    bar.cy = 22;
    bar.style = WS_CHILD;
    return bar;
}

} // namespace

BOOL CDataLinkBar::Create(win::CWnd* frame)
{
    const win::DialogTemplate bar = BarTemplate();
    if (!CDialogBar::Create(frame, bar, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_SIZE_DYNAMIC, kTemplateId))
        return FALSE;
    SetWindowText(bar.caption);
    // Gives CalcDynamicLayout a size to answer with.
    m_size = GetDefaultSize();
    return m_face.Create(this);
}

win::CSliderCtrl* CDataLinkBar::GetSlider()
{
    return m_face.GetSafeHwnd() != nullptr ? m_face.GetSlider() : nullptr;
}

void CDataLinkBar::SetRecordCount(INT64 count)
{
    win::CSliderCtrl* slider = GetSlider();
    if (slider == nullptr)
        return;
    // 25000 records give the range 0 to 24999 and a page of 250; 300 records give a page of 10,
    // not 3.
    slider->SetRange(0, static_cast<int>(std::max<INT64>(count - 1, 0)), FALSE);
    slider->SetLineSize(1);
    slider->SetPageSize(static_cast<int>(std::max<INT64>(count / kRecordsPerPage, kLeastPage)));
}

int CDataLinkBar::SetPosition(INT64 point)
{
    win::CSliderCtrl* slider = GetSlider();
    if (slider == nullptr)
        return 0;
    slider->SetPos(static_cast<int>(point & 0xFFFFFFFF));
    slider->Invalidate(TRUE);
    return 1;
}

SIZE CDataLinkBar::CalcDynamicLayout(int length, DWORD mode)
{
    // Only the direction along the docked edge stretches; the other keeps its stored size.
    const bool docked = (mode & (LM_HORZDOCK | LM_VERTDOCK)) != 0;
    if (docked && (mode & LM_STRETCH))
        return (mode & LM_HORZDOCK) ? SIZE { kStretched, m_size.cy } : SIZE { m_size.cx, kStretched };
    // The length is a height with LM_LENGTHY and a width otherwise; a negative one changes
    // nothing. The new size is stored, so later calls start from it.
    if (!docked && !(mode & LM_MRUWIDTH) && length >= 0) {
        if (mode & LM_LENGTHY)
            m_size.cy = length;
        else
            m_size.cx = length;
    }
    return m_size;
}

LRESULT CDataLinkBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        OnSize(LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_HSCROLL) {
        // Only the face takes the slider's moves, and only while they can move the point.
        auto* app = dynamic_cast<CViewerApp*>(GetApp());
        // Returning here keeps the scroll message from the base class. CDataLinkFace::OnHScroll
        // tests the same conditions, so a change belongs in both.
        if (app == nullptr || !app->IsMeasuring() || app->IsLayoutChangeMode())
            return 0;
    }
    return CDialogBar::WindowProc(message, wParam, lParam);
}

void CDataLinkBar::OnSize(int width, int height)
{
    // Stored even before the face has a window, since WM_SIZE can arrive while the bar is being
    // created.
    m_size = SIZE { width, height };
    if (m_face.GetSafeHwnd() != nullptr)
        m_face.SetWindowPos(
            nullptr, 0, 0, width - kFaceMargin, height - kFaceMargin, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
