#pragma once
// A needle meter drawn on a static: a 240-degree scale from the minimum at
// the lower left to the maximum at the lower right, labelled every tenth of
// the span, and a red needle at the value. The needle can be moved without
// repainting the scale; the last one drawn is kept so it can be erased.

#include "win/controls/CStatic.h"

namespace win {
class CDC;
}

class CMeterStatic : public win::CStatic {
public:
    // Both ends are kept; the value is brought into them.
    void SetRange(double minimum, double maximum);
    void SetValue(double value);
    double GetValue() const { return m_value; }
    // Erases the last needle and draws it at the value at once.
    void UpdateNeedle();

    // Where the needle drawn last starts and ends; x -1 before any.
    POINT GetNeedleTip() const { return m_tip; }
    POINT GetNeedleTail() const { return m_tail; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Dial {
        int cx;
        int cy;
        int width;
        int spacing;
        int hub;
    };

    void OnPaint();
    // The dial within the client area shrunk by 2 spacings and the margin on every side.
    Dial DialOf(int margin) const;
    double AngleOf(double value) const;
    void DrawScale(win::CDC& dc, const Dial& dial) const;
    void DrawTickLabel(win::CDC& dc, const Dial& dial, double value) const;
    void DrawNeedle(win::CDC& dc, const Dial& dial, int tipLength);

    double m_maximum = 10.0;
    double m_minimum = 0.0;
    double m_value = 0.0;
    POINT m_tip { -1, 0 };
    POINT m_tail { 0, 0 };
};
