#pragma once
// What the two owner-drawn report lists (the list of colours and the
// editable list) share: the list font with the row height it gives, the
// highlight brushes, the text alignment of a column, a column 0 that keeps its format, and a grid of per-cell
// values beside the rows and columns, which every item and column insert or
// delete tells through hooks.

#include "win/controls/CListCtrl.h"
#include "win/controls/ListViewTypes.h"
#include "win/painting/CBrush.h"
#include "win/painting/CFont.h"

#include <string>

class CCellGridList : public win::CListCtrl {
public:
    // The system's icon-title font until SetListFont.
    CCellGridList();

    // The font of the rows and the header.
    void SetListFont(const LOGFONT& font);
    virtual BOOL DeleteItem(int row);
    virtual BOOL DeleteAllItems();
    virtual int InsertItemFull(
        UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam);
    virtual int InsertItemImage(int item, const std::string& text, int image);
    virtual int InsertItemText(int item, const std::string& text);
    virtual int InsertItemStruct(const win::LVITEM* item);
    virtual int InsertColumnFormat(int index, const std::string& heading, int format, int width, int subItem);
    virtual int InsertColumnStruct(int index, const win::LVCOLUMN* column);
    virtual BOOL DeleteColumn(int column);

protected:
    // The DrawText alignment of a column format (left, right or centred).
    static UINT TextAlignment(int format);
    // The font's text height and external leading, plus extra pixels.
    UINT FontRowHeight(int extra);
    // The list left-aligns a column made at index 0; a copy moved there keeps its format.
    int InsertColumnKeepingFormat(int column, const win::LVCOLUMN& description);

    virtual void GridRowInserted(int row) = 0;
    virtual void GridRowDeleted(int row) = 0;
    virtual void GridCleared() = 0;
    virtual void GridColumnInserted(int column) = 0;
    virtual void GridColumnDeleted(int column) = 0;

    win::CFont m_font;
    win::CBrush m_highlightBrush;
    win::CBrush m_windowBrush;
};
