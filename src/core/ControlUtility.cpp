/*
 * Finds and selects list and combo items through the number stored with each one, and adds small
 * helpers for messages, texts and rectangles. Two templates hold the search and the read-back, and
 * the list and combo functions only forward to them. A null box gives -1 in both, as does a value
 * no item has.
 */
#include "core/ControlUtility.h"

#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/MessageQueue.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <typename Box> int SelectByData(Box* box, DWORD_PTR value)
{
    if (box == nullptr)
        return -1;
    for (int index = 0; index < box->GetCount(); ++index) {
        if (box->GetItemData(index) == value) {
            box->SetCurSel(index);
            return index;
        }
    }
    return -1;
}

template <typename Box> int SelectedData(Box* box, DWORD_PTR* data)
{
    const int index = box != nullptr ? box->GetCurSel() : -1;
    if (index < 0)
        return -1;
    *data = box->GetItemData(index);
    return index;
}

bool Contains(const RECT& outer, LONG x, LONG y)
{
    return x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
}

} // namespace

void PumpMessages(win::CWnd*)
{
    win::ProcessSentMessages();
    // The cap of 100 passes lets the caller go on even when handlers keep posting new messages.
    for (int pass = 0; pass < 100 && win::ProcessPendingMessages(); ++pass) { }
}

int SelectListByData(win::CListBox* list, DWORD_PTR value)
{
    return SelectByData(list, value);
}

int SelectListByDataOr(win::CListBox* list, DWORD_PTR value, DWORD_PTR fallback)
{
    const int index = SelectByData(list, value);
    // When neither value nor fallback is found the result is -1 and the selection stays as it was.
    return index >= 0 ? index : SelectByData(list, fallback);
}

int GetListSelectedData(win::CListBox* list, DWORD_PTR* data)
{
    return SelectedData(list, data);
}

std::vector<int> GetSelectedListItems(const win::CListBox& list)
{
    const int count = list.GetSelCount();
    if (count <= 0)
        return {};
    std::vector<int> items(static_cast<std::size_t>(count));
    // The box may return fewer items than it counted, or a negative error code, which becomes an
    // empty result.
    items.resize(static_cast<std::size_t>(std::max(list.GetSelItems(count, items.data()), 0)));
    return items;
}

int SelectComboByData(win::CComboBox* combo, DWORD_PTR value)
{
    return SelectByData(combo, value);
}

int SelectComboByDataOr(win::CComboBox* combo, DWORD_PTR value, DWORD_PTR fallback)
{
    const int index = SelectByData(combo, value);
    return index >= 0 ? index : SelectByData(combo, fallback);
}

int GetComboSelectedData(win::CComboBox* combo, DWORD_PTR* data)
{
    return SelectedData(combo, data);
}

double GetDlgItemNumber(const win::CDialog& dialog, int id)
{
    return std::atof(dialog.GetDlgItemText(id).c_str());
}

void SetListBoxHorizontalExtent(win::CListBox* list)
{
    if (list == nullptr)
        return;
    int widest = 0;
    for (int index = 0; index < list->GetCount(); ++index)
        widest = std::max(widest, int(list->MeasureText(list->GetText(index)).cx));
    list->SetHorizontalExtent(widest + 4);
}

BOOL RectContainsRect(const RECT& outer, const RECT& inner)
{
    const RECT normal { std::min(outer.left, outer.right), std::min(outer.top, outer.bottom),
        std::max(outer.left, outer.right), std::max(outer.top, outer.bottom) };
    // An inner right edge of 10 fails against an outer one of 10, while 9 passes, so a rectangle
    // does not contain itself.
    return Contains(normal, inner.left, inner.top) && Contains(normal, inner.right, inner.top)
            && Contains(normal, inner.left, inner.bottom) && Contains(normal, inner.right, inner.bottom)
        ? TRUE
        : FALSE;
}
