#pragma once
// The drawing context of WM_PAINT: draws into the window's paint image,
// which the screen then shows.

#include "win/kernel/WinTypes.h"
#include "win/painting/CDC.h"

namespace win {

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);

    // The area this paint is to draw, in client coordinates.
    RECT m_rcPaint;
};

} // namespace win
