#pragma once
// A pen of the vector drawing: an ARGB colour and a width in logical units
// (0 draws one device pixel wide). Ends are flat, joins mitred.

#include "win/painting/GraphicsTypes.h"

namespace win {

class GraphicsPen {
public:
    GraphicsPen(ArgbColor color, float width)
        : m_color(color)
        , m_width(width)
    {
    }

    ArgbColor GetColor() const { return m_color; }
    float GetWidth() const { return m_width; }

private:
    ArgbColor m_color;
    float m_width;
};

} // namespace win
