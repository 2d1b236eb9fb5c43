#include "ui/controls/CCellGridList.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/SystemParameters.h"
#include "win/painting/CDC.h"

CCellGridList::CCellGridList()
{
    LOGFONT font;
    win::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0);
    m_font.CreateFontIndirect(&font);
    m_highlightBrush.CreateSolidBrush(win::GetSysColor(COLOR_HIGHLIGHT));
    m_windowBrush.CreateSolidBrush(win::GetSysColor(COLOR_WINDOW));
}

UINT CCellGridList::TextAlignment(int format)
{
    switch (format & 0x3) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

void CCellGridList::SetListFont(const LOGFONT& font)
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&font);
    SetFont(&m_font, TRUE);
    if (win::CHeaderCtrl* header = GetHeaderCtrl())
        header->SetFont(&m_font, TRUE);
}

UINT CCellGridList::FontRowHeight(int extra)
{
    win::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&m_font);
    TEXTMETRIC metrics;
    dc.GetTextMetrics(&metrics);
    return UINT(metrics.tmHeight + metrics.tmExternalLeading + extra);
}

int CCellGridList::InsertColumnKeepingFormat(int column, const win::LVCOLUMN& description)
{
    const int inserted = InsertColumnStruct(column, &description);
    if (column == 0) {
        InsertColumnStruct(1, &description);
        DeleteColumn(0);
    }
    return inserted;
}

BOOL CCellGridList::DeleteItem(int row)
{
    if (!CListCtrl::DeleteItem(row))
        return FALSE;
    GridRowDeleted(row);
    return TRUE;
}

BOOL CCellGridList::DeleteAllItems()
{
    if (!CListCtrl::DeleteAllItems())
        return FALSE;
    GridCleared();
    return TRUE;
}

int CCellGridList::InsertItemFull(
    UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam)
{
    const int inserted = CListCtrl::InsertItem(mask, item, text, state, stateMask, image, lParam);
    if (inserted != -1)
        GridRowInserted(item);
    return inserted;
}

int CCellGridList::InsertItemImage(int item, const std::string& text, int image)
{
    const int inserted = CListCtrl::InsertItem(item, text, image);
    if (inserted != -1)
        GridRowInserted(item);
    return inserted;
}

int CCellGridList::InsertItemText(int item, const std::string& text)
{
    const int inserted = CListCtrl::InsertItem(item, text);
    if (inserted != -1)
        GridRowInserted(item);
    return inserted;
}

int CCellGridList::InsertItemStruct(const win::LVITEM* item)
{
    const int inserted = CListCtrl::InsertItem(item);
    if (inserted != -1)
        GridRowInserted(item->iItem);
    return inserted;
}

int CCellGridList::InsertColumnFormat(int index, const std::string& heading, int format, int width, int subItem)
{
    win::LVCOLUMN description;
    description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | (subItem != -1 ? LVCF_SUBITEM : 0);
    description.fmt = format;
    description.cx = width;
    description.pszText = heading.c_str();
    description.iSubItem = subItem;
    return InsertColumnStruct(index, &description);
}

int CCellGridList::InsertColumnStruct(int index, const win::LVCOLUMN* column)
{
    const int inserted = CListCtrl::InsertColumn(index, column);
    if (inserted != -1)
        GridColumnInserted(index);
    return inserted;
}

BOOL CCellGridList::DeleteColumn(int column)
{
    if (!CListCtrl::DeleteColumn(column))
        return FALSE;
    GridColumnDeleted(column);
    return TRUE;
}
