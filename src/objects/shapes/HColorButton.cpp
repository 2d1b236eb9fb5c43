/*
 * Paints an owner-drawn button as face, swatch and title, in that order. SwatchRect fixes the
 * patch, and the title gets the room left of it.
 */
#include "objects/shapes/HColorButton.h"

#include "win/kernel/SysColor.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"

namespace {

constexpr int kInset = 4;

}

// The colour may be set before the window exists; the repaint is then left out.
void HColorButton::SetColor(COLORREF color)
{
    m_color = color;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

RECT HColorButton::SwatchRect(const RECT& face)
{
    const int width = face.right - face.left;
    // A face of 90 by 24 at the origin gives a swatch from 60 to 86 across and 4 to 20 down, so
    // the title ends at 56.
    return RECT { face.left + width * 2 / 3, face.top + kInset, face.right - kInset, face.bottom - kInset };
}

void HColorButton::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    RECT face = item->rcItem;
    const bool disabled = (item->itemState & ODS_DISABLED) != 0;
    dc.FillSolidRect(&face, win::GetSysColor(COLOR_BTNFACE));
    dc.DrawEdge(&face, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    RECT swatch = SwatchRect(item->rcItem);
    dc.FillSolidRect(&swatch, disabled ? win::GetSysColor(COLOR_BTNFACE) : m_color);
    dc.Draw3dRect(&swatch, win::GetSysColor(COLOR_BTNSHADOW), win::GetSysColor(COLOR_BTNHIGHLIGHT));

    RECT label { item->rcItem.left + kInset, item->rcItem.top, swatch.left - kInset, item->rcItem.bottom };
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(win::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc.DrawText(GetWindowText(), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
