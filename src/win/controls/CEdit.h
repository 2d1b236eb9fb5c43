#pragma once
// An edit control: single or multi-line (ES_MULTILINE), read-only, digits
// only (ES_NUMBER), password (ES_PASSWORD); a limit counts cp932 bytes.
// The keys, the wheel and the vertical scroll bar of a multi-line edit reach
// WindowProc first, whose base handling is the edit's own; EM_SETMARGINS,
// EM_GETMARGINS, EM_SETSEL, EM_GETFIRSTVISIBLELINE and EM_GETLINECOUNT are
// understood. Tab into a multi-line edit selects its text, as the dialog
// manager does, before EN_SETFOCUS.

#include "win/kernel/CWnd.h"

namespace win {

class CEdit : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    // 0: no limit. Limits what the user types, not what SetWindowText sets.
    void SetLimitText(UINT maxBytes);
    void LimitText(UINT maxBytes) { SetLimitText(maxBytes); }
    UINT GetLimitText() const;
    // Character positions; end -1 selects to the end, start -1 removes the
    // selection. noScroll leaves the text where it is scrolled to.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::string& text);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
    int GetFirstVisibleLine() const;
    // Pixels kept free left and right of the text.
    void SetMargins(UINT left, UINT right);
    DWORD GetMargins() const;
    // The clipboard's text at the caret, in place of the selection.
    void Paste();
    // A multi-line edit's tabs stop every dialogUnits horizontal dialog units
    // of its font; FALSE for a single-line edit.
    BOOL SetTabStops(int dialogUnits);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetSelection(int start, int end);
};

} // namespace win
