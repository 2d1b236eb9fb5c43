/*
 * Holds one control's starting rectangle and works out where the control belongs for a given
 * change in the parent's client size. Init captures the rectangle, the setters store factors and
 * switch their flags, and TargetRect combines MoveRect with GrowRect. Apply positions the control
 * at once, while ApplyDeferred adds it to a caller's batch, to be followed by Repaint once that
 * batch has ended.
 */
#include "ui/controls/CWndResizeInfo.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/DeferWindowPos.h"
#include "win/kernel/WindowPositions.h"

void CWndResizeInfo::Init(
    win::CWnd* parent, int controlId, int flags, double moveX, double moveY, double growX, double growY)
{
    m_parent = parent;
    m_controlId = controlId;
    m_flags = flags;
    m_moveX = moveX;
    m_moveY = moveY;
    m_growX = growX;
    m_growY = growY;
    // Comes last because the lookup needs the parent and ID set above. A missing control gives an
    // all-zero rectangle.
    m_initialRect = GetCurrentRect();
}

void CWndResizeInfo::SetFlag(int flag, bool on)
{
    m_flags = on ? m_flags | flag : m_flags & ~flag;
}

void CWndResizeInfo::SetMoveX(double factor, bool update)
{
    // Without update the flag keeps its state, and while it is clear MoveRect ignores the factor.
    m_moveX = factor;
    if (update)
        SetFlag(kMoveX, factor != 0.0);
}

void CWndResizeInfo::SetMoveY(double factor, bool update)
{
    m_moveY = factor;
    if (update)
        SetFlag(kMoveY, factor != 0.0);
}

void CWndResizeInfo::SetGrowX(double factor, bool update)
{
    m_growX = factor;
    if (update)
        SetFlag(kGrowX, factor != 0.0);
}

void CWndResizeInfo::SetGrowY(double factor, bool update)
{
    m_growY = factor;
    if (update)
        SetFlag(kGrowY, factor != 0.0);
}

void CWndResizeInfo::SetRedraw(bool on)
{
    SetFlag(kRedraw, on);
}

RECT CWndResizeInfo::MoveRect(const RECT& rect, int dx, int dy) const
{
    RECT moved = rect;
    if ((m_flags & kMoveX) && dx > 0) {
        moved.left += static_cast<int>(dx * m_moveX);
        // The right edge follows from the new left, so rounding cannot change the width: 10..60
        // with dx = 101 and factor 0.5 moves by 50 to 60..110.
        moved.right = moved.left + (rect.right - rect.left);
    }
    if ((m_flags & kMoveY) && dy > 0) {
        moved.top += static_cast<int>(dy * m_moveY);
        moved.bottom = moved.top + (rect.bottom - rect.top);
    }
    return moved;
}

RECT CWndResizeInfo::GrowRect(const RECT& rect, int dx, int dy) const
{
    RECT grown = rect;
    if ((m_flags & kGrowX) && dx > 0)
        grown.right += static_cast<int>(dx * m_growX);
    if ((m_flags & kGrowY) && dy > 0)
        grown.bottom += static_cast<int>(dy * m_growY);
    return grown;
}

RECT CWndResizeInfo::TargetRect(int dx, int dy) const
{
    // Both steps use the same offsets: with both factors at 0.5 and dx = 100, 10..60 moves to
    // 60..110 and then grows to 60..160.
    return GrowRect(MoveRect(m_initialRect, dx, dy), dx, dy);
}

void CWndResizeInfo::Apply(int dx, int dy)
{
    win::CWnd* control = GetControl();
    if (control == nullptr)
        return;
    const RECT rect = TargetRect(dx, dy);
    const UINT redraw = (m_flags & kRedraw) ? 0 : SWP_NOREDRAW;
    control->SetWindowPos(
        nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOZORDER | redraw);
}

win::HDWP CWndResizeInfo::ApplyDeferred(win::HDWP batch, int dx, int dy)
{
    win::CWnd* control = GetControl();
    // Handing the batch back unchanged lets the remaining rules go on without this control.
    if (control == nullptr)
        return batch;
    const RECT rect = TargetRect(dx, dy);
    return win::DeferWindowPos(batch, control->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, SWP_NOZORDER);
}

void CWndResizeInfo::Repaint()
{
    if (!(m_flags & kRedraw))
        return;
    if (win::CWnd* control = GetControl())
        control->Invalidate(TRUE);
}

int CWndResizeInfo::GetId() const
{
    return m_controlId;
}

RECT CWndResizeInfo::GetCurrentRect() const
{
    const win::CWnd* control = GetControl();
    if (control == nullptr)
        return RECT {};
    RECT rect;
    control->GetWindowRect(&rect);
    // Child windows are positioned in the parent's client coordinates, so the screen rectangle is
    // converted. m_parent cannot be null here, because GetControl found the control through it.
    m_parent->ScreenToClient(&rect);
    return rect;
}

int CWndResizeInfo::GetFlags() const
{
    return m_flags;
}

win::CWnd* CWndResizeInfo::GetControl() const
{
    return m_parent != nullptr ? m_parent->GetDlgItem(m_controlId) : nullptr;
}

RECT CWndResizeInfo::GetInitialRect() const
{
    return m_initialRect;
}
