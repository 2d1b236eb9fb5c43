#pragma once
// Plain QPainter polylines on an image of their own: the yardstick benches
// measure the layer's line drawing against, kept here so that no bench sees Qt.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <vector>

namespace win::testing {

class ReferencePolylines {
public:
    struct Line {
        std::vector<POINT> points;
        COLORREF color = 0;
    };

    ReferencePolylines(int width, int height, const std::vector<Line>& lines);
    ~ReferencePolylines();
    ReferencePolylines(const ReferencePolylines&) = delete;
    ReferencePolylines& operator=(const ReferencePolylines&) = delete;

    // Fills the area white, then draws every line one pixel wide inside the clip.
    void Paint(const RECT& area, const RECT& clip);
    COLORREF GetPixel(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win::testing
