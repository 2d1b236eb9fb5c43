/*
 * Draws a dial gauge: a white face, a scale over 240 degrees and a needle at the current value.
 * SetRange and SetValue only store the clamped value; it shows at the next WM_PAINT or when
 * UpdateNeedle is called. Both drawing paths take their geometry from DialOf and end in
 * DrawNeedle, which records the needle's ends in m_tail and m_tip. UpdateNeedle relies on these to
 * paint out the old needle without redrawing the scale.
 */
#include "drivers/mx100/CMeterStatic.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "win/kernel/PaintMessages.h"
#include "win/painting/CBrush.h"
#include "win/painting/CClientDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPaintDC.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees run counter-clockwise, so the scale starts at the lower left (210) and its end lies 240
// degrees clockwise, at -30.
constexpr double kScaleStart = 210.0;
constexpr double kScaleSweep = 240.0;
constexpr COLORREF kNeedle = RGB(255, 0, 0);
constexpr COLORREF kInnerHub = RGB(192, 192, 192);

// The point at that length and angle (degrees, counter-clockwise, y up) from the centre, the length divided by k.
POINT PointAt(int cx, int cy, double length, double degrees, double k)
{
    const double radians = degrees * kPi / 180.0;
    return POINT { cx + static_cast<int>(length * std::cos(radians) / k),
        cy - static_cast<int>(length * std::sin(radians) / k) };
}

void Line(win::CDC& dc, POINT from, POINT to)
{
    dc.MoveTo(from);
    dc.LineTo(to);
}

} // namespace

// The stored value is clamped again, as it may lie outside the new range.
void CMeterStatic::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    SetValue(m_value);
}

void CMeterStatic::SetValue(double value)
{
    // The outer max decides last, so NaN, or a range with its ends reversed, yields the minimum.
    m_value = std::max(m_minimum, std::min(value, m_maximum));
}

LRESULT CMeterStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        OnPaint();
        // The base class is not called for WM_PAINT, as the control paints its whole face itself.
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

// The width serves as the dial's diameter; callers pass lengths on that scale and PointAt divides
// them down. A client of 200 by 150 with margin 4 gives spacing 10, inset 24, width 152, centre
// (100, 85) and hub radius 10.
CMeterStatic::Dial CMeterStatic::DialOf(int margin) const
{
    RECT client;
    GetClientRect(&client);
    const int spacing = std::max(static_cast<int>((client.right - client.left) / 20), 6);
    const int inset = 2 * spacing + margin;
    const RECT r { client.left + inset, client.top + inset + 10, client.right - inset, client.bottom - inset + 10 };
    const int width = r.right - r.left;
    return Dial { r.left + width / 2, r.top + (r.bottom - r.top) / 2, width, spacing,
        static_cast<int>((client.bottom - client.top) / 15) };
}

double CMeterStatic::AngleOf(double value) const
{
    // An empty scale keeps everything at its start rather than dividing by zero.
    if (m_maximum == m_minimum)
        return kScaleStart;
    // Larger values turn clockwise, hence the subtraction: on a range of 0 to 100, 50 gives 210 -
    // 120 = 90, straight up.
    return kScaleStart - (value - m_minimum) * kScaleSweep / std::fabs(m_maximum - m_minimum);
}

void CMeterStatic::OnPaint()
{
    win::CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    win::CGdiObject* oldBrush = dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(&client);
    dc.SelectObject(oldBrush);
    const Dial dial = DialOf(4);
    win::CFont font;
    font.CreateFont(10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH,
        GetDefaultFontFace().c_str());
    win::CFont* oldFont = dc.SelectObject(&font);
    DrawScale(dc, dial);
    // The local font must be out of the device context before it is destroyed at the end of the
    // function.
    dc.SelectObject(oldFont);
    DrawNeedle(dc, dial, dial.width - dial.spacing / 2);
}

void CMeterStatic::DrawScale(win::CDC& dc, const Dial& dial) const
{
    const double step = std::fabs(m_maximum - m_minimum) / 10.0;
    // The count is of divisions, not ticks: 0 to 100 has major ticks every 10 and minor ones at 2,
    // 4, 6 and 8 between them.
    const int minorCount = m_maximum < 5.0 ? 10 : 5;
    // The break normally ends the loop. With an empty range the step is 0 and the break never
    // comes, so the bound of 20 stops it.
    for (int i = 0; i <= 20; ++i) {
        const double major = m_minimum + i * step;
        if (major > m_maximum)
            break;
        const double angle = AngleOf(major);
        Line(dc, PointAt(dial.cx, dial.cy, dial.width + dial.spacing, angle, 2),
            PointAt(dial.cx, dial.cy, dial.width - dial.spacing, angle, 2));
        for (int j = 1; major < m_maximum && j < minorCount; ++j) {
            const double minor = major + j * step / minorCount;
            if (minor > m_maximum)
                break;
            Line(dc, PointAt(dial.cx, dial.cy, dial.width - dial.spacing / 2, AngleOf(minor), 2),
                PointAt(dial.cx, dial.cy, dial.width - dial.spacing, AngleOf(minor), 2));
        }
        DrawTickLabel(dc, dial, major);
    }
}

void CMeterStatic::DrawTickLabel(win::CDC& dc, const Dial& dial, double value) const
{
    const std::string label = FormatText("%g", value);
    const SIZE extent = dc.GetTextExtent(label);
    const POINT anchor
        = PointAt(dial.cx, dial.cy, dial.width + extent.cx + 2 * dial.spacing, AngleOf(value), 2);
    RECT box { anchor.x - extent.cx / 2, anchor.y - extent.cy / 2, 0, 0 };
    box.right = box.left + extent.cx;
    box.bottom = box.top + extent.cy;
    dc.DrawText(label, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The hub, the needle over it and the grey inner hub over both.
void CMeterStatic::DrawNeedle(win::CDC& dc, const Dial& dial, int tipLength)
{
    win::CPen outline(PS_SOLID, 1, RGB(0, 0, 0));
    win::CBrush face(RGB(255, 255, 255));
    win::CBrush grey(kInnerHub);
    win::CPen needle(PS_SOLID, 2, kNeedle);
    win::CPen* oldPen = dc.SelectObject(&outline);
    win::CBrush* oldBrush = dc.SelectObject(&face);
    // The hub is drawn before the needle and the grey one after it, so the needle seems to pass
    // through the hub.
    const RECT hub { dial.cx - dial.hub, dial.cy - dial.hub, dial.cx + dial.hub, dial.cy + dial.hub };
    dc.Ellipse(&hub);
    const double angle = AngleOf(m_value);
    m_tail = PointAt(dial.cx, dial.cy, dial.width - dial.spacing / 2, angle + 180.0, 5);
    // The divisor 2.1 instead of 2 keeps the tip inside the ticks: with width 152 and spacing 10
    // it reaches 147 / 2.1 = 70 pixels, and the ticks begin at 71.
    m_tip = PointAt(dial.cx, dial.cy, tipLength, angle, 2.1);
    dc.SelectObject(&needle);
    Line(dc, m_tail, m_tip);
    const int inset = (hub.right - hub.left) / 6;
    dc.SelectObject(&outline);
    dc.SelectObject(&grey);
    dc.Ellipse(hub.left + inset, hub.top + inset, hub.right - inset, hub.bottom - inset);
    // Puts back what was selected on entry, so the local pens and brushes are free when they are
    // destroyed.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CMeterStatic::UpdateNeedle()
{
    win::CClientDC dc(this);
    const Dial dial = DialOf(2);
    // An x of -1 is taken to mean there is no needle to erase yet. The eraser has the needle's
    // width of 2 and the face's white, and it has to run before DrawNeedle overwrites the stored
    // ends.
    if (m_tip.x != -1) {
        win::CPen eraser(PS_SOLID, 2, RGB(255, 255, 255));
        win::CPen* oldPen = dc.SelectObject(&eraser);
        Line(dc, m_tail, m_tip);
        dc.SelectObject(oldPen);
    }
    DrawNeedle(dc, dial, dial.width - dial.spacing);
}
