/*
 * Stores a pen's style, width and colour from one of two descriptions: a simple one, or a brush
 * with an optional dash pattern. Arguments are checked before any field changes, so a refused call
 * leaves the pen as it was.
 */
#include "win/painting/CPen.h"

namespace win {

CPen::CPen()
    : CGdiObject(Kind::Pen)
{
}

CPen::CPen(int penStyle, int width, COLORREF color)
    : CPen()
{
    CreatePen(penStyle, width, color);
}

CPen::CPen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
    : CPen()
{
    CreatePen(penStyle, width, brush, styleCount, styles);
}

BOOL CPen::CreatePen(int penStyle, int width, COLORREF color)
{
    // PS_USERSTYLE lies above this limit, as the simple form has no way to pass a pattern.
    if ((penStyle & PS_STYLE_MASK) > PS_INSIDEFRAME)
        return FALSE;
    // A wide pen of the simple form is geometric with round ends, as the platform makes it.
    m_style = (penStyle & PS_STYLE_MASK) | (width > 1 ? PS_GEOMETRIC : PS_COSMETIC);
    m_width = width < 0 ? 0 : width;
    m_color = color & 0xFFFFFF;
    m_userStyle.clear();
    MarkCreated(true);
    return TRUE;
}

BOOL CPen::CreatePen(int penStyle, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    if (brush == nullptr || (penStyle & PS_STYLE_MASK) > PS_USERSTYLE)
        return FALSE;
    const bool user = (penStyle & PS_STYLE_MASK) == PS_USERSTYLE;
    if (user && (styleCount <= 0 || styleCount > 16 || styles == nullptr))
        return FALSE;
    m_style = penStyle;
    m_width = width < 0 ? 0 : width;
    m_color = brush->lbStyle == BS_NULL ? 0 : (brush->lbColor & 0xFFFFFF);
    // A null brush makes a null pen; just the dash bits change, while type, caps and joins stay.
    if (brush->lbStyle == BS_NULL)
        m_style = (m_style & ~PS_STYLE_MASK) | PS_NULL;
    // For other styles the range is empty, which clears an earlier pattern.
    m_userStyle.assign(styles, styles + (user ? styleCount : 0));
    MarkCreated(true);
    return TRUE;
}

BOOL CPen::DeleteObject()
{
    m_style = PS_NULL;
    m_userStyle.clear();
    return CGdiObject::DeleteObject();
}

} // namespace win
