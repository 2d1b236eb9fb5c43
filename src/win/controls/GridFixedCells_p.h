#pragma once
// A grid's fixed rows and columns stay where they are while its other cells
// scroll: views of the same cells laid over the table's top rows, its left
// columns and their corner, drawn as header sections and never edited nor
// selected (not for callers outside the layer).

class QTableView;

namespace win {

// Lays the views over the table for its fixed counts (0 takes a view away).
void SetFixedCells(QTableView* table, int rows, int columns);
// The fixed counts last set (0, 0 without any).
int FixedRowCount(const QTableView* table);
int FixedColumnCount(const QTableView* table);
// For a table that scrolls by whole rows and columns: scrolls so that a cell
// it is asked to show is not hidden under the fixed cells.
void KeepOutOfFixedCells(QTableView* table, int row, int column);

} // namespace win
