#pragma once
// A drawing context on a window's client area outside WM_PAINT (trackers,
// rubber bands): it draws into the paint image and shows it when done.

#include "win/painting/CDC.h"

namespace win {

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    CWnd* m_wnd;
};

} // namespace win
