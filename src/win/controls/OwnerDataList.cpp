#include "win/controls/OwnerDataList_p.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/CListCtrl.h"
#include "win/controls/ControlInput_p.h"
#include "win/controls/ReportHeader_p.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/CDC.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"
#include "win/text/Cp932.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace win {
namespace {

Qt::Alignment AlignmentOf(int format)
{
    if ((format & 0x3) == LVCFMT_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if ((format & 0x3) == LVCFMT_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void Notify(HWND handle, UINT code, int item, int subItem)
{
    NMITEMACTIVATE info;
    info.hdr.code = code;
    info.iItem = item;
    info.iSubItem = subItem;
    NotifyParent(handle, info.hdr);
}

} // namespace

int OwnerDataRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int OwnerDataRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant OwnerDataRows::data(const QModelIndex&, int) const
{
    return QVariant();
}

QVariant OwnerDataRows::headerData(int section, Qt::Orientation orientation, int role) const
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

Qt::ItemFlags OwnerDataRows::flags(const QModelIndex&) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void OwnerDataRows::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows > m_rows) {
        beginInsertRows(QModelIndex(), m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows(QModelIndex(), rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
}

void OwnerDataRows::InsertColumn(int at, const QString& heading, int format)
{
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.insert(m_columns.begin() + at, Column { heading, format });
    endInsertColumns();
}

void OwnerDataRows::RemoveColumn(int at)
{
    beginRemoveColumns(QModelIndex(), at, at);
    m_columns.erase(m_columns.begin() + at);
    endRemoveColumns();
}

int OwnerDataRows::Format(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[std::size_t(column)].format : 0;
}

OwnerDataView::OwnerDataView(DWORD style)
    : m_ownerDraw((style & LVS_OWNERDRAWFIXED) != 0)
{
    setModel(&m_rows);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(
        (style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height());
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
}

OwnerDataView::~OwnerDataView()
{
    // The model is a member: the view lets go of it before it goes.
    setModel(nullptr);
}

BOOL OwnerDataView::Attach(
    CListCtrl& wnd, const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!WindowAccess::AttachControl(wnd, this, text, style, rect, parent, id))
        return FALSE;
    RouteControlInput(this,
        kInputKeys | kInputDoubleClicks | kInputRightButton | kInputContextMenu | kInputLeftButton | kInputFocus
            | kInputComposition,
        [this](QObject* target, QEvent* event) { return Handle(target, event); });
    const HWND handle = wnd.GetSafeHwnd();
    connect(this, &QAbstractItemView::clicked, this,
        [handle](const QModelIndex& index) { Notify(handle, NM_CLICK, index.row(), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
        [handle](const QModelIndex& index) { Notify(handle, NM_DBLCLK, index.row(), index.column()); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
        [handle](int column) { Notify(handle, LVN_COLUMNCLICK, -1, column); });
    MeasureRows(wnd);
    return TRUE;
}

bool OwnerDataView::Handle(QObject* target, QEvent* event)
{
    return target == viewport() ? viewportEvent(event) : QTableView::event(event);
}

DWORD OwnerDataView::SetExtendedStyle(DWORD exStyle)
{
    const DWORD previous = m_exStyle;
    m_exStyle = exStyle;
    viewport()->update();
    return previous;
}

CHeaderCtrl* OwnerDataView::Header(CListCtrl& wnd)
{
    if (!m_header) {
        m_header = std::make_unique<CHeaderCtrl>();
        WindowAccess::Attach(*m_header, horizontalHeader(), &wnd, 0, WS_CHILD | WS_VISIBLE);
    }
    return m_header.get();
}

void OwnerDataView::MeasureRows(CListCtrl& wnd)
{
    int height = fontMetrics().height();
    if (m_ownerDraw) {
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_LISTVIEW;
        measure.CtlID = wnd.GetDlgCtrlID();
        measure.itemWidth = UINT(viewport()->width());
        measure.itemHeight = UINT(height);
        CWnd* owner = wnd.GetParent() != nullptr ? wnd.GetParent() : &wnd;
        owner->SendMessage(owner == &wnd ? WM_REFLECT_BASE + WM_MEASUREITEM : WM_MEASUREITEM, measure.CtlID,
            reinterpret_cast<LPARAM>(&measure));
        height = int(measure.itemHeight);
    }
    verticalHeader()->setDefaultSectionSize(std::max(height, 1));
    viewport()->update();
}

int OwnerDataView::InsertColumn(int column, const QString& heading, int format, int width)
{
    if (column < 0)
        return -1;
    const int at = std::min(column, m_rows.columnCount());
    const RowRanges selected = SelectedRanges();
    const int current = currentIndex().row();
    // The platform's first column is always left-aligned when it is made.
    m_rows.InsertColumn(at, heading, at == 0 ? format & ~0x3 : format);
    setColumnWidth(at, width >= 0 ? width : 100);
    Reselect(
        m_rows.columnCount() == 1 ? m_keptSelection : selected, m_rows.columnCount() == 1 ? m_keptCurrent : current);
    return at;
}

BOOL OwnerDataView::DeleteColumn(int column)
{
    if (column < 0 || column >= m_rows.columnCount())
        return FALSE;
    const RowRanges selected = SelectedRanges();
    const int current = currentIndex().row();
    m_rows.RemoveColumn(column);
    if (m_rows.columnCount() == 0) {
        // No cell is left to hold them: kept until a column comes back.
        m_keptSelection = selected;
        m_keptCurrent = current;
    } else {
        Reselect(selected, current);
    }
    return TRUE;
}

BOOL OwnerDataView::GetColumn(int column, LVCOLUMN* description) const
{
    if (description == nullptr || column < 0 || column >= m_rows.columnCount())
        return FALSE;
    if (description->mask & LVCF_FMT)
        description->fmt = m_rows.Format(column);
    if (description->mask & LVCF_WIDTH)
        description->cx = columnWidth(column);
    if (description->mask & LVCF_SUBITEM)
        description->iSubItem = column;
    return TRUE;
}

void OwnerDataView::SetItemCount(int rows)
{
    m_rows.SetRowCount(rows);
    updateGeometries();
    viewport()->update();
}

BOOL OwnerDataView::SetItemState(int row, UINT state, UINT mask)
{
    const int count = GetItemCount();
    const int columns = m_rows.columnCount();
    if (row >= count || columns == 0)
        return FALSE;
    const int first = row < 0 ? 0 : row;
    const int last = row < 0 ? count - 1 : row;
    if (count == 0)
        return TRUE;
    if (mask & LVIS_SELECTED) {
        const QItemSelection rows(m_rows.index(first, 0), m_rows.index(last, columns - 1));
        selectionModel()->select(
            rows, (state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    }
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        selectionModel()->setCurrentIndex(m_rows.index(last, 0), QItemSelectionModel::NoUpdate);
    viewport()->update();
    return TRUE;
}

UINT OwnerDataView::GetItemState(int row, UINT mask) const
{
    if (row < 0 || row >= GetItemCount())
        return 0;
    UINT state = 0;
    if (m_rows.columnCount() > 0 && selectionModel()->isRowSelected(row, QModelIndex()))
        state |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

UINT OwnerDataView::GetSelectedCount() const
{
    UINT count = 0;
    for (const auto& [top, bottom] : SelectedRanges())
        count += UINT(bottom - top + 1);
    return count;
}

int OwnerDataView::GetNextItem(int start, UINT flags) const
{
    const int from = start < 0 ? 0 : start + 1;
    if (flags & LVNI_FOCUSED) {
        const int current = currentIndex().isValid() ? currentIndex().row() : -1;
        const bool selectedOk = !(flags & LVNI_SELECTED) || GetItemState(current, LVIS_SELECTED);
        return current >= from && selectedOk ? current : -1;
    }
    if (flags & LVNI_SELECTED) {
        for (const auto& [top, bottom] : SelectedRanges()) {
            if (bottom >= from)
                return std::max(top, from);
        }
        return -1;
    }
    return from < GetItemCount() ? from : -1;
}

BOOL OwnerDataView::GetSubItemRect(int row, int subItem, int area, RECT& rect) const
{
    const int columns = m_rows.columnCount();
    if (row < 0 || row >= GetItemCount() || subItem < 0
        || (subItem >= columns && !(subItem == 0 && area == LVIR_BOUNDS)))
        return FALSE;
    rect = RowRect(row);
    if (subItem == 0 && area == LVIR_BOUNDS)
        return TRUE;
    rect.left = horizontalHeader()->sectionViewportPosition(subItem);
    rect.right = rect.left + horizontalHeader()->sectionSize(subItem);
    return TRUE;
}

int OwnerDataView::HitTest(LVHITTESTINFO* info) const
{
    if (info == nullptr)
        return -1;
    info->iItem = -1;
    info->iSubItem = 0;
    const POINT at = info->pt;
    const int height = viewport()->height();
    info->flags = at.y < 0 ? LVHT_ABOVE : at.y >= height ? LVHT_BELOW : LVHT_NOWHERE;
    if (info->flags != LVHT_NOWHERE)
        return -1;
    const int row = rowAt(int(at.y));
    const RECT rect = row >= 0 ? RowRect(row) : RECT {};
    if (row < 0 || at.x < rect.left || at.x >= rect.right)
        return -1;
    info->flags = LVHT_ONITEM;
    info->iItem = row;
    info->iSubItem = std::max(horizontalHeader()->logicalIndexAt(int(at.x)), 0);
    return row;
}

int OwnerDataView::GetTopIndex() const
{
    return std::max(rowAt(0), 0);
}

int OwnerDataView::GetCountPerPage() const
{
    return std::max(PageHeight() / Pitch(), 0);
}

int OwnerDataView::PageHeight() const
{
    if (isVisible() && !testAttribute(Qt::WA_PendingResizeEvent))
        return viewport()->height();
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return std::max(height() - 2 * frameWidth() - header, 0);
}

void OwnerDataView::updateGeometries()
{
    QTableView::updateGeometries();
    const int pitch = Pitch();
    const int lastTop = std::max(GetItemCount() - GetCountPerPage(), 0);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, lastTop * pitch);
    bar->setSingleStep(pitch);
    bar->setPageStep(std::max(GetCountPerPage(), 1) * pitch);
}

BOOL OwnerDataView::Scroll(SIZE size)
{
    updateGeometries();
    if (size.cy != 0 && GetItemCount() > 0) {
        const int pitch = Pitch();
        // Report lists scroll by whole rows: a part of a row counts as one.
        const int rows = size.cy > 0 ? (int(size.cy) + pitch - 1) / pitch : -((int(-size.cy) + pitch - 1) / pitch);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rows * pitch);
    }
    if (size.cx != 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + int(size.cx));
    return TRUE;
}

BOOL OwnerDataView::EnsureVisible(int row)
{
    if (row < 0 || row >= GetItemCount() || m_rows.columnCount() == 0)
        return FALSE;
    scrollTo(m_rows.index(row, 0));
    return TRUE;
}

void OwnerDataView::paintEvent(QPaintEvent* event)
{
    if (m_ownerDraw)
        PaintOwnerDrawn();
    else
        QTableView::paintEvent(event);
    if (m_exStyle & LVS_EX_GRIDLINES)
        PaintGridLines();
}

OwnerDataView::RowRanges OwnerDataView::SelectedRanges() const
{
    RowRanges ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    std::sort(ranges.begin(), ranges.end());
    RowRanges merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

void OwnerDataView::Reselect(const RowRanges& ranges, int current)
{
    const int columns = m_rows.columnCount();
    const int count = GetItemCount();
    QItemSelection selection;
    for (const auto& [top, bottom] : ranges) {
        if (top < count)
            selection.select(m_rows.index(top, 0), m_rows.index(std::min(bottom, count - 1), columns - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current >= 0 && current < count)
        selectionModel()->setCurrentIndex(m_rows.index(current, 0), QItemSelectionModel::NoUpdate);
}

// The row's rectangle in client (viewport) coordinates over all columns.
RECT OwnerDataView::RowRect(int row) const
{
    const int top = rowViewportPosition(row);
    const int left = -horizontalOffset();
    return RECT { left, top, left + horizontalHeader()->length(), top + Pitch() };
}

int OwnerDataView::Pitch() const
{
    return std::max(verticalHeader()->defaultSectionSize(), 1);
}

UINT OwnerDataView::DrawState(int row) const
{
    UINT state = GetItemState(row, LVIS_SELECTED) ? ODS_SELECTED : 0;
    if (GetItemState(row, LVIS_FOCUSED) && hasFocus())
        state |= ODS_FOCUS;
    return state;
}

// Only the rows in sight are drawn, however many the list has.
void OwnerDataView::PaintOwnerDrawn()
{
    CWnd* wnd = WindowAccess::FromWidget(this);
    QWidget* area = viewport();
    if (wnd == nullptr || area->width() <= 0 || area->height() <= 0)
        return;
    const HWND handle = wnd->GetSafeHwnd();
    Image image(area->width(), area->height(), GetSysColor(COLOR_WINDOW));
    CDC dc(image);
    if (CFont* font = wnd->GetFont())
        dc.SelectObject(font);
    const int first = rowAt(0);
    for (int row = std::max(first, 0); first >= 0 && row < GetItemCount() && CWnd::FromHandle(handle) == wnd; ++row) {
        const RECT rect = RowRect(row);
        if (rect.top >= area->height())
            break;
        DRAWITEMSTRUCT drawItem;
        drawItem.CtlType = ODT_LISTVIEW;
        drawItem.CtlID = wnd->GetDlgCtrlID();
        drawItem.itemID = UINT(row);
        drawItem.itemAction = ODA_DRAWENTIRE;
        drawItem.itemState = DrawState(row);
        drawItem.hwndItem = handle;
        drawItem.pDC = &dc;
        drawItem.rcItem = rect;
        CWnd* owner = wnd->GetParent() != nullptr ? wnd->GetParent() : wnd;
        owner->SendMessage(owner == wnd ? WM_REFLECT_BASE + WM_DRAWITEM : WM_DRAWITEM, drawItem.CtlID,
            reinterpret_cast<LPARAM>(&drawItem));
    }
    const QImage view(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.Width() * 4,
        QImage::Format_RGB32);
    QPainter(area).drawImage(0, 0, view);
}

void OwnerDataView::PaintGridLines()
{
    QWidget* area = viewport();
    QPainter painter(area);
    const COLORREF line = GetSysColor(COLOR_3DFACE);
    painter.setPen(QColor(GetRValue(line), GetGValue(line), GetBValue(line)));
    for (int column = 0; column < m_rows.columnCount(); ++column) {
        const int x = horizontalHeader()->sectionViewportPosition(column) + horizontalHeader()->sectionSize(column) - 1;
        painter.drawLine(x, 0, x, area->height() - 1);
    }
    if (GetItemCount() == 0)
        return;
    const int pitch = Pitch();
    const int right = horizontalHeader()->length() - horizontalOffset() - 1;
    for (int y = RowRect(std::max(rowAt(0), 0)).top + pitch - 1; y < area->height(); y += pitch) {
        if (y >= 0)
            painter.drawLine(0, y, right, y);
    }
}

OwnerDataView* OwnerDataOf(const CWnd& wnd)
{
    return dynamic_cast<OwnerDataView*>(WindowAccess::Widget(wnd));
}

} // namespace win
