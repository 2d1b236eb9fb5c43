#pragma once
// A list box: single selection, or multi-selection (LBS_MULTIPLESEL,
// LBS_EXTENDEDSEL); every item has an item data.

#include "win/kernel/CWnd.h"

namespace win {

class CListBox : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    // Single selection: the selected item or LB_ERR; multi-selection: the caret item.
    int GetCurSel() const;
    int SetCurSel(int index);
    // Multi-selection; index -1 means every item.
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int maxItems, int* items) const;
    void GetText(int index, std::string& text) const;
    std::string GetText(int index) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int FindString(int start, const std::string& prefix) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& prefix);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    // Width in pixels the items may scroll through horizontally.
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const;
};

} // namespace win
