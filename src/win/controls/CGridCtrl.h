#pragma once
// A grid of text cells with fixed header rows and columns: column widths and
// row heights in pixels, cell alignment (DT_LEFT, DT_CENTER, DT_RIGHT), and
// cells that offer an editable choice list. Row 0 and column 0 count from the
// top-left corner, the fixed cells included. Fixed rows and columns are drawn
// as headers, stay in place while the other cells scroll under them (the top
// rows follow sideways, the left columns up and down) and are never edited. When the user ends editing a
// cell the parent gets WM_NOTIFY with GVN_ENDLABELEDIT and the cell.

#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"

#include <string>
#include <vector>

namespace win {

constexpr UINT GVN_ENDLABELEDIT = UINT(-106);

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow = 0;
    int iColumn = 0;
};

class CGridCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    void SetRowCount(int rows);
    int GetRowCount() const;
    void SetColumnCount(int columns);
    int GetColumnCount() const;
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    // A fixed-pitch font of the face and pixel height for every cell.
    void SetGridFont(const std::string& face, int height);

    void SetItemText(int row, int column, const std::string& text);
    std::string GetItemText(int row, int column) const;
    void SetItemFormat(int row, int column, UINT format);
    UINT GetItemFormat(int row, int column) const;
    // An empty list makes the cell a plain text cell again.
    void SetItemChoices(int row, int column, const std::vector<std::string>& choices);
    std::vector<std::string> GetItemChoices(int row, int column) const;
};

} // namespace win
