#pragma once
// The widget of a report list made with LVS_OWNERDATA (not for callers
// outside the layer): its rows are only a count, nothing is stored for them
// and the toolkit's item machinery never sees them (its model holds the
// columns alone), so a list of any length opens, scrolls and draws as fast
// as a short one. The owner draws the rows in sight (LVS_OWNERDRAWFIXED);
// the selection is a set of row ranges with a focused row, kept through
// column rebuilds. Item changes are not reported: the owner's drawing sees
// every selected and focused row.

#include "win/kernel/WinMessages.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QHeaderView;

namespace win {

class CHeaderCtrl;
class CListCtrl;
class CWnd;

// The columns of the list: headings and formats, no rows.
class OwnerDataColumns : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void InsertColumn(int at, const QString& heading, int format);
    void RemoveColumn(int at);
    int Format(int column) const;

private:
    struct Column {
        QString heading;
        int format = 0;
    };
    std::vector<Column> m_columns;
};

class OwnerDataView : public QAbstractItemView {
public:
    explicit OwnerDataView(DWORD style);
    ~OwnerDataView() override;

    BOOL Attach(CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The widget's own handling of an input, past the filters that route it.
    bool Handle(QObject* target, QEvent* event);

    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const { return m_exStyle; }
    CHeaderCtrl* Header(CListCtrl& wnd);
    void MeasureRows(CListCtrl& wnd);

    int InsertColumn(int column, const QString& heading, int format, int width);
    BOOL DeleteColumn(int column);
    BOOL GetColumn(int column, LVCOLUMN* description) const;
    int ColumnCount() const { return m_columns.columnCount(); }
    int ColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    void SetItemCount(int rows);
    int GetItemCount() const { return m_rows; }
    BOOL SetItemState(int row, UINT state, UINT mask);
    UINT GetItemState(int row, UINT mask) const;
    UINT GetSelectedCount() const;
    int GetNextItem(int start, UINT flags) const;

    BOOL GetSubItemRect(int row, int subItem, int area, RECT& rect) const;
    int HitTest(LVHITTESTINFO* info) const;
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL Scroll(SIZE size);
    BOOL EnsureVisible(int row);

    // The toolkit's item view asks these of its items; the list has none it knows of.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Rows scroll as the platform's report lists scroll: the last top row leaves the last row on the bottom line.
    void updateGeometries() override;

private:
    using RowRanges = std::vector<std::pair<int, int>>;

    void Select(int first, int last, bool on);
    bool IsSelected(int row) const;
    void ClearSelection();
    // The user's choice of a row: alone, toggled (Ctrl) or as the range from the anchor (Shift).
    void ChooseRow(int row, Qt::KeyboardModifiers modifiers);
    int RowAt(int y) const;
    RECT RowRect(int row) const;
    int Pitch() const;
    int HeaderHeight() const;
    // The height of the rows' area, also before the widget was first shown.
    int PageHeight() const;
    UINT DrawState(int row) const;
    void Notify(UINT code, const QPoint& point) const;
    void PaintOwnerDrawn();
    void PaintGridLines();

    OwnerDataColumns m_columns;
    QHeaderView* m_header;
    DWORD m_exStyle = 0;
    bool m_ownerDraw = false;
    bool m_singleSelection = false;
    int m_rows = 0;
    int m_pitch = 1;
    int m_current = -1;
    int m_anchor = -1;
    RowRanges m_selected;
    HWND m_handle = nullptr;
    std::unique_ptr<CHeaderCtrl> m_headerCtrl;
};

// The owner-data widget of the list, or null for a list of stored rows.
OwnerDataView* OwnerDataOf(const CWnd& wnd);

} // namespace win
