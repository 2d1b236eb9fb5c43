/*
 * Compares two list rows by one cell's text and reduces the result to -1, 0 or 1.
 */
#include "app/shared/CFileSelectV4Sort.h"

#include "win/text/Cp932.h"

#include <cstdlib>

int CFileSelectV4Sort::Compare(int column, const CFileSelectV4Data& a, const CFileSelectV4Data& b) const
{
    // Columns 2 and -2 both mean cell 2.
    const std::size_t cell = static_cast<std::size_t>(std::abs(column));
    if (cell >= a.Cells.size() || cell >= b.Cells.size())
        return 0;
    const int order = win::CompareMultibyte(a.Cells[cell], b.Cells[cell]);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
