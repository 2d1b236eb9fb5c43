#pragma once
// Where the text box and the system-information box draw: on the screen an
// off-screen picture 10 pixels larger than the box, copied out in one
// transfer that leaves out the opaque objects above the box and carries the
// straight lines above it drawn again, so both stay visible when the box
// redraws itself on the view's timer; on a printer the context itself.

#include "objects/shapes/ShapeSurface.h"

#include <vector>

class CDisplayObjectInfo;

class TextBoxSurface {
public:
    // What lies above the box on its page, found again on every full paint.
    class Overlaps {
    public:
        void Collect(CDisplayObjectInfo& box);

    private:
        friend class TextBoxSurface;
        std::vector<int> m_lines;
    };

    // screenUnder: the picture starts as a copy of what the screen shows under the box.
    TextBoxSurface(win::CDC& screen, CDisplayObjectInfo& box, const Overlaps& overlaps, bool screenUnder);

    win::CDC& Target() { return m_surface.Target(); }
    bool IsOffscreen() const { return m_surface.IsOffscreen(); }
    void Finish();

private:
    win::CDC& m_screen;
    CDisplayObjectInfo& m_box;
    const Overlaps& m_overlaps;
    ShapeSurface m_surface;
};
