#include "win/controls/CListCtrl.h"

#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <vector>

namespace win {
namespace {

constexpr int kDataRole = Qt::UserRole;

QString ToQt(const std::string& text)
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
            info.lParam = LPARAM(item->data(0, kDataRole).toULongLong());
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

} // namespace

BOOL CListCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setColumnCount(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(
        (style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    if (!WindowAccess::AttachControl(*this, list, text, style, rect, parent, id))
        return FALSE;
    auto* state = new ListState(list, GetSafeHwnd());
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
    return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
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
    const ListState* state = StateOf(WindowAccess::Widget(*this));
    return state != nullptr ? state->exStyle : 0;
}

int CListCtrl::InsertColumn(int column, const std::string& heading, int format, int width)
{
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
        list->setColumnWidth(c, list->columnWidth(c - 1));
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
        }
    }
    header->setText(at, ToQt(heading));
    header->setTextAlignment(at, AlignmentOf(format));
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
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || column < 0 || column >= list->columnCount())
        return FALSE;
    const int count = list->columnCount();
    QTreeWidgetItem* header = list->headerItem();
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c + 1)));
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

int CListCtrl::GetColumnCount() const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? list->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int column) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr && column >= 0 && column < list->columnCount() ? list->columnWidth(column) : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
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
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    for (int c = 0; c < list->columnCount(); ++c)
        item->setTextAlignment(c, Qt::Alignment(list->headerItem()->textAlignment(c)));
    item->setText(0, ToQt(text));
    if (state->exStyle & LVS_EX_CHECKBOXES) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    list->insertTopLevelItem(at, item);
    state->Remember();
    return at;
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
    item->setText(subItem, ToQt(text));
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
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int row) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr ? DWORD_PTR(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask)
{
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
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? UINT(list->selectedItems().size()) : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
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

BOOL CListCtrl::GetCheck(int row) const
{
    const auto* list = qobject_cast<const QTreeWidget*>(WindowAccess::Widget(*this));
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr && item->checkState(0) == Qt::Checked ? TRUE : FALSE;
}

BOOL CListCtrl::EnsureVisible(int row, BOOL)
{
    auto* list = qobject_cast<QTreeWidget*>(WindowAccess::Widget(*this));
    QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    if (item == nullptr)
        return FALSE;
    list->scrollToItem(item);
    return TRUE;
}

} // namespace win
