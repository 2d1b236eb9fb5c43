#include "ui/frame/CToolBar2.h"

void CToolBar2::Forget()
{
    m_pressed = 0;
    m_pressedRect = RECT {};
}

void CToolBar2::OnLButtonDown(POINT point)
{
    Forget();
    win::CToolBar::OnLButtonDown(point);
}

void CToolBar2::OnLButtonUp(POINT point)
{
    Forget();
    win::CToolBar::OnLButtonUp(point);
}

void CToolBar2::OnMouseMove(POINT point)
{
    const RECT& r = m_pressedRect;
    if (m_pressed != 0 && (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom))
        Forget();
    win::CToolBar::OnMouseMove(point);
}
