#include "objects/meters/CMeterObjectNew.h"

#include "acquisition/record/CGetBuffer.h"
#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDrawing.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OverlappingLines.h"
#include "ui/frame/PageOverlaps.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Graphics.h"
#include "win/painting/GraphicsBrush.h"
#include "win/painting/GraphicsFont.h"
#include "win/painting/GraphicsPen.h"
#include "win/painting/GraphicsStringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace round_meter;
using meter_drawing::CopyArea;
using meter_drawing::Grown;
using meter_drawing::IsPrintingDc;

namespace {

constexpr int kAllChannels = 0;
constexpr int kOutlineFrame = 1;
constexpr int kSunkenFrame = 4;
constexpr COLORREF kMissingChannelOutline = RGB(0xC0, 0xC0, 0xC0);
constexpr LONG kSurfaceSlack = 10;
constexpr LONG kNeedleMargin = 2;
constexpr float kCapOutlineWidth = 1.0f;
constexpr int kCentred = 0;
constexpr int kFar = 1;
constexpr int kNear = 2;

RECT Intersection(const RECT& a, const RECT& b)
{
    return RECT { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

win::RectF ToRectF(const RECT& rect)
{
    return win::RectF { static_cast<float>(rect.left), static_cast<float>(rect.top),
        static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top) };
}

win::PointF ToPointF(POINT point)
{
    return win::PointF { static_cast<float>(point.x), static_cast<float>(point.y) };
}

win::GraphicsPen PenOf(COLORREF color, double width)
{
    return win::GraphicsPen(win::ArgbFromColorRef(color), static_cast<float>(width));
}

win::GraphicsBrush BrushOf(COLORREF color)
{
    return win::GraphicsBrush(win::ArgbFromColorRef(color));
}

win::StringAlignment HorizontalOf(int alignment)
{
    switch (alignment) {
    case kFar:
        return win::StringAlignment::Far;
    case kNear:
        return win::StringAlignment::Near;
    default:
        return win::StringAlignment::Center;
    }
}

RECT RoundMeterSurfaceArea(const RECT& draw)
{
    return RECT { draw.left, draw.top, draw.right + kSurfaceSlack, draw.bottom + kSurfaceSlack };
}

// The object's own coordinates on a bitmap of its size plus the slack, within the limit.
std::unique_ptr<CZmMemDC> MakeSurface(win::CDC* screen, const RECT& draw, const RECT& limit)
{
    auto surface = std::make_unique<CZmMemDC>();
    surface->SetLimit(limit);
    if (!surface->Begin(screen, RoundMeterSurfaceArea(draw)))
        return nullptr;
    return surface;
}

bool InLayoutChangeMode()
{
    const CDisplayObjectHost* host = meter_access::Host();
    return host != nullptr && host->IsLayoutChangeMode();
}

} // namespace

void CMeterObjectNew::Draw(win::CDC* dc, const DisplayDrawContext*, BYTE flag)
{
    if (dc == nullptr)
        return;
    const bool refresh = flag != 0;
    const RECT painted = Grown(DrawRect);
    if (!dc->RectVisible(&painted))
        return;
    if (!ChannelExists() || InLayoutChangeMode()) {
        DrawFrameRect(dc, DrawRect, kOutlineFrame, kMissingChannelOutline, PS_SOLID, 1);
        if (!ChannelExists())
            return;
    }
    const bool printing = IsPrintingDc(*dc);
    if (!printing)
        DropSurfacesOfAnotherPlace();
    if (refresh && !m_cache)
        return;
    if (!refresh)
        OverlapList = overlapping_lines::Find(*this, overlapping_lines::Taking::kEveryLine).indexes;
    if (!printing && !PrepareSurfaces(dc))
        return;
    win::CDC* target = printing ? dc : m_surface.get();
    const double value = ClampedValue();
    const std::optional<Needle> needle = NeedleFor(value);
    const std::optional<RECT> needleBox = NeedleBoxOf(needle);
    std::optional<RECT> update = needleBox;
    if (m_lastNeedleBox)
        update = update ? RectGeometry::UnionOf(*update, *m_lastNeedleBox) : *m_lastNeedleBox;
    if (!refresh)
        PaintFullBackground(dc, target, printing);
    else
        RestoreFromCache(target, update);
    {
        win::Graphics graphics(*target);
        PaintNeedleAndValue(graphics, needle, value);
    }
    m_lastNeedleBox = needleBox;
    if (!printing)
        CopyToScreen(dc, target, refresh, update);
}

// The surface and the cache cover the object's rectangle within its page: another rectangle or a page of another
// size needs new ones.
void CMeterObjectNew::DropSurfacesOfAnotherPlace()
{
    const RECT limit = ShownPageExtent();
    if (m_surface
        && (!RectGeometry::SameRect(limit, m_surfaceLimit)
            || !RectGeometry::SameRect(m_surface->GetRequestedArea(), RoundMeterSurfaceArea(DrawRect))))
        ReleaseCache();
    m_surfaceLimit = limit;
}

bool CMeterObjectNew::PrepareSurfaces(win::CDC* screen)
{
    if (!m_surface)
        m_surface = MakeSurface(screen, DrawRect, m_surfaceLimit);
    if (!m_cache)
        m_cache = MakeSurface(screen, DrawRect, m_surfaceLimit);
    return m_surface && m_cache;
}

void CMeterObjectNew::PaintDial(win::CDC* target, const FramePen& pen) const
{
    PaintBackgroundAndFrame(target, pen);
    win::Graphics graphics(*target);
    PaintStaticParts(graphics);
}

// A meter with a background starts from its dial, drawn once into the cache. A transparent one draws its dial
// over the page's pixels each time and keeps what the screen shows of the result for its refreshes.
void CMeterObjectNew::PaintFullBackground(win::CDC* screen, win::CDC* target, bool printing)
{
    const FramePen pen = FramePenOf(*screen);
    if (printing) {
        PaintDial(target, pen);
        return;
    }
    const RECT painted = Grown(DrawRect);
    if (!Touka) {
        if (!m_dialCached) {
            PaintDial(m_cache.get(), pen);
            m_dialCached = true;
        }
        CopyArea(target, m_cache.get(), m_cache->GetArea());
        return;
    }
    CopyArea(target, screen, painted);
    PaintDial(target, pen);
    RECT clip;
    screen->GetClipBox(&clip);
    CopyArea(m_cache.get(), target, Intersection(painted, clip));
}

bool CMeterObjectNew::ChannelExists() const
{
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    return condition != nullptr && Channel >= 0 && Channel < condition->GetChannelCount(kAllChannels);
}

// A value above the range (the 1e30 of a channel outside the scan among them) shows at the end of the scale;
// one that is not a number stays so.
double CMeterObjectNew::ClampedValue() const
{
    CDisplayObjectHost* host = meter_access::Host();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    double value = record != nullptr ? record->GetChannelValue(Channel) : ScaleMax;
    if (value > ScaleMax)
        value = ScaleMax;
    if (value < ScaleMin)
        value = ScaleMin;
    return value;
}

std::optional<Needle> CMeterObjectNew::NeedleFor(double value) const
{
    if (!HasScale(*this) || std::isnan(value))
        return std::nullopt;
    return NeedleAt(m_centre, RectGeometry::Width(m_dial) / 2, SettingAngleOf(value, *this), *this);
}

// The needle's bounds with the cap and a margin for the smoothed edges; none when neither is drawn.
std::optional<RECT> CMeterObjectNew::NeedleBoxOf(const std::optional<Needle>& needle) const
{
    const RECT bounds = RectGeometry::UnionOf(needle ? needle->box : RECT {}, m_capBox);
    if (RectGeometry::IsEmpty(bounds) && !needle)
        return std::nullopt;
    return RectGeometry::Inflated(bounds, kNeedleMargin, kNeedleMargin);
}

CMeterObjectNew::FramePen CMeterObjectNew::FramePenOf(const win::CDC& dc) const
{
    FramePen pen;
    if (WakuWidth > 0) {
        LineTypeToPen(WakuWidth, &pen.style, &pen.width);
        if (IsPrintingDc(dc))
            pen.width = ScaleToPrint(pen.width, 0);
    }
    return pen;
}

void CMeterObjectNew::PaintBackgroundAndFrame(win::CDC* target, const FramePen& pen) const
{
    const RECT r0 = RectGeometry::Inflated(DrawRect, -(pen.width / 2), -(pen.width / 2));
    if (WakuWidth < 1 || WakuKadoR == 0) {
        if (!Touka) {
            const RECT filled = Grown(r0);
            target->FillSolidRect(&filled, BackColor);
        }
        if (WakuWidth >= 1)
            DrawFrameRect(target, r0, Frame3D ? kSunkenFrame : kOutlineFrame, WakuColor, pen.style, pen.width);
        return;
    }
    const int corner
        = IsPrintingDc(*target) ? ScaleToPrint(static_cast<int>(WakuKadoR), 0) : static_cast<int>(WakuKadoR);
    win::CPen framePen(pen.style, pen.width, WakuColor);
    win::CBrush background(BackColor);
    win::CPen* oldPen = target->SelectObject(&framePen);
    win::CGdiObject* oldBrush = Touka ? target->SelectStockObject(NULL_BRUSH) : target->SelectObject(&background);
    target->RoundRect(r0.left, r0.top, r0.right, r0.bottom, corner, corner);
    target->SelectObject(oldBrush);
    target->SelectObject(oldPen);
}

void CMeterObjectNew::PaintStaticParts(win::Graphics& graphics) const
{
    if (AntiArias) {
        graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
        graphics.SetPixelOffsetMode(win::PixelOffsetMode::None);
        graphics.SetTextRenderingHint(win::TextRenderingHint::AntiAlias);
    }
    for (int z = 0; z < kZoneCount; ++z) {
        if (!Zones[z].Enable || !std::isfinite(m_zoneStart[z]) || !std::isfinite(m_zoneSweep[z]))
            continue;
        const int half = m_zoneBand[z] / 2;
        graphics.DrawArc(PenOf(Zones[z].Color, m_zoneBand[z]), ToRectF(RectGeometry::Inflated(m_dial, -half, -half)),
            static_cast<float>(m_zoneStart[z]), static_cast<float>(m_zoneSweep[z]));
    }
    if (ScaleNumEnable) {
        for (std::size_t i = 0; i < m_numberTexts.size(); ++i)
            DrawTextBox(graphics, m_numberTexts[i], m_numberBoxes[i], ScaleStrColor, ScaleStrBackColor, ScaleFont,
                ScaleNameTouka, kCentred);
    }
    for (const int field : { kChannelNo, kChannelName, kTag, kUnit }) {
        const MeterText& text = Texts[field];
        if (text.Enable)
            DrawTextBox(graphics, m_texts[field], m_textBoxes[field], text.Color, text.BackColor, text.Font, text.Touka,
                field == kUnit ? kNear : kCentred);
    }
    PaintTicks(graphics, m_minorTicks, ScaleStep2LineLen, ScaleStep2LineWidth, ScaleStep2LineColor);
    PaintTicks(graphics, m_majorTicks, ScaleStepLineLen, ScaleStepLineWidth, ScaleStepLineColor);
    if (ScaleLineWidth != 0)
        graphics.DrawArc(PenOf(ScaleLineColor, ScaleLineWidth), ToRectF(m_dial), static_cast<float>(ScaleStart + 180),
            static_cast<float>(std::abs(ScaleEnd - ScaleStart)));
}

// Each segment runs from the rim to the centre; the clip keeps its outer part of about the tick's length.
void CMeterObjectNew::PaintTicks(
    win::Graphics& graphics, const std::vector<TickSegment>& ticks, UINT length, UINT width, COLORREF color) const
{
    if (width == 0 || length == 0 || ticks.empty())
        return;
    const LONG inset = static_cast<LONG>(length + ScaleLineWidth);
    graphics.ExcludeClipEllipse(ToRectF(RectGeometry::Inflated(m_dial, -inset, -inset)));
    const win::GraphicsPen pen = PenOf(color, width);
    for (const TickSegment& tick : ticks)
        graphics.DrawLine(pen, ToPointF(tick.from), ToPointF(tick.to));
    graphics.ResetClip();
}

void CMeterObjectNew::RestoreFromCache(win::CDC* target, const std::optional<RECT>& update) const
{
    if (update)
        CopyArea(target, m_cache.get(), *update);
    if (Texts[kValue].Enable)
        CopyArea(target, m_cache.get(), m_textBoxes[kValue]);
}

void CMeterObjectNew::PaintNeedleAndValue(win::Graphics& graphics, const std::optional<Needle>& needle, double value)
{
    if (AntiArias) {
        graphics.SetSmoothingMode(win::SmoothingMode::AntiAlias);
        graphics.SetPixelOffsetMode(win::PixelOffsetMode::None);
    }
    if (needle) {
        std::array<win::PointF, 4> polygon;
        for (std::size_t i = 0; i < polygon.size(); ++i)
            polygon[i] = ToPointF(needle->polygon[i]);
        graphics.FillPolygon(BrushOf(NeedleColor), polygon.data(), static_cast<int>(polygon.size()));
    }
    if (NeedleCenterWidth != 0) {
        graphics.FillEllipse(BrushOf(NeedleCenterColor), ToRectF(m_capBox));
        graphics.DrawEllipse(PenOf(RGB(0, 0, 0), kCapOutlineWidth), ToRectF(m_capBox));
    }
    const MeterText& text = Texts[kValue];
    if (text.Enable) {
        graphics.SetTextRenderingHint(win::TextRenderingHint::AntiAlias);
        DrawTextBox(graphics, ValueText(value), m_textBoxes[kValue], text.Color, text.BackColor, ValueFont(),
            text.Touka, kFar);
    }
}

// Made once per layout: resolving a font costs more than drawing the value.
const win::GraphicsFont& CMeterObjectNew::ValueFont()
{
    if (!m_valueFont)
        m_valueFont = std::make_unique<win::GraphicsFont>(Texts[kValue].Font);
    return *m_valueFont;
}

std::string CMeterObjectNew::ValueText(double value) const
{
    if (std::isnan(value))
        return std::string();
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    const int decimals = condition != nullptr ? condition->GetDecimals(Channel) : 0;
    return FormatText(" %.*f", decimals, value);
}

void CMeterObjectNew::DrawTextBox(win::Graphics& graphics, const std::string& text, const RECT& box, COLORREF textColor,
    COLORREF backColor, const LOGFONT& font, int noBackground, int alignment) const
{
    DrawTextBox(graphics, text, box, textColor, backColor, win::GraphicsFont(font), noBackground, alignment);
}

void CMeterObjectNew::DrawTextBox(win::Graphics& graphics, const std::string& text, const RECT& box, COLORREF textColor,
    COLORREF backColor, const win::GraphicsFont& font, int noBackground, int alignment) const
{
    win::GraphicsStringFormat format;
    format.SetAlignment(HorizontalOf(alignment));
    format.SetLineAlignment(win::StringAlignment::Center);
    const win::RectF area = ToRectF(box);
    if (!noBackground)
        graphics.FillRectangle(BrushOf(backColor), area);
    graphics.DrawString(text, font, area, format, BrushOf(textColor));
}

void CMeterObjectNew::CopyToScreen(
    win::CDC* screen, win::CDC* surface, bool refresh, const std::optional<RECT>& update) const
{
    const CGraphLayout* layout = meter_access::OwningLayout(*this);
    const POINT scroll = layout != nullptr ? layout->GetScrollPosition() : POINT {};
    if (!Touka && WakuKadoR != 0) {
        win::CRgn shape(HitRegion);
        shape.OffsetRgn(-scroll.x, -scroll.y);
        screen->SelectClipRgn(&shape, RGN_AND);
    }
    page_overlaps::ExcludeOverlaps(*this, screen);
    if (!refresh) {
        CopyArea(screen, surface, Grown(DrawRect));
    } else {
        if (update)
            CopyArea(screen, surface, *update);
        if (Texts[kValue].Enable)
            CopyArea(screen, surface, m_textBoxes[kValue]);
    }
    screen->SelectClipRgn(nullptr);
}
