/*
 * Carries out a metafile's drawing calls on a drawing context. Select, MoveTo and Save only change
 * the canvas's own state; a drawing method maps its coordinates to the target, calls Apply to put
 * the state into the context, and then draws. Clipping takes effect at once, but is also listed in
 * the state so that Restore can build it again. The constructor saves the context and the
 * destructor restores it, so the caller gets it back as it was.
 */
#include "win/painting/MetaFileCanvas_p.h"

#include "win/painting/CBrush.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace win {
namespace {

// Saved states beyond this many are not kept: a metafile that saves without end cannot use them all.
constexpr std::size_t kSavedStateLimit = 1024;
// Pens and fonts of the context stay below this size, whatever the metafile scales them to.
constexpr double kLargestLength = double(1 << 14);
// Together these bound the work for one curve: about one line per three target units, and 64 lines
// at the most.
constexpr int kMostBezierSegments = 64;
constexpr double kBezierSegmentLength = 3.0;

LONG TargetLength(double length)
{
    // The cap comes before the rounding, so a hugely scaled length cannot overflow a LONG.
    return static_cast<LONG>(std::lround(std::min(length, kLargestLength)));
}

MetaBrush SolidBrush(COLORREF color)
{
    return MetaBrush { BS_SOLID, color, 0 };
}

MetaPen SolidPen(COLORREF color)
{
    return MetaPen { PS_SOLID, 0, color };
}

// The dash styles the context draws; a user pattern or an unknown style draws solid.
int DrawnDashStyle(int style)
{
    // The mask drops the type, cap and join bits; ApplyPen adds them back for a geometric pen.
    const int dash = style & PS_STYLE_MASK;
    return dash == PS_USERSTYLE || dash > PS_INSIDEFRAME ? PS_SOLID : dash;
}

double Distance(POINT a, POINT b)
{
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

POINT OnCubic(POINT p0, POINT p1, POINT p2, POINT p3, double t)
{
    // The four weights sum to 1. At t = 1 only p3 counts, so a curve ends exactly on its last
    // control point and the next one joins without a gap.
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return POINT { static_cast<LONG>(std::lround(a * p0.x + b * p1.x + c * p2.x + d * p3.x)),
        static_cast<LONG>(std::lround(a * p0.y + b * p1.y + c * p2.y + d * p3.y)) };
}

} // namespace

// SaveDC runs before the canvas touches the context, so m_level marks the caller's own state.
MetaFileCanvas::MetaFileCanvas(CDC& dc, const MetaFileMapping::Placement& placement)
    : m_dc(dc)
    , m_level(dc.SaveDC())
    , m_state(placement)
{
}

MetaFileCanvas::~MetaFileCanvas()
{
    // Runs before the members are destroyed, so the context lets go of the canvas's pens, brushes
    // and fonts while they still exist.
    m_dc.RestoreDC(m_level);
}

// Takes ownership for the life of the canvas and hands back a plain pointer. Replaced objects are
// kept as well, since the context may still have one selected.
template <class Object> Object* MetaFileCanvas::Keep(std::unique_ptr<Object> object)
{
    Object* kept = object.get();
    m_made.push_back(std::move(object));
    return kept;
}

void MetaFileCanvas::Select(const MetaObject& object)
{
    // Only records the choice; the context sees it at the next Apply. An object that is no pen,
    // brush or font changes nothing.
    std::visit(
        [this](const auto& chosen) {
            using Chosen = std::decay_t<decltype(chosen)>;
            if constexpr (std::is_same_v<Chosen, MetaPen>)
                m_state.pen = chosen;
            else if constexpr (std::is_same_v<Chosen, MetaBrush>)
                m_state.brush = chosen;
            else if constexpr (std::is_same_v<Chosen, MetaFont>)
                m_state.font = chosen;
        },
        object);
}

void MetaFileCanvas::SelectStockObject(int index)
{
    switch (index) {
    case WHITE_BRUSH:
        return Select(SolidBrush(RGB(255, 255, 255)));
    case LTGRAY_BRUSH:
        return Select(SolidBrush(RGB(192, 192, 192)));
    case GRAY_BRUSH:
        return Select(SolidBrush(RGB(128, 128, 128)));
    case DKGRAY_BRUSH:
        return Select(SolidBrush(RGB(64, 64, 64)));
    case BLACK_BRUSH:
        return Select(SolidBrush(RGB(0, 0, 0)));
    case NULL_BRUSH:
        return Select(MetaBrush { BS_NULL, 0, 0 });
    case WHITE_PEN:
        return Select(SolidPen(RGB(255, 255, 255)));
    case BLACK_PEN:
        return Select(SolidPen(RGB(0, 0, 0)));
    case NULL_PEN:
        return Select(MetaPen { PS_NULL, 0, 0 });
    // A stock font is remembered by its index alone, so ApplyFont can select the context's own
    // font, which the mapping does not scale.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: {
        MetaFont font;
        font.stock = index;
        return Select(font);
    }
    // An unknown index leaves the current objects selected.
    default:
        return;
    }
}

std::vector<POINT> MetaFileCanvas::ToTarget(const std::vector<POINT>& points) const
{
    std::vector<POINT> mapped;
    mapped.reserve(points.size());
    for (const POINT& p : points)
        mapped.push_back(m_state.mapping.ToTarget(p.x, p.y));
    return mapped;
}

bool MetaFileCanvas::Figures(const std::vector<POINT>& points, const std::vector<int>& counts, std::vector<int>& sizes)
{
    std::size_t total = 0;
    for (const int count : counts) {
        // The total never exceeds the number of points, so the subtraction cannot wrap. With 7
        // points, counts of 3 and 5 fail here because only 4 are left.
        if (count < 0 || std::size_t(count) > points.size() - total)
            return false;
        total += std::size_t(count);
    }
    sizes = counts;
    // The counts must use up the points exactly: with 7 points, 3 and 4 pass but 3 and 3 do not.
    return total == points.size();
}

std::vector<POINT> MetaFileCanvas::FlattenBeziers(POINT start, const std::vector<POINT>& controls) const
{
    // Each curve takes three control points and starts where the previous one ended. One or two
    // points left over at the end are ignored.
    std::vector<POINT> line { start };
    for (std::size_t i = 0; i + 3 <= controls.size(); i += 3) {
        const POINT p0 = line.back();
        const POINT p1 = controls[i];
        const POINT p2 = controls[i + 1];
        const POINT p3 = controls[i + 2];
        const double length = Distance(p0, p1) + Distance(p1, p2) + Distance(p2, p3);
        // The length of the control polygon is never less than that of the curve. A length of 30
        // gives 10 lines, 1000 would give 334 and is cut to 64, and 0 still gives one line.
        const int segments = std::clamp(int(std::ceil(length / kBezierSegmentLength)), 1, kMostBezierSegments);
        for (int step = 1; step <= segments; ++step)
            line.push_back(OnCubic(p0, p1, p2, p3, double(step) / segments));
    }
    return line;
}

void MetaFileCanvas::ApplyPen()
{
    const MetaPen& pen = m_state.pen;
    // A width of zero or less is passed on as 0, and a small positive one may round to 0.
    const LONG width = pen.width > 0 ? TargetLength(m_state.mapping.LengthX(pen.width)) : 0;
    // The key holds the width after mapping, so a new scale makes a new pen only when the rounded
    // width changes.
    const std::array<LONG, 3> madeOf { pen.style, width, LONG(pen.color) };
    if (m_pen == nullptr || madeOf != m_penMadeOf) {
        auto made = std::make_unique<CPen>();
        if ((pen.style & PS_TYPE_MASK) == PS_GEOMETRIC) {
            LOGBRUSH brush;
            brush.lbColor = pen.color;
            // Type, cap and join bits stay; only the dash is replaced by one the context draws.
            made->CreatePen((pen.style & ~PS_STYLE_MASK) | DrawnDashStyle(pen.style), width, &brush);
        } else {
            made->CreatePen(DrawnDashStyle(pen.style), width, pen.color);
        }
        m_pen = Keep(std::move(made));
        m_penMadeOf = madeOf;
    }
    m_dc.SelectObject(m_pen);
}

void MetaFileCanvas::ApplyBrush()
{
    const MetaBrush& brush = m_state.brush;
    // Nothing in a brush is scaled, so a change of mapping alone keeps the same one.
    const std::array<LONG, 3> madeOf { LONG(brush.style), LONG(brush.color), brush.hatch };
    if (m_brush == nullptr || madeOf != m_brushMadeOf) {
        auto made = std::make_unique<CBrush>();
        if (brush.style == BS_HATCHED) {
            // A hatch outside the known range takes the nearest known one.
            made->CreateHatchBrush(std::clamp(brush.hatch, HS_HORIZONTAL, HS_DIAGCROSS), brush.color);
        } else if (brush.style == BS_NULL) {
            LOGBRUSH none;
            none.lbStyle = BS_NULL;
            made->CreateBrushIndirect(&none);
        } else {
            // Any style other than hatched or null is drawn as a solid brush in its colour.
            made->CreateSolidBrush(brush.color);
        }
        m_brush = Keep(std::move(made));
        m_brushMadeOf = madeOf;
    }
    m_dc.SelectObject(m_brush);
}

LOGFONT MetaFileCanvas::TargetFont(const LOGFONT& font) const
{
    LOGFONT scaled = font;
    const double height = m_state.mapping.LengthY(font.lfHeight);
    // A zero height or width asks for the default size and stays zero, while any other size is
    // kept at 1 or more so that rounding cannot turn it into that default. The sign tells
    // character height from cell height, so it is put back after scaling: if -12 maps to a length
    // of 0.3, the result is -1.
    scaled.lfHeight = font.lfHeight == 0 ? 0 : std::max<LONG>(1, TargetLength(height)) * (font.lfHeight < 0 ? -1 : 1);
    scaled.lfWidth = font.lfWidth == 0 ? 0 : std::max<LONG>(1, TargetLength(m_state.mapping.LengthX(font.lfWidth)));
    // A mirrored mapping reverses the sense of rotation, so 900 (90 degrees) becomes -900.
    if (m_state.mapping.Mirrors()) {
        scaled.lfEscapement = -font.lfEscapement;
        scaled.lfOrientation = -font.lfOrientation;
    }
    return scaled;
}

void MetaFileCanvas::ApplyFont()
{
    if (m_state.font.stock >= 0) {
        m_dc.SelectStockObject(m_state.font.stock);
        return;
    }
    const LOGFONT scaled = TargetFont(m_state.font.font);
    // Compares every byte of the scaled description. A difference that does not matter, such as
    // bytes after the end of the face name, costs only one more font.
    if (m_font == nullptr || std::memcmp(&scaled, &m_fontMadeOf, sizeof scaled) != 0) {
        auto made = std::make_unique<CFont>();
        made->CreateFontIndirect(&scaled);
        m_font = Keep(std::move(made));
        m_fontMadeOf = scaled;
    }
    m_dc.SelectObject(m_font);
}

void MetaFileCanvas::Apply()
{
    // Sets everything before each drawing call instead of tracking what changed. This is also what
    // selects pen, brush and font again after ApplyClip has restored the context.
    ApplyPen();
    ApplyBrush();
    ApplyFont();
    m_dc.SetTextColor(m_state.textColor);
    m_dc.SetBkColor(m_state.bkColor);
    m_dc.SetBkMode(m_state.bkMode);
    m_dc.SetROP2(m_state.rop2);
    // The canvas keeps the current position itself, so the context must not move its own when text
    // is drawn.
    m_dc.SetTextAlign(m_state.textAlign & ~TA_UPDATECP);
    m_dc.SetPolyFillMode(m_state.polyFillMode);
    m_dc.SetStretchBltMode(m_state.stretchMode);
    const bool clockwise = m_state.arcDirection == AD_CLOCKWISE;
    // A mirrored mapping swaps the two directions: clockwise stays clockwise only when the mapping
    // does not mirror.
    m_dc.SetArcDirection(clockwise != m_state.mapping.Mirrors() ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
}

void MetaFileCanvas::MoveTo(double x, double y)
{
    // Stored in target units, so a later change of mapping does not move the current position.
    m_state.position = m_state.mapping.ToTarget(x, y);
}

void MetaFileCanvas::LineTo(double x, double y)
{
    const POINT to = m_state.mapping.ToTarget(x, y);
    Apply();
    // MoveTo of the canvas does not reach the context, so the start is set here each time.
    m_dc.MoveTo(m_state.position);
    m_dc.LineTo(to);
    m_state.position = to;
}

void MetaFileCanvas::Polyline(const std::vector<POINT>& points)
{
    if (points.size() < 2)
        return;
    Apply();
    const std::vector<POINT> mapped = ToTarget(points);
    m_dc.Polyline(mapped.data(), int(mapped.size()));
}

void MetaFileCanvas::PolylineTo(const std::vector<POINT>& points)
{
    if (points.empty())
        return;
    // The current position is the first point, so a single given point already makes a line.
    std::vector<POINT> mapped { m_state.position };
    for (const POINT& p : ToTarget(points))
        mapped.push_back(p);
    Apply();
    m_dc.Polyline(mapped.data(), int(mapped.size()));
    m_state.position = mapped.back();
}

void MetaFileCanvas::Polygon(const std::vector<POINT>& points)
{
    if (points.size() < 2)
        return;
    Apply();
    const std::vector<POINT> mapped = ToTarget(points);
    m_dc.Polygon(mapped.data(), int(mapped.size()));
}

void MetaFileCanvas::PolyPolygon(const std::vector<POINT>& points, const std::vector<int>& counts)
{
    std::vector<int> sizes;
    // Draws nothing unless the counts match the points, since the context would read the points by
    // these sizes.
    if (counts.empty() || !Figures(points, counts, sizes))
        return;
    Apply();
    const std::vector<POINT> mapped = ToTarget(points);
    m_dc.PolyPolygon(mapped.data(), sizes.data(), int(sizes.size()));
}

void MetaFileCanvas::PolyPolyline(const std::vector<POINT>& points, const std::vector<int>& counts)
{
    std::vector<int> sizes;
    if (!Figures(points, counts, sizes))
        return;
    Apply();
    const std::vector<POINT> mapped = ToTarget(points);
    std::size_t first = 0;
    for (const int size : sizes) {
        // A figure of fewer than two points has no line to draw, but its points are still stepped
        // over so that the next figure starts at the right place.
        if (size >= 2)
            m_dc.Polyline(mapped.data() + first, size);
        first += std::size_t(size);
    }
}

void MetaFileCanvas::PolyBezier(const std::vector<POINT>& points)
{
    // A start point and one curve of three control points are the least that can be drawn.
    if (points.size() < 4)
        return;
    // Mapping comes before flattening, so the number of lines fits the size on the target. The
    // current position stays as it was, unlike in PolyBezierTo.
    const std::vector<POINT> mapped = ToTarget(points);
    const std::vector<POINT> line = FlattenBeziers(mapped.front(), std::vector<POINT>(mapped.begin() + 1, mapped.end()));
    Apply();
    m_dc.Polyline(line.data(), int(line.size()));
}

void MetaFileCanvas::PolyBezierTo(const std::vector<POINT>& points)
{
    // Three points are enough because the curve starts at the current position, which then moves
    // to its end.
    if (points.size() < 3)
        return;
    const std::vector<POINT> line = FlattenBeziers(m_state.position, ToTarget(points));
    Apply();
    m_dc.Polyline(line.data(), int(line.size()));
    m_state.position = line.back();
}

void MetaFileCanvas::Rectangle(double left, double top, double right, double bottom)
{
    const RECT r = m_state.mapping.RectToTarget(left, top, right, bottom);
    Apply();
    m_dc.Rectangle(&r);
}

void MetaFileCanvas::RoundRect(double left, double top, double right, double bottom, double width, double height)
{
    const RECT r = m_state.mapping.RectToTarget(left, top, right, bottom);
    Apply();
    // The corner's width and height are scaled along their own axes, which may differ.
    m_dc.RoundRect(r.left, r.top, r.right, r.bottom, TargetLength(m_state.mapping.LengthX(width)),
        TargetLength(m_state.mapping.LengthY(height)));
}

void MetaFileCanvas::Ellipse(double left, double top, double right, double bottom)
{
    const RECT r = m_state.mapping.RectToTarget(left, top, right, bottom);
    Apply();
    m_dc.Ellipse(&r);
}

void MetaFileCanvas::ArcShape(ArcKind kind, const RECT& box, POINT start, POINT end)
{
    const RECT r = m_state.mapping.RectToTarget(box.left, box.top, box.right, box.bottom);
    const POINT s = m_state.mapping.ToTarget(start.x, start.y);
    const POINT e = m_state.mapping.ToTarget(end.x, end.y);
    // Also sets the arc direction, which decides the side of the ellipse drawn between the two
    // mapped points.
    Apply();
    switch (kind) {
    case ArcKind::Arc:
        m_dc.Arc(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
        break;
    case ArcKind::Pie:
        m_dc.Pie(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
        break;
    case ArcKind::Chord:
        m_dc.Chord(r.left, r.top, r.right, r.bottom, s.x, s.y, e.x, e.y);
        break;
    }
}

void MetaFileCanvas::SetPixel(double x, double y, COLORREF color)
{
    const POINT p = m_state.mapping.ToTarget(x, y);
    Apply();
    // Keeps the three channel bytes and drops the top one.
    m_dc.SetPixelV(p.x, p.y, color & 0xFFFFFF);
}

void MetaFileCanvas::Text(double x, double y, UINT options, const RECT* rect, const std::string& text)
{
    // With TA_UPDATECP the text starts at the current position and x and y are ignored.
    const bool fromPosition = (m_state.textAlign & TA_UPDATECP) != 0;
    const POINT at = fromPosition ? m_state.position : m_state.mapping.ToTarget(x, y);
    RECT box {};
    if (rect != nullptr)
        box = m_state.mapping.RectToTarget(rect->left, rect->top, rect->right, rect->bottom);
    Apply();
    // Passes on only the opaque and clipped options; others are dropped.
    m_dc.ExtTextOut(at.x, at.y, options & (ETO_OPAQUE | ETO_CLIPPED), rect != nullptr ? &box : nullptr, text);
    if (!fromPosition)
        return;
    // Measured after Apply, so with the font just drawn and in target units. From x 100, an
    // advance of 40 moves left-aligned text's position to 140 and right-aligned text's to 60;
    // centred text leaves it alone.
    const LONG advance = m_dc.GetTextExtent(text).cx;
    const UINT horizontal = m_state.textAlign & TA_CENTER;
    if (horizontal == TA_LEFT)
        m_state.position.x += advance;
    else if (horizontal == TA_RIGHT)
        m_state.position.x -= advance;
}

void MetaFileCanvas::StretchDib(
    const RECT& destination, const RECT& source, const BITMAPINFO* info, const void* bits, DWORD rop)
{
    const RECT r = m_state.mapping.RectToTarget(destination.left, destination.top, destination.right, destination.bottom);
    Apply();
    // Only the destination is mapped; the source rectangle goes to the context as given.
    m_dc.StretchDIBits(r.left, r.top, r.right - r.left, r.bottom - r.top, source.left, source.top,
        source.right - source.left, source.bottom - source.top, bits, info, DIB_RGB_COLORS, rop);
}

void MetaFileCanvas::PatBlt(const RECT& destination, DWORD rop)
{
    const RECT r = m_state.mapping.RectToTarget(destination.left, destination.top, destination.right, destination.bottom);
    Apply();
    m_dc.PatBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, rop);
}

void MetaFileCanvas::Clip(ClipOperation operation, double left, double top, double right, double bottom)
{
    const RECT r = m_state.mapping.RectToTarget(left, top, right, bottom);
    // Kept in target units, so building the clip again does not depend on the mapping in force by
    // then.
    m_state.clips.emplace_back(operation, r);
    if (operation == ClipOperation::Intersect)
        m_dc.IntersectClipRect(&r);
    else
        m_dc.ExcludeClipRect(&r);
}

void MetaFileCanvas::ResetClip()
{
    m_state.clips.clear();
    ApplyClip();
}

// Back to the context's own clip, then the metafile's rectangles over it.
void MetaFileCanvas::ApplyClip()
{
    // The context is saved again at once, so the next call and the destructor still have a level
    // to go back to. Restoring also drops the selected objects, which the next Apply puts back.
    m_dc.RestoreDC(m_level);
    m_level = m_dc.SaveDC();
    for (const auto& [operation, r] : m_state.clips) {
        if (operation == ClipOperation::Intersect)
            m_dc.IntersectClipRect(&r);
        else
            m_dc.ExcludeClipRect(&r);
    }
}

void MetaFileCanvas::Save()
{
    // Copies the whole state, clip list included, without saving the context itself.
    if (m_saved.size() < kSavedStateLimit)
        m_saved.push_back(m_state);
}

void MetaFileCanvas::Restore(int which)
{
    const long long count = static_cast<long long>(m_saved.size());
    // Negative numbers count back from the newest state, positive ones from 1 at the oldest. With
    // 3 saved states, -1 gives index 2 and 1 gives index 0, while -4 falls outside and is ignored.
    const long long index = which < 0 ? count + which : static_cast<long long>(which) - 1;
    if (which == 0 || index < 0 || index >= count)
        return;
    m_state = m_saved[std::size_t(index)];
    // The restored state and all saved after it are dropped, so each can be restored only once.
    m_saved.erase(m_saved.begin() + std::ptrdiff_t(index), m_saved.end());
    // The clip has to be rebuilt now, as Apply does not set it; the rest of the state follows with
    // the next drawing call.
    ApplyClip();
}

} // namespace win
