/*
 * Keeps a font selected in a context for as long as the object lives, so that text is measured
 * with it; the context must outlive the object.
 */
#include "ui/frame/MeasuringFont.h"

#include "win/painting/CDC.h"

MeasuringFont::MeasuringFont(win::CDC* dc, const LOGFONT& font)
    : m_dc(dc)
{
    m_font.CreateFontIndirect(&font);
    m_old = dc->SelectObject(&m_font);
}

MeasuringFont::~MeasuringFont()
{
    // This runs before the member font is destroyed, so the font is no longer selected when it
    // goes.
    m_dc->SelectObject(m_old);
}

TEXTMETRIC MeasuringFont::Metrics() const
{
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    return metrics;
}
