#pragma once
// A vertical line cursor over a plot: a line from the plot's top to its
// bottom with a small handle above the top edge. It converts between x and
// the owner's axis values, keeps the record it stands on, takes part in
// left-button drags, and draws itself so that a second drawing at the same
// place removes it (exclusive-or on the screen, plain drawing when printing).

#include "win/kernel/WinHandles.h"

namespace win {
class CDC;
class CWnd;
} // namespace win

class CLineCursor {
public:
    // The hit band reaches this far above the plot and beside it.
    static constexpr int kHitAbove = 8;
    static constexpr int kHitBeside = 5;

    CLineCursor() = default;
    virtual ~CLineCursor() = default;

    // x and drawn x in the middle of the plot, record 0, not shown.
    virtual CLineCursor* Create(win::CWnd* owner, const RECT& plot, double minimum, double maximum,
        UINT notifyMessage, COLORREF colour, int handleStyle, int penStyle);
    virtual void Assign(const CLineCursor& other);
    // Owner and pen style stay this cursor's own.
    virtual void CopyFrom(const CLineCursor& other);
    virtual void SetRecord(INT64 record);
    virtual INT64 GetRecord() const;
    // Clamped to the plot.
    virtual void SetX(int x);
    // Not clamped: a value outside the range puts x outside the plot.
    virtual void SetValue(double value);
    virtual int GetX() const;
    virtual double GetValue() const;
    // The plot's width.
    virtual int SetRange(double minimum, double maximum);
    virtual void GetRange(double* minimum, double* maximum) const;
    virtual int ValueToX(double value) const;
    virtual double XToValue(int x) const;
    // A press or left-button drag in the hit band; TRUE when the owner accepted the move and it was drawn.
    virtual BOOL OnMouse(win::CDC* dc, const win::MSG* msg);
    virtual void Draw(win::CDC* dc, BOOL handleOnly);
    // Moves the picture from the drawn x to x; with eraseOnly the cursor only goes.
    virtual void Update(win::CDC* dc, BOOL eraseOnly);
    // Drawn x = x: the picture on the screen is where x says.
    virtual void CommitPosition();
    virtual void Reset();
    virtual void GetHandleRect(RECT* rect, int x, BOOL printing) const;
    virtual void DrawHandleStyle1(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle4(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle5(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle6(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle7(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle2(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandleStyle3(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawHandle(win::CDC* dc, int x, COLORREF colour);
    virtual void DrawLine(win::CDC* dc, int x, COLORREF colour);

    int GetDrawnX() const { return m_drawnX; }
    BOOL IsShown() const { return m_shown ? TRUE : FALSE; }
    COLORREF GetColor() const { return m_colour; }
    int GetHandleStyle() const { return m_handleStyle; }
    const RECT& GetPlotRect() const { return m_plot; }

private:
    void DrawShape(win::CDC* dc, int x, COLORREF colour);
    // Handle and not-xor line at x: drawn once it shows, twice it is gone.
    void DrawInverted(win::CDC* dc, int x);
    BOOL TakePointer(win::CDC* dc, const win::MSG& msg);

    win::CWnd* m_owner = nullptr;
    UINT m_notifyMessage = 0;
    COLORREF m_colour = 0x00FF0000;
    int m_handleStyle = 1;
    int m_penStyle = 0;
    RECT m_plot {};
    double m_minimum = 0;
    double m_maximum = 0;
    double m_valuePerPixel = 0;
    int m_x = -1;
    int m_drawnX = -1;
    INT64 m_record = 0;
    BYTE m_shown = 0;
};
