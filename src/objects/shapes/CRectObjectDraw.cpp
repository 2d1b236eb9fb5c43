#include "objects/shapes/CRectObject.h"

#include "core/DrawUtility.h"
#include "objects/shapes/ShapeAccess.h"
#include "objects/shapes/ShapeSurface.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/CRgn.h"

#include <algorithm>

namespace {

constexpr LONG kSurfaceRoom = 1;
constexpr int kStripeWidth = 5;
constexpr int kStripePitch = 30;
constexpr int kStripeStep = 5;
// Past this offset the first stripe starts left of the edge again, so the stripes repeat every six draws.
constexpr int kLastStripeOffset = 20;

LONG Clamped(LONG value, LONG low, LONG high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

void CRectObject::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr || (!Animation && !dc->RectVisible(&DrawRect)))
        return;
    const BOOL matched = ChooseColours();
    if (flag == 0 || !(m_current == m_drawn)) {
        ShapeSurface surface(*dc, DrawRect, kSurfaceRoom, InMode == kTransparent);
        win::CDC& target = surface.Target();
        if (surface.IsOffscreen() && Kadomaru) {
            const RECT widened { DrawRect.left, DrawRect.top, DrawRect.right + 1, DrawRect.bottom + 1 };
            target.FillSolidRect(&widened, m_current.line);
        }
        const COLORREF oldBack = target.SetBkColor(shape_access::BackgroundColor(*dc));
        DrawBody(target, DrawRect, matched);
        target.SetBkColor(oldBack);
        if (surface.IsOffscreen() && HitRegion.GetSafeHandle() != nullptr) {
            const POINT scroll = shape_access::ScrollPosition(*this);
            win::CRgn shape(HitRegion);
            shape.OffsetRgn(-scroll.x, -scroll.y);
            surface.Finish(&shape);
        } else {
            surface.Finish();
        }
        m_drawn = m_current;
    }
    DrawHiddenOutline(*dc, m_current.inside, LineType);
}

// Levels change the inside and the gradient's second colour; the outline keeps the rectangle's colour. A
// blinking level shows its colours in phase 1 and the rectangle's own in phase 0.
BOOL CRectObject::ChooseColours()
{
    m_current.line = LineColor;
    const std::unique_ptr<LEVEL_INFO> level = MatchLevel();
    if (level == nullptr) {
        m_current.inside = InColor;
        if (IsGradientMode())
            m_current.change = InColor2;
        Blinking = 0;
        return FALSE;
    }
    Blinking = level->Blink;
    const bool ownPhase = Blinking && BlinkPhase == 0;
    m_current.inside = ownPhase ? InColor : level->Color;
    m_current.change = ownPhase ? InColor2 : level->Color2;
    return TRUE;
}

// The stripes take the context's background colour as the body starts: filling the inside sets another.
void CRectObject::DrawBody(win::CDC& dc, const RECT& rect, BOOL matched)
{
    const COLORREF stripes = dc.GetBkColor();
    const std::unique_ptr<win::CRgn> body = CreateBodyRegion(dc, rect, m_penWidth > 1 ? 1 : 0);
    if (body)
        dc.SelectClipRgn(body.get());
    DrawInside(dc, rect);
    if (Animation && !shape_access::IsLayoutChangeMode())
        DrawStripes(dc, rect, matched, stripes);
    dc.SelectClipRgn(nullptr);
    if (LineType > 0)
        DrawOutline(dc, rect);
}

void CRectObject::DrawInside(win::CDC& dc, const RECT& rect) const
{
    if (InMode == kColourTable) {
        DrawColourTable(dc, rect);
    } else if (InMode == kFilled && Gradatin) {
        GradientFillRect(&dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_current.inside,
            m_current.change, GradationTate);
    } else if (InMode == kFilled) {
        dc.FillSolidRect(&rect, m_current.inside);
    }
}

// Along the longer side: entry 0 on the bottom edge of a tall rectangle, on the left edge of a wide one.
void CRectObject::DrawColourTable(win::CDC& dc, const RECT& rect) const
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (height >= width) {
        for (int y = 0; y < height; ++y)
            dc.FillSolidRect(rect.left, rect.bottom - y, width, 1, GetGradientColor(y, 0, height));
    } else {
        for (int x = 0; x < width; ++x)
            dc.FillSolidRect(rect.left + x, rect.top, 1, height, GetGradientColor(x, 0, width));
    }
}

// Stripes every 30 pixels from the offset, which moves on by 5 per draw.
void CRectObject::DrawStripes(win::CDC& dc, const RECT& rect, BOOL matched, COLORREF colour)
{
    if (AnimeStdStop && !matched)
        m_animationOffset = 0;
    const LONG i = LineType > 0 ? 1 : 0;
    const LONG h = m_penWidth / 2;
    const bool across = AnimationType == kRightwards || AnimationType == kLeftwards;
    const LONG extent = across ? rect.right - rect.left : rect.bottom - rect.top;
    const LONG low = across ? rect.left + h + i : rect.top + h + i;
    const LONG high = across ? rect.right - h - i : rect.bottom - h - i;
    for (LONG p = m_animationOffset; p < extent; p += kStripePitch) {
        RECT stripe {};
        switch (AnimationType) {
        case kRightwards:
            stripe = RECT { Clamped(rect.left + p, rect.left + i, rect.right - i), rect.top + h + i,
                Clamped(rect.left + p + kStripeWidth, rect.left + i, rect.right - i), rect.bottom - h - i };
            break;
        case kLeftwards:
            stripe = RECT { Clamped(rect.right - p - kStripeWidth, low, high), rect.top + h + i,
                Clamped(rect.right - p, low, high), rect.bottom - h - i };
            break;
        case kUpwards:
            stripe = RECT { rect.left + h + i, Clamped(rect.bottom - p - kStripeWidth, low, high), rect.right - h - i,
                Clamped(rect.bottom - p, low, high) };
            break;
        case kDownwards:
            stripe = RECT { rect.left + h + i, Clamped(rect.top + p, low, high), rect.right - h - i,
                Clamped(rect.top + p + kStripeWidth, low, high) };
            break;
        default:
            break;
        }
        if (stripe.right > stripe.left && stripe.bottom > stripe.top)
            dc.FillSolidRect(&stripe, colour);
    }
    m_animationOffset += kStripeStep;
    if (m_animationOffset > kLastStripeOffset)
        m_animationOffset = -kStripeStep;
}

// An even pen lies one pixel further right and down than an odd one: its extra pixel falls on the right and
// bottom edges, which the rectangle includes.
void CRectObject::DrawOutline(win::CDC& dc, const RECT& rect) const
{
    const std::unique_ptr<win::CRgn> clip = CreateBodyRegion(dc, rect, 0);
    win::CPen pen(m_penStyle, m_penWidth, m_current.line);
    const int saved = dc.SaveDC();
    if (clip)
        dc.SelectClipRgn(clip.get());
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectObject(&pen);
    dc.SetBkMode(TRANSPARENT);
    const LONG half = m_penWidth / 2;
    RECT outline { rect.left + half, rect.top + half, rect.right - half, rect.bottom - half };
    if (m_penWidth % 2 == 0) {
        ++outline.right;
        ++outline.bottom;
    }
    if (Kadomaru) {
        const int corner = m_printer ? ScaleToPrint(m_cornerRadius, 0) : m_cornerRadius;
        dc.RoundRect(outline.left, outline.top, outline.right, outline.bottom, corner, corner);
    } else {
        dc.Rectangle(&outline);
    }
    dc.RestoreDC(saved);
}
