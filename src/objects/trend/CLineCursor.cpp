#include "objects/trend/CLineCursor.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr LRESULT kMoveAccepted = 1;

bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

// The pen and brush of a handle shape, selected for its lifetime.
class ShapeTools {
public:
    ShapeTools(win::CDC* dc, int penStyle, COLORREF colour)
        : m_dc(dc)
        , m_pen(penStyle, 1, colour)
        , m_brush(colour)
        , m_oldPen(dc->SelectObject(&m_pen))
        , m_oldBrush(dc->SelectObject(&m_brush))
    {
    }
    ShapeTools(const ShapeTools&) = delete;
    ShapeTools& operator=(const ShapeTools&) = delete;
    ~ShapeTools()
    {
        m_dc->SelectObject(m_oldPen);
        m_dc->SelectObject(m_oldBrush);
    }

private:
    win::CDC* m_dc;
    win::CPen m_pen;
    win::CBrush m_brush;
    win::CPen* m_oldPen;
    win::CBrush* m_oldBrush;
};

void Triangle(win::CDC* dc, POINT a, POINT b, POINT c)
{
    const POINT points[] = { a, b, c };
    dc->Polygon(points, 3);
}

} // namespace

CLineCursor* CLineCursor::Create(win::CWnd* owner, const RECT& plot, double minimum, double maximum,
    UINT notifyMessage, COLORREF colour, int handleStyle, int penStyle)
{
    m_owner = owner;
    m_plot = plot;
    m_notifyMessage = notifyMessage;
    m_colour = colour;
    m_handleStyle = handleStyle;
    m_penStyle = penStyle;
    SetRange(minimum, maximum);
    m_x = m_drawnX = plot.left + (plot.right - plot.left) / 2;
    m_record = 0;
    m_shown = 0;
    return this;
}

void CLineCursor::Assign(const CLineCursor& other)
{
    CopyFrom(other);
}

void CLineCursor::CopyFrom(const CLineCursor& other)
{
    m_plot = other.m_plot;
    m_minimum = other.m_minimum;
    m_maximum = other.m_maximum;
    m_notifyMessage = other.m_notifyMessage;
    m_colour = other.m_colour;
    m_handleStyle = other.m_handleStyle;
    m_valuePerPixel = other.m_valuePerPixel;
    m_x = other.m_x;
    m_drawnX = other.m_drawnX;
    m_record = other.m_record;
    m_shown = other.m_shown;
}

void CLineCursor::SetRecord(INT64 record)
{
    m_record = record;
}

INT64 CLineCursor::GetRecord() const
{
    return m_record;
}

void CLineCursor::SetX(int x)
{
    m_x = std::clamp<int>(x, m_plot.left, std::max<int>(m_plot.left, m_plot.right));
}

void CLineCursor::SetValue(double value)
{
    m_x = ValueToX(value);
}

int CLineCursor::GetX() const
{
    return m_x;
}

double CLineCursor::GetValue() const
{
    return XToValue(m_x);
}

int CLineCursor::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    const int width = m_plot.right - m_plot.left;
    m_valuePerPixel = width != 0 ? (maximum - minimum) / width : 0;
    return width;
}

void CLineCursor::GetRange(double* minimum, double* maximum) const
{
    if (minimum != nullptr)
        *minimum = m_minimum;
    if (maximum != nullptr)
        *maximum = m_maximum;
}

int CLineCursor::ValueToX(double value) const
{
    if (m_valuePerPixel == 0)
        return m_plot.left;
    return m_plot.left + static_cast<int>(value / m_valuePerPixel + 0.5);
}

double CLineCursor::XToValue(int x) const
{
    return (x - m_plot.left) * m_valuePerPixel;
}

BOOL CLineCursor::OnMouse(win::CDC* dc, const win::MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    if (msg->message == WM_LBUTTONDOWN)
        return TakePointer(dc, *msg);
    if (msg->message == WM_MOUSEMOVE && m_owner != nullptr && (msg->wParam & MK_LBUTTON) != 0)
        return TakePointer(dc, *msg);
    return FALSE;
}

BOOL CLineCursor::TakePointer(win::CDC* dc, const win::MSG& msg)
{
    const int px = LOWORD(msg.lParam);
    const int py = HIWORD(msg.lParam);
    const bool inBand = m_plot.top - kHitAbove < py && py < m_plot.bottom && m_plot.left - kHitBeside < px
        && px < m_plot.right + kHitBeside;
    if (!inBand)
        return FALSE;
    const int remembered = m_x;
    SetX(px);
    if (m_notifyMessage == 0)
        return FALSE;
    const LRESULT answer
        = m_owner != nullptr ? m_owner->SendMessage(m_notifyMessage, WPARAM(msg.message), msg.lParam) : 0;
    if (answer != kMoveAccepted) {
        m_x = remembered;
        return FALSE;
    }
    Update(dc, FALSE);
    return TRUE;
}

void CLineCursor::DrawInverted(win::CDC* dc, int x)
{
    DrawHandle(dc, x, m_colour);
    const int old = dc->SetROP2(R2_NOTXORPEN);
    DrawLine(dc, x, m_colour);
    dc->SetROP2(old);
}

void CLineCursor::Draw(win::CDC* dc, BOOL handleOnly)
{
    if (dc == nullptr)
        return;
    if (IsPrintingDc(*dc)) {
        DrawHandle(dc, m_x, m_colour);
        DrawLine(dc, m_x, m_colour);
        return;
    }
    if (handleOnly) {
        DrawHandle(dc, m_drawnX, m_colour);
        m_shown = 0;
        return;
    }
    DrawInverted(dc, m_drawnX);
    m_shown = 1;
}

void CLineCursor::Update(win::CDC* dc, BOOL eraseOnly)
{
    if (dc == nullptr)
        return;
    if (m_drawnX == m_x) {
        if (!eraseOnly)
            return;
        DrawInverted(dc, m_drawnX);
        m_drawnX = -1;
        m_shown = 0;
        return;
    }
    if (m_drawnX != -1) {
        DrawInverted(dc, m_drawnX);
        m_drawnX = -1;
    }
    m_shown = 0;
    if (eraseOnly)
        return;
    DrawInverted(dc, m_x);
    m_drawnX = m_x;
    m_shown = 1;
}

void CLineCursor::CommitPosition()
{
    m_drawnX = m_x;
}

void CLineCursor::Reset()
{
    m_x = m_drawnX = -1;
}

void CLineCursor::GetHandleRect(RECT* rect, int x, BOOL printing) const
{
    if (rect == nullptr)
        return;
    const int top = m_plot.top;
    *rect = printing ? RECT { x - 8, top - 17, x + 9, top } : RECT { x - 4, top - 9, x + 5, top };
}

void CLineCursor::DrawHandleStyle1(win::CDC* dc, int x, COLORREF colour)
{
    DrawHandleStyle7(dc, x, colour);
}

void CLineCursor::DrawHandleStyle4(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const ShapeTools tools(dc, m_penStyle, colour);
    Triangle(dc, POINT { r.right, r.bottom }, POINT { r.left, r.top + (r.bottom - r.top) / 2 }, POINT { r.right, r.top });
}

void CLineCursor::DrawHandleStyle5(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const ShapeTools tools(dc, m_penStyle, colour);
    Triangle(dc, POINT { r.left, r.bottom }, POINT { r.right, r.top + (r.bottom - r.top) / 2 }, POINT { r.left, r.top });
}

void CLineCursor::DrawHandleStyle6(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const ShapeTools tools(dc, m_penStyle, colour);
    Triangle(dc, POINT { x, r.top }, POINT { r.right, r.bottom }, POINT { r.left, r.bottom });
}

void CLineCursor::DrawHandleStyle7(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const ShapeTools tools(dc, m_penStyle, colour);
    Triangle(dc, POINT { x, r.bottom }, POINT { r.right, r.top }, POINT { r.left, r.top });
}

void CLineCursor::DrawHandleStyle2(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const ShapeTools tools(dc, m_penStyle, colour);
    dc->Ellipse(&r);
}

void CLineCursor::DrawHandleStyle3(win::CDC* dc, int x, COLORREF colour)
{
    RECT r;
    GetHandleRect(&r, x, IsPrintingDc(*dc));
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const POINT points[] = { { r.left, r.top + h / 2 }, { r.left + w / 2, r.top }, { r.left + w - 1, r.top + h / 2 },
        { r.left + w / 2, r.bottom } };
    const ShapeTools tools(dc, m_penStyle, colour);
    dc->Polygon(points, 4);
}

void CLineCursor::DrawShape(win::CDC* dc, int x, COLORREF colour)
{
    switch (m_handleStyle) {
    case 1:
        DrawHandleStyle1(dc, x, colour);
        break;
    case 2:
        DrawHandleStyle2(dc, x, colour);
        break;
    case 3:
        DrawHandleStyle3(dc, x, colour);
        break;
    case 4:
        DrawHandleStyle4(dc, x, colour);
        break;
    case 5:
        DrawHandleStyle5(dc, x, colour);
        break;
    case 6:
        DrawHandleStyle6(dc, x, colour);
        break;
    case 7:
        DrawHandleStyle7(dc, x, colour);
        break;
    default:
        break;
    }
}

// On the screen the shape goes through an inverted memory copy: white around
// it turns black and leaves the target alone, the shape's pixels are mixed in
// by exclusive-or, so a second call takes the handle away again.
void CLineCursor::DrawHandle(win::CDC* dc, int x, COLORREF colour)
{
    if (dc == nullptr || m_handleStyle == 0)
        return;
    const bool printing = IsPrintingDc(*dc);
    if (printing) {
        DrawShape(dc, x, colour);
        return;
    }
    RECT r;
    GetHandleRect(&r, x, FALSE);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    win::CDC memory;
    memory.CreateCompatibleDC(dc);
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, width, height);
    win::CBitmap* old = memory.SelectObject(&bitmap);
    memory.SetWindowOrg(r.left, r.top);
    memory.FillSolidRect(&r, kWhite);
    DrawShape(&memory, x, colour);
    memory.BitBlt(r.left, r.top, width, height, &memory, r.left, r.top, DSTINVERT);
    dc->BitBlt(r.left, r.top, width, height, &memory, r.left, r.top, SRCINVERT);
    memory.SelectObject(old);
}

void CLineCursor::DrawLine(win::CDC* dc, int x, COLORREF colour)
{
    win::CPen pen(m_penStyle, 1, colour);
    win::CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x, m_plot.top);
    dc->LineTo(x, m_plot.bottom);
    dc->SelectObject(old);
}
