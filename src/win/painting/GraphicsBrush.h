#pragma once
// A solid brush of the vector drawing.

#include "win/painting/GraphicsTypes.h"

namespace win {

class GraphicsBrush {
public:
    explicit GraphicsBrush(ArgbColor color)
        : m_color(color)
    {
    }

    ArgbColor GetColor() const { return m_color; }

private:
    ArgbColor m_color;
};

} // namespace win
