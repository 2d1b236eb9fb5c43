#include "win/testing/GridCells.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QTableWidget>

namespace win::testing {

void EditGridCell(CWnd& dialog, int id, int row, int column, const std::string& text)
{
    const CWnd* control = dialog.GetDlgItem(id);
    auto* table = control != nullptr ? qobject_cast<QTableWidget*>(WindowAccess::Widget(*control)) : nullptr;
    if (table == nullptr || row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return;
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr || !(item->flags() & Qt::ItemIsEditable))
        return;
    item->setText(QString::fromStdString(Cp932ToUtf8(text)));
}

} // namespace win::testing
