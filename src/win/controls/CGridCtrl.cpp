/*
 * Presents a `QTableWidget` as a grid control whose first rows and columns can be fixed and whose
 * cells can offer a list of choices. Text, format and choices live in the table's items, and the
 * methods look the table up on each call. Setters go through `Item`, which makes a missing item,
 * and block the table's signals while they write, because `Create` turns itemChanged into
 * GVN_ENDLABELEDIT for the parent. A change of the row, column or fixed counts must be followed by
 * `MarkFixedCells`, which gives the cells their flags again.
 */
#include "win/controls/CGridCtrl.h"

#include "win/controls/GridFixedCells_p.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace win {
namespace {

// Qt::UserRole itself holds the format that `SetItemFormat` stores, so the choices take the next
// role.
constexpr int kChoicesRole = Qt::UserRole + 1;

QString GridCtrlToQt(const std::string& text)
{
    return QString::fromStdString(Cp932ToUtf8(text));
}

std::string FromQt(const QString& text)
{
    return Utf8ToCp932(text.toStdString());
}

// Cells with a choice list edit in an editable drop-down.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList choices = index.data(kChoicesRole).toStringList();
        // A cell without choices gets the standard editor, and the two methods below tell the
        // cases apart by the editor's type.
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        // Editable, so a text that is not in the list can be entered as well.
        combo->setEditable(true);
        combo->addItems(choices);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// A cell brought into view comes out beside the fixed cells, not under them.
class GridTable : public QTableWidget {
public:
    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        // The base class scrolls first; the correction then starts from the position it reached.
        QTableWidget::scrollTo(index, hint);
        if (index.isValid())
            KeepOutOfFixedCells(this, index.row(), index.column());
    }
};

QTableWidget* Table(const CWnd& wnd)
{
    return qobject_cast<QTableWidget*>(WindowAccess::Widget(wnd));
}

QTableWidgetItem* Item(QTableWidget* table, int row, int column)
{
    // Outside the grid the answer is null, which the setters take as nothing to do.
    if (table == nullptr || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return nullptr;
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr) {
        // `setItem` would report a changed item, and the parent would take it for an edit.
        const QSignalBlocker blocker(table);
        item = new QTableWidgetItem;
        // The table owns the item from here on.
        table->setItem(row, column, item);
    }
    return item;
}

// Fixed cells take neither the cursor nor an edit.
void MarkFixedCells(QTableWidget* table)
{
    const QSignalBlocker blocker(table);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            // Makes an item for every cell, since Qt treats a cell without one as editable.
            QTableWidgetItem* item = Item(table, row, column);
            // In a grid of 3 by 3 with one fixed row and one fixed column, 5 cells are fixed and 4
            // can be edited.
            const bool fixed = row < FixedRowCount(table) || column < FixedColumnCount(table);
            item->setFlags(fixed ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    }
}

Qt::Alignment AlignmentOf(UINT format)
{
    // Centre wins if both bits are set, and neither bit means left. The text is centred vertically
    // in each case.
    if (format & DT_CENTER)
        return Qt::AlignCenter;
    return (format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

BOOL CGridCtrl::Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    auto* table = new GridTable;
    // Scrolling moves by whole columns and rows, so the scroll position falls on a cell's edge.
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The view does not take ownership of a delegate, so the table is also made its parent.
    table->setItemDelegate(new ChoiceDelegate(table));
    if (!WindowAccess::AttachControl(*this, table, "ZmGridCtrl", text, style, rect, parent, id))
        return FALSE;
    const HWND handle = GetSafeHwnd();
    // Connected with the table as context, so the link ends with it; the lambda keeps the handle
    // and not this object.
    QObject::connect(table, &QTableWidget::itemChanged, table, [handle](QTableWidgetItem* item) {
        NM_GRIDVIEW info;
        info.hdr.code = GVN_ENDLABELEDIT;
        info.iRow = item->row();
        info.iColumn = item->column();
        NotifyParent(handle, info.hdr);
    });
    return TRUE;
}

void CGridCtrl::SetRowCount(int rows)
{
    if (QTableWidget* table = Table(*this)) {
        // A negative count becomes 0. Rows that drop out lose their items, and with them text,
        // format and choices.
        table->setRowCount(std::max(rows, 0));
        // Added rows have no items yet; this makes them and sets their flags.
        MarkFixedCells(table);
    }
}

int CGridCtrl::GetRowCount() const
{
    const QTableWidget* table = Table(*this);
    return table != nullptr ? table->rowCount() : 0;
}

void CGridCtrl::SetColumnCount(int columns)
{
    if (QTableWidget* table = Table(*this)) {
        table->setColumnCount(std::max(columns, 0));
        MarkFixedCells(table);
    }
}

int CGridCtrl::GetColumnCount() const
{
    const QTableWidget* table = Table(*this);
    return table != nullptr ? table->columnCount() : 0;
}

void CGridCtrl::SetFixedRowCount(int rows)
{
    if (QTableWidget* table = Table(*this)) {
        // `SetFixedCells` takes both counts, so the one that stays is read back and passed on.
        SetFixedCells(table, rows, FixedColumnCount(table));
        MarkFixedCells(table);
    }
}

void CGridCtrl::SetFixedColumnCount(int columns)
{
    if (QTableWidget* table = Table(*this)) {
        SetFixedCells(table, FixedRowCount(table), columns);
        MarkFixedCells(table);
    }
}

void CGridCtrl::SetColumnWidth(int column, int width)
{
    if (QTableWidget* table = Table(*this))
        table->setColumnWidth(column, width);
}

int CGridCtrl::GetColumnWidth(int column) const
{
    const QTableWidget* table = Table(*this);
    return table != nullptr ? table->columnWidth(column) : 0;
}

void CGridCtrl::SetRowHeight(int row, int height)
{
    if (QTableWidget* table = Table(*this))
        table->setRowHeight(row, height);
}

int CGridCtrl::GetRowHeight(int row) const
{
    const QTableWidget* table = Table(*this);
    return table != nullptr ? table->rowHeight(row) : 0;
}

void CGridCtrl::SetGridFont(const std::string& face, int height)
{
    QTableWidget* table = Table(*this);
    if (table == nullptr)
        return;
    QFont font(GridCtrlToQt(face));
    // The height is in pixels and must be above 0, as Qt refuses other sizes.
    font.setPixelSize(height);
    font.setFixedPitch(true);
    // Together with the fixed pitch, this steers Qt to a monospaced substitute when the face is
    // not installed.
    font.setStyleHint(QFont::TypeWriter);
    table->setFont(font);
}

void CGridCtrl::SetItemText(int row, int column, const std::string& text)
{
    QTableWidget* table = Table(*this);
    if (QTableWidgetItem* item = Item(table, row, column)) {
        // Blocks the table's signals but not those of its model, so the view still repaints while
        // the parent hears nothing.
        const QSignalBlocker blocker(table);
        item->setText(GridCtrlToQt(text));
    }
}

std::string CGridCtrl::GetItemText(int row, int column) const
{
    QTableWidget* table = Table(*this);
    // Reads without going through `Item`, so asking for a cell creates nothing; a cell with no
    // item gives an empty text.
    const QTableWidgetItem* item = table != nullptr && row >= 0 && column >= 0 ? table->item(row, column) : nullptr;
    return item != nullptr ? FromQt(item->text()) : std::string();
}

void CGridCtrl::SetItemFormat(int row, int column, UINT format)
{
    QTableWidget* table = Table(*this);
    if (QTableWidgetItem* item = Item(table, row, column)) {
        const QSignalBlocker blocker(table);
        item->setTextAlignment(AlignmentOf(format));
        // The format is stored whole, so `GetItemFormat` also returns the bits that `AlignmentOf`
        // does not use.
        item->setData(Qt::UserRole, format);
    }
}

UINT CGridCtrl::GetItemFormat(int row, int column) const
{
    QTableWidget* table = Table(*this);
    const QTableWidgetItem* item = table != nullptr && row >= 0 && column >= 0 ? table->item(row, column) : nullptr;
    // A cell that was never given a format answers 0.
    return item != nullptr ? item->data(Qt::UserRole).toUInt() : 0;
}

void CGridCtrl::SetItemChoices(int row, int column, const std::vector<std::string>& choices)
{
    QTableWidget* table = Table(*this);
    if (QTableWidgetItem* item = Item(table, row, column)) {
        QStringList list;
        for (const std::string& choice : choices)
            list.append(GridCtrlToQt(choice));
        const QSignalBlocker blocker(table);
        // An empty list gives the cell its standard editor back, as `createEditor` tests for that.
        // The cell's text is not touched.
        item->setData(kChoicesRole, list);
    }
}

std::vector<std::string> CGridCtrl::GetItemChoices(int row, int column) const
{
    QTableWidget* table = Table(*this);
    const QTableWidgetItem* item = table != nullptr && row >= 0 && column >= 0 ? table->item(row, column) : nullptr;
    std::vector<std::string> choices;
    if (item != nullptr) {
        // A cell without a stored list yields an empty one, so the result is the same as for a
        // missing item.
        for (const QString& choice : item->data(kChoicesRole).toStringList())
            choices.push_back(FromQt(choice));
    }
    return choices;
}

} // namespace win
