#pragma once
// An up-down control: a position in a range, stepped by its arrows, told to
// the parent as UDN_DELTAPOS (which may refuse the step) and WM_VSCROLL;
// with UDS_SETBUDDYINT the position is written into the buddy window.

#include "win/kernel/CWnd.h"

namespace win {

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    int SetPos32(int pos);
    int GetPos32() const;
    int SetPos(int pos) { return SetPos32(pos); }
    int GetPos() const { return GetPos32(); }
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    // One arrow press: +1 up, -1 down.
    void Step(int direction);
};

} // namespace win
