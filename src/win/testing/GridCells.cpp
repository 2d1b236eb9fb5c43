#include "win/testing/GridCells.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QScrollBar>
#include <QTableWidget>

namespace win::testing {
namespace {

QTableWidget* GridTable(CWnd& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control != nullptr ? qobject_cast<QTableWidget*>(WindowAccess::Widget(*control)) : nullptr;
}

void Step(QScrollBar* bar, int steps)
{
    for (; steps > 0; --steps)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    for (; steps < 0; ++steps)
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

} // namespace

void EditGridCell(CWnd& dialog, int id, int row, int column, const std::string& text)
{
    QTableWidget* table = GridTable(dialog, id);
    if (table == nullptr || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return;
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr || !(item->flags() & Qt::ItemIsEditable))
        return;
    item->setText(QString::fromStdString(Cp932ToUtf8(text)));
}

void ScrollGrid(CWnd& dialog, int id, int rowSteps, int columnSteps)
{
    if (QTableWidget* table = GridTable(dialog, id)) {
        Step(table->verticalScrollBar(), rowSteps);
        Step(table->horizontalScrollBar(), columnSteps);
    }
}

// The widget on top at the point answers: a view of the fixed cells or the table itself.
std::pair<int, int> GridCellAt(CWnd& dialog, int id, POINT point)
{
    QTableWidget* table = GridTable(dialog, id);
    if (table == nullptr)
        return { -1, -1 };
    const QPoint inViewport(point.x, point.y);
    const QPoint inTable = table->viewport()->mapTo(table, inViewport);
    QWidget* top = table->childAt(inTable);
    QAbstractItemView* view = table;
    for (QWidget* widget = top; widget != nullptr && widget != table; widget = widget->parentWidget()) {
        if (auto* fixed = qobject_cast<QAbstractItemView*>(widget)) {
            view = fixed;
            break;
        }
    }
    const QModelIndex index = view->indexAt(view->viewport()->mapFrom(table, inTable));
    return index.isValid() ? std::pair { index.row(), index.column() } : std::pair { -1, -1 };
}

} // namespace win::testing
