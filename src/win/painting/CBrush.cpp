#include "win/painting/CBrush.h"

namespace win {

CBrush::CBrush()
    : CGdiObject(Kind::Brush)
{
}

CBrush::CBrush(COLORREF color)
    : CBrush()
{
    CreateSolidBrush(color);
}

CBrush::CBrush(int hatchStyle, COLORREF color)
    : CBrush()
{
    CreateHatchBrush(hatchStyle, color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_style = BS_SOLID;
    m_color = color & 0xFFFFFF;
    m_hatch = 0;
    MarkCreated(true);
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int hatchStyle, COLORREF color)
{
    if (hatchStyle < HS_HORIZONTAL || hatchStyle > HS_DIAGCROSS)
        return FALSE;
    m_style = BS_HATCHED;
    m_color = color & 0xFFFFFF;
    m_hatch = hatchStyle;
    MarkCreated(true);
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(const std::array<BYTE, 8>& rows)
{
    m_style = BS_PATTERN;
    m_color = 0;
    m_hatch = 0;
    m_pattern = rows;
    MarkCreated(true);
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (brush == nullptr)
        return FALSE;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    case BS_NULL:
        m_style = BS_NULL;
        m_color = 0;
        m_hatch = 0;
        MarkCreated(true);
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CBrush::DeleteObject()
{
    m_style = BS_NULL;
    return CGdiObject::DeleteObject();
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (brush == nullptr || !GetSafeHandle())
        return 0;
    brush->lbStyle = m_style;
    brush->lbColor = m_color;
    brush->lbHatch = static_cast<std::uintptr_t>(m_hatch);
    return static_cast<int>(sizeof(LOGBRUSH));
}

} // namespace win
