#include "objects/xy/XyTracePens.h"

#include "win/painting/CPen.h"

namespace {

// More looks than series and emphasis ever need: a renderer whose pens changed that often starts afresh.
constexpr std::size_t kMaxKeptPens = 64;

} // namespace

XyTracePens::XyTracePens() = default;

XyTracePens::~XyTracePens() = default;

win::CPen& XyTracePens::For(int style, int width, COLORREF color)
{
    for (const Entry& entry : m_entries)
        if (entry.style == style && entry.width == width && entry.color == color)
            return *entry.pen;
    if (m_entries.size() >= kMaxKeptPens)
        m_entries.clear();
    m_entries.push_back(Entry { style, width, color, std::make_unique<win::CPen>(style, width, color) });
    return *m_entries.back().pen;
}

void XyTracePens::Clear()
{
    m_entries.clear();
}
