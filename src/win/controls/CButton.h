#pragma once
// Push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons, by the button style (BS_*).

#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"

namespace win {

class CBitmap;

class CButton : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    // BM_SETIMAGE and BM_GETIMAGE with IMAGE_BITMAP: the caller keeps the bitmap alive while it is shown.
    CBitmap* SetBitmap(CBitmap* bitmap);
    CBitmap* GetBitmap() const;

    // Owner-drawn buttons draw here (reflected from the parent's WM_DRAWITEM).
    virtual void DrawItem(DRAWITEMSTRUCT* item);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace win
