#include "ui/frame/CGraphLayout.h"

#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectInfo.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kAlignMinimum = 2;
constexpr int kDistributeMinimum = 3;

// A line drawn upwards keeps its bottom above its top.
bool IsUpsideDown(const RECT& r)
{
    return r.bottom < r.top;
}

LONG Trunc(double value)
{
    return static_cast<LONG>(value);
}

void MatchWidthOf(RECT& r, const RECT& reference)
{
    r.right = r.left + RectGeometry::Width(reference);
}

void MatchHeightOf(RECT& r, const RECT& reference)
{
    const LONG height = std::abs(RectGeometry::Height(reference));
    if (IsUpsideDown(r))
        r.top = r.bottom + height;
    else
        r.bottom = r.top + height;
}

struct Placement {
    int index;
    RECT rect;
};

// By the upper edge; a line drawn upwards is compared by its bottom.
bool LiesHigher(const Placement& a, const Placement& b)
{
    if (IsUpsideDown(a.rect))
        return a.rect.bottom < b.rect.bottom;
    return a.rect.top < b.rect.top;
}

} // namespace

std::vector<int> CGraphLayout::SelectionToArrange(int page, int minimum)
{
    if (m_ownerView == nullptr)
        return {};
    PushUndo(nullptr);
    std::vector<int> selected(static_cast<std::size_t>(GetObjectCount(page)));
    selected.resize(static_cast<std::size_t>(GetSelectedIndices(page, GetObjectCount(page), selected.data(), 0)));
    if (static_cast<int>(selected.size()) < minimum)
        return {};
    return selected;
}

template <class Change> void CGraphLayout::AlignSelection(int page, Change change)
{
    const std::vector<int> selected = SelectionToArrange(page, kAlignMinimum);
    if (selected.empty())
        return;
    const int reference = GetCurrentObject(page);
    // Without a current object there is nothing to align to: every object
    // would be pressed against the page's corner.
    if (GetObject(page, reference) == nullptr) {
        WriteLog("基準となる表示オブジェクトがないため、整列しません\n");
        return;
    }
    const RECT anchor = GetObjectRect(nullptr, page, reference);
    for (const int index : selected) {
        if (index == reference)
            continue;
        RECT r = GetObjectRect(nullptr, page, index);
        InvalidateObjectRect(r);
        change(r, anchor);
        SetObjectRect(page, index, r);
        InvalidateObjectRect(r);
    }
}

void CGraphLayout::AlignLeft(int page)
{
    AlignSelection(page, [](RECT& r, const RECT& reference) {
        const LONG width = RectGeometry::Width(r);
        r.left = reference.left;
        r.right = reference.left + width;
    });
}

void CGraphLayout::AlignRight(int page)
{
    AlignSelection(page, [](RECT& r, const RECT& reference) {
        const LONG width = std::abs(RectGeometry::Width(r));
        r.right = reference.right;
        r.left = reference.right - width;
    });
}

void CGraphLayout::AlignTop(int page)
{
    AlignSelection(page, [](RECT& r, const RECT& reference) {
        const LONG top = std::min(reference.top, reference.bottom);
        const LONG height = std::abs(RectGeometry::Height(r));
        LONG& upper = IsUpsideDown(r) ? r.bottom : r.top;
        LONG& lower = IsUpsideDown(r) ? r.top : r.bottom;
        upper = top;
        lower = top + height;
    });
}

void CGraphLayout::AlignBottom(int page)
{
    AlignSelection(page, [](RECT& r, const RECT& reference) {
        const LONG bottom = std::max(reference.top, reference.bottom);
        const LONG height = std::abs(RectGeometry::Height(r));
        LONG& upper = IsUpsideDown(r) ? r.bottom : r.top;
        LONG& lower = IsUpsideDown(r) ? r.top : r.bottom;
        lower = bottom;
        upper = bottom - height;
    });
}

void CGraphLayout::MatchWidth(int page)
{
    AlignSelection(page, MatchWidthOf);
}

void CGraphLayout::MatchHeight(int page)
{
    AlignSelection(page, MatchHeightOf);
}

void CGraphLayout::MatchSize(int page)
{
    AlignSelection(page, [](RECT& r, const RECT& reference) {
        MatchWidthOf(r, reference);
        MatchHeightOf(r, reference);
    });
}

void CGraphLayout::DistributeHorizontally(int page)
{
    const std::vector<int> selected = SelectionToArrange(page, kDistributeMinimum);
    if (selected.empty())
        return;
    std::vector<Placement> placed;
    LONG widths = 0;
    for (const int index : selected) {
        placed.push_back(Placement { index, GetObjectRect(nullptr, page, index) });
        InvalidateObjectRect(placed.back().rect);
        widths += RectGeometry::Width(placed.back().rect);
    }
    std::stable_sort(
        placed.begin(), placed.end(), [](const Placement& a, const Placement& b) { return a.rect.left < b.rect.left; });
    const LONG span = placed.back().rect.right - placed.front().rect.left;
    const double gap = static_cast<double>(span - widths) / static_cast<double>(placed.size() - 1);
    double position = placed.front().rect.left;
    for (std::size_t k = 1; k < placed.size(); ++k) {
        position += RectGeometry::Width(placed[k - 1].rect) + gap;
        RECT& r = placed[k].rect;
        const LONG width = RectGeometry::Width(r);
        r.left = Trunc(position);
        r.right = r.left + width;
        SetObjectRect(page, placed[k].index, r);
        InvalidateObjectRect(r);
    }
}

void CGraphLayout::DistributeVertically(int page)
{
    const std::vector<int> selected = SelectionToArrange(page, kDistributeMinimum);
    if (selected.empty())
        return;
    std::vector<Placement> placed;
    LONG heights = 0;
    for (const int index : selected) {
        placed.push_back(Placement { index, GetObjectRect(nullptr, page, index) });
        InvalidateObjectRect(placed.back().rect);
        heights += RectGeometry::Height(placed.back().rect);
    }
    std::stable_sort(placed.begin(), placed.end(), LiesHigher);
    const LONG span = std::abs(placed.back().rect.bottom - placed.front().rect.top);
    const double gap = static_cast<double>(span - heights) / static_cast<double>(placed.size() - 1);
    double position = placed.front().rect.top;
    for (std::size_t k = 1; k < placed.size(); ++k) {
        position += std::abs(RectGeometry::Height(placed[k - 1].rect)) + gap;
        RECT& r = placed[k].rect;
        const LONG height = std::abs(RectGeometry::Height(r));
        if (IsUpsideDown(r)) {
            r.bottom = Trunc(position);
            r.top = r.bottom + height;
        } else {
            r.top = Trunc(position);
            r.bottom = r.top + height;
        }
        SetObjectRect(page, placed[k].index, r);
        InvalidateObjectRect(r);
    }
}
