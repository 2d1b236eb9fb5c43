#pragma once
// The owner drawing of a report list's rows, shared by the list that keeps
// its items and the one that asks for them: WM_DRAWITEM to the list's parent
// (reflected to the list itself without one) for each row in sight, drawn
// into an image that is then shown on the list's viewport.


#include "win/kernel/WinHandles.h"

#include <functional>

class QWidget;

namespace win {

struct OwnerDrawnRow {
    RECT rect {};
    UINT state = 0;
    DWORD_PTR data = 0;
};

// Rows from the first on, in order from top to bottom, until one starts below the viewport.
void PaintOwnerDrawnRows(
    QWidget* list, QWidget* viewport, int firstRow, int rowCount, const std::function<OwnerDrawnRow(int row)>& rowOf);

} // namespace win
