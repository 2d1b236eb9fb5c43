#include "ui/controls/CListCtrlEx.h"

int CListCtrlEx::AddColumn(const std::string& heading, int width, int column, int format)
{
    const int inserted = InsertColumn(column, heading, format, width < 1 ? GetTextColumnWidth(heading) : width);
    if (inserted != -1)
        m_columnFormats.push_back(format);
    return inserted;
}

void CListCtrlEx::DeleteAllColumns()
{
    while (GetColumnCount() > 0 && DeleteColumn(0)) { }
    m_columnFormats.clear();
}

int CListCtrlEx::GetColumnFormat(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnFormats.size())
        ? m_columnFormats[static_cast<std::size_t>(column)]
        : -1;
}

int CListCtrlEx::GetTextColumnWidth(const std::string& text) const
{
    return MeasureText(text).cx + kHeadingMargin;
}

BOOL CListCtrlEx::SetCellText(int row, int column, const std::string& text)
{
    if (row >= 0 && row < GetItemCount())
        return SetItemText(row, column, text);
    if (column != 0 || row < 0)
        return FALSE;
    return InsertItem(row, text) != -1 ? TRUE : FALSE;
}
