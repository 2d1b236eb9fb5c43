#pragma once
// A progress bar over a range.

#include "win/kernel/CWnd.h"

namespace win {

class CProgressCtrl : public CWnd {
public:
    BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0) override;

    void SetRange32(int lower, int upper);
    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void GetRange(int& lower, int& upper) const;
    // Each returns the previous position.
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    // Past the upper end the bar starts again from the lower end.
    int StepIt();
};

} // namespace win
