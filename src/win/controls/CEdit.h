#pragma once
// An edit control: single or multi-line (ES_MULTILINE), read-only, digits
// only (ES_NUMBER), password (ES_PASSWORD); a limit counts cp932 bytes.

#include "win/kernel/CWnd.h"

namespace win {

class CEdit : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    // 0: no limit. Limits what the user types, not what SetWindowText sets.
    void SetLimitText(UINT maxBytes);
    void LimitText(UINT maxBytes) { SetLimitText(maxBytes); }
    UINT GetLimitText() const;
    // Character positions; end -1 selects to the end.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const std::string& text);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    int GetLineCount() const;
};

} // namespace win
