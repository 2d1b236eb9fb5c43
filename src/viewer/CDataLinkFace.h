#pragma once
// The face of the data-link bar: a borderless child dialog with one slider
// over the loaded records. Moving the slider moves the viewer's display
// point at once, while a file is loaded and layout-change mode is off.

#include "win/controls/CSliderCtrl.h"
#include "win/dialogs/CDialog.h"

class CDataLinkFace : public win::CDialog {
public:
    static constexpr UINT kTemplateId = 653;
    static constexpr UINT kSliderId = 3075;

    CDataLinkFace();

    // Made on the bar and shown.
    BOOL Create(win::CWnd* bar);
    // Null while the face has no window.
    win::CSliderCtrl* GetSlider();

protected:
    void DoDataExchange(win::CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnSize(int height);
    void OnHScroll(int code, LPARAM from);
    // The point a slider code leads to from the point p.
    INT64 PointFor(int code, INT64 p);

    win::CSliderCtrl m_slider;
};
