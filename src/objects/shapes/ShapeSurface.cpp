#include "objects/shapes/ShapeSurface.h"

#include "objects/shapes/ShapeAccess.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

ShapeSurface::ShapeSurface(win::CDC& screen, const RECT& rect, LONG room, bool direct, bool screenUnder)
    : m_screen(screen)
    , m_area { rect.left, rect.top, rect.right + 1, rect.bottom + 1 }
{
    if (direct || shape_access::IsPrintingDc(screen))
        return;
    m_memory = std::make_unique<CZmMemDC>();
    if (!m_memory->BeginShown(&screen, RECT { rect.left, rect.top, rect.right + room, rect.bottom + room })) {
        m_memory.reset();
        return;
    }
    if (screenUnder)
        m_memory->BitBlt(m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, &screen,
            m_area.left, m_area.top, SRCCOPY);
}

win::CDC& ShapeSurface::Target()
{
    return m_memory != nullptr ? static_cast<win::CDC&>(*m_memory) : m_screen;
}

void ShapeSurface::Finish(const win::CRgn* clip)
{
    if (m_memory == nullptr)
        return;
    if (clip != nullptr) {
        win::CRgn region(*clip);
        m_screen.SelectClipRgn(&region);
    }
    m_screen.BitBlt(m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, m_memory.get(),
        m_area.left, m_area.top, SRCCOPY);
    m_screen.SelectClipRgn(nullptr);
    m_memory.reset();
}
