#pragma once
// The drop-down list box laid over a cell of a choice column of the editable
// list. It paints in the list's editing colour, keeps the text to put back on
// Escape, and hands the function keys and Enter to the list.

#include "win/controls/CComboBox.h"
#include "win/kernel/WinHandles.h"
#include "win/painting/CBrush.h"

#include <string>

class CComboBoxLsctr : public win::CComboBox {
public:
    static constexpr UINT kControlId = 31004;
    static constexpr COLORREF kEditingColor = 0xC8FAFA;

    // With true the window text becomes the text that Escape puts back.
    void SetEditing(bool editing);
    bool IsEditing() const;

    BOOL PreTranslateMessage(win::MSG* msg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    win::CBrush m_brush;
    bool m_editing = false;
    std::string m_savedText;
};
