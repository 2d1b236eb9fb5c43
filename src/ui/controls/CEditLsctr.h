#pragma once
// The text edit laid over a cell of the editable list. It paints in the
// list's editing colour, keeps the text to put back on Escape, and passes
// navigation keys, mouse messages and the loss of the focus on to the list,
// which moves, commits and validates.

#include "win/controls/CEdit.h"
#include "win/painting/CBrush.h"

#include <string>

class CEditLsctr : public win::CEdit {
public:
    static constexpr UINT kControlId = 31000;
    static constexpr COLORREF kEditingColor = 0xC8FAFA;

    // With true the window text becomes the text that Escape puts back.
    void SetEditing(bool editing);
    bool IsEditing() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnKeyDown(WPARAM key, LPARAM flags);
    void SendToList(UINT message, WPARAM wParam, LPARAM lParam);

    win::CBrush m_brush;
    bool m_editing = false;
    std::string m_savedText;
};
