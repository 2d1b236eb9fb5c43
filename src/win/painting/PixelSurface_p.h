#pragma once
// Direct pixel access to a 24- or 32-bit surface for what must land on exact
// pixels: one-pixel lines with their dash patterns and mixes, as the platform
// draws them (the end point of a line is left out).

#include "win/kernel/WinTypes.h"
#include "win/painting/ColumnRun.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace win {

class PixelSurface {
public:
    PixelSurface() = default;
    // Rows from the top, stride bytes apart; 3 (blue, green, red) or 4 (0xAARRGGBB) bytes a pixel.
    PixelSurface(std::uint8_t* bits, std::ptrdiff_t stride, int bytesPerPixel, int width, int height);

    bool IsValid() const { return m_bits != nullptr; }
    // Pixels outside every rectangle are left alone; null: no clipping beyond the surface.
    void SetClip(const std::vector<RECT>* rects) { m_clip = rects; }

    void Plot(int x, int y, COLORREF color, int rop2);
    COLORREF Get(int x, int y) const;

    // Dash pattern: lengths of dashes and gaps in pixels (empty: solid), continued from step across calls.
    // Gap pixels take gapColor unless it is CLR_INVALID.
    void Line(
        POINT from, POINT to, COLORREF color, COLORREF gapColor, int rop2, const std::vector<int>& pattern, int& step);
    // A solid copy-mix polyline, every point moved by offset; closed: back to the first point as well.
    void SolidPolyline(const POINT* points, int count, bool closed, POINT offset, COLORREF color);
    // Solid copy-mix vertical runs, every run moved by offset.
    void SolidColumnRuns(const ColumnRun* runs, int count, POINT offset, COLORREF color);

    static std::uint32_t Mix(int rop2, std::uint32_t pen, std::uint32_t destination);

private:
    // The steps of one line: pixel i lies at major + i, minor + K(i) (each axis in its own direction), where
    // K(i) = ceil((i * minorDelta - majorDelta / 2) / majorDelta), the rounding of the stepping in Line.
    struct Steps;

    bool Visible(int x, int y) const;
    // The clip rectangles cut to the surface (the surface alone without a clip): where solid lines go.
    std::vector<RECT> SolidAreas() const;
    // A solid copy-mix line: clipped once against each area and written without a test a pixel.
    void SolidLine(POINT from, POINT to, std::uint32_t word, const std::vector<RECT>& areas);
    void SolidRun(const Steps& steps, const RECT& area, std::uint32_t word);
    // The rows top … bottom (inclusive) of column x, within the area.
    void SolidColumnIn(int x, int top, int bottom, const RECT& area, std::uint32_t word);
    void SolidColumnRunsIn(
        const ColumnRun* runs, int count, POINT offset, std::uint32_t word, const std::vector<RECT>& areas);
    // The same on a 4-byte surface within one area.
    void SolidColumnRuns32(const ColumnRun* runs, int count, POINT offset, std::uint32_t word, const RECT& area);
    bool PatternOn(const std::vector<int>& pattern, int step, int period) const;

    std::uint8_t* m_bits = nullptr;
    std::ptrdiff_t m_stride = 0;
    int m_bytesPerPixel = 0;
    int m_width = 0;
    int m_height = 0;
    const std::vector<RECT>* m_clip = nullptr;
};

} // namespace win
