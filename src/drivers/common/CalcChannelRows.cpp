/*
 * Converts a math channel to the texts of one list row and back. The number column comes from the
 * row index and is not read back.
 */
#include "drivers/common/CalcChannelRows.h"

#include "core/TextUtility.h"
#include "ui/controls/CListCtrlEdit.h"

#include <cstdlib>

namespace {

// The order is the column index in the list, shared by writing and reading.
enum Column { kNumber, kMode, kFormula, kDecimals, kMin, kMax, kUnit };

} // namespace

void ShowCalcChannelRow(CListCtrlEdit& list, int row, const CalcChannelRecord& record)
{
    list.SetCellText(row, kNumber, FormatText("A%03d", row + 1));
    list.SetCellText(row, kMode, record.Mode != 0 ? "On" : "Off");
    list.SetCellText(row, kFormula, record.Formula);
    list.SetCellText(row, kDecimals, FormatText("%d", record.Flp));
    // The record's own decimals set the precision: with 2, 1.234 is shown as 1.23, and reading the
    // row back yields 1.23.
    list.SetCellText(row, kMin, FormatText("%.*f", record.Flp, record.Min));
    list.SetCellText(row, kMax, FormatText("%.*f", record.Flp, record.Max));
    list.SetCellText(row, kUnit, record.Unit);
}

CalcChannelRecord ReadCalcChannelRow(const CListCtrlEdit& list, int row)
{
    CalcChannelRecord record;
    record.Mode = list.GetItemText(row, kMode) == "On" ? 1 : 0;
    record.Formula = list.GetItemText(row, kFormula);
    record.Flp = std::atoi(list.GetItemText(row, kDecimals).c_str());
    record.Min = std::atof(list.GetItemText(row, kMin).c_str());
    record.Max = std::atof(list.GetItemText(row, kMax).c_str());
    record.Unit = list.GetItemText(row, kUnit);
    return record;
}
