/*
 * Builds a QRegion from a list of rectangles. A list already in banded form goes straight to
 * BandedRegion; any other is swept from top to bottom, cut at each distinct top or bottom edge,
 * with the rectangles that cover the current band held in an active list. Their merged spans
 * become the band, and the finished bands end in BandedRegion too, which depends on ordered,
 * disjoint input because setRects does not unite anything.
 */
#include "win/painting/RegionBands_p.h"

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <vector>

namespace win {
namespace {

struct Span {
    LONG left;
    LONG right;
    bool operator==(const Span&) const = default;
};

// The spans of the rectangles that cover a band, ordered and merged where they overlap or touch.
std::vector<Span> MergedSpans(std::vector<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> merged;
    for (const Span& span : spans) {
        // The larger right edge wins because a span may lie inside the one before: [0, 10)
        // followed by [2, 5) must stay [0, 10).
        if (!merged.empty() && span.left <= merged.back().right)
            merged.back().right = std::max(merged.back().right, span.right);
        else
            merged.push_back(span);
    }
    return merged;
}

struct Band {
    LONG top;
    LONG bottom;
    std::vector<Span> spans;
};

// Already the toolkit's form: rows of one height each, top to bottom, their spans left to right with gaps
// between them (as the runs of a picture's rows come).
bool IsBanded(const RECT* rects, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        if (r.right <= r.left || r.bottom <= r.top)
            return false;
        if (i == 0)
            continue;
        const RECT& before = rects[i - 1];
        const bool sameBand = r.top == before.top;
        // Spans that merely touch are refused as well, since they have to become one: [0, 5) and
        // [5, 9) in the same rows go through the sweep and come out as [0, 9).
        if (sameBand ? (r.bottom != before.bottom || r.left <= before.right) : r.top < before.bottom)
            return false;
    }
    return true;
}

QRegion BandedRegion(const RECT* rects, std::size_t count)
{
    std::vector<QRect> pieces;
    pieces.reserve(count);
    // QRect takes its corner points as inclusive while RECT leaves out right and bottom, hence the
    // - 1: a RECT from 0 to 10 ends at 9 and stays 10 wide.
    for (std::size_t i = 0; i < count; ++i)
        pieces.emplace_back(QPoint(rects[i].left, rects[i].top), QPoint(rects[i].right - 1, rects[i].bottom - 1));
    QRegion region;
    region.setRects(pieces.data(), static_cast<int>(pieces.size()));
    return region;
}

} // namespace

QRegion RegionOfRects(const RECT* rects, std::size_t count)
{
    if (IsBanded(rects, count))
        return BandedRegion(rects, count);
    std::vector<RECT> sorted;
    sorted.reserve(count);
    std::vector<LONG> edges;
    edges.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        const RECT& r = rects[i];
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        sorted.push_back(r);
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const RECT& a, const RECT& b) { return a.top < b.top; });
    // No rectangle begins or ends between two neighbouring edges, so one set of spans holds for
    // the whole band. {0, 0, 10, 10} and {5, 5, 15, 15} give the edges 0, 5, 10, 15 and the spans
    // [0, 10), [0, 15), [5, 15).
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<Band> bands;
    std::vector<RECT> active;
    std::size_t next = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const LONG top = edges[e];
        const LONG bottom = edges[e + 1];
        active.erase(std::remove_if(active.begin(), active.end(), [top](const RECT& r) { return r.bottom <= top; }),
            active.end());
        // Every top is itself an edge and sorted is ordered by top, so comparing for equality
        // misses no rectangle.
        while (next < sorted.size() && sorted[next].top == top)
            active.push_back(sorted[next++]);
        if (active.empty())
            continue;
        std::vector<Span> spans;
        spans.reserve(active.size());
        for (const RECT& r : active)
            spans.push_back(Span { r.left, r.right });
        spans = MergedSpans(std::move(spans));
        // A band that repeats the one just above lengthens it, as the toolkit keeps its bands.
        if (!bands.empty() && bands.back().bottom == top && bands.back().spans == spans)
            bands.back().bottom = bottom;
        else
            bands.push_back(Band { top, bottom, std::move(spans) });
    }

    std::vector<RECT> pieces;
    for (const Band& band : bands)
        for (const Span& span : band.spans)
            pieces.push_back(RECT { span.left, band.top, span.right, band.bottom });
    return BandedRegion(pieces.data(), pieces.size());
}

} // namespace win
