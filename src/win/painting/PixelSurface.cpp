/*
 * Draws and reads pixels directly in a 24- or 32-bit buffer supplied by the caller, cut to the
 * surface and to an optional clip list. Lines take one of two paths: a dash pattern or a mix other
 * than copy goes pixel by pixel through Plot, while solid copy lines are clipped once per area by
 * Steps and written by SolidRun. Both paths must pick the same pixels, so the rounding in Steps
 * and the error term in Line can only change together. Solid polylines also gather their steep
 * pieces into vertical runs, drawn after the other pieces.
 */
#include "win/painting/PixelSurface_p.h"

#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"
#include "win/painting/PolylineColumns.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace win {
namespace {

// COLORREF keeps red in its low byte while the surface word keeps blue there, so the two change
// places: RGB(1, 2, 3) becomes 0x010203.
std::uint32_t ToRgbWord(COLORREF color)
{
    return (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

COLORREF FromRgbWord(std::uint32_t word)
{
    return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

// Rounding toward minus infinity, for the clip bounds of lines running either way.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division truncates toward zero, so a quotient above the true value is lowered by
    // one: -7 / 2 gives -3, and as -3 * 2 > -7 the result is -4. The test needs a positive b,
    // which the calls in Steps pass.
    const std::int64_t q = a / b;
    return q * b > a ? q - 1 : q;
}

// The half-open range of steps i whose coordinate start + direction * i lies in [low, high).
void StepsWithin(int start, int direction, int low, int high, std::int64_t& first, std::int64_t& end)
{
    if (direction > 0) {
        first = low - start;
        end = high - start;
    } else {
        // Running down, the two bounds swap roles and the open end changes sides, hence the + 1:
        // from 10 down within [3, 8) gives steps 3 to 7, which are the coordinates 7 to 3.
        first = start - high + 1;
        end = start - low + 1;
    }
}

bool Inside(POINT p, const RECT& area)
{
    return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
}

} // namespace

struct PixelSurface::Steps {
    bool xMajor;
    int count;
    int majorDelta;
    int minorDelta;
    POINT from;
    int sx;
    int sy;

    Steps(POINT a, POINT b)
        : from(a)
    {
        const int dx = std::abs(b.x - a.x);
        const int dy = std::abs(b.y - a.y);
        xMajor = dx > dy;
        majorDelta = xMajor ? dx : dy;
        minorDelta = xMajor ? dy : dx;
        count = majorDelta;
        sx = b.x > a.x ? 1 : -1;
        sy = b.y > a.y ? 1 : -1;
    }

    // The double negation turns the floor into a ceiling. With majorDelta 5 and minorDelta 2,
    // steps 0 to 4 give 0, 0, 1, 1, 2, the same rows that the error term in Line reaches.
    // majorDelta must not be 0.
    std::int64_t MinorSteps(std::int64_t i) const { return -FloorDiv(-(i * minorDelta - majorDelta / 2), majorDelta); }

    // The steps that fall inside the area, as a half-open range (empty when first >= end).
    void Within(const RECT& area, std::int64_t& first, std::int64_t& end) const
    {
        // Every pixel lies in the box of the two ends: most lines need no division.
        const POINT to { from.x + sx * (xMajor ? majorDelta : minorDelta),
            from.y + sy * (xMajor ? minorDelta : majorDelta) };
        if (Inside(from, area) && Inside(to, area)) {
            first = 0;
            end = count;
            return;
        }
        if (std::max(from.x, to.x) < area.left || std::min(from.x, to.x) >= area.right
            || std::max(from.y, to.y) < area.top || std::min(from.y, to.y) >= area.bottom) {
            first = end = 0;
            return;
        }
        const int majorStart = xMajor ? from.x : from.y;
        const int majorDirection = xMajor ? sx : sy;
        const int minorStart = xMajor ? from.y : from.x;
        const int minorDirection = xMajor ? sy : sx;
        std::int64_t majorFirst = 0;
        std::int64_t majorEnd = 0;
        StepsWithin(majorStart, majorDirection, xMajor ? area.left : area.top, xMajor ? area.right : area.bottom,
            majorFirst, majorEnd);
        // The minor coordinate moves by K(i); turn its bounds on K into bounds on i.
        std::int64_t kFirst = 0;
        std::int64_t kEnd = 0;
        StepsWithin(
            minorStart, minorDirection, xMajor ? area.top : area.left, xMajor ? area.bottom : area.right, kFirst, kEnd);
        first = std::max<std::int64_t>(0, majorFirst);
        end = std::min<std::int64_t>(count, majorEnd);
        // A line along an axis keeps K at 0, so the minor bounds either hold for all its steps or
        // for none. Returning here also keeps a zero minorDelta out of the divisions below.
        if (minorDelta == 0) {
            if (kFirst > 0 || kEnd <= 0)
                end = first;
            return;
        }
        const std::int64_t half = majorDelta / 2;
        // K(i) >= kFirst holds once i * minorDelta exceeds (kFirst - 1) * majorDelta + half, so
        // the first step is one past that quotient; the end follows in the same way from K(i) <=
        // kEnd - 1. With deltas 5 and 2 and K limited to [1, 2), first is 2 / 2 + 1 = 2 and end is
        // floor(7 / 2) + 1 = 4.
        first = std::max(first, FloorDiv((kFirst - 1) * majorDelta + half, minorDelta) + 1);
        end = std::min(end, FloorDiv((kEnd - 1) * majorDelta + half, minorDelta) + 1);
    }
};

PixelSurface::PixelSurface(std::uint8_t* bits, std::ptrdiff_t stride, int bytesPerPixel, int width, int height)
    : m_bits(bits)
    , m_stride(stride)
    , m_bytesPerPixel(bytesPerPixel)
    , m_width(width)
    , m_height(height)
{
}

// A mix is a truth table of pen and destination bits: bit (2 * pen + destination) of (code - 1).
std::uint32_t PixelSurface::Mix(int rop2, std::uint32_t pen, std::uint32_t destination)
{
    // R2_COPYPEN is 13, so the table is 12 and its two pen terms give the pen unchanged; R2_XORPEN
    // is 7, so the table is 6 and the bits that differ are set.
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    std::uint32_t result = 0;
    if (table & 8)
        result |= pen & destination;
    if (table & 4)
        result |= pen & ~destination;
    if (table & 2)
        result |= ~pen & destination;
    if (table & 1)
        result |= ~pen & ~destination;
    return result & 0xFFFFFF;
}

bool PixelSurface::Visible(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    if (m_clip == nullptr)
        return true;
    // The rectangles may overlap, as one hit is enough; a clip list that is set but empty hides
    // every pixel.
    for (const RECT& r : *m_clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

void PixelSurface::Plot(int x, int y, COLORREF color, int rop2)
{
    if (m_bits == nullptr || rop2 == R2_NOP || !Visible(x, y))
        return;
    std::uint8_t* p = m_bits + y * m_stride + std::ptrdiff_t(x) * m_bytesPerPixel;
    if (m_bytesPerPixel == 4) {
        auto* word = reinterpret_cast<std::uint32_t*>(p);
        *word = 0xFF000000u | Mix(rop2, ToRgbWord(color), *word & 0xFFFFFF);
    } else {
        const std::uint32_t old = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        const std::uint32_t mixed = Mix(rop2, ToRgbWord(color), old);
        p[0] = mixed & 0xFF;
        p[1] = (mixed >> 8) & 0xFF;
        p[2] = (mixed >> 16) & 0xFF;
    }
}

COLORREF PixelSurface::Get(int x, int y) const
{
    // Reading checks the surface bounds but not the clip, so pixels that Plot would leave alone
    // can still be read.
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const std::uint8_t* p = m_bits + y * m_stride + std::ptrdiff_t(x) * m_bytesPerPixel;
    if (m_bytesPerPixel == 4)
        return FromRgbWord(*reinterpret_cast<const std::uint32_t*>(p));
    return RGB(p[2], p[1], p[0]);
}

bool PixelSurface::PatternOn(const std::vector<int>& pattern, int step, int period) const
{
    // Even entries are dashes, odd ones gaps. With pattern {3, 2} and period 5, step 8 gives
    // position 3, which passes the dash of 3 and lands at 0 in the gap.
    int position = step % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (position < pattern[i])
            return i % 2 == 0;
        position -= pattern[i];
    }
    return true;
}

void PixelSurface::SolidRun(const Steps& steps, const RECT& area, std::uint32_t word)
{
    std::int64_t first = 0;
    std::int64_t end = 0;
    steps.Within(area, first, end);
    if (first >= end)
        return;
    // A clipped line starts with the state that stepping from its real start would have reached,
    // so it keeps the pixels of the whole line. With deltas 5 and 2 and first 2, k is 1 and the
    // remainder is 4 - 2 - 5 = -3.
    const std::int64_t k = first == 0 ? 0 : steps.MinorSteps(first);
    // remainder = i * minorDelta - majorDelta / 2 - k * majorDelta, in (-majorDelta, 0].
    std::int64_t remainder = first * steps.minorDelta - steps.majorDelta / 2 - k * steps.majorDelta;
    const std::int64_t x = steps.from.x + steps.sx * (steps.xMajor ? first : k);
    const std::int64_t y = steps.from.y + steps.sy * (steps.xMajor ? k : first);
    const std::ptrdiff_t alongX = std::ptrdiff_t(steps.sx) * m_bytesPerPixel;
    const std::ptrdiff_t alongY = std::ptrdiff_t(steps.sy) * m_stride;
    const std::ptrdiff_t majorStep = steps.xMajor ? alongX : alongY;
    const std::ptrdiff_t minorStep = steps.xMajor ? alongY : alongX;
    std::uint8_t* p = m_bits + y * m_stride + x * m_bytesPerPixel;
    const std::uint8_t blue = word & 0xFF;
    const std::uint8_t green = (word >> 8) & 0xFF;
    const std::uint8_t red = (word >> 16) & 0xFF;
    for (std::int64_t i = first; i < end; ++i) {
        if (m_bytesPerPixel == 4) {
            *reinterpret_cast<std::uint32_t*>(p) = 0xFF000000u | word;
        } else {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
        }
        p += majorStep;
        // minorDelta is never above majorDelta, so one subtraction brings the remainder back into
        // its range and the minor axis moves at most one pixel a step.
        remainder += steps.minorDelta;
        if (remainder > 0) {
            remainder -= steps.majorDelta;
            p += minorStep;
        }
    }
}

std::vector<RECT> PixelSurface::SolidAreas() const
{
    const RECT surface { 0, 0, m_width, m_height };
    if (m_clip == nullptr)
        return { surface };
    std::vector<RECT> areas;
    for (const RECT& r : *m_clip) {
        const RECT area { std::max(r.left, surface.left), std::max(r.top, surface.top),
            std::min(r.right, surface.right), std::min(r.bottom, surface.bottom) };
        // Rectangles with nothing on the surface are dropped and the rest are already cut, because
        // the solid writers check against these areas and not against the surface.
        if (area.left < area.right && area.top < area.bottom)
            areas.push_back(area);
    }
    return areas;
}

void PixelSurface::SolidLine(POINT from, POINT to, std::uint32_t word, const std::vector<RECT>& areas)
{
    const Steps steps(from, to);
    if (steps.count == 0)
        return;
    for (const RECT& area : areas)
        SolidRun(steps, area, word);
}

inline void PixelSurface::SolidColumnIn(int x, int top, int bottom, const RECT& area, std::uint32_t word)
{
    if (x < area.left || x >= area.right)
        return;
    const int first = std::max<int>(top, area.top);
    const int last = std::min<int>(bottom, area.bottom - 1);
    if (first > last)
        return;
    std::uint8_t* p = m_bits + first * m_stride + std::ptrdiff_t(x) * m_bytesPerPixel;
    if (m_bytesPerPixel == 4) {
        const std::uint32_t pixel = 0xFF000000u | word;
        for (int y = first; y <= last; ++y, p += m_stride)
            *reinterpret_cast<std::uint32_t*>(p) = pixel;
        return;
    }
    for (int y = first; y <= last; ++y, p += m_stride) {
        p[0] = word & 0xFF;
        p[1] = (word >> 8) & 0xFF;
        p[2] = (word >> 16) & 0xFF;
    }
}

void PixelSurface::SolidPolyline(const POINT* points, int count, bool closed, POINT offset, COLORREF color)
{
    if (m_bits == nullptr || count < 2)
        return;
    const std::uint32_t word = ToRgbWord(color);
    const std::vector<RECT> areas = SolidAreas();
    PolylineColumns columns;
    POINT from { points[0].x + offset.x, points[0].y + offset.y };
    // A closed polyline has one piece more: at i == count the index wraps to point 0. Three points
    // make three pieces when closed and two when open.
    const int last = closed ? count : count - 1;
    for (int i = 1; i <= last; ++i) {
        const POINT& b = points[i < count ? i : 0];
        const POINT to { b.x + offset.x, b.y + offset.y };
        if (!columns.AddSteep(from, to))
            SolidLine(from, to, word, areas);
        from = to;
    }
    columns.Flush();
    const std::vector<ColumnRun>& runs = columns.Runs();
    // The points were moved by offset before they were gathered, so the runs are drawn with a zero
    // offset.
    SolidColumnRunsIn(runs.data(), static_cast<int>(runs.size()), POINT { 0, 0 }, word, areas);
}

void PixelSurface::SolidColumnRuns(const ColumnRun* runs, int count, POINT offset, COLORREF color)
{
    if (m_bits != nullptr)
        SolidColumnRunsIn(runs, count, offset, ToRgbWord(color), SolidAreas());
}

void PixelSurface::SolidColumnRunsIn(
    const ColumnRun* runs, int count, POINT offset, std::uint32_t word, const std::vector<RECT>& areas)
{
    // One colour: the pixels are the same in any order, so each area takes every run in turn.
    for (const RECT& area : areas) {
        if (m_bytesPerPixel == 4) {
            SolidColumnRuns32(runs, count, offset, word, area);
            continue;
        }
        for (int i = 0; i < count; ++i)
            SolidColumnIn(runs[i].x + offset.x, runs[i].top + offset.y, runs[i].bottom + offset.y, area, word);
    }
}

void PixelSurface::SolidColumnRuns32(
    const ColumnRun* runs, int count, POINT offset, std::uint32_t word, const RECT& area)
{
    const std::uint32_t pixel = 0xFF000000u | word;
    // The area is moved into the coordinates of the runs once, instead of moving each run to be
    // tested: with offset.x 10 and a left edge of 12, runs count from x 2. The offset comes back
    // in when the address is formed.
    const int left = area.left - offset.x;
    const int right = area.right - offset.x;
    const int top = area.top - offset.y;
    const int bottom = area.bottom - 1 - offset.y;
    for (int i = 0; i < count; ++i) {
        const ColumnRun& run = runs[i];
        const int first = std::max(run.top, top);
        const int last = std::min(run.bottom, bottom);
        if (run.x < left || run.x >= right || first > last)
            continue;
        std::uint8_t* p = m_bits + (first + offset.y) * m_stride + std::ptrdiff_t(run.x + offset.x) * 4;
        for (int y = first; y <= last; ++y, p += m_stride)
            *reinterpret_cast<std::uint32_t*>(p) = pixel;
    }
}

void PixelSurface::Line(
    POINT from, POINT to, COLORREF color, COLORREF gapColor, int rop2, const std::vector<int>& pattern, int& step)
{
    if (m_bits != nullptr && pattern.empty() && rop2 == R2_COPYPEN) {
        SolidLine(from, to, ToRgbWord(color), SolidAreas());
        // The step count advances just as the loop below would advance it, one for each pixel, so
        // that a dashed line drawn next with the same counter keeps its phase.
        step += std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
        return;
    }
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int period = std::accumulate(pattern.begin(), pattern.end(), 0);
    const int count = dx > dy ? dx : dy;
    int x = from.x;
    int y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    // step also advances over clipped and gap pixels, so the dashes stay in place whatever part of
    // the line is visible.
    for (int i = 0; i < count; ++i, ++step) {
        const bool on = period <= 0 || PatternOn(pattern, step, period);
        if (on)
            Plot(x, y, color, rop2);
        else if (gapColor != CLR_INVALID)
            Plot(x, y, gapColor, rop2);
        // Both tests need the error from before this step. The first branch changes it, and
        // testing the changed value would move y at other pixels than Steps computes.
        const int e = error;
        if (e > -dx) {
            error -= dy;
            x += sx;
        }
        if (e < dy) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace win
