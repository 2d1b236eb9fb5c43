#pragma once
// A report list whose cells are edited in place, like a small spreadsheet:
// a current cell, a block selection of cells, moves by keys and mouse, a
// text edit and a drop-down box laid over the current cell, a validation
// message to the parent for every cell the user may have changed, and
// blocks of cells exchanged with the clipboard as tab-separated text.

#include "ui/controls/CCellGridList.h"
#include "ui/controls/CComboBoxLsctr.h"
#include "ui/controls/CComboEdit.h"
#include "ui/controls/CEditLsctr.h"
#include "ui/controls/CellGrid.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"
#include "win/painting/CPen.h"

#include <string>
#include <utility>
#include <vector>

namespace win {
class CDC;
}

// Sent to the parent; wParam the list's window, lParam row low and column high.
constexpr UINT WM_LISTEDIT_VALIDATE = 31001;
constexpr UINT WM_LISTEDIT_CELLCHANGED = 31002;

class CListCtrlEdit : public CCellGridList {
public:
    static constexpr int kAlignmentMask = 0x03;
    static constexpr int kReadOnlyColumn = 0x40;
    static constexpr int kChoiceColumn = 0x100;
    static constexpr COLORREF kCurrentCellColor = 0xC8FAFA;
    static constexpr COLORREF kReadOnlyColor = 0xF0F0F0;
    static constexpr COLORREF kDisabledColor = 0xC0C0C0;
    static constexpr COLORREF kGridColor = 0x808080;
    static constexpr UINT kBlackGridIdBit = 0x80;
    static constexpr int kDropDownExtra = 300;
    static constexpr std::size_t kTypeAheadMax = 511;
    static constexpr UINT kDefaultColumnMask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    static constexpr UINT kCopyCommand = 55001;
    static constexpr UINT kCutCommand = 55002;
    static constexpr UINT kPasteCommand = 55003;

    CListCtrlEdit();
    ~CListCtrlEdit() override;

    BOOL Create(const std::string& text, DWORD style, const RECT& rect, win::CWnd* parent, UINT id = 0) override;
    void DrawItem(win::DRAWITEMSTRUCT* item) override;

    virtual void InsertCellRow(int row);
    virtual void InsertCellColumn(int column);
    // Without the own menu the request goes to the parent as WM_CONTEXTMENU;
    // with it, copy, cut and paste (paste only while the clipboard holds text).
    virtual void ShowContextMenu(win::CWnd* window, int x, int y);

    int AddColumn(
        const std::string& heading, int width, int column, int subItem, int format, UINT mask = kDefaultColumnMask);
    void CreateCellEditors();
    void EnableContextMenu();
    void SetComboItems(int column, const std::vector<std::string>& items);
    void GetComboItems(int column, std::vector<std::string>& items) const;
    // Never notifies the parent. Rows are added by writing column 0.
    BOOL SetCellText(int row, int column, const std::string& text);
    // Sizes the window to the table: mode 0 the whole table without scroll
    // bars, 1 its width beside a vertical scroll bar, 2 its height above a
    // horizontal one.
    void FitToRows(int mode, int extraWidth, int extraHeight);

    void CopyCells(bool cut);
    void PasteCells();

    // -1, -1 when there is none.
    int GetCurrentRow() const { return m_row; }
    int GetCurrentColumn() const { return m_column; }
    bool IsCellSelected(int row, int column) const;
    bool IsCellEditable(int column) const;
    // Searches from the cell in a direction (0 forward, 1 backward, 2 down, 3 up); updates it when found.
    bool FindEditableCell(int& row, int& column, int direction) const;
    void MoveToCell(int row, int column);
    void BeginEdit();
    void ClearCellSelection();
    BOOL GetCellRect(int row, int column, RECT& rect) const;
    // The cell under a client point, or -1, -1.
    std::pair<int, int> CellFromPoint(POINT point) const;

    CEditLsctr& GetCellEdit() { return m_edit; }
    CComboBoxLsctr& GetCellCombo() { return m_combo; }
    // Attached only while the drop-down box has an edit part.
    CComboEdit& GetCellComboEdit() { return m_comboEdit; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void GridRowInserted(int row) override { InsertCellRow(row); }
    void GridRowDeleted(int row) override { m_marks.EraseRow(row); }
    void GridCleared() override { m_marks.rows.clear(); }
    void GridColumnInserted(int column) override { InsertCellColumn(column); }
    void GridColumnDeleted(int column) override { m_marks.EraseColumn(column); }

private:
    void AttachComboEdit();
    int ColumnFormat(int column) const;
    LRESULT Validate(int row, int column);
    void RestoreCell(int row, int column, const std::string& text);
    void HideEditors();
    void MarkBlock(int fromRow, int fromColumn, int toRow, int toColumn);
    void InvalidateCell(int row, int column);

    LRESULT OnKeyDown(WPARAM key, LPARAM flags);
    bool MoveByKey(WPARAM key, int& row, int& column);
    void ExtendBlockByKey(WPARAM key);
    void OnEscape(WPARAM key, LPARAM flags);
    void ScrollIntoView(int row, int column);
    LRESULT OnChar(WPARAM key, LPARAM flags);
    void OnLeftButtonDown(WPARAM keys, POINT point);
    void OnMouseMove(WPARAM keys, POINT point);
    void OnClick(POINT point);
    void MoveToEditableHit(POINT point);
    void OnSetFocus(win::HWND previous);
    void OnKillFocus();
    bool IsOwnWindow(const win::CWnd* wnd) const;
    void OnComboCommand(UINT code);
    void OnScrollNotice(UINT code);
    void OnCommand(UINT id);

    void DrawCell(win::CDC& dc, int row, int column, RECT cell, bool selectedRow);
    void MeasureItem(win::MEASUREITEMSTRUCT* item);

    bool m_editingEnabled = false;
    int m_row = -1;
    int m_column = -1;
    int m_lastColumn = 0;
    int m_column0Format = 0;
    std::vector<std::pair<int, std::vector<std::string>>> m_choices;
    CellGrid<bool> m_marks;
    bool m_blockSelecting = false;
    POINT m_anchor { -1, -1 };
    POINT m_lastDrag { -1, -1 };
    POINT m_extent { 0, 0 };
    int m_lastReported = 0;
    bool m_ownMenu = false;

    win::CPen m_gridPen;
    CEditLsctr m_edit;
    CComboBoxLsctr m_combo;
    CComboEdit m_comboEdit;
};
