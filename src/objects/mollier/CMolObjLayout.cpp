// What a Prepare lays out: the fonts, the plot and the list beside it, the
// colours, the two surfaces and the list's up-down control; then the
// computation, drawn once into the diagram surface.

#include "objects/mollier/CMolObj.h"

#include "core/RectGeometry.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/ItemSpinPlacement.h"
#include "ui/frame/MeasuringFont.h"
#include "ui/frame/PrepareContext.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/CWaitCursor.h"

#include <algorithm>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kRightMargin = 30;
constexpr int kListGap = 10;
constexpr int kSpinWidth = 16;
// The list's width in average characters with both value columns, one, or none.
constexpr int kListCharsBoth = 32;
constexpr int kListCharsOne = 22;
constexpr int kListCharsNone = 12;
// A point's block: its heading and the line skipped after it.
constexpr int kBlockLines = 2;

} // namespace

// Off-screen, or drawing straight into a printer.
bool CMolObj::IsReady(const CZmMemDC& surface)
{
    return surface.IsOffscreen() || surface.GetAttachedTarget() != nullptr;
}

RECT CMolObj::Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

int CMolObj::Scaled(int length) const
{
    return ScaleLengthForPrint(length, 0);
}

LOGFONT CMolObj::ScaledFont(const LOGFONT& font) const
{
    LOGFONT scaled = font;
    scaled.lfHeight = Scaled(font.lfHeight);
    return scaled;
}

bool CMolObj::IsPrintTarget() const
{
    return DcKind != kScreen;
}

void CMolObj::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    const PrepareContext context(dc, OwnerView);
    win::CDC* target = context.Get();
    FluidFile = FindFluidFile(FldName);
    ResolveChannelSets();
    LayOutPlot(MeasureFonts(target));
    ChooseColours();
    DiagramRect = PlotRect;
    PrepareSurface(*DiagramSurface, target, Grown(DiagramRect), PlotBkClr);
    LayOutDigitalList();
    PlaceDigitalListSpin();
    ComputeForPrepare();
    PrepareSurface(*ObjectSurface, target, Grown(DrawRect), PageBkClr);
}

int CMolObj::MeasureFonts(win::CDC* dc)
{
    DigitMetrics = MeasuringFont(dc, ScaledFont(DigitFont)).Metrics();
    int labelWidth = 0;
    {
        const MeasuringFont scale(dc, ScaledFont(ScaleFont));
        ScaleMetrics = scale.Metrics();
        labelWidth = GetScaleLabelExtent(dc).cx;
    }
    TitleMetrics = MeasuringFont(dc, ScaledFont(TitleFont)).Metrics();
    return labelWidth;
}

void CMolObj::LayOutPlot(int labelWidth)
{
    const int title = TitleMetrics.tmHeight;
    const int scale = ScaleMetrics.tmHeight;
    PlotRect = DrawRect;
    PlotRect.top += 2 * title;
    PlotRect.left += labelWidth + 2 * title;
    PlotRect.bottom -= static_cast<int>(1.5 * scale) + 2 * title;
    if (!DigitDisp) {
        PlotRect.right -= Scaled(kRightMargin);
        return;
    }
    const bool first = Lines[kChnDat].Disp != 0;
    const bool second = Lines[kCh2Dat].Disp != 0;
    const int chars = first && second ? kListCharsBoth : first || second ? kListCharsOne : kListCharsNone;
    PlotRect.right -= Scaled(kListGap);
    PlotRect.right -= Scaled(kListGap) + chars * DigitMetrics.tmAveCharWidth;
}

void CMolObj::ChooseColours()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    PlotBkClr = GrBkClr;
    PageBkClr = host != nullptr ? host->GetPageBackColor() : kWhite;
    if (IsPrintTarget() && (host == nullptr || !host->IsBackPrintColor())) {
        PlotBkClr = kWhite;
        PageBkClr = kWhite;
    }
}

// A surface of a printer draws straight into it, so it is made again for each print.
void CMolObj::PrepareSurface(CZmMemDC& surface, win::CDC* target, const RECT& area, COLORREF fill)
{
    const bool kept
        = surface.IsOffscreen() && RectGeometry::SameRect(surface.GetRequestedArea(), area) && !IsPrintTarget();
    if (kept)
        return;
    surface.Release();
    surface.SetLimit(ShownPageExtent());
    if (target == nullptr || !surface.Begin(target, area))
        return;
    if (surface.IsOffscreen())
        surface.FillSolidRect(&area, fill);
}

void CMolObj::LayOutDigitalList()
{
    DigitRect = RECT {};
    if (DigitDisp)
        DigitRect = RECT { PlotRect.right + Scaled(kListGap), PlotRect.top, DrawRect.right - Scaled(kListGap),
            PlotRect.bottom };
}

void CMolObj::PlaceDigitalListSpin()
{
    const int quantities = DigitP + DigitT + DigitH + DigitS + DigitV + DigitD;
    LinesPerPoint = kBlockLines + quantities;
    const int points = static_cast<int>(std::max(Ch1.ChnInfs.size(), Ch2.ChnInfs.size()));
    const int total = std::max(0, LinesPerPoint * points - 1);
    const int lineHeight = DigitMetrics.tmHeight;
    const int visible = lineHeight > 0 ? RectGeometry::Height(DigitRect) / lineHeight : 0;
    ScrollMax = std::max(0, total - visible);
    const RECT place { DrawRect.right - Scaled(kSpinWidth), PlotRect.bottom, DrawRect.right, DrawRect.bottom };
    PlaceItemSpin(*Spin, *this, place, kSpinControlId, ScrollMax, DigitDisp != 0);
}

void CMolObj::ComputeForPrepare()
{
    if (IsPrintTarget()) {
        ComputeAll();
        return;
    }
    const win::CWaitCursor wait;
    Busy = 1;
    ComputeAll();
    RenderDiagramSurface();
    Busy = 0;
}
