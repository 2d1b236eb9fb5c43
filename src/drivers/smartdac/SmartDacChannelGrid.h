#pragma once
// What the math and communication channel grids share: their font, the texts
// of a row's cells, and the corrections made when the user leaves a cell of
// the 動作 or 小数点 column.

#include <string>

namespace win {
class CGridCtrl;
}

namespace SmartDacChannelGrid {

constexpr int kFontHeight = 14;
extern const char* const kFontFace;

// Header row and first column fixed, header cells centred, the columns' titles and widths.
void SetUp(win::CGridCtrl& grid, int rows, const char* const* titles, const int* widths, int columns);
std::string LimitText(double value, int decimals);
// "On" for a number other than 0 or "on" in any case, else "Off".
std::string ModeText(const std::string& typed);
// The integer typed, or 2 outside 0 .. highest.
std::string DecimalsText(const std::string& typed, int highest);
bool IsUnsetLimit(const std::string& text);

// The corrections after editing a cell of a channel row.
struct Columns {
    int Mode;
    int Decimals;
    int Min;
    int Max;
    int HighestDecimals;
};
void EndEdit(win::CGridCtrl& grid, int row, int column, const Columns& columns);

} // namespace SmartDacChannelGrid
