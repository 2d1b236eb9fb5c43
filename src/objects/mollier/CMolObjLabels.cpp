// The values written on the diagram's lines. The isotherms' (or isobars')
// values also stand beside their crossings with the saturation lines; every
// line label takes the first free place from the line's end back, and the
// three families share one list of places, so later ones avoid earlier ones.

#include "objects/mollier/CMolObj.h"

#include "core/RectGeometry.h"
#include "core/TextUtility.h"
#include "ui/frame/MeasuringFont.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace {

constexpr UINT kOneLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

bool MeetsAny(const RECT& rect, const std::vector<RECT>& drawn)
{
    return std::any_of(drawn.begin(), drawn.end(), [&rect](const RECT& other) { return page_overlaps::Intersect(rect, other); });
}

// The family's unit by the chart: p-h first, T-s second, none for another kind.
std::string LabelText(double value, int diagram, const char* onPh, const char* onTs)
{
    const char* unit = diagram == 0 ? onPh : diagram == 1 ? onTs : "";
    return FormatText(" %g %s", value, unit) + (*unit != '\0' ? " " : "");
}

} // namespace

void CMolObj::DrawIsoTPLabels(win::CDC* dc)
{
    const MolLineStyle& style = Lines[kIsoTP];
    if (!style.Disp)
        return;
    const MeasuringFont font(dc, ScaledFont(LineFont));
    for (std::size_t k = 0; k < IsoTPVal.size() && k < IsoTPPixels.size(); ++k) {
        DrawCrossingLabels(dc, k);
        if (style.Digit)
            PlaceLineLabel(dc, IsoTPPixels[k], LabelText(IsoTPVal[k], Diagram, "℃", "MPa"), style.Color);
    }
}

// The value beside the crossing with the saturated liquid (right of it) and vapour (left of it); near the
// critical point the two would meet, and the vapour's is left out.
void CMolObj::DrawCrossingLabels(win::CDC* dc, std::size_t line)
{
    if (line >= IsoTPSegPixels.size())
        return;
    const MolPixels& crossings = IsoTPSegPixels[line];
    const std::string text = FormatText(" %g", IsoTPVal[line]);
    const SIZE size = dc->GetTextExtent(text);
    const LONG gap = dc->GetTextExtent("X").cx;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    std::vector<RECT> drawn;
    for (std::size_t j = 0; j < crossings.size() && j < 2; ++j) {
        const MolLineStyle& side = Lines[j == 0 ? kSatLiq : kSatVap];
        if (!side.Digit || crossings[j].y >= RectGeometry::Height(PlotRect))
            continue;
        const POINT at = OnPlot(crossings[j]);
        RECT rect { 0, at.y - size.cy / 2, 0, at.y - size.cy / 2 + size.cy };
        rect.left = j == 0 ? at.x + gap : at.x - gap - size.cx;
        rect.right = rect.left + size.cx;
        if (MeetsAny(rect, drawn))
            continue;
        dc->SetTextColor(side.Color);
        dc->DrawText(text, &rect, kOneLine);
        drawn.push_back(rect);
    }
    dc->SetBkMode(oldMode);
}

void CMolObj::PlaceLineLabel(win::CDC* dc, const MolPixels& line, const std::string& text, COLORREF color)
{
    const SIZE size = dc->GetTextExtent(text);
    for (auto point = line.rbegin(); point != line.rend(); ++point) {
        const POINT at = OnPlot(*point);
        RECT rect { at.x - size.cx / 2, at.y + size.cy / 2, 0, 0 };
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
        if (MeetsAny(rect, LabelRects))
            continue;
        LabelRects.push_back(rect);
        const int oldMode = dc->SetBkMode(OPAQUE);
        const COLORREF oldBack = dc->SetBkColor(PlotBkClr);
        dc->SetTextColor(color);
        dc->DrawText(text, &rect, kOneLine);
        dc->SetBkColor(oldBack);
        dc->SetBkMode(oldMode);
        return;
    }
}

void CMolObj::DrawFamilyLabels(win::CDC* dc, const MolValues& values, const MolPixelLines& lines,
    const MolLineStyle& style, const char* onPh, const char* onTs)
{
    if (!style.Disp || !style.Digit)
        return;
    const MeasuringFont font(dc, ScaledFont(LineFont));
    for (std::size_t k = 0; k < values.size() && k < lines.size(); ++k)
        PlaceLineLabel(dc, lines[k], LabelText(values[k], Diagram, onPh, onTs), style.Color);
}

void CMolObj::DrawIsoHSLabels(win::CDC* dc)
{
    DrawFamilyLabels(dc, IsoHSVal, IsoHSPixels, Lines[kIsoHS], "kJ/kg-K", "kJ/kg");
}

void CMolObj::DrawIsoVolLabels(win::CDC* dc)
{
    DrawFamilyLabels(dc, IsoVolVal, IsoVolPixels, Lines[kIsoVol], "kg/m3", "kg/m3");
}
