#pragma once
// A slider (track bar) over a range of positions. It moves its thumb by
// itself, a line or a page at a time by the keys and the mouse, and tells
// its parent every move as WM_HSCROLL (WM_VSCROLL with TBS_VERT) with the
// code (the SB_ numbers: line, page, thumb track, top, bottom), the new
// position and its own handle; a released thumb ends with its position and
// the end-of-tracking code. Moves by the program tell nothing.

#include "win/kernel/CWnd.h"

namespace win {

constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;

class CSliderCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    // Each returns the previous size.
    int SetLineSize(int size);
    int GetLineSize() const;
    int SetPageSize(int size);
    int GetPageSize() const;
    // Marks a tick every frequency positions from the start; only a slider
    // with automatic ticks has them.
    void SetTicFreq(int frequency);
    // The marks shown, both ends included; 0 without automatic ticks.
    int GetNumTics() const;
    // Kept within the range.
    void SetPos(int position);
    int GetPos() const;
};

} // namespace win
