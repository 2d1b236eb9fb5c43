#include "objects/trend/CTrendV4Msg.h"

#include "core/DrawUtility.h"
#include "model/CHisMsgInfo.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendPixels.h"
#include "ui/frame/PrintScaling.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <cmath>

using trend_pixels::Trunc32;
using trend_pixels::Trunc64;

namespace {

LOGFONT DefaultFont(LONG height, LONG weight)
{
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = 1;
    win::SetFaceName(font, GetDefaultFontFace());
    return font;
}

} // namespace

CTrendV4Msg::CTrendV4Msg()
    : m_messageFont(DefaultFont(-12, 0))
    , m_markFont(DefaultFont(12, FW_NORMAL))
{
}

CTrendV4Msg::~CTrendV4Msg()
{
    Release();
}

void CTrendV4Msg::Assign(const CTrendV4Msg& other)
{
    m_area = other.m_area;
    m_window = other.m_window;
    m_secondsPerPixel = other.m_secondsPerPixel;
    m_origin = other.m_origin;
    m_originPixel = other.m_originPixel;
    m_dcKind = other.m_dcKind;
    m_messageFont = other.m_messageFont;
    m_textColor = other.m_textColor;
    m_boxColor = other.m_boxColor;
    m_frameColor = other.m_frameColor;
    m_timeShown = other.m_timeShown;
    m_elapsed = other.m_elapsed;
    m_rows = other.m_rows;
    m_backColor = other.m_backColor;
    m_markFont = other.m_markFont;
}

void CTrendV4Msg::Setup(
    const SCALE_RANGE& window, const RECT& area, double origin, win::CDC* dc, int dcKind, int rightEdge)
{
    m_area = area;
    m_origin = origin;
    m_window = window;
    SetTimeRange(window.Lower, window.Upper);
    m_dcKind = dcKind;
    m_surfaceRect = area;
    if (rightEdge != 0)
        m_surfaceRect.right = rightEdge;
    if (dc == nullptr)
        return;
    // A surface made before stays when the pass did not release it.
    m_surface.Begin(dc, m_surfaceRect);
    CreateDrawingObjects();
    m_ready = TRUE;
}

void CTrendV4Msg::SetSurfaceLimit(const RECT& limit)
{
    m_surface.SetLimit(limit);
}

void CTrendV4Msg::Release()
{
    m_surface.Release();
    m_clipRegion.DeleteObject();
    m_font.reset();
    m_framePen.reset();
    m_ready = FALSE;
}

// New objects go into the surface before the old ones are deleted.
void CTrendV4Msg::CreateDrawingObjects()
{
    auto font = std::make_unique<win::CFont>();
    font->CreateFontIndirect(&m_messageFont);
    auto pen = std::make_unique<win::CPen>(PS_SOLID, 1, m_frameColor);
    if (m_surface.GetAttachedTarget() != nullptr || m_surface.IsOffscreen()) {
        m_surface.SelectObject(font.get());
        m_surface.GetTextMetrics(&m_metrics);
        m_surface.SelectObject(pen.get());
    }
    m_font = std::move(font);
    m_framePen = std::move(pen);
}

void CTrendV4Msg::SetTimeRange(double start, double end)
{
    m_window.Lower = start;
    m_window.Upper = end;
    const LONG width = m_area.right - m_area.left;
    const double span = end - start;
    m_secondsPerPixel = width > 0 && std::isfinite(span) && span > 0 ? span / width : 0.0;
    m_originPixel = m_secondsPerPixel > 0 ? Trunc64((start - m_origin) / m_secondsPerPixel + 0.5) : 0;
}

void CTrendV4Msg::ScrollTimeTo(double start)
{
    SetTimeRange(start, start + (m_window.Upper - m_window.Lower));
}

void CTrendV4Msg::SetMessageStyle(const LOGFONT& font, COLORREF text, COLORREF box, COLORREF frame)
{
    m_messageFont = font;
    m_textColor = text;
    m_boxColor = box;
    m_frameColor = frame;
    if (m_ready)
        CreateDrawingObjects();
}

void CTrendV4Msg::SetTimeDisplay(int shown, int elapsed)
{
    m_timeShown = shown;
    m_elapsed = elapsed;
}

void CTrendV4Msg::SetRowCount(int rows)
{
    m_rows = rows;
}

void CTrendV4Msg::SetBackColor(COLORREF color)
{
    m_backColor = color;
}

void CTrendV4Msg::SetPointInfos(const PointList* points)
{
    m_points = points;
}

void CTrendV4Msg::SetMarkFont(const LOGFONT& font)
{
    m_markFont = font;
}

void CTrendV4Msg::SetClipRegion(win::CDC*, const win::CRgn* region)
{
    m_clipRegion.DeleteObject();
    if (region != nullptr && region->GetSafeHandle() != nullptr) {
        m_clipRegion.CreateRectRgn(0, 0, 0, 0);
        m_clipRegion.CopyRgn(region);
    }
}

int CTrendV4Msg::ScaleLengthForPrint(int length) const
{
    return m_dcKind == 0 ? length : ScaleToPrint(length, 0);
}

int CTrendV4Msg::TimeToX(double seconds) const
{
    if (!(m_secondsPerPixel > 0))
        return m_area.left;
    return Trunc32(
        static_cast<double>(Trunc64((seconds - m_origin) / m_secondsPerPixel + 0.5) - m_originPixel + m_area.left));
}

void CTrendV4Msg::PaintAll(win::CDC* dc)
{
    Paint(dc, 1);
}

void CTrendV4Msg::Paint(win::CDC* dc, int full)
{
    if (!m_ready || dc == nullptr)
        return;
    dc->SelectClipRgn(m_clipRegion.GetSafeHandle() != nullptr ? &m_clipRegion : nullptr);
    if (full)
        Redraw(full);
    m_surface.Flush(dc);
    dc->SelectClipRgn(nullptr);
}

void CTrendV4Msg::Redraw(int full)
{
    if (!m_ready)
        return;
    CHisMsgInfo* history = trend_condition::MessageHistory();
    if (!full) {
        if (history != nullptr && history->GetCount() > 0)
            if (const CHisMsgDat* last = history->GetAt(history->GetCount() - 1))
                DrawMarker(*last);
        return;
    }
    MarkerRects.clear();
    const COLORREF oldBack = m_surface.GetBkColor();
    m_surface.FillSolidRect(&m_surfaceRect, m_backColor);
    m_surface.SetBkColor(oldBack);
    if (m_points != nullptr)
        for (const auto& point : *m_points)
            DrawPointLabel(*point);
    if (history == nullptr)
        return;
    const int count = history->GetCount();
    for (int i = 0; i < count; ++i)
        if (const CHisMsgDat* message = history->GetAt(i))
            DrawMarker(*message);
}
