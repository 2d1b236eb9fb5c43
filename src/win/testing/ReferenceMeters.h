#pragma once
// Round meters drawn with plain QPainter calls on an image of their own: the
// yardstick the meter benches measure the objects' drawing against, kept here
// so that no bench sees Qt. Coordinates are the image's pixels.

#include "win/kernel/WinTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace win::testing {

class ReferenceMeters {
public:
    enum class Alignment { Centre, Right, Left };
    struct Text {
        RECT box {};
        // cp932, as the objects hold it.
        std::string text;
        LOGFONT font {};
        COLORREF color = 0;
        // Drawn on a filled box unless transparent.
        bool transparent = true;
        COLORREF back = 0;
        Alignment alignment = Alignment::Centre;
    };
    struct Arc {
        RECT box {};
        // Degrees clockwise from 3 o'clock.
        float start = 0;
        float sweep = 0;
        float width = 1;
        COLORREF color = 0;
    };
    // Segments clipped to what lies outside the ellipse of the excluded box.
    struct Ticks {
        RECT excluded {};
        float width = 1;
        COLORREF color = 0;
        std::vector<std::array<POINT, 2>> segments;
    };
    struct Needle {
        std::array<POINT, 4> polygon {};
        COLORREF color = 0;
        RECT cap {};
        COLORREF capColor = 0;
        Text value;
        // Where the needle and the cap lie, with the margin of their smoothed edges.
        RECT box {};
    };
    struct Dial {
        // Filled with the background (right and bottom edges included) and outlined one pixel wide.
        RECT frame {};
        COLORREF back = 0;
        COLORREF frameColor = 0;
        std::vector<Arc> zones;
        std::vector<Text> texts;
        std::vector<Ticks> ticks;
        Arc scale;
        Needle needle;
    };

    ReferenceMeters(int width, int height, std::vector<Dial> dials);
    ~ReferenceMeters();
    ReferenceMeters(const ReferenceMeters&) = delete;
    ReferenceMeters& operator=(const ReferenceMeters&) = delete;

    // Every dial drawn whole, needle and value included.
    void PaintFull();
    // The next refresh draws this needle and value.
    void SetNeedle(std::size_t dial, const Needle& needle);
    // Each dial's picture, drawn once, copied over the old and the new needle box and the value's box, then the
    // needle, the cap and the value drawn on it.
    void PaintRefresh();
    COLORREF GetPixel(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win::testing
