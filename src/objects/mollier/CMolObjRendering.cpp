// The chart's drawing. The diagram is drawn once per Prepare into its own
// surface; every draw then copies it, draws the operating points, the axes
// and the list over it into the object surface, and copies that to the page
// around the straight lines placed above the chart.

#include "objects/mollier/CMolObj.h"

#include "calc/refprop/CRefPropObj.h"
#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "objects/mollier/MolCo2Tables.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/DisplayDrawContext.h"
#include "ui/frame/OverlappingLines.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/CRgn.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFrameGrey = RGB(192, 192, 192);
constexpr int kOutlineFrame = 1;
constexpr int kSunkenFrame = 4;
constexpr int kNoSourceFrameWidth = 3;
constexpr int kPlotFrameWidth = 2;
constexpr UINT kPreviousValuesOption = 0x10;
constexpr char kNoSourceText[] = "Refprop が読み込まれていません。";
constexpr int kNumberedMarkSize = 20;
constexpr int kSmallMarkSize = 8;
constexpr double kMarkPerWidth = 2.8;
constexpr int kThinLineWidth = 3;

// Numbers alone ring white circles in black; marks alone are dots of the line's colour sized by its width.
MolMarker MarkerOf(int mark, int number, int width, COLORREF color)
{
    if (mark == 0 && number == 1)
        return { kBlack, kWhite, kBlack, kNumberedMarkSize };
    if (mark == 1 && number == 0)
        return { color, color, color, width > kThinLineWidth ? static_cast<int>(width * kMarkPerWidth) : kSmallMarkSize };
    return { color, color, color == kWhite ? kBlack : kWhite, kNumberedMarkSize };
}

} // namespace

void CMolObj::Draw(win::CDC* dc, const DisplayDrawContext* context, BYTE flag)
{
    if (dc == nullptr)
        return;
    const bool printing = dc->IsPrinting() || dc->IsPreview();
    const RECT painted = Grown(DrawRect);
    if (!printing && !dc->RectVisible(&painted))
        return;
    if (flag == 0)
        OverlapList = overlapping_lines::Find(*this).indexes;
    if (!IsReady(*ObjectSurface)) {
        DrawFrameRect(dc, DrawRect, kOutlineFrame, kBlack, PS_SOLID, 1);
        return;
    }
    RenderObject(ObjectSurface.get(), context);
    if (ObjectSurface->IsOffscreen() && !printing)
        CopyToTarget(dc);
}

// The clip is taken in the target's device units: the page rectangle moved by the view's scroll position.
void CMolObj::CopyToTarget(win::CDC* target)
{
    const RECT own = OnView(Grown(DrawRect));
    win::CRgn region;
    region.CreateRectRgn(own.left, own.top, own.right, own.bottom);
    target->SelectClipRgn(&region);
    page_overlaps::ExcludeOverlaps(*this, target);
    ObjectSurface->Flush(target);
    target->SelectClipRgn(nullptr);
}

void CMolObj::DrawSunkenFrame(win::CDC* dc, int width)
{
    DrawFrameRect(dc, DrawRect, kSunkenFrame, kFrameGrey, PS_SOLID, width);
}

void CMolObj::RenderObject(win::CDC* dc, const DisplayDrawContext* context)
{
    if (Busy || DrawGuard)
        return;
    DrawGuard = 1;
    const RECT area = Grown(DrawRect);
    dc->FillSolidRect(&area, PageBkClr);
    if (!MolCo2TableMode && !RefPropObj().m_loaded) {
        DrawSunkenFrame(dc, kNoSourceFrameWidth);
        RECT text = DrawRect;
        dc->DrawText(kNoSourceText, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawGuard = 0;
        return;
    }
    if (FluidFile.empty()) {
        DrawSunkenFrame(dc, kNoSourceFrameWidth);
        DrawGuard = 0;
        return;
    }
    if (IsPrintTarget()) {
        RenderDiagram(dc);
    } else if (DiagramSurface->IsOffscreen()) {
        const RECT& plot = DiagramRect;
        dc->BitBlt(plot.left, plot.top, RectGeometry::Width(plot) + 1, RectGeometry::Height(plot) + 1,
            DiagramSurface.get(), plot.left, plot.top, SRCCOPY);
    }
    const INT64 record = context != nullptr ? context->DisplayPoint : -1;
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    const bool previous = host != nullptr && (host->GetOptionBits() & kPreviousValuesOption) != 0;
    if (previous && (Lines[kBc1Dat].Disp || Lines[kBc2Dat].Disp))
        RenderPoints(dc, record, true);
    RenderPoints(dc, record, false);
    DrawAxes(dc);
    if (IsPrintTarget())
        DrawFrameRect(dc, PlotRect, kOutlineFrame, kBlack, PS_SOLID, 1);
    else
        DrawFrameRect(dc, PlotRect, kSunkenFrame, kFrameGrey, PS_SOLID, kPlotFrameWidth);
    DrawDigitalValues(dc);
    DrawGuard = 0;
}

void CMolObj::RenderPoints(win::CDC* dc, INT64 record, bool previous)
{
    if (previous) {
        ComputeCh1PreviousPoints(record);
        MapCh1PreviousPoints();
        DrawCh1PreviousPoints(dc);
        ComputeCh2PreviousPoints(record);
        MapCh2PreviousPoints();
        DrawCh2PreviousPoints(dc);
        return;
    }
    ComputeCh1Points(record);
    MapCh1Points();
    DrawCh1Points(dc);
    ComputeCh2Points(record);
    MapCh2Points();
    DrawCh2Points(dc);
}

void CMolObj::RenderDiagram(win::CDC* dc)
{
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&DiagramRect);
    dc->FillSolidRect(&DiagramRect, PlotBkClr);
    DrawGrid(dc);
    LabelRects.clear();
    DrawSaturationLines(dc);
    DrawIsoTPLines(dc);
    DrawIsoHSLines(dc);
    DrawIsoVolLines(dc);
    DrawIsoTPLabels(dc);
    DrawIsoHSLabels(dc);
    DrawIsoVolLabels(dc);
    DrawReferenceCycle(dc);
    dc->RestoreDC(saved);
}

void CMolObj::RenderDiagramSurface()
{
    if (IsReady(*DiagramSurface))
        RenderDiagram(DiagramSurface.get());
}

POINT CMolObj::OnPlot(POINT pixel) const
{
    return POINT { PlotRect.left + pixel.x, PlotRect.top + pixel.y };
}

int CMolObj::YPixel(double value)
{
    return PlotRect.bottom - ValueToPixel(0, value);
}

int CMolObj::XPixel(double value)
{
    return PlotRect.left + ValueToPixel(1, value);
}

void CMolObj::DrawPolyline(win::CDC* dc, const MolPixels& points, int style, int width, COLORREF color, bool closed)
{
    if (points.empty())
        return;
    std::vector<POINT> placed;
    placed.reserve(points.size() + 1);
    for (const POINT& point : points)
        placed.push_back(OnPlot(point));
    if (closed)
        placed.push_back(placed.front());
    win::CPen pen(style, width, color);
    win::CPen* old = dc->SelectObject(&pen);
    dc->Polyline(placed.data(), static_cast<int>(placed.size()));
    dc->SelectObject(old);
}

void CMolObj::DrawFamily(win::CDC* dc, const MolPixelLines& lines, const MolLineStyle& style)
{
    if (!style.Disp)
        return;
    for (const MolPixels& line : lines)
        DrawPolyline(dc, line, style.Style, style.Width, style.Color, false);
}

void CMolObj::DrawSaturationLines(win::CDC* dc)
{
    DrawFamily(dc, QualityPixels, Lines[kIsoQua]);
    DrawFamily(dc, { SatLiqPixels }, Lines[kSatLiq]);
    DrawFamily(dc, { SatVapPixels }, Lines[kSatVap]);
}

void CMolObj::DrawIsoTPLines(win::CDC* dc)
{
    DrawFamily(dc, IsoTPPixels, Lines[kIsoTP]);
}

void CMolObj::DrawIsoHSLines(win::CDC* dc)
{
    DrawFamily(dc, IsoHSPixels, Lines[kIsoHS]);
}

void CMolObj::DrawIsoVolLines(win::CDC* dc)
{
    DrawFamily(dc, IsoVolPixels, Lines[kIsoVol]);
}

void CMolObj::DrawReferenceCycle(win::CDC* dc)
{
    const MolLineStyle& style = Lines[kBasDat];
    if (style.Disp)
        DrawPolyline(dc, BasPixels, style.Style, style.Width, style.Color, true);
}

void CMolObj::DrawSetPoints(win::CDC* dc, const MolPixels& points, const MolLineStyle& style, const MolChannelSet& set)
{
    DrawPointCycle(dc, points, style.Disp, style.Style, style.Width, style.Color, set.PlotMark, set.PlotNumb);
}

void CMolObj::DrawCh1Points(win::CDC* dc)
{
    DrawSetPoints(dc, Ch1Pixels, Lines[kChnDat], Ch1);
}

void CMolObj::DrawCh2Points(win::CDC* dc)
{
    DrawSetPoints(dc, Ch2Pixels, Lines[kCh2Dat], Ch2);
}

void CMolObj::DrawCh1PreviousPoints(win::CDC* dc)
{
    DrawSetPoints(dc, Bc1Pixels, Lines[kBc1Dat], Ch1);
}

void CMolObj::DrawCh2PreviousPoints(win::CDC* dc)
{
    DrawSetPoints(dc, Bc2Pixels, Lines[kBc2Dat], Ch2);
}

void CMolObj::DrawPointCycle(win::CDC* dc, const MolPixels& points, int display, int style, int width,
    COLORREF color, int mark, int number)
{
    if (!display)
        return;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&PlotRect);
    if (!points.empty() && width > 0)
        DrawPolyline(dc, points, style, width, color, true);
    if (mark || number)
        DrawMarkers(dc, points, MarkerOf(mark, number, width, color));
    dc->RestoreDC(saved);
}

void CMolObj::DrawMarkers(win::CDC* dc, const MolPixels& points, const MolMarker& marker)
{
    const int size = Scaled(marker.size);
    const LOGFONT numberFont = DefaultFixedPitchFont(size / 2);
    win::CFont font;
    font.CreateFontIndirect(&numberFont);
    win::CPen pen(PS_SOLID, 1, marker.outline);
    win::CBrush brush(marker.fill);
    win::CFont* oldFont = dc->SelectObject(&font);
    win::CPen* oldPen = dc->SelectObject(&pen);
    win::CBrush* oldBrush = dc->SelectObject(&brush);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(marker.number);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT at = OnPlot(points[i]);
        RECT circle { at.x - size / 2, at.y - size / 2, at.x + size / 2, at.y + size / 2 };
        dc->Ellipse(&circle);
        dc->DrawText(FormatText("%02d", static_cast<int>(i + 1)), &circle,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
