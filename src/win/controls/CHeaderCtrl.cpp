#include "win/controls/CHeaderCtrl.h"

#include "win/controls/ListViewTypes.h"
#include "win/controls/ReportHeader_p.h"
#include "win/kernel/WindowAccess_p.h"

#include <QAbstractItemModel>
#include <QHeaderView>

static_assert(win::kHeaderFormatRole == Qt::UserRole + 1);

namespace win {

int CHeaderCtrl::GetItemCount() const
{
    const auto* header = qobject_cast<const QHeaderView*>(WindowAccess::Widget(*this));
    return header != nullptr ? header->count() : 0;
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const
{
    const auto* header = qobject_cast<const QHeaderView*>(WindowAccess::Widget(*this));
    if (header == nullptr || header->model() == nullptr || item == nullptr || index < 0 || index >= header->count())
        return FALSE;
    if (item->mask & HDI_WIDTH)
        item->cxy = header->sectionSize(index);
    if (item->mask & HDI_FORMAT)
        item->fmt = header->model()->headerData(index, Qt::Horizontal, kHeaderFormatRole).toInt();
    return TRUE;
}

} // namespace win
