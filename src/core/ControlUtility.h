#pragma once
// Selecting list and combo items by their item data, and small window helpers.

#include "win/kernel/WinHandles.h"

#include <vector>

namespace win {
class CComboBox;
class CDialog;
class CListBox;
class CWnd;
} // namespace win

// Dispatches every pending message of the calling thread; dialogs get their
// keyboard handling (Enter, Escape, Tab) on the way.
void PumpMessages(win::CWnd* wnd = nullptr);

// Selects the first item whose data is the value: its index, or -1.
int SelectListByData(win::CListBox* list, DWORD_PTR value);
int SelectListByDataOr(win::CListBox* list, DWORD_PTR value, DWORD_PTR fallback);
// The selected index and its data, or -1 (data then unchanged).
int GetListSelectedData(win::CListBox* list, DWORD_PTR* data);
// The selected items of a multi-selection list box, ascending.
std::vector<int> GetSelectedListItems(const win::CListBox& list);
int SelectComboByData(win::CComboBox* combo, DWORD_PTR value);
int SelectComboByDataOr(win::CComboBox* combo, DWORD_PTR value, DWORD_PTR fallback);
int GetComboSelectedData(win::CComboBox* combo, DWORD_PTR* data);

// The control's text read as atof reads it: text that is no number gives 0.
double GetDlgItemNumber(const win::CDialog& dialog, int id);

// The horizontal scroll range: the widest item text in the list's font plus 4 pixels.
void SetListBoxHorizontalExtent(win::CListBox* list);

// TRUE when all four corners of inner lie in the normalised outer rectangle;
// its right and bottom edges are outside.
BOOL RectContainsRect(const RECT& outer, const RECT& inner);
