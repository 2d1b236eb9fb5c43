/*
 * Implements a report list whose rows are computed, not stored: a row's top is its index times the
 * pitch, less the vertical scroll value, and hit testing, scrolling and painting all rest on that.
 * CreateOwnerDataList builds the widget, and Attach binds it to a window object, routes its input
 * and measures the rows. Mouse and key handlers turn input into a row for ChooseRow, which updates
 * the selected ranges, anchor and current row, then scrolls and repaints. A change to the row
 * count, pitch or columns must be followed by updateGeometries, because the scroll ranges derive
 * from them.
 */
#include "win/controls/OwnerDataList_p.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/ControlInput_p.h"
#include "win/controls/ListViewTypes.h"
#include "win/controls/OwnerDrawnRows_p.h"
#include "win/controls/ReportHeader_p.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>
#include <vector>

namespace win {
namespace {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The two low bits are compared as one value, so other bits in format do not matter. A value that
// is neither right nor center falls through to left.
Qt::Alignment AlignmentOf(int format)
{
    if ((format & 0x3) == LVCFMT_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if ((format & 0x3) == LVCFMT_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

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
    // The position in this vector is also the header's logical section number.
    std::vector<Column> m_columns;
};

// The base view supplies the frame, viewport and scroll bars, while selection, keys, mouse and
// painting are handled here by row number, without model indexes.
class OwnerDataView : public QAbstractItemView, public OwnerDataList {
public:
    explicit OwnerDataView(DWORD style);
    ~OwnerDataView() override;

    BOOL Attach(CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // The widget's own handling of an input, past the filters that route it.
    bool Handle(QObject* target, QEvent* event);

    DWORD SetExtendedStyle(DWORD exStyle) override;
    DWORD GetExtendedStyle() const override { return m_exStyle; }
    CHeaderCtrl* Header(CListCtrl& wnd) override;
    void MeasureRows(CListCtrl& wnd) override;

    int InsertColumn(int column, const std::string& heading, int format, int width) override;
    BOOL DeleteColumn(int column) override;
    BOOL GetColumn(int column, LVCOLUMN* description) const override;
    int ColumnCount() const override { return m_columns.columnCount(); }
    int ColumnWidth(int column) const override;
    BOOL SetColumnWidth(int column, int width) override;

    void SetItemCount(int rows) override;
    int GetItemCount() const override { return m_rows; }
    BOOL SetItemState(int row, UINT state, UINT mask) override;
    UINT GetItemState(int row, UINT mask) const override;
    UINT GetSelectedCount() const override;
    int GetNextItem(int start, UINT flags) const override;

    BOOL GetSubItemRect(int row, int subItem, int area, RECT& rect) const override;
    int HitTest(LVHITTESTINFO* info) const override;
    int GetTopIndex() const override;
    int GetCountPerPage() const override;
    BOOL Scroll(SIZE size) override;
    BOOL EnsureVisible(int row) override;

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
    // A child widget of the view, so Qt's parent ownership deletes it.
    QHeaderView* m_header;
    DWORD m_exStyle = 0;
    bool m_ownerDraw = false;
    bool m_singleSelection = false;
    int m_rows = 0;
    // Kept at 1 or more, because row lookups divide by it.
    int m_pitch = 1;
    // The focused row, or -1 for none. SetItemCount resets it when the row no longer exists.
    int m_current = -1;
    // The fixed end of a Shift range, or -1 while no row has been chosen or focused.
    int m_anchor = -1;
    // Inclusive first and last rows, sorted, without overlap and with at least one unselected row
    // between neighbours. IsSelected, GetNextItem and GetSelectedCount depend on this form, so
    // additions go through Select.
    RowRanges m_selected;
    HWND m_handle = nullptr;
    std::unique_ptr<CHeaderCtrl> m_headerCtrl;
};

int OwnerDataColumns::rowCount(const QModelIndex&) const
{
    return 0;
}

int OwnerDataColumns::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant OwnerDataColumns::data(const QModelIndex&, int) const
{
    return QVariant();
}

QVariant OwnerDataColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    const Column& column = m_columns[std::size_t(section)];
    if (role == Qt::DisplayRole)
        return column.heading;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(column.format));
    if (role == kHeaderFormatRole)
        return column.format;
    return QVariant();
}

// The position must lie between 0 and the number of columns, which the view's InsertColumn ensures
// by clamping. The begin and end calls must enclose the change, since they are what tells the
// header to add a section.
void OwnerDataColumns::InsertColumn(int at, const QString& heading, int format)
{
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(m_columns.begin() + at, Column { heading, format });
    endInsertColumns();
}

void OwnerDataColumns::RemoveColumn(int at)
{
    beginRemoveColumns(QModelIndex(), at, at);
    m_columns.erase(m_columns.begin() + at);
    endRemoveColumns();
}

// A column out of range gives 0 instead of reading past the vector.
int OwnerDataColumns::Format(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[std::size_t(column)].format : 0;
}

OwnerDataView::OwnerDataView(DWORD style)
    : m_header(new QHeaderView(Qt::Horizontal, this))
    , m_ownerDraw((style & LVS_OWNERDRAWFIXED) != 0)
    , m_singleSelection((style & LVS_SINGLESEL) != 0)
{
    setModel(&m_columns);
    setFocusPolicy(Qt::StrongFocus);
    m_header->setModel(&m_columns);
    m_header->setStretchLastSection(false);
    m_header->setHighlightSections(false);
    // Attach turns section clicks into LVN_COLUMNCLICK, so with LVS_NOSORTHEADER the parent gets
    // no such notification.
    m_header->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    // A provisional height of one text line, until Attach calls MeasureRows.
    m_pitch = std::max(fontMetrics().height(), 1);
    // A new section width changes the header's length and with it the horizontal scroll range.
    // SetColumnWidth relies on this connection and does no layout or repaint of its own.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] { updateGeometries(); });
}

OwnerDataView::~OwnerDataView()
{
    // The model is a member: the views let go of it before it goes.
    m_header->setModel(nullptr);
    setModel(nullptr);
}

// The steps depend on their order: the handle can be read once the control is attached, and
// MeasureRows comes last because it needs the window's control id and parent to ask for the row
// height.
BOOL OwnerDataView::Attach(
    CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!WindowAccess::AttachControl(wnd, this, "SysListView32", text, style, rect, parent, id))
        return FALSE;
    m_handle = wnd.GetSafeHwnd();
    RouteControlInput(this,
        kInputKeys | kInputDoubleClicks | kInputRightButton | kInputContextMenu | kInputLeftButton | kInputFocus
            | kInputComposition,
        [this](QObject* target, QEvent* event) { return Handle(target, event); });
    // The slot captures the handle by value, so it refers to neither wnd nor the view's fields.
    const HWND handle = m_handle;
    connect(m_header, &QHeaderView::sectionClicked, this, [handle](int column) {
        NMLISTVIEW info;
        info.hdr.code = LVN_COLUMNCLICK;
        info.iSubItem = column;
        NotifyParent(handle, info.hdr);
    });
    MeasureRows(wnd);
    return TRUE;
}

// Viewport events go straight to viewportEvent, which hands them to the mouse handlers below.
// Direct calls do not pass through the event filters again, as posting or sending the event would.
bool OwnerDataView::Handle(QObject* target, QEvent* event)
{
    return target == viewport() ? viewportEvent(event) : QAbstractItemView::event(event);
}

// Replaces the whole style, without a mask. Painting looks at LVS_EX_GRIDLINES, hence the repaint.
DWORD OwnerDataView::SetExtendedStyle(DWORD exStyle)
{
    const DWORD previous = m_exStyle;
    m_exStyle = exStyle;
    viewport()->update();
    return previous;
}

// The wrapper is made on the first call and kept, so later calls return the same pointer and their
// wnd argument has no effect. The view owns it, and callers must not delete it.
CHeaderCtrl* OwnerDataView::Header(CListCtrl& wnd)
{
    if (!m_headerCtrl) {
        m_headerCtrl = std::make_unique<CHeaderCtrl>();
        WindowAccess::Attach(*m_headerCtrl, m_header, &wnd, 0, WS_CHILD | WS_VISIBLE);
    }
    return m_headerCtrl.get();
}

// An owner-drawn list lets its owner choose the height by changing the struct during the message.
// Other lists use the font height.
void OwnerDataView::MeasureRows(CListCtrl& wnd)
{
    int height = fontMetrics().height();
    if (m_ownerDraw) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTVIEW;
        measure.CtlID = wnd.GetDlgCtrlID();
        measure.itemWidth = UINT(viewport()->width());
        // Filled in beforehand, so an owner that does not answer leaves rows one text line high.
        measure.itemHeight = UINT(height);
        // Without a parent the list receives the message itself, shifted by WM_REFLECT_BASE to set
        // it apart from a plain WM_MEASUREITEM.
        CWnd* owner = wnd.GetParent() != nullptr ? wnd.GetParent() : &wnd;
        owner->SendMessage(owner == &wnd ? WM_REFLECT_BASE + WM_MEASUREITEM : WM_MEASUREITEM, measure.CtlID,
            reinterpret_cast<LPARAM>(&measure));
        height = int(measure.itemHeight);
    }
    // An owner may answer 0, which would make the row computations divide by zero.
    m_pitch = std::max(height, 1);
    updateGeometries();
    viewport()->update();
}

// A position past the end appends: column 9 in a list of two columns is inserted at 2, and 2 is
// returned. A negative position inserts nothing and gives -1.
int OwnerDataView::InsertColumn(int column, const std::string& heading, int format, int width)
{
    if (column < 0)
        return -1;
    const int at = std::min(column, m_columns.columnCount());
    // The platform's first column is always left-aligned when it is made.
    m_columns.InsertColumn(at, QString::fromStdString(Cp932ToUtf8(heading)), at == 0 ? format & ~0x3 : format);
    // The section exists only after the model has announced the insertion, so the width is set
    // second. A negative width becomes 100, while 0 is kept.
    m_header->resizeSection(at, width >= 0 ? width : 100);
    updateGeometries();
    viewport()->update();
    return at;
}

BOOL OwnerDataView::DeleteColumn(int column)
{
    if (column < 0 || column >= m_columns.columnCount())
        return FALSE;
    m_columns.RemoveColumn(column);
    updateGeometries();
    viewport()->update();
    return TRUE;
}

// Format, width and subitem are each filled when their mask bit is set. Other mask bits are passed
// over and do not change the result.
BOOL OwnerDataView::GetColumn(int column, LVCOLUMN* description) const
{
    if (description == nullptr || column < 0 || column >= m_columns.columnCount())
        return FALSE;
    if (description->mask & LVCF_FMT)
        description->fmt = m_columns.Format(column);
    if (description->mask & LVCF_WIDTH)
        description->cx = ColumnWidth(column);
    if (description->mask & LVCF_SUBITEM)
        description->iSubItem = column;
    return TRUE;
}

int OwnerDataView::ColumnWidth(int column) const
{
    return column >= 0 && column < m_columns.columnCount() ? m_header->sectionSize(column) : 0;
}

BOOL OwnerDataView::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_columns.columnCount())
        return FALSE;
    m_header->resizeSection(column, std::max(width, 0));
    return TRUE;
}

// Selected rows below the new count stay selected. The focused row and the anchor are dropped if
// they fall outside it.
void OwnerDataView::SetItemCount(int rows)
{
    m_rows = std::max(rows, 0);
    // Cuts the selection at the new end: with ranges 2-5 and 8-9 and a new count of 4, what
    // remains is 2-3.
    Select(m_rows, INT_MAX, false);
    if (m_current >= m_rows)
        m_current = -1;
    if (m_anchor >= m_rows)
        m_anchor = -1;
    updateGeometries();
    viewport()->update();
}

// Rebuilds the range list with rows first to last, both included, switched on or off. Selecting
// 5-8 beside 2-4 and 8-9 first absorbs 8-9 into 5-9, then joins it to 2-4, leaving 2-9.
// Deselecting 4-6 from 2-9 leaves 2-3 and 7-9.
void OwnerDataView::Select(int first, int last, bool on)
{
    // An empty range changes nothing. SetItemState can pass one, 0 to -1, when it addresses all
    // rows of an empty list.
    if (first > last)
        return;
    RowRanges kept;
    for (const auto& [top, bottom] : m_selected) {
        if (bottom < first || top > last) {
            kept.emplace_back(top, bottom);
            continue;
        }
        // An overlapped range is swallowed by widening the new one, which is added once after the
        // loop.
        if (on) {
            first = std::min(first, top);
            last = std::max(last, bottom);
            continue;
        }
        // When deselecting, the parts on either side survive, so one range can become two.
        if (top < first)
            kept.emplace_back(top, first - 1);
        if (bottom > last)
            kept.emplace_back(last + 1, bottom);
    }
    if (on)
        kept.emplace_back(first, last);
    // The new range was appended last, whatever its position, while the merge below compares each
    // range just with the one before it.
    std::sort(kept.begin(), kept.end());
    // Touching ranges become one.
    m_selected.clear();
    for (const auto& range : kept) {
        if (!m_selected.empty() && range.first <= m_selected.back().second + 1)
            m_selected.back().second = std::max(m_selected.back().second, range.second);
        else
            m_selected.push_back(range);
    }
}

// The search finds the first range that starts after row, so the range before it is the one that
// can hold row. With 2-5 and 8-9, row 6 stops at 8-9, and 2-5 ends too early, so the answer is
// false. Row -1 has no range before it and is also false.
bool OwnerDataView::IsSelected(int row) const
{
    const auto after = std::upper_bound(m_selected.begin(), m_selected.end(), std::pair { row, INT_MAX });
    return after != m_selected.begin() && std::prev(after)->second >= row;
}

void OwnerDataView::ClearSelection()
{
    m_selected.clear();
}

// The mask names the bits to change and state gives their new values. A negative row addresses all
// rows, and a row at or past the count fails.
BOOL OwnerDataView::SetItemState(int row, UINT state, UINT mask)
{
    if (row >= m_rows)
        return FALSE;
    const int first = row < 0 ? 0 : row;
    const int last = row < 0 ? m_rows - 1 : row;
    if (mask & LVIS_SELECTED) {
        // A single-selection list drops its old choice before taking the new one. When all rows
        // are addressed, the call below narrows the range to the first row.
        if (m_singleSelection && (state & LVIS_SELECTED))
            ClearSelection();
        Select(first, m_singleSelection && (state & LVIS_SELECTED) ? first : last, (state & LVIS_SELECTED) != 0);
    }
    if (mask & LVIS_FOCUSED) {
        // Focus also moves the anchor, so a following Shift range starts here. With a negative row
        // the last row gets the focus. Removing focus leaves the anchor alone.
        if (state & LVIS_FOCUSED)
            m_current = m_anchor = last;
        else if (m_current >= first && m_current <= last)
            m_current = -1;
    }
    viewport()->update();
    return TRUE;
}

UINT OwnerDataView::GetItemState(int row, UINT mask) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    UINT state = 0;
    if (IsSelected(row))
        state |= LVIS_SELECTED;
    if (row == m_current)
        state |= LVIS_FOCUSED;
    return state & mask;
}

// Ranges include both ends and never overlap, so their lengths simply add up: 2-5 and 8-9 give 4 +
// 2 = 6.
UINT OwnerDataView::GetSelectedCount() const
{
    UINT count = 0;
    for (const auto& [top, bottom] : m_selected)
        count += UINT(bottom - top + 1);
    return count;
}

// The search begins after start, or at row 0 when start is negative, so a caller can walk the rows
// by passing each result back until it gets -1.
int OwnerDataView::GetNextItem(int start, UINT flags) const
{
    const int from = start < 0 ? 0 : start + 1;
    // At most one row has the focus, so there is nothing to search. If LVNI_SELECTED is set too,
    // that row must also be selected.
    if (flags & LVNI_FOCUSED) {
        const bool selectedOk = !(flags & LVNI_SELECTED) || IsSelected(m_current);
        return m_current >= from && selectedOk ? m_current : -1;
    }
    // The ranges are sorted, so the first one ending at or after from holds the answer. With 2-5
    // and 8-9, start 3 gives 4 and start 5 gives 8.
    if (flags & LVNI_SELECTED) {
        for (const auto& [top, bottom] : m_selected) {
            if (bottom >= from)
                return std::max(top, from);
        }
        return -1;
    }
    return from < m_rows ? from : -1;
}

BOOL OwnerDataView::GetSubItemRect(int row, int subItem, int area, RECT& rect) const
{
    const int columns = m_columns.columnCount();
    // Subitem 0 with LVIR_BOUNDS means the whole row, not a cell, so it is accepted even when the
    // list has no columns.
    if (row < 0 || row >= m_rows || subItem < 0 || (subItem >= columns && !(subItem == 0 && area == LVIR_BOUNDS)))
        return FALSE;
    rect = RowRect(row);
    if (subItem == 0 && area == LVIR_BOUNDS)
        return TRUE;
    // The header's viewport position already allows for horizontal scrolling, so it matches the
    // coordinates of RowRect.
    rect.left = m_header->sectionViewportPosition(subItem);
    rect.right = rect.left + m_header->sectionSize(subItem);
    return TRUE;
}

// Takes viewport coordinates and overwrites the item, subitem and flags even on a miss. A point
// below the last row or right of the last column is LVHT_NOWHERE, while LVHT_ABOVE and LVHT_BELOW
// mean outside the viewport's height.
int OwnerDataView::HitTest(LVHITTESTINFO* info) const
{
    if (info == nullptr)
        return -1;
    info->iItem = -1;
    info->iSubItem = 0;
    const POINT at = info->pt;
    info->flags = at.y < 0 ? LVHT_ABOVE : at.y >= viewport()->height() ? LVHT_BELOW : LVHT_NOWHERE;
    if (info->flags != LVHT_NOWHERE)
        return -1;
    const int row = RowAt(int(at.y));
    const RECT rect = row >= 0 ? RowRect(row) : RECT {};
    if (row < 0 || at.x < rect.left || at.x >= rect.right)
        return -1;
    info->flags = LVHT_ONITEM;
    info->iItem = row;
    // The header answers -1 where it has no section, which is reported as subitem 0.
    info->iSubItem = std::max(m_header->logicalIndexAt(int(at.x)), 0);
    return row;
}

// The division rounds down, so a row partly scrolled off the top still counts as the top row. The
// upper bound covers a scroll value that lies beyond the rows.
int OwnerDataView::GetTopIndex() const
{
    return m_rows == 0 ? 0 : std::min(verticalScrollBar()->value() / Pitch(), m_rows - 1);
}

// Counts whole rows: a height of 100 with a pitch of 16 gives 6.
int OwnerDataView::GetCountPerPage() const
{
    return std::max(PageHeight() / Pitch(), 0);
}

BOOL OwnerDataView::Scroll(SIZE size)
{
    // The scroll bars clamp to their ranges, so these must be current before a value is set.
    updateGeometries();
    if (size.cy != 0 && m_rows > 0) {
        const int pitch = Pitch();
        // Report lists scroll by whole rows: a part of a row counts as one.
        const int rows = size.cy > 0 ? (int(size.cy) + pitch - 1) / pitch : -((int(-size.cy) + pitch - 1) / pitch);
        // With a pitch of 16, a distance of 20 moves (20 + 15) / 16 = 2 rows down, and -5 moves
        // one row up.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rows * pitch);
    }
    if (size.cx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(size.cx));
    return TRUE;
}

// Scrolls as little as needed. A row above the page becomes the top row, and a row below it
// becomes the last whole row: with 10 rows per page and the top at 3, row 25 moves the top to 16,
// showing 16 to 25.
BOOL OwnerDataView::EnsureVisible(int row)
{
    if (row < 0 || row >= m_rows)
        return FALSE;
    updateGeometries();
    const int top = GetTopIndex();
    // A viewport lower than one row counts as a page of one, so the wanted row becomes the top
    // row.
    const int page = std::max(GetCountPerPage(), 1);
    if (row < top)
        verticalScrollBar()->setValue(row * Pitch());
    else if (row >= top + page)
        verticalScrollBar()->setValue((row - page + 1) * Pitch());
    return TRUE;
}

QRect OwnerDataView::visualRect(const QModelIndex&) const
{
    return QRect();
}

void OwnerDataView::scrollTo(const QModelIndex&, ScrollHint) { }

QModelIndex OwnerDataView::indexAt(const QPoint&) const
{
    return QModelIndex();
}

QModelIndex OwnerDataView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    return QModelIndex();
}

int OwnerDataView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int OwnerDataView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool OwnerDataView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void OwnerDataView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) { }

QRegion OwnerDataView::visualRegionForSelection(const QItemSelection&) const
{
    return QRegion();
}

// Expects an existing row. Shift leaves the anchor in place: with the anchor at 3, Shift on 7
// selects 3-7 and Shift on 1 then selects 1-3. Ctrl with Shift adds the range to the earlier
// selection. A single-selection list ignores both keys.
void OwnerDataView::ChooseRow(int row, Qt::KeyboardModifiers modifiers)
{
    const bool control = (modifiers & Qt::ControlModifier) && !m_singleSelection;
    // Without an anchor there is no range to span, so Shift has no effect.
    const bool shift = (modifiers & Qt::ShiftModifier) && !m_singleSelection && m_anchor >= 0;
    if (shift) {
        if (!control)
            ClearSelection();
        Select(std::min(m_anchor, row), std::max(m_anchor, row), true);
    } else if (control) {
        Select(row, row, !IsSelected(row));
        m_anchor = row;
    } else {
        ClearSelection();
        Select(row, row, true);
        m_anchor = row;
    }
    m_current = row;
    EnsureVisible(row);
    viewport()->update();
}

void OwnerDataView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    LVHITTESTINFO hit;
    hit.pt = POINT { point.x(), point.y() };
    const int row = HitTest(&hit);
    if (event->button() == Qt::RightButton) {
        // A right click on a selected row keeps the whole selection, so a command that follows can
        // apply to all of it. On an unselected row it selects that row alone.
        if (row >= 0 && !IsSelected(row))
            ChooseRow(row, Qt::NoModifier);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (row >= 0) {
        ChooseRow(row, event->modifiers());
    } else if (!(event->modifiers() & Qt::ControlModifier)) {
        // A left press on empty space clears the selection unless Ctrl is held. The focused row
        // and the anchor stay.
        ClearSelection();
        viewport()->update();
    }
}

// The click is reported on release, after the press has updated the selection, so the parent's
// handler sees the new state.
void OwnerDataView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Notify(NM_CLICK, event->position().toPoint());
}

void OwnerDataView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Notify(NM_DBLCLK, event->position().toPoint());
}

// A drag extends the selection from the row pressed, as on the platform.
void OwnerDataView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_anchor < 0)
        return;
    const int row = std::clamp(RowAt(event->position().toPoint().y()), 0, std::max(m_rows - 1, 0));
    // Moves within the current row are skipped. In a single-selection list ChooseRow drops the
    // Shift, so the drag moves the selection instead of extending it.
    if (m_rows > 0 && row != m_current)
        ChooseRow(row, Qt::ShiftModifier);
}

void OwnerDataView::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event goes on to the parent widget.
    if (m_rows == 0) {
        event->ignore();
        return;
    }
    // A page step is one row short of the visible count, so one row stays in sight as context: 10
    // visible rows move by 9.
    const int page = std::max(GetCountPerPage() - 1, 1);
    const int current = std::max(m_current, 0);
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        row = current - 1;
        break;
    case Qt::Key_Down:
        // With no focused row, Down goes to row 0, not to row 1.
        row = m_current < 0 ? 0 : current + 1;
        break;
    case Qt::Key_PageUp:
        row = current - page;
        break;
    case Qt::Key_PageDown:
        row = current + page;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = m_rows - 1;
        break;
    case Qt::Key_A:
        if ((event->modifiers() & Qt::ControlModifier) && !m_singleSelection) {
            // Selecting all leaves the focused row, the anchor and the scroll position as they
            // were.
            Select(0, m_rows - 1, true);
            viewport()->update();
            return;
        }
        event->ignore();
        return;
    default:
        event->ignore();
        return;
    }
    // Clamping stops the movement at the first and last row. Just Shift is passed on, so Ctrl with
    // an arrow key still selects the new row alone.
    ChooseRow(std::clamp(row, 0, m_rows - 1), event->modifiers() & Qt::ShiftModifier);
}

// The header is a separate widget and must be shifted by hand. The rows are repainted instead of
// moved, since their positions come from the scroll value and the deltas are not needed.
void OwnerDataView::scrollContentsBy(int, int)
{
    m_header->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void OwnerDataView::updateGeometries()
{
    const int header = HeaderHeight();
    // Comes first, because the margins change the viewport's geometry, from which the header's
    // place and the horizontal range are then taken.
    setViewportMargins(0, header, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - header, area.width(), header);
    const int pitch = Pitch();
    QScrollBar* rows = verticalScrollBar();
    // The unit is pixels, in multiples of the pitch: 100 rows with 10 visible and a pitch of 16
    // give a maximum of 90 * 16 = 1440.
    rows->setRange(0, std::max(m_rows - GetCountPerPage(), 0) * pitch);
    rows->setSingleStep(pitch);
    rows->setPageStep(std::max(GetCountPerPage(), 1) * pitch);
    QScrollBar* columns = horizontalScrollBar();
    columns->setRange(0, std::max(m_header->length() - area.width(), 0));
    columns->setPageStep(std::max(area.width(), 1));
    // A smaller range may have lowered the scroll value, so the header is aligned again.
    m_header->setOffset(columns->value());
}

int OwnerDataView::RowAt(int y) const
{
    // Tested before the scroll value is added, since a point above the viewport would otherwise
    // land on a row scrolled out of sight.
    if (y < 0)
        return -1;
    // With a pitch of 16 and a scroll value of 32, y = 20 gives 52 / 16, which is row 3.
    const int row = (y + verticalScrollBar()->value()) / Pitch();
    return row < m_rows ? row : -1;
}

// The row's rectangle in client (viewport) coordinates over all columns.
RECT OwnerDataView::RowRect(int row) const
{
    const int top = row * Pitch() - verticalScrollBar()->value();
    const int left = -horizontalScrollBar()->value();
    return RECT { left, top, left + m_header->length(), top + Pitch() };
}

int OwnerDataView::Pitch() const
{
    return m_pitch;
}

int OwnerDataView::HeaderHeight() const
{
    // Asks isHidden, not isVisible: before the list is shown its header is not visible, yet it
    // still needs its space.
    return m_header->isHidden() ? 0 : m_header->sizeHint().height();
}

int OwnerDataView::PageHeight() const
{
    // Until the widget is shown and its pending resize delivered, the viewport may have an
    // outdated size, so the height is worked out from the widget's own.
    if (isVisible() && !testAttribute(Qt::WA_PendingResizeEvent))
        return viewport()->height();
    return std::max(height() - 2 * frameWidth() - HeaderHeight(), 0);
}

UINT OwnerDataView::DrawState(int row) const
{
    UINT state = IsSelected(row) ? ODS_SELECTED : 0;
    // The row keeps its focused state while the widget lacks keyboard focus, but is not drawn with
    // it.
    if (row == m_current && hasFocus())
        state |= ODS_FOCUS;
    return state;
}

void OwnerDataView::Notify(UINT code, const QPoint& point) const
{
    LVHITTESTINFO hit;
    hit.pt = POINT { point.x(), point.y() };
    NMITEMACTIVATE info;
    info.hdr.code = code;
    // HitTest fills in hit, so it must run before the subitem is read. Off the rows the item is
    // -1, and the parent is still notified.
    info.iItem = HitTest(&hit);
    info.iSubItem = hit.iSubItem;
    NotifyParent(m_handle, info.hdr);
}

void OwnerDataView::paintEvent(QPaintEvent*)
{
    if (m_ownerDraw)
        PaintOwnerDrawn();
    else
        QPainter(viewport()).fillRect(viewport()->rect(), ToQColor(GetSysColor(COLOR_WINDOW)));
    // Drawn last, so the lines lie over what the owner has painted.
    if (m_exStyle & LVS_EX_GRIDLINES)
        PaintGridLines();
}

// Only the rows in sight are drawn, however many the list has.
void OwnerDataView::PaintOwnerDrawn()
{
    PaintOwnerDrawnRows(this, viewport(), GetTopIndex(), m_rows, [this](int row) {
        return OwnerDrawnRow { RowRect(row), DrawState(row), 0 };
    });
}

void OwnerDataView::PaintGridLines()
{
    QWidget* area = viewport();
    QPainter painter(area);
    painter.setPen(ToQColor(GetSysColor(COLOR_3DFACE)));
    for (int column = 0; column < m_columns.columnCount(); ++column) {
        // The line takes the last pixel of the column: a column at 40 with width 60 has it at 99.
        // It runs the full height, even without rows.
        const int x = m_header->sectionViewportPosition(column) + m_header->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, area->height() - 1);
    }
    if (m_rows == 0)
        return;
    const int pitch = Pitch();
    const int right = m_header->length() - horizontalScrollBar()->value() - 1;
    // Starts at the bottom pixel of the top row and goes on past the last row, so the grid fills
    // the viewport.
    for (int y = RowRect(GetTopIndex()).top + pitch - 1; y < area->height(); y += pitch) {
        if (y >= 0)
            painter.drawLine(0, y, right, y);
    }
}

BOOL CreateOwnerDataList(CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return (new OwnerDataView(style))->Attach(wnd, text, style, rect, parent, id);
}

// The cast gives null for a widget of another class and for a null widget alike.
OwnerDataList* OwnerDataOf(const CWnd& wnd)
{
    return dynamic_cast<OwnerDataView*>(WindowAccess::Widget(wnd));
}

} // namespace win
