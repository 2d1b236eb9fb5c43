/*
 * Keeps a list of docked bars with their side, row and offset, and turns it into window positions.
 * Arranging measures the rows of a side, moves the visible bars and cuts the used strip off the
 * area. It also records where each row and side began, and docking by rectangle reads these
 * records to find the row under a point. A drop is therefore judged by the last arrangement, while
 * the new place shows only after the next one.
 */
#include "win/frame/CDockLayout.h"

#include "win/frame/CControlBar.h"

#include <algorithm>

namespace win {
namespace {

// A bar of dynamic size answers for its docked length itself.
SIZE DockedSize(CControlBar& bar, bool horizontal)
{
    if (bar.GetBarStyle() & CBRS_SIZE_DYNAMIC)
        return bar.CalcDynamicLayout(-1, horizontal ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK);
    return bar.CalcFixedLayout(FALSE, horizontal ? TRUE : FALSE);
}

bool IsHorizontalSide(UINT side)
{
    return side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
}

} // namespace

// The side's slot in m_spans and m_origins; an id that is none of the four shares the top's.
int CDockLayout::SideIndex(UINT side)
{
    switch (side) {
    case AFX_IDW_DOCKBAR_BOTTOM:
        return 1;
    case AFX_IDW_DOCKBAR_LEFT:
        return 2;
    case AFX_IDW_DOCKBAR_RIGHT:
        return 3;
    default:
        return 0;
    }
}

// One more than the highest row in use, so gaps and hidden bars count: bars in rows 0 and 2 give
// 3.
int CDockLayout::RowCount(UINT side) const
{
    int rows = 0;
    for (const Entry& entry : m_entries) {
        if (entry.place.side == side)
            rows = std::max(rows, entry.place.row + 1);
    }
    return rows;
}

void CDockLayout::Dock(CControlBar* bar, UINT side, const RECT* rect)
{
    // The bar leaves first, so that its old row no longer counts if it was alone in the last one.
    Remove(bar);
    Place place;
    place.side = side;
    place.row = RowCount(side);
    if (rect != nullptr) {
        const bool horizontal = IsHorizontalSide(side);
        const int middle = horizontal ? (rect->top + rect->bottom) / 2 : (rect->left + rect->right) / 2;
        const int origin = m_origins[std::size_t(SideIndex(side))];
        // A bar docked left of another may ask for a place before the row's start; it then comes first.
        place.offset = (horizontal ? rect->left : rect->top) - origin;
        const std::vector<RowSpan>& spans = m_spans[std::size_t(SideIndex(side))];
        int before = 0;
        bool inside = false;
        // Both limits are needed: the spans are from the last arrangement, and bars may have been
        // docked or removed since.
        for (int row = 0; row < int(spans.size()) && row < RowCount(side); ++row) {
            const RowSpan& span = spans[std::size_t(row)];
            // A row whose bars are all hidden has no thickness and cannot be hit.
            if (span.thickness > 0 && middle >= span.start && middle < span.start + span.thickness) {
                place.row = row;
                inside = true;
                break;
            }
            // Counts the rows whose middle lies before the rectangle's. With rows at 0 to 30 and
            // 30 to 60, a middle of 70 gives 2, a new row at the end; a middle of -5 gives 0, a
            // new row in front.
            if (span.start + span.thickness / 2 <= middle)
                before = row + 1;
        }
        if (!inside) {
            place.row = std::min(before, RowCount(side));
            // Rows from the new one on move up by one number, so the bar gets a row to itself.
            for (Entry& entry : m_entries) {
                if (entry.place.side == side && entry.place.row >= place.row)
                    ++entry.place.row;
            }
        }
    }
    SetPlace(bar, place);
}

DWORD CDockLayout::SideAlignment(UINT side)
{
    switch (side) {
    case AFX_IDW_DOCKBAR_TOP:
        return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM:
        return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT:
        return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT:
        return CBRS_ALIGN_RIGHT;
    default:
        return 0;
    }
}

void CDockLayout::SetPlace(CControlBar* bar, const Place& place)
{
    // Keeps one entry per bar, even when a docked bar is placed again.
    Remove(bar);
    // A side the layout does not know counts as the top.
    const DWORD alignment = SideAlignment(place.side);
    bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | (alignment != 0 ? alignment : CBRS_ALIGN_TOP));
    // The sequence only grows, so of two bars with equal offsets the one placed later comes
    // second.
    m_entries.push_back(Entry { bar, place, m_nextSequence++ });
}

void CDockLayout::Remove(const CControlBar* bar)
{
    std::erase_if(m_entries, [bar](const Entry& entry) { return entry.bar == bar; });
}

const CDockLayout::Place* CDockLayout::Find(const CControlBar* bar) const
{
    for (const Entry& entry : m_entries) {
        if (entry.bar == bar)
            return &entry.place;
    }
    return nullptr;
}

void CDockLayout::ArrangeSide(UINT side, RECT& area)
{
    const bool horizontal = IsHorizontalSide(side);
    std::vector<RowSpan>& spans = m_spans[std::size_t(SideIndex(side))];
    // Hidden bars keep their row here with thickness 0, so row numbers still match the entries'
    // when the bars are shown again.
    spans.assign(std::size_t(RowCount(side)), RowSpan {});
    std::vector<std::vector<const Entry*>> rows(spans.size());
    // The rows point into m_entries, so no bar may be docked or removed until this method is done.
    for (const Entry& entry : m_entries) {
        if (entry.place.side == side && entry.bar->IsVisible())
            rows[std::size_t(entry.place.row)].push_back(&entry);
    }
    std::vector<int> thickness(rows.size(), 0);
    int total = 0;
    // Every row is measured before any bar moves, because the bottom and right sides need the
    // total to know where their first row starts.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (const Entry* entry : rows[row]) {
            const SIZE size = DockedSize(*entry->bar, horizontal);
            thickness[row] = std::max<int>(thickness[row], horizontal ? size.cy : size.cx);
        }
        total += thickness[row];
    }
    // With area.bottom at 600 and rows of 30 and 20, the bottom rows start at 550 and 580, and the
    // area then ends at 550.
    int cross = 0;
    if (side == AFX_IDW_DOCKBAR_TOP)
        cross = area.top;
    else if (side == AFX_IDW_DOCKBAR_BOTTOM)
        cross = area.bottom - total;
    else if (side == AFX_IDW_DOCKBAR_LEFT)
        cross = area.left;
    else
        cross = area.right - total;
    const int origin = horizontal ? area.left : area.top;
    m_origins[std::size_t(SideIndex(side))] = origin;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::stable_sort(rows[row].begin(), rows[row].end(), [](const Entry* a, const Entry* b) {
            return a->place.offset != b->place.offset ? a->place.offset < b->place.offset : a->sequence < b->sequence;
        });
        int along = origin;
        for (const Entry* entry : rows[row]) {
            const SIZE size = DockedSize(*entry->bar, horizontal);
            // An offset is a lower limit: after a bar 100 wide at the start, one with offset 60
            // lands at 100 and one with offset 150 at 150. A negative offset sorts first but still
            // starts at the origin.
            along = std::max(along, origin + entry->place.offset);
            if (horizontal)
                entry->bar->MoveWindow(along, cross, size.cx, thickness[row], TRUE);
            else
                entry->bar->MoveWindow(cross, along, thickness[row], size.cy, TRUE);
            along += horizontal ? size.cx : size.cy;
        }
        spans[row] = RowSpan { cross, thickness[row] };
        cross += thickness[row];
    }
    if (side == AFX_IDW_DOCKBAR_TOP)
        area.top += total;
    else if (side == AFX_IDW_DOCKBAR_BOTTOM)
        area.bottom -= total;
    else if (side == AFX_IDW_DOCKBAR_LEFT)
        area.left += total;
    else
        area.right -= total;
}

void CDockLayout::Arrange(RECT& area)
{
    // The order settles the corners: top and bottom take the full width, left and right only the
    // height that remains.
    for (const UINT side : { AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT })
        ArrangeSide(side, area);
}

} // namespace win
