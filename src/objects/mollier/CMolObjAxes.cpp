// The grid behind the diagram and the axes around it: both titles and the
// scale labels, which leave out a label that would meet one already drawn.

#include "objects/mollier/CMolObj.h"

#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "objects/mollier/MolAxisGrid.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr COLORREF kGridGrey = RGB(192, 192, 192);
// GDI counts font angles in tenths of a degree counterclockwise, so 900 turns the text to read
// upwards.
constexpr int kUpwards = 900;
// DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX keeps an ampersand from turning
// into an underline.
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

bool MeetsAny(const RECT& rect, const std::vector<RECT>& drawn)
{
    return std::any_of(drawn.begin(), drawn.end(), [&rect](const RECT& other) { return page_overlaps::Intersect(rect, other); });
}

std::string YTitle(int diagram)
{
    return diagram == 0 ? "Pressure [MPa abs]" : diagram == 1 ? "Temperature [℃]" : "Y Axis";
}

std::string XTitle(int diagram)
{
    return diagram == 0 ? "Enthalpy [kJ/kg]" : diagram == 1 ? "Entoropy [kJ/kg-K]" : "X Axis";
}

} // namespace

MolAxisGrid CMolObj::AxisGrid(int axis, int pixels) const
{
    const double min = axis == 0 ? YsclMin : XsclMin;
    const double max = axis == 0 ? YsclMax : XsclMax;
    const bool log = (axis == 0 ? YsclLog : XsclLog) != 0;
    // Maps a pixel distance from the axis minimum to a value, and gives the minimum when there are
    // no pixels. On a logarithmic axis from 0.1 to 10 over 400 pixels, pixel 200 is the fraction
    // 0.5, the exponent -1 + 0.5 * 2 = 0 and so the value 1. The captures are copies because the
    // function goes to a grid that outlives this call.
    const auto valueAt = [=](int pixel) {
        const double fraction = pixels > 0 ? static_cast<double>(pixel) / pixels : 0;
        if (!log)
            return min + fraction * (max - min);
        // Interpolates the exponents, which needs both ends of the scale above zero.
        return std::pow(10.0, std::log10(min) + fraction * (std::log10(max) - std::log10(min)));
    };
    return MolAxisGrid(min, max, pixels, valueAt);
}

std::vector<double> CMolObj::YGridValues(const MolAxisGrid& grid) const
{
    return YsclLog ? grid.LogLines() : grid.LinearLines();
}

void CMolObj::ReportThinnedScale(const MolAxisGrid& grid)
{
    // One flag serves both axes, so a chart logs this once however often it is drawn. The message
    // names both ranges, whichever grid was thinned.
    if (!grid.Thinned() || ThinnedScaleLogged)
        return;
    ThinnedScaleLogged = true;
    DebugPrint("モリエル線図：目盛の線が画素より多いため重ならない線だけを描きます(Y %g～%g, X %g～%g)\n", YsclMin,
        YsclMax, XsclMin, XsclMax);
}

void CMolObj::DrawGrid(win::CDC* dc)
{
    win::CPen pen(PS_SOLID, 1, kGridGrey);
    win::CPen* old = dc->SelectObject(&pen);
    const MolAxisGrid yGrid = AxisGrid(0, RectGeometry::Height(PlotRect));
    for (double value : YGridValues(yGrid)) {
        const int y = YPixel(value);
        dc->MoveTo(PlotRect.left, y);
        dc->LineTo(PlotRect.right, y);
    }
    const MolAxisGrid xGrid = AxisGrid(1, RectGeometry::Width(PlotRect));
    for (double value : xGrid.XLines()) {
        const int x = XPixel(value);
        dc->MoveTo(x, PlotRect.top);
        dc->LineTo(x, PlotRect.bottom);
    }
    // The pen must be out of the device context before it is destroyed at the end of the function.
    dc->SelectObject(old);
    ReportThinnedScale(yGrid);
    ReportThinnedScale(xGrid);
}

void CMolObj::DrawAxes(win::CDC* dc)
{
    const int saved = dc->SaveDC();
    // Keeps titles and labels from painting outside the object; RestoreDC below lifts the clip
    // along with the text colour and background mode.
    dc->IntersectClipRect(&DrawRect);
    dc->SetBkMode(TRANSPARENT);
    LOGFONT titleFont = ScaledFont(TitleFont);
    titleFont.lfEscapement = kUpwards;
    // Escapement and orientation are set alike, as GDI expects in its default graphics mode.
    titleFont.lfOrientation = kUpwards;
    win::CFont upwards;
    upwards.CreateFontIndirect(&titleFont);
    win::CFont* old = dc->SelectObject(&upwards);
    dc->SetTextColor(TitleColor);
    const std::string yTitle = YTitle(Diagram);
    const int titleHeight = TitleMetrics.tmHeight;
    const int length = static_cast<int>(yTitle.size());
    // The text runs upwards from its start, so it begins half its length below the middle of the
    // plot. The length is estimated from the average character width: 18 characters of 8 pixels
    // start 9 * 8 = 72 pixels below the middle.
    dc->TextOut(DrawRect.left + static_cast<int>(0.25 * titleHeight),
        PlotRect.bottom - RectGeometry::Height(PlotRect) / 2 + length / 2 * TitleMetrics.tmAveCharWidth, yTitle);
    // Taken afresh from the settings to drop the rotation set above.
    titleFont = ScaledFont(TitleFont);
    win::CFont across;
    across.CreateFontIndirect(&titleFont);
    dc->SelectObject(&across);
    RECT xTitle { PlotRect.left, DrawRect.bottom - 2 * titleHeight, PlotRect.right, DrawRect.bottom };
    dc->DrawText(XTitle(Diagram), &xTitle, kOneLine | DT_CENTER);
    const LOGFONT scaleFont = ScaledFont(ScaleFont);
    win::CFont scale;
    scale.CreateFontIndirect(&scaleFont);
    // Must come before the label calls: DrawXLabels measures its texts with the font selected
    // here.
    dc->SelectObject(&scale);
    dc->SetTextColor(ScaleColor);
    DrawYLabels(dc);
    DrawXLabels(dc);
    dc->SelectObject(old);
    dc->RestoreDC(saved);
}

// A label off the plot's rows is left out: the logarithmic runs start at fixed values, which may lie below
// the axis minimum.
void CMolObj::DrawYLabels(win::CDC* dc)
{
    const int height = ScaleMetrics.tmHeight;
    const int half = height / 2;
    std::vector<RECT> drawn;
    const auto place = [&](double value, const std::string& text, bool always) {
        const int y = YPixel(value);
        // With a label height of 16 and y at 100, the box runs from 92 to 108 and ends 8 pixels
        // left of the plot.
        RECT rect { DrawRect.left, y - half, PlotRect.left - height / 2, y + half };
        const bool onPlot = y >= PlotRect.top && y <= PlotRect.bottom;
        // A label marked always is drawn even where it meets another, and its box is recorded so
        // that later optional labels avoid it. The returned flag tells the grid whether the label
        // was drawn.
        if (!always && (!onPlot || MeetsAny(rect, drawn)))
            return false;
        dc->DrawText(text, &rect, kOneLine | DT_RIGHT);
        drawn.push_back(rect);
        return true;
    };
    const MolAxisGrid grid = AxisGrid(0, RectGeometry::Height(PlotRect));
    if (YsclLog)
        grid.LogLabels(place);
    else
        grid.LinearLabels(place, true);
}

void CMolObj::DrawXLabels(win::CDC* dc)
{
    const int height = ScaleMetrics.tmHeight;
    const int top = PlotRect.bottom + height / 2;
    const int bottom = top + static_cast<int>(1.5 * height);
    std::vector<RECT> drawn;
    const auto place = [&](double value, const std::string& text, bool always) {
        const int x = XPixel(value);
        // Rounded up so that the box is never narrower than the text: a width of 33 gives a half
        // of 17 and a box of 34.
        const int half = (dc->GetTextExtent(text).cx + 1) / 2;
        RECT rect { x - half, top, x + half, bottom };
        // Unlike the Y labels, these are not tested against the plot's edges.
        if (!always && MeetsAny(rect, drawn))
            return false;
        dc->DrawText(text, &rect, kOneLine | DT_CENTER);
        drawn.push_back(rect);
        return true;
    };
    AxisGrid(1, RectGeometry::Width(PlotRect)).XLabels(place);
}

SIZE CMolObj::GetScaleLabelExtent(win::CDC* dc)
{
    SIZE widest {};
    const auto measure = [&](double, const std::string& text, bool) {
        const SIZE size = dc->GetTextExtent(text);
        // Only the width is compared, so the height returned is that of the widest label; with no
        // labels both stay 0. The scale font must already be selected in the device context.
        if (size.cx > widest.cx)
            widest = size;
        // Accepts whatever label the grid offers, overlapping or not, so the result is an upper
        // bound for the labels of this grid.
        return true;
    };
    // Uses the height of the whole object, because the plot rectangle is itself laid out from the
    // label width found here.
    const MolAxisGrid grid = AxisGrid(0, RectGeometry::Height(DrawRect));
    if (YsclLog)
        grid.LogLabels(measure);
    else
        grid.LinearLabels(measure, false);
    return widest;
}
