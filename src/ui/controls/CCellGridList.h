#pragma once
// A report list that keeps a grid of per-cell values beside its rows and
// columns: every item and column insert or delete tells the grid, through
// hooks that the list of colours and the editable list fill in.

#include "win/controls/CListCtrl.h"

#include <string>

class CCellGridList : public win::CListCtrl {
public:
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
    virtual void GridRowInserted(int row) = 0;
    virtual void GridRowDeleted(int row) = 0;
    virtual void GridCleared() = 0;
    virtual void GridColumnInserted(int column) = 0;
    virtual void GridColumnDeleted(int column) = 0;
};
