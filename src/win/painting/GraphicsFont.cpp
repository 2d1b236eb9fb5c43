#include "win/painting/GraphicsFont.h"

#include "win/painting/FontAccess_p.h"

#include <QFont>

namespace win {

// The graphics draws in logical units through the context's mapping, which scales the font with the rest.
GraphicsFont::GraphicsFont(const LOGFONT& description)
    : m_description(description)
    , m_font(std::make_unique<QFont>(FontAccess::Resolve(description)))
{
}

GraphicsFont::~GraphicsFont() = default;

} // namespace win
