#pragma once
// A font of the vector drawing, made from a font description: its heights
// are logical units of the context it is drawn on.

#include "win/kernel/WinTypes.h"

#include <memory>

class QFont;

namespace win {

class GraphicsFont {
public:
    explicit GraphicsFont(const LOGFONT& description);
    GraphicsFont(const GraphicsFont&) = delete;
    GraphicsFont& operator=(const GraphicsFont&) = delete;
    ~GraphicsFont();

    const LOGFONT& GetDescription() const { return m_description; }
    // The toolkit's font (for the layer's drawing).
    const QFont& Resolved() const { return *m_font; }

private:
    LOGFONT m_description;
    std::unique_ptr<QFont> m_font;
};

} // namespace win
