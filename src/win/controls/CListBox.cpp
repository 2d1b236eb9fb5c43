#include "win/controls/CListBox.h"

#include "win/controls/ControlMessages.h"
#include "win/controls/ItemSearch_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

namespace win {
namespace {

constexpr const char* kListBoxSortedProperty = "zmoSorted";
constexpr const char* kExtentProperty = "zmoHorizontalExtent";
constexpr int kDataRole = Qt::UserRole;

QString ListBoxText(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

bool IsMultiple(const QListWidget* list)
{
    return list->selectionMode() != QAbstractItemView::SingleSelection;
}

} // namespace

BOOL CListBox::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* list = new QListWidget;
    if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setProperty(kListBoxSortedProperty, (style & LBS_SORT) != 0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!WindowAccess::AttachControl(*this, list, "ListBox", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [handle] { NotifyParent(handle, LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [handle] { NotifyParent(handle, LBN_DBLCLK); });
    return TRUE;
}

int CListBox::AddString(const std::string& text)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr)
        return LB_ERR;
    int index = list->count();
    if (list->property(kListBoxSortedProperty).toBool())
        index = SortedPosition(
            list->count(), [this](int i) { return GetText(i); }, text);
    return InsertString(index, text);
}

int CListBox::InsertString(int index, const std::string& text)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index > list->count())
        return LB_ERR;
    const int at = index < 0 ? list->count() : index;
    const QSignalBlocker blocker(list);
    auto* item = new QListWidgetItem(ListBoxText(text));
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(0));
    list->insertItem(at, item);
    return at;
}

int CListBox::DeleteString(int index)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return LB_ERR;
    const QSignalBlocker blocker(list);
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent()
{
    if (auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this))) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    return list != nullptr ? list->count() : 0;
}

int CListBox::GetCurSel() const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr)
        return LB_ERR;
    if (IsMultiple(list))
        return list->currentRow();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.first());
}

int CListBox::SetCurSel(int index)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr)
        return LB_ERR;
    const QSignalBlocker blocker(list);
    if (index < 0 || index >= list->count()) {
        if (!IsMultiple(list))
            list->clearSelection();
        return LB_ERR;
    }
    if (IsMultiple(list))
        list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    else
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
    return index;
}

int CListBox::GetSel(int index) const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || !IsMultiple(list) || index >= list->count())
        return LB_ERR;
    const QSignalBlocker blocker(list);
    if (index < 0) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(select != FALSE);
    } else
        list->item(index)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSelCount() const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || !IsMultiple(list))
        return LB_ERR;
    return int(list->selectedItems().size());
}

int CListBox::GetSelItems(int maxItems, int* items) const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || !IsMultiple(list))
        return LB_ERR;
    int count = 0;
    for (int i = 0; i < list->count() && count < maxItems; ++i) {
        if (list->item(i)->isSelected())
            items[count++] = i;
    }
    return count;
}

void CListBox::GetText(int index, std::string& text) const
{
    text = GetText(index);
}

std::string CListBox::GetText(int index) const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return std::string();
    return Utf8ToCp932(list->item(index)->text().toStdString());
}

int CListBox::GetTextLen(int index) const
{
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    return int(GetText(index).size());
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return LB_ERR;
    list->item(index)->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return DWORD_PTR(LB_ERR);
    return DWORD_PTR(list->item(index)->data(kDataRole).toULongLong());
}

int CListBox::FindString(int start, const std::string& prefix) const
{
    return FindItem(
        GetCount(), start, [this](int i) { return GetText(i); }, prefix, false);
}

int CListBox::FindStringExact(int start, const std::string& text) const
{
    return FindItem(
        GetCount(), start, [this](int i) { return GetText(i); }, text, true);
}

int CListBox::SelectString(int start, const std::string& prefix)
{
    const int index = FindString(start, prefix);
    return index >= 0 ? SetCurSel(index) : LB_ERR;
}

int CListBox::GetTopIndex() const
{
    const auto* list = qobject_cast<const QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr)
        return LB_ERR;
    const QListWidgetItem* top = list->itemAt(2, 2);
    return top != nullptr ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int index)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr || index < 0 || index >= list->count())
        return LB_ERR;
    list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

void CListBox::SetHorizontalExtent(int width)
{
    auto* list = qobject_cast<QListWidget*>(WindowAccess::Widget(*this));
    if (list == nullptr)
        return;
    list->setProperty(kExtentProperty, width);
    // Items wider than the list scroll sideways once the extent exceeds it.
    list->setHorizontalScrollBarPolicy(
        width > list->viewport()->width() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int CListBox::GetHorizontalExtent() const
{
    const QWidget* list = WindowAccess::Widget(*this);
    return list != nullptr ? list->property(kExtentProperty).toInt() : 0;
}

} // namespace win
