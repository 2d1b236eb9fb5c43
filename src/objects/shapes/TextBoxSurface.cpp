#include "objects/shapes/TextBoxSurface.h"

#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/OverlappingLines.h"
#include "ui/frame/PageOverlaps.h"

namespace {

constexpr LONG kRoom = 10;

} // namespace

void TextBoxSurface::Overlaps::Collect(CDisplayObjectInfo& box)
{
    page_overlaps::CollectOpaqueObjectsAbove(box);
    m_lines = overlapping_lines::Find(box).indexes;
}

TextBoxSurface::TextBoxSurface(win::CDC& screen, CDisplayObjectInfo& box, const Overlaps& overlaps, bool screenUnder)
    : m_screen(screen)
    , m_box(box)
    , m_overlaps(overlaps)
    , m_surface(screen, box.DrawRect, kRoom, false, screenUnder)
{
}

void TextBoxSurface::Finish()
{
    if (!m_surface.IsOffscreen())
        return;
    page_overlaps::DrawObjectsAgain(m_box, m_overlaps.m_lines, m_surface.Target());
    page_overlaps::ExcludeOverlaps(m_box, &m_screen);
    m_surface.Finish();
}
