#pragma once
// Where a string sits in its layout rectangle: near, centre or far on each axis.

#include "win/painting/GraphicsTypes.h"

namespace win {

class GraphicsStringFormat {
public:
    void SetAlignment(StringAlignment alignment) { m_horizontal = alignment; }
    void SetLineAlignment(StringAlignment alignment) { m_vertical = alignment; }
    StringAlignment GetAlignment() const { return m_horizontal; }
    StringAlignment GetLineAlignment() const { return m_vertical; }

private:
    StringAlignment m_horizontal = StringAlignment::Near;
    StringAlignment m_vertical = StringAlignment::Near;
};

} // namespace win
