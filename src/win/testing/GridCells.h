#pragma once
// Acting as the user on a grid control: a cell typed into and left, so the
// parent gets the end-of-edit notice; the grid scrolled by its scroll bars;
// the cell the user sees at a point.

#include "win/kernel/WinTypes.h"

#include <string>
#include <utility>

namespace win {
class CWnd;
}

namespace win::testing {

void EditGridCell(CWnd& dialog, int id, int row, int column, const std::string& text);
// Steps of the scroll bars' arrows (negative: up or left).
void ScrollGrid(CWnd& dialog, int id, int rowSteps, int columnSteps);
// Row and column of the cell shown at a point of the grid's client area; -1, -1 for none.
std::pair<int, int> GridCellAt(CWnd& dialog, int id, POINT point);

} // namespace win::testing
