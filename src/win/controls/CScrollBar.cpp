/*
 * Wraps a Qt scroll bar as a child control and turns its slider actions into scroll messages to
 * the parent. Create attaches the bar before connecting its signals, because the lambdas carry the
 * window handle. Tell looks the window up by that handle for each message and sends nothing once
 * the window or its parent is gone.
 */
#include "win/controls/CScrollBar.h"

#include "win/kernel/ScrollCodes_p.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WindowAccess_p.h"

#include <QScrollBar>

namespace win {
namespace {

void Tell(HWND handle, UINT message, WPARAM wParam)
{
    CWnd* self = CWnd::FromHandle(handle);
    if (self == nullptr)
        return;
    if (CWnd* parent = self->GetParent())
        parent->SendMessage(message, wParam, LPARAM(handle));
}

} // namespace

BOOL CScrollBar::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* bar = new QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    // Opaque, so a drawing on the parent below it leaves the bar as it is.
    bar->setAutoFillBackground(true);
    if (!WindowAccess::AttachControl(*this, bar, "ScrollBar", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    const UINT message = (style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar, handle, message](int action) {
        const int code = ScrollCodeOfSliderAction(action);
        if (code < 0)
            return;
        Tell(handle, message, MAKEWPARAM(unsigned(code), unsigned(bar->sliderPosition())));
        // Qt moves the slider position before this signal and commits it as the value afterwards.
        // Going back to value() drops the proposed move but keeps one the parent made meanwhile:
        // at 10 with a line step of 1, the parent hears 11 and the bar stays at 10 unless the
        // parent moves it.
        if (code != SB_THUMBTRACK)
            bar->setSliderPosition(bar->value());
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [bar, handle, message] {
        Tell(handle, message, MAKEWPARAM(SB_THUMBPOSITION, unsigned(bar->sliderPosition())));
        Tell(handle, message, SB_ENDSCROLL);
    });
    return TRUE;
}

} // namespace win
