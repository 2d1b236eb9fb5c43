#pragma once
// The gutter of line numbers laid over the left edge of a CNumEdit: the
// numbers of the lines the edit shows, from its first visible line.

#include "win/kernel/CWnd.h"

namespace win {
class CFont;
}

class CLineNum : public win::CWnd {
public:
    static constexpr int kWidth = 44;
    static constexpr int kNumberLeft = 5;
    static constexpr COLORREF kBackground = RGB(0xEB, 0xEB, 0xEB);

    // The font is not owned: the edit's parent's.
    explicit CLineNum(win::CFont* font);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();

    win::CFont* m_font;
};
