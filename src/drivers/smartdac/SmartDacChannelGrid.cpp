#include "drivers/smartdac/SmartDacChannelGrid.h"

#include "core/TextUtility.h"
#include "win/controls/CGridCtrl.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace SmartDacChannelGrid {

const char* const kFontFace = "ＭＳ ゴシック";

void SetUp(win::CGridCtrl& grid, int rows, const char* const* titles, const int* widths, int columns)
{
    grid.SetGridFont(kFontFace, kFontHeight);
    grid.SetColumnCount(columns);
    grid.SetRowCount(rows);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int column = 0; column < columns; ++column) {
        grid.SetColumnWidth(column, widths[column]);
        grid.SetItemText(0, column, titles[column]);
        grid.SetItemFormat(0, column, DT_CENTER);
    }
}

std::string LimitText(double value, int decimals)
{
    return FormatText("%.*f", std::clamp(decimals, 0, 9), value);
}

std::string ModeText(const std::string& typed)
{
    std::string upper = typed;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return !upper.empty() && (std::atoi(upper.c_str()) != 0 || upper == "ON") ? "On" : "Off";
}

std::string DecimalsText(const std::string& typed, int highest)
{
    const int value = std::atoi(typed.c_str());
    return FormatText("%d", value < 0 || value > highest ? 2 : value);
}

bool IsUnsetLimit(const std::string& text)
{
    return text.empty() || text == "0";
}

void EndEdit(win::CGridCtrl& grid, int row, int column, const Columns& columns)
{
    if (row < 1 || column < 1)
        return;
    const std::string text = grid.GetItemText(row, column);
    if (column == columns.Mode) {
        const std::string mode = ModeText(text);
        grid.SetItemText(row, column, mode);
        if (mode == "On" && IsUnsetLimit(grid.GetItemText(row, columns.Min))
            && IsUnsetLimit(grid.GetItemText(row, columns.Max))) {
            grid.SetItemText(row, columns.Decimals, "2");
            grid.SetItemText(row, columns.Min, "0.00");
            grid.SetItemText(row, columns.Max, "100.00");
        }
    } else if (column == columns.Decimals && !text.empty()) {
        grid.SetItemText(row, column, DecimalsText(text, columns.HighestDecimals));
    }
}

} // namespace SmartDacChannelGrid
