#pragma once
// Where a shape draws: on the screen an off-screen copy of what the screen
// shows under the shape's rectangle (right and bottom edge included), copied
// back in one transfer; on a printer or in print preview the context itself.

#include "ui/controls/CZmMemDC.h"

#include <memory>

namespace win {
class CDC;
class CRgn;
} // namespace win

class ShapeSurface {
public:
    // room: pixels the off-screen copy reaches past the right and bottom edges; direct: the screen is drawn on;
    // without screenUnder the copy starts empty.
    ShapeSurface(win::CDC& screen, const RECT& rect, LONG room, bool direct = false, bool screenUnder = true);
    ShapeSurface(const ShapeSurface&) = delete;
    ShapeSurface& operator=(const ShapeSurface&) = delete;

    win::CDC& Target();
    bool IsOffscreen() const { return m_memory != nullptr; }
    // The off-screen picture onto the screen, only inside the clip (device units) when one is given; the
    // screen is left without a clip region.
    void Finish(const win::CRgn* clip = nullptr);

private:
    win::CDC& m_screen;
    RECT m_area;
    std::unique_ptr<CZmMemDC> m_memory;
};
