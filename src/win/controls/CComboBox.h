#pragma once
// A combo box: a drop-down list (CBS_DROPDOWNLIST) or a drop-down with an
// edit (CBS_DROPDOWN); every item has a 32/64-bit item data. With
// CBS_OWNERDRAWFIXED the owner (or DrawItem) draws every item and the
// selection field, each of the height the owner measured. A drop-down with
// an edit has a child window of class "Edit" (id 1001) for its edit part,
// with the box's edit text, which hears WM_KILLFOCUS when the box loses the
// focus; a drop-down list has none.

#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/EditorMessages.h"

#include <memory>

constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

namespace win {

struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

class CComboBox : public CWnd {
public:
    static constexpr UINT kEditPartId = 1001;

    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    int AddString(const std::string& text);
    int InsertString(int index, const std::string& text);
    // The number of items left, or CB_ERR.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection; returns the index or CB_ERR.
    int SetCurSel(int index);
    void GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    // Case-insensitive prefix search after start (-1: from the top); CB_ERR when none.
    int FindString(int start, const std::string& prefix) const;
    int FindStringExact(int start, const std::string& text) const;
    int SelectString(int start, const std::string& prefix);
    void ShowDropDown(BOOL show = TRUE);
    BOOL GetDroppedState() const;
    // index -1: the selection field; any other: the list items.
    int SetItemHeight(int index, UINT height);
    int GetItemHeight(int index) const;

    // Owner drawing reflected to the box; the defaults draw and measure nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* item);
    virtual void MeasureItem(MEASUREITEMSTRUCT* item);

protected:
    // WM_WINDOWPOSCHANGED has an owner-drawn box measure its items again.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CWnd> m_editPart;
};

} // namespace win
