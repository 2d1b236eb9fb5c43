#include "win/controls/CListCtrl.h"

#include "win/controls/CHeaderCtrl.h"
#include "win/controls/ControlInput_p.h"
#include "win/controls/OwnerDataList_p.h"
#include "win/controls/OwnerDrawnRows_p.h"
#include "win/controls/ReportHeader_p.h"
#include "win/kernel/EditorMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace win {
namespace {

constexpr int kCtrlDataRole = Qt::UserRole;
constexpr int kFormatRole = kHeaderFormatRole;

QString CtrlToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

// The list's own state: extended style and the selection last reported, so
// that every change of an item's selection is told to the parent once.
class ListState : public QObject {
public:
    ListState(QTreeWidget* list, HWND handle)
        : QObject(list)
        , m_list(list)
        , m_handle(handle)
    {
    }

    DWORD exStyle = 0;
    bool ownerDraw = false;
    // The owner's row height (WM_MEASUREITEM); 0 keeps the font's.
    int rowHeight = 0;
    std::unique_ptr<CHeaderCtrl> header;

    void Remember() { m_selected = Selection(); }

    void ReportSelection()
    {
        const std::vector<bool> now = Selection();
        for (std::size_t row = 0; row < now.size(); ++row) {
            const bool before = row < m_selected.size() && m_selected[row];
            if (before != now[row])
                Report(int(row), now[row] ? LVIS_SELECTED : 0, before ? LVIS_SELECTED : 0);
        }
        m_selected = now;
    }

    void Report(int row, UINT newState, UINT oldState)
    {
        NMLISTVIEW info;
        info.hdr.code = LVN_ITEMCHANGED;
        info.iItem = row;
        info.uNewState = newState;
        info.uOldState = oldState;
        info.uChanged = LVIF_STATE;
        if (QTreeWidgetItem* item = m_list->topLevelItem(row))
            info.lParam = LPARAM(item->data(0, kCtrlDataRole).toULongLong());
        NotifyParent(m_handle, info.hdr);
    }

    void Activate(UINT code, QTreeWidgetItem* item, int column)
    {
        NMITEMACTIVATE info;
        info.hdr.code = code;
        info.iItem = item != nullptr ? m_list->indexOfTopLevelItem(item) : -1;
        info.iSubItem = column;
        NotifyParent(m_handle, info.hdr);
    }

private:
    std::vector<bool> Selection() const
    {
        std::vector<bool> rows(std::size_t(m_list->topLevelItemCount()), false);
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row] = m_list->topLevelItem(int(row))->isSelected();
        return rows;
    }

    QTreeWidget* m_list;
    HWND m_handle;
    std::vector<bool> m_selected;
};

ListState* StateOf(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    // The state has no meta-object of its own, so it is found by its C++ type.
    for (QObject* child : widget->children()) {
        if (auto* state = dynamic_cast<ListState*>(child))
            return state;
    }
    return nullptr;
}

Qt::Alignment AlignmentOf(int format)
{
    if ((format & 0x3) == LVCFMT_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if ((format & 0x3) == LVCFMT_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

int FormatOf(const QTreeWidget* list, int column)
{
    return list->headerItem()->data(column, kFormatRole).toInt();
}

// Rows as high as the owner measured them.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(QObject* parent)
        : QStyledItemDelegate(parent)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const ListState* state = StateOf(qobject_cast<const QWidget*>(parent())); state && state->rowHeight > 0)
            size.setHeight(state->rowHeight);
        return size;
    }
};

// The list's widget: rows drawn by the owner for LVS_OWNERDRAWFIXED, grid lines for LVS_EX_GRIDLINES.
class ReportView : public QTreeWidget {
public:
    // The widget's own handling of an input, past the filters that route it.
    bool Handle(QObject* target, QEvent* event)
    {
        return target == viewport() ? viewportEvent(event) : QTreeWidget::event(event);
    }

    // The row's rectangle in client (viewport) coordinates over all columns.
    RECT RowRect(int row) const
    {
        const QRect cell = visualRect(model()->index(row, 0));
        const int left = -horizontalOffset();
        return RECT { left, cell.top(), left + header()->length(), cell.top() + cell.height() };
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const ListState* state = StateOf(this);
        if (state != nullptr && state->ownerDraw)
            PaintOwnerDrawn();
        else
            QTreeWidget::paintEvent(event);
        if (state != nullptr && (state->exStyle & LVS_EX_GRIDLINES))
            PaintGridLines();
    }

private:
    UINT ItemState(const QTreeWidgetItem* item) const
    {
        UINT itemState = 0;
        if (item->isSelected())
            itemState |= ODS_SELECTED;
        if (currentItem() == item && hasFocus())
            itemState |= ODS_FOCUS;
        return itemState;
    }

    void PaintOwnerDrawn()
    {
        PaintOwnerDrawnRows(this, viewport(), 0, topLevelItemCount(), [this](int row) {
            const QTreeWidgetItem* item = topLevelItem(row);
            return OwnerDrawnRow { RowRect(row), ItemState(item),
                DWORD_PTR(item->data(0, kCtrlDataRole).toULongLong()) };
        });
    }

    // Lines right of every column and below every row's place, down the whole client area.
    void PaintGridLines()
    {
        QWidget* area = viewport();
        QPainter painter(area);
        const COLORREF line = GetSysColor(COLOR_3DFACE);
        painter.setPen(QColor(GetRValue(line), GetGValue(line), GetBValue(line)));
        for (int column = 0; column < columnCount(); ++column) {
            const int x = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
            painter.drawLine(x, 0, x, area->height() - 1);
        }
        const int pitch = topLevelItemCount() > 0 ? RowRect(0).bottom - RowRect(0).top : 0;
        if (pitch <= 0)
            return;
        const int right = header()->length() - horizontalOffset() - 1;
        for (int y = RowRect(0).top + pitch - 1; y < area->height(); y += pitch) {
            if (y >= 0)
                painter.drawLine(0, y, right, y);
        }
    }
};

// Asks the owner of an owner-drawn list for its row height.
void MeasureRows(CListCtrl& wnd, ReportView* list)
{
    ListState* state = StateOf(list);
    if (state == nullptr || !state->ownerDraw)
        return;
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTVIEW;
    measure.CtlID = wnd.GetDlgCtrlID();
    measure.itemWidth = UINT(list->viewport()->width());
    measure.itemHeight = UINT(list->fontMetrics().height());
    CWnd* owner = wnd.GetParent() != nullptr ? wnd.GetParent() : &wnd;
    owner->SendMessage(owner == &wnd ? WM_REFLECT_BASE + WM_MEASUREITEM : WM_MEASUREITEM, measure.CtlID,
        reinterpret_cast<LPARAM>(&measure));
    state->rowHeight = int(measure.itemHeight);
    list->doItemsLayout();
    list->viewport()->update();
}

// LVN_BEGINSCROLL and LVN_ENDSCROLL to the parent and, reflected, to the list
// itself: a scroll begins with the first move and ends when the thumb is let
// go, or once the moves waiting have been handled.
void NotifyScroll(HWND handle, UINT code)
{
    NMHDR header;
    header.code = code;
    NotifyParent(handle, header);
    if (CWnd* wnd = CWnd::FromHandle(handle))
        wnd->SendMessage(WM_REFLECT_BASE + WM_NOTIFY, WPARAM(wnd->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&header));
}

void TellScrolling(HWND handle, QScrollBar* bar)
{
    auto scrolling = std::make_shared<bool>(false);
    const auto end = [handle, scrolling] {
        if (!*scrolling)
            return;
        *scrolling = false;
        NotifyScroll(handle, LVN_ENDSCROLL);
    };
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [handle, scrolling, bar, end] {
        if (!*scrolling) {
            *scrolling = true;
            NotifyScroll(handle, LVN_BEGINSCROLL);
        }
        if (!bar->isSliderDown())
            QTimer::singleShot(0, bar, end);
    });
    QObject::connect(bar, &QScrollBar::sliderReleased, bar, end);
}

ReportView* ViewOf(const CWnd& wnd)
{
    return dynamic_cast<ReportView*>(WindowAccess::Widget(wnd));
}

} // namespace

BOOL CListCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (style & LVS_OWNERDATA)
        return CreateOwnerDataList(*this, text, style, rect, parent, id);
    auto* list = new ReportView;
    list->setRootIsDecorated(false);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setItemDelegate(new RowDelegate(list));
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setColumnCount(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(
        (style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    if (!WindowAccess::AttachControl(*this, list, "SysListView32", text, style, rect, parent, id))
        return FALSE;
    auto* state = new ListState(list, GetSafeHwnd());
    state->ownerDraw = (style & LVS_OWNERDRAWFIXED) != 0;
    RouteControlInput(list,
        kInputKeys | kInputDoubleClicks | kInputRightButton | kInputContextMenu | kInputLeftButton | kInputFocus
            | kInputComposition,
        [list](QObject* target, QEvent* event) { return list->Handle(target, event); });
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, state, [state] { state->ReportSelection(); });
    QObject::connect(list, &QTreeWidget::itemClicked, state,
        [state](QTreeWidgetItem* item, int column) { state->Activate(NM_CLICK, item, column); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, state,
        [state](QTreeWidgetItem* item, int column) { state->Activate(NM_DBLCLK, item, column); });
    QObject::connect(list, &QTreeWidget::itemChanged, state, [state, list](QTreeWidgetItem* item, int column) {
        if (column != 0 || !(state->exStyle & LVS_EX_CHECKBOXES))
            return;
        const bool checked = item->checkState(0) == Qt::Checked;
        state->Report(list->indexOfTopLevelItem(item), INDEXTOSTATEIMAGEMASK(checked ? 2 : 1),
            INDEXTOSTATEIMAGEMASK(checked ? 1 : 2));
    });
    const HWND handle = GetSafeHwnd();
    QObject::connect(list->header(), &QHeaderView::sectionClicked, state, [handle](int column) {
        NMLISTVIEW info;
        info.hdr.code = LVN_COLUMNCLICK;
        info.iSubItem = column;
        NotifyParent(handle, info.hdr);
    });
    for (QScrollBar* bar : { list->verticalScrollBar(), list->horizontalScrollBar() })
        TellScrolling(handle, bar);
    MeasureRows(*this, list);
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->SetExtendedStyle(exStyle);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    ListState* state = StateOf(list);
    if (state == nullptr)
        return 0;
    const DWORD previous = state->exStyle;
    state->exStyle = exStyle;
    const bool checks = exStyle & LVS_EX_CHECKBOXES;
    const QSignalBlocker blocker(list);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        item->setFlags(checks ? item->flags() | Qt::ItemIsUserCheckable : item->flags() & ~Qt::ItemIsUserCheckable);
        if (checks && item->data(0, Qt::CheckStateRole).isNull())
            item->setCheckState(0, Qt::Unchecked);
        else if (!checks)
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    list->setAllColumnsShowFocus(exStyle & LVS_EX_FULLROWSELECT);
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetExtendedStyle();
    const ListState* state = StateOf(WindowAccess::Widget(*this));
    return state != nullptr ? state->exStyle : 0;
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->InsertColumn(column, heading, format, width);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || column < 0)
        return -1;
    const int count = list->columnCount();
    const int at = std::min(column, count);
    QTreeWidgetItem* header = list->headerItem();
    list->setColumnCount(count + 1);
    // Move the later columns one place to the right.
    for (int c = count; c > at; --c) {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        header->setData(c, kFormatRole, header->data(c - 1, kFormatRole));
        list->setColumnWidth(c, list->columnWidth(c - 1));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
        }
    }
    // The platform's first column is always left-aligned when it is made.
    if (at == 0)
        format &= ~0x3;
    header->setText(at, CtrlToQt(heading));
    header->setTextAlignment(at, AlignmentOf(format));
    header->setData(at, kFormatRole, format);
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        item->setText(at, QString());
        item->setTextAlignment(at, AlignmentOf(format));
    }
    list->setColumnWidth(at, width >= 0 ? width : 100);
    return at;
}

BOOL CListCtrl::DeleteColumn(int column)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->DeleteColumn(column);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || column < 0 || column >= list->columnCount())
        return FALSE;
    const int count = list->columnCount();
    QTreeWidgetItem* header = list->headerItem();
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c + 1)));
        header->setData(c, kFormatRole, header->data(c + 1, kFormatRole));
        list->setColumnWidth(c, list->columnWidth(c + 1));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            item->setText(c, item->text(c + 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c + 1)));
        }
    }
    list->setColumnCount(count - 1);
    return TRUE;
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* description)
{
    if (description == nullptr)
        return -1;
    const std::string heading
        = (description->mask & LVCF_TEXT) && description->pszText != nullptr ? description->pszText : "";
    const int format = (description->mask & LVCF_FMT) ? description->fmt : LVCFMT_LEFT;
    const int width = (description->mask & LVCF_WIDTH) ? description->cx : -1;
    return InsertColumn(column, heading, format, width);
}

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* description) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetColumn(column, description);
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || description == nullptr || column < 0 || column >= list->columnCount())
        return FALSE;
    if (description->mask & LVCF_FMT)
        description->fmt = FormatOf(list, column);
    if (description->mask & LVCF_WIDTH)
        description->cx = list->columnWidth(column);
    if (description->mask & LVCF_SUBITEM)
        description->iSubItem = column;
    return TRUE;
}

std::string CListCtrl::GetColumnText(int column) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(WindowAccess::Widget(*this));
    if (view == nullptr || view->model() == nullptr || column < 0 || column >= GetColumnCount())
        return std::string();
    return Utf8ToCp932(view->model()->headerData(column, Qt::Horizontal).toString().toStdString());
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->Header(const_cast<CListCtrl&>(*this));
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    ListState* state = StateOf(list);
    if (state == nullptr)
        return nullptr;
    if (!state->header) {
        state->header = std::make_unique<CHeaderCtrl>();
        WindowAccess::Attach(*state->header, list->header(), const_cast<CListCtrl*>(this), 0, WS_CHILD | WS_VISIBLE);
    }
    return state->header.get();
}

int CListCtrl::GetColumnCount() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->ColumnCount();
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? list->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->ColumnWidth(column);
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr && column >= 0 && column < list->columnCount() ? list->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->SetColumnWidth(column, width);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || column < 0 || column >= list->columnCount())
        return FALSE;
    list->setColumnWidth(column, std::max(width, 0));
    return TRUE;
}

int CListCtrl::InsertItem(int row, const std::string& text)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    ListState* state = StateOf(list);
    if (state == nullptr || row < 0)
        return -1;
    const int at = std::min(row, list->topLevelItemCount());
    const QSignalBlocker blocker(list);
    auto* item = new QTreeWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    item->setData(0, kCtrlDataRole, QVariant::fromValue<qulonglong>(0));
    for (int c = 0; c < list->columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
    item->setText(0, CtrlToQt(text));
    if (state->exStyle & LVS_EX_CHECKBOXES) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    list->insertTopLevelItem(at, item);
    state->Remember();
    return at;
}

int CListCtrl::InsertItem(int item, const std::string& text, int)
{
    return InsertItem(item, text);
}

int CListCtrl::InsertItem(
    UINT mask, int item, const std::string& text, UINT state, UINT stateMask, int image, LPARAM lParam)
{
    LVITEM description;
    description.mask = mask;
    description.iItem = item;
    description.pszText = text.c_str();
    description.state = state;
    description.stateMask = stateMask;
    description.iImage = image;
    description.lParam = lParam;
    return InsertItem(&description);
}

int CListCtrl::InsertItem(const LVITEM* item)
{
    if (item == nullptr)
        return -1;
    const std::string text = (item->mask & LVIF_TEXT) && item->pszText != nullptr ? item->pszText : "";
    const int at = InsertItem(item->iItem, text);
    if (at < 0)
        return at;
    if (item->mask & LVIF_PARAM)
        SetItemData(at, DWORD_PTR(item->lParam));
    if (item->mask & LVIF_STATE)
        SetItemState(at, item->state, item->stateMask);
    return at;
}

BOOL CListCtrl::SetItem(const LVITEM* item)
{
    if (item == nullptr || item->iItem < 0 || item->iItem >= GetItemCount())
        return FALSE;
    if ((item->mask & LVIF_TEXT)
        && !SetItemText(item->iItem, item->iSubItem, item->pszText != nullptr ? item->pszText : ""))
        return FALSE;
    if (item->iSubItem == 0 && (item->mask & LVIF_PARAM))
        SetItemData(item->iItem, DWORD_PTR(item->lParam));
    if (item->iSubItem == 0 && (item->mask & LVIF_STATE))
        SetItemState(item->iItem, item->state, item->stateMask);
    return TRUE;
}

BOOL CListCtrl::DeleteItem(int row)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    ListState* state = StateOf(list);
    if (state == nullptr || row < 0 || row >= list->topLevelItemCount())
        return FALSE;
    const QSignalBlocker blocker(list);
    delete list->takeTopLevelItem(row);
    state->Remember();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    if (OwnerDataList* data = OwnerDataOf(*this)) {
        data->SetItemCount(0);
        return TRUE;
    }
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    ListState* state = StateOf(list);
    if (state == nullptr)
        return FALSE;
    const QSignalBlocker blocker(list);
    list->clear();
    state->Remember();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetItemCount();
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? list->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemText(int row, int subItem, const std::string& text)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr || subItem < 0 || subItem >= std::max(list->columnCount(), 1))
        return FALSE;
    const QSignalBlocker blocker(list);
    item->setText(subItem, CtrlToQt(text));
    return TRUE;
}

std::string CListCtrl::GetItemText(int row, int subItem) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr || subItem < 0)
        return std::string();
    return Utf8ToCp932(item->text(subItem).toStdString());
}

BOOL CListCtrl::SetItemData(int row, DWORD_PTR data)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr)
        return FALSE;
    const QSignalBlocker blocker(list);
    item->setData(0, kCtrlDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int row) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr ? DWORD_PTR(item->data(0, kCtrlDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->SetItemState(row, state, mask);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || row >= list->topLevelItemCount())
        return FALSE;
    const int first = row < 0 ? 0 : row;
    const int last = row < 0 ? list->topLevelItemCount() - 1 : row;
    for (int r = first; r <= last; ++r) {
        QTreeWidgetItem* item = list->topLevelItem(r);
        if (mask & LVIS_SELECTED)
            item->setSelected(state & LVIS_SELECTED);
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int row, UINT mask) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetItemState(row, mask);
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr)
        return 0;
    UINT state = 0;
    if (item->isSelected())
        state |= LVIS_SELECTED;
    if (list->currentItem() == item)
        state |= LVIS_FOCUSED;
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
        state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
    return state & mask;
}

UINT CListCtrl::GetSelectedCount() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetSelectedCount();
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? UINT(list->selectedItems().size()) : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetNextItem(start, flags);
    const int count = GetItemCount();
    for (int row = start < 0 ? 0 : start + 1; row < count; ++row) {
        const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
        const bool selectedOk = !(flags & LVNI_SELECTED) || (state & LVIS_SELECTED);
        const bool focusedOk = !(flags & LVNI_FOCUSED) || (state & LVIS_FOCUSED);
        if (selectedOk && focusedOk)
            return row;
    }
    return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int row = GetNextItem(-1, LVNI_SELECTED);
    return row < 0 ? 0 : POSITION(row + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    const int row = int(position) - 1;
    const int next = GetNextItem(row, LVNI_SELECTED);
    position = next < 0 ? 0 : POSITION(next + 1);
    return row;
}

BOOL CListCtrl::SetCheck(int row, BOOL check)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr || !(GetExtendedStyle() & LVS_EX_CHECKBOXES))
        return FALSE;
    item->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return TRUE;
}

void CListCtrl::SetItemCountEx(int count, DWORD)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        data->SetItemCount(count);
}

BOOL CListCtrl::GetCheck(int row) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr && item->checkState(0) == Qt::Checked ? TRUE : FALSE;
}

BOOL CListCtrl::EnsureVisible(int row, BOOL)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->EnsureVisible(row);
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr)
        return FALSE;
    list->scrollToItem(item);
    return TRUE;
}

} // namespace win

namespace win {

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT area) const
{
    return rect != nullptr && GetSubItemRect(item, 0, area == UINT(LVIR_BOUNDS) ? LVIR_BOUNDS : LVIR_LABEL, *rect);
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, RECT& rect) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetSubItemRect(item, subItem, area, rect);
    const ReportView* list = ViewOf(*this);
    if (list == nullptr || item < 0 || item >= list->topLevelItemCount() || subItem < 0
        || (subItem >= list->columnCount() && !(subItem == 0 && area == LVIR_BOUNDS)))
        return FALSE;
    rect = list->RowRect(item);
    if (subItem == 0 && area == LVIR_BOUNDS)
        return TRUE;
    rect.left = list->header()->sectionViewportPosition(subItem);
    rect.right = rect.left + list->header()->sectionSize(subItem);
    return TRUE;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->HitTest(info);
    const ReportView* list = ViewOf(*this);
    if (list == nullptr || info == nullptr)
        return -1;
    info->iItem = -1;
    info->iSubItem = 0;
    RECT client;
    GetClientRect(&client);
    const POINT at = info->pt;
    info->flags = at.y < 0 ? LVHT_ABOVE : at.y >= client.bottom ? LVHT_BELOW : LVHT_NOWHERE;
    if (info->flags != LVHT_NOWHERE)
        return -1;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const RECT rect = list->RowRect(row);
        if (at.y < rect.top || at.y >= rect.bottom || at.x < rect.left || at.x >= rect.right)
            continue;
        info->flags = LVHT_ONITEM;
        info->iItem = row;
        info->iSubItem = std::max(list->header()->logicalIndexAt(int(at.x)), 0);
        return row;
    }
    return -1;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    LVHITTESTINFO info;
    info.pt = point;
    const int item = HitTest(&info);
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}

int CListCtrl::GetTopIndex() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetTopIndex();
    const ReportView* list = ViewOf(*this);
    if (list == nullptr || list->topLevelItemCount() == 0)
        return 0;
    const RECT first = list->RowRect(0);
    const int pitch = std::max<int>(first.bottom - first.top, 1);
    return std::min(int(-first.top) / pitch, list->topLevelItemCount() - 1);
}

int CListCtrl::GetCountPerPage() const
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->GetCountPerPage();
    const ReportView* list = ViewOf(*this);
    if (list == nullptr)
        return 0;
    RECT row { 0, 0, 0, 0 };
    if (list->topLevelItemCount() > 0)
        row = list->RowRect(0);
    const int pitch = row.bottom > row.top ? int(row.bottom - row.top) : list->fontMetrics().height();
    return std::max(list->viewport()->height() / std::max(pitch, 1), 0);
}

BOOL CListCtrl::Scroll(SIZE size)
{
    if (OwnerDataList* data = OwnerDataOf(*this))
        return data->Scroll(size);
    ReportView* list = ViewOf(*this);
    if (list == nullptr)
        return FALSE;
    if (size.cy != 0 && list->topLevelItemCount() > 0) {
        const RECT row = list->RowRect(0);
        const int pitch = std::max<int>(row.bottom - row.top, 1);
        // Report lists scroll by whole rows: a part of a row counts as one.
        const int rows = size.cy > 0 ? (int(size.cy) + pitch - 1) / pitch : -((int(-size.cy) + pitch - 1) / pitch);
        QScrollBar* bar = list->verticalScrollBar();
        bar->setValue(bar->value() + rows * pitch);
    }
    if (size.cx != 0)
        list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->value() + int(size.cx));
    return TRUE;
}

void CListCtrl::DrawItem(DRAWITEMSTRUCT*) { }

LRESULT CListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    RunControlDefault(*this, message);
    switch (message) {
    case WM_REFLECT_BASE + WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        if (ReportView* list = ViewOf(*this))
            MeasureRows(*this, list);
        else if (OwnerDataList* data = OwnerDataOf(*this))
            data->MeasureRows(*this);
        return 0;
    case WM_KEYDOWN: {
        NMLVKEYDOWN key;
        key.hdr.code = LVN_KEYDOWN;
        key.wVKey = WORD(wParam);
        NotifyParent(GetSafeHwnd(), key.hdr);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_STYLECHANGED:
        if (ReportView* list = ViewOf(*this); list != nullptr && wParam == WPARAM(GWL_STYLE)) {
            const bool bars = !(reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & LVS_NOSCROLL);
            list->setVerticalScrollBarPolicy(bars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            list->setHorizontalScrollBarPolicy(bars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        }
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CListCtrl::MeasureRowsAgain()
{
    RECT rect;
    GetWindowRect(&rect);
    WINDOWPOS position;
    position.hwnd = GetSafeHwnd();
    position.cx = rect.right - rect.left;
    position.cy = rect.bottom - rect.top;
    position.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
}

} // namespace win
