#pragma once
// The widget of a report list made with LVS_OWNERDATA (not for callers
// outside the layer): its rows are only a count, nothing is stored for them,
// and the owner draws the visible ones (LVS_OWNERDRAWFIXED), so a list of
// any length opens and draws as fast as a short one. The selection is kept
// per row as the platform keeps it, also while the columns are rebuilt.
// Item changes are not reported; the owner's drawing sees every selected
// and focused row.

#include "win/kernel/WinMessages.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace win {

class CHeaderCtrl;
class CListCtrl;
class CWnd;

class OwnerDataRows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetRowCount(int rows);
    void InsertColumn(int at, const QString& heading, int format);
    void RemoveColumn(int at);
    int Format(int column) const;

private:
    struct Column {
        QString heading;
        int format = 0;
    };
    std::vector<Column> m_columns;
    int m_rows = 0;
};

class OwnerDataView : public QTableView {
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

    void SetItemCount(int rows);
    int GetItemCount() const { return m_rows.rowCount(); }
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

protected:
    void paintEvent(QPaintEvent* event) override;
    // The rows scroll as the platform's report lists scroll: the last top row leaves the last row on the bottom line.
    void updateGeometries() override;

private:
    using RowRanges = std::vector<std::pair<int, int>>;

    RowRanges SelectedRanges() const;
    void Reselect(const RowRanges& ranges, int current);
    RECT RowRect(int row) const;
    int Pitch() const;
    // The height of the rows' area, also before the widget was first shown.
    int PageHeight() const;
    UINT DrawState(int row) const;
    void PaintOwnerDrawn();
    void PaintGridLines();

    OwnerDataRows m_rows;
    DWORD m_exStyle = 0;
    bool m_ownerDraw = false;
    RowRanges m_keptSelection;
    int m_keptCurrent = -1;
    std::unique_ptr<CHeaderCtrl> m_header;
};

// The owner-data widget of the list, or null for a list of stored rows.
OwnerDataView* OwnerDataOf(const CWnd& wnd);

} // namespace win
