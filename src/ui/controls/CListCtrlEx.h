#pragma once
// The report list of the setting and list dialogs: columns that remember the
// format they were added with and are sized to their heading when no width is
// given, and cells that are filled row by row.

#include "win/controls/CListCtrl.h"

#include <string>
#include <vector>

class CListCtrlEx : public win::CListCtrl {
public:
    static constexpr int kHeadingMargin = 15;

    // A width below 1 makes the column as wide as its heading plus 15 pixels.
    // The index of the new column, or -1.
    int AddColumn(const std::string& heading, int width, int column, int format = LVCFMT_LEFT);
    void DeleteAllColumns();
    // The format the column was added with (in the order of AddColumn), or -1.
    int GetColumnFormat(int column) const;
    // The width of a text in the list's font plus the heading margin.
    int GetTextColumnWidth(const std::string& text) const;

    // A missing row is inserted when column 0 is set; any other column of a
    // missing row is refused (FALSE).
    BOOL SetCellText(int row, int column, const std::string& text);

private:
    std::vector<int> m_columnFormats;
};
