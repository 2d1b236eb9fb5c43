#pragma once
// The header of a report list: one item per column, with its width and format.

#include "win/controls/ListViewTypes.h"
#include "win/kernel/CWnd.h"

namespace win {

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;
    // HDI_WIDTH and HDI_FORMAT (the column's LVCFMT_* alignment); FALSE for a missing item.
    BOOL GetItem(int index, HDITEM* item) const;
};

} // namespace win
