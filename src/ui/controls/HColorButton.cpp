#include "ui/controls/HColorButton.h"

#include "core/CZmColorDialog.h"
#include "core/DrawUtility.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <string>

HColorButton::HColorButton()
    : m_color(win::GetSysColor(COLOR_BTNFACE))
{
}

void HColorButton::SetColor(COLORREF color)
{
    m_color = color;
    if (GetSafeHwnd() != nullptr)
        Invalidate(TRUE);
}

BOOL HColorButton::ChooseColor(win::CWnd* parent)
{
    CZmColorDialog dialog(m_color, 0, parent);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    SetColor(dialog.GetColor());
    return TRUE;
}

void HColorButton::DrawItem(win::DRAWITEMSTRUCT* item)
{
    win::CDC& dc = *item->pDC;
    RECT face = item->rcItem;
    const std::string caption = win::TruncateBytes(GetWindowText(), kMaxCaption);
    const bool enabled = (item->itemState & ODS_DISABLED) == 0;
    const COLORREF oldBack = dc.GetBkColor();
    if (enabled) {
        dc.SetBkColor(m_color);
        win::CBrush brush(m_color);
        dc.FillRect(&face, &brush);
    } else {
        win::CBrush brush(win::GetSysColor(COLOR_BTNFACE));
        dc.FillRect(&face, &brush);
    }
    dc.DrawEdge(&face, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    DrawCenteredShadowText(&dc, item->rcItem, RGB(255, 255, 255), "%s", caption.c_str());
    if (enabled)
        dc.SetBkColor(oldBack);
}
