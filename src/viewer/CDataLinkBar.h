#pragma once
// The data-link bar "ﾃﾞｰﾀﾘﾝｸ ﾊﾞｰ": a dialog bar at the bottom of the viewer's
// frame whose face holds one slider over every loaded record. Docked, it is
// as long as it was last sized (the view gives it the frame's width);
// floating, it takes the length asked of it.

#include "viewer/CDataLinkFace.h"
#include "win/frame/CDialogBar.h"

class CDataLinkBar : public win::CDialogBar {
public:
    static constexpr UINT kTemplateId = 652;

    // The bar and its face; FALSE when either window cannot be made.
    BOOL Create(win::CWnd* frame);

    // Null while the face has no window.
    virtual win::CSliderCtrl* GetSlider();
    // Range 0 .. count - 1 (0 .. 0 for none), a line of 1 and a page of a
    // hundredth of the records but at least 10.
    virtual void SetRecordCount(INT64 count);
    // The thumb at the point's low 32 bits; 0 without a slider.
    virtual int SetPosition(INT64 point);

    SIZE CalcDynamicLayout(int length, DWORD mode) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnSize(int width, int height);

    CDataLinkFace m_face;
    SIZE m_size {};
};
