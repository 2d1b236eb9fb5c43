/*
 * Keeps the selected palette and the brush origin in the context's state. The setters give back
 * the former value, a null palette changes nothing, and RealizePalette has no effect.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"

#include <utility>

namespace win {

CPalette* CDC::SelectPalette(CPalette* palette, BOOL)
{
    if (palette == nullptr)
        return nullptr;
    return std::exchange(m_impl->s.palette, palette);
}

CPalette* CDC::GetCurrentPalette() const
{
    return m_impl->s.palette;
}

UINT CDC::RealizePalette()
{
    return 0;
}

POINT CDC::SetBrushOrg(int x, int y)
{
    return std::exchange(m_impl->s.brushOrg, POINT { x, y });
}

POINT CDC::GetBrushOrg() const
{
    return m_impl->s.brushOrg;
}

} // namespace win
