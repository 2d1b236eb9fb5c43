#pragma once
// Where a frame's bars are docked: each bar has a side, a row of that side
// (rows counted from the top or the left) and an offset along the row. The
// layout places the visible bars of each row one after another, no earlier
// than their offsets, and tells the frame what area is left for the view.

#include "win/kernel/WinTypes.h"

#include <array>
#include <vector>

namespace win {

class CControlBar;

class CDockLayout {
public:
    struct Place {
        UINT side = 0;
        int row = 0;
        int offset = 0;
    };

    // The CBRS_ALIGN_ bit of a dock side (AFX_IDW_DOCKBAR_*); 0 for another id.
    static DWORD SideAlignment(UINT side);

    // Docks the bar at the side: in the row under the middle of rect (frame
    // client coordinates) and at its left or top edge; a new row where no
    // row lies there, or after the last row without a rectangle.
    void Dock(CControlBar* bar, UINT side, const RECT* rect);
    // Puts the bar at a place as a saved state gives it.
    void SetPlace(CControlBar* bar, const Place& place);
    void Remove(const CControlBar* bar);
    // Null for a bar that is not docked.
    const Place* Find(const CControlBar* bar) const;

    // Places the docked bars inside area and shrinks it by the rows they fill.
    void Arrange(RECT& area);

private:
    struct Entry {
        CControlBar* bar = nullptr;
        Place place;
        int sequence = 0;
    };
    struct RowSpan {
        int start = 0;
        int thickness = 0;
    };

    static int SideIndex(UINT side);
    int RowCount(UINT side) const;
    void ArrangeSide(UINT side, RECT& area);

    std::vector<Entry> m_entries;
    int m_nextSequence = 0;
    // The rows of each side as last arranged.
    std::array<std::vector<RowSpan>, 4> m_spans;
    // Where each side's rows began as last arranged.
    std::array<int, 4> m_origins {};
};

} // namespace win
