/*
 * Paints what surrounds the curves of a trend: the time axis with its date, the value scales, the
 * frame round the plot and the frame of the item column. The methods read rectangles, metrics and
 * draw flags held by the object, so the layout has to be settled before they run. They select the
 * object's clip before drawing, some narrow it further, and they select it again at the end so
 * that the next painter starts from the same clip. Printing and preview get thin black lines where
 * the screen gets wide grey grooves.
 */
#include "objects/trend/CTrendV4Object.h"

#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "ui/frame/GraphDrawing.h"
#include "win/painting/CDC.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"

namespace {

constexpr COLORREF kGroove = 0xC0C0C0;

bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

void BlackLine(win::CDC* dc, LONG x1, LONG y1, LONG x2, LONG y2)
{
    DrawFrame(dc, x1, y1, x2, y2, 0, 0, PS_SOLID, 1);
}

} // namespace

void CTrendV4Object::DrawTimeAxis(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    RECT labels {};
    TimeScale.CalcLabelRect(labels);
    // Only the top and bottom of the label rectangle limit the axis; sideways it may use the full
    // width of the object.
    labels.left = DrawRect.left;
    labels.right = DrawRect.right;
    const int saved = dc->SaveDC();
    SelectClip(dc);
    // IntersectClipRect can only shrink the clip, so the full clip has to be selected again before
    // the date is drawn below the labels.
    dc->IntersectClipRect(&labels);
    TimeScale.Draw(dc, 1);
    // The date stands under the labels, outside their rectangle.
    SelectClip(dc);
    if (!XDateNoDisp) {
        win::CFont font;
        font.CreateFontIndirect(&XScaleLogFont);
        win::CFont* old = dc->SelectObject(&font);
        dc->SetTextColor(XScaleColor);
        dc->SetBkColor(TextBackground(dc));
        dc->SetBkMode(OPAQUE);
        // The date belongs to ScrollTime, the start of the visible window. tm_mon counts from 0,
        // hence the + 1: 5 March gives "03/05".
        const std::tm day = LocalTimeOf(ScrollTime);
        RECT rect { DrawRect.left, labels.bottom, PlotRect.left - TimeAxisMetrics.tmAveCharWidth,
            labels.bottom + TimeAxisMetrics.tmHeight };
        dc->DrawText(FormatText("%02d/%02d", day.tm_mon + 1, day.tm_mday), &rect,
            DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The local font must leave the DC before its destructor runs, since GDI does not delete a
        // font that is still selected.
        dc->SelectObject(old);
    }
    dc->RestoreDC(saved);
    SelectClip(dc);
}

void CTrendV4Object::DrawYScales(win::CDC* dc)
{
    if (dc == nullptr || YScales.empty())
        return;
    const int saved = dc->SaveDC();
    win::CFont font;
    font.CreateFontIndirect(&YScaleLogFont);
    for (std::size_t s = 0; s < YScales.size(); ++s) {
        // The size test comes first, so a ScaleDrawn list shorter than YScales means not drawn
        // instead of a read past its end.
        if (s >= ScaleDrawn.size() || !ScaleDrawn[s])
            continue;
        RECT labels {};
        YScales[s].CalcLabelRect(labels);
        SelectClip(dc);
        dc->IntersectClipRect(DrawRect.left, DrawRect.top, labels.right, DrawRect.bottom);
        if (YScales.size() > 1 && !AutoSplit) {
            bool continuesBelow = false;
            bool endsAbove = false;
            // Scales with the same left edge form one column. If A covers 100 to 200 and B covers
            // 200 to 300, A continues below and gets no number, while B ends A's range and gets
            // the number under its labels. A column of touching scales thus carries one number, at
            // its foot.
            for (std::size_t t = 0; t < YScales.size(); ++t) {
                if (t == s)
                    continue;
                RECT other {};
                YScales[t].CalcLabelRect(other);
                if (other.left != labels.left)
                    continue;
                continuesBelow = continuesBelow || other.top == labels.bottom;
                endsAbove = endsAbove || other.bottom == labels.top;
            }
            if (!continuesBelow && YScaleType == 1 && ItemScNoFlag) {
                win::CFont* old = dc->SelectObject(&font);
                dc->SetTextColor(YScaleColor);
                dc->SetBkColor(TextBackground(dc));
                dc->SetBkMode(OPAQUE);
                RECT number { labels.left, labels.bottom, labels.right,
                    labels.bottom + static_cast<LONG>(1.5 * YScaleMetrics.tmHeight) };
                dc->DrawText(FormatText("(%d)", ScaleNumbers[s]), &number, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
                dc->SelectObject(old);
            }
            // Has to be set before Draw, which paints the scale right after it.
            if (endsAbove)
                YScales[s].SetUnitBelow(1);
        }
        YScales[s].Draw(dc, 0);
    }
    dc->RestoreDC(saved);
    SelectClip(dc);
}

void CTrendV4Object::DrawPlotFrame(win::CDC* dc)
{
    if (dc == nullptr || KyoukaiFlag)
        return;
    SelectClip(dc);
    if (IsPrintingDc(*dc))
        DrawFrameRect(dc, PlotRect, 1, 0, PS_SOLID, 1);
    else
        DrawFrameRect(dc, RECT { PlotRect.left - 2, PlotRect.top - 2, PlotRect.right + 2, PlotRect.bottom + 2 }, 4,
            kGroove, PS_SOLID, 2);
    SelectClip(dc);
}

void CTrendV4Object::DrawItemFrames(win::CDC* dc)
{
    if (dc == nullptr || !AutoSplit || KyoukaiFlag || !HasItemColumn())
        return;
    SelectClip(dc);
    const bool printing = IsPrintingDc(*dc);
    // On the screen the horizontal edges start at left - 2, which is PlotRect.right + 2: the right
    // edge of the frame from DrawPlotFrame, so the two meet.
    const LONG left = PlotRect.right + 4;
    const LONG right = ItemAreaRect.right - 4;
    const LONG top = PlotRect.top;
    const LONG bottom = PlotRect.bottom;
    const auto horizontal = [&](LONG y, UINT side) {
        if (printing)
            BlackLine(dc, left, y, right, y);
        else
            DrawFrameEdge(dc, RECT { left - 2, y - 2, right, y + 2 }, side, kGroove, PS_SOLID, 2);
    };
    horizontal(top, BF_TOP);
    // Three zones get two separators, because the bottom line closes the last one. Testing i + 1 <
    // size() also holds for an empty list, where size() - 1 would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < ZoneRects.size(); ++i)
        BlackLine(dc, left, ZoneRects[i].bottom, right, ZoneRects[i].bottom);
    horizontal(bottom, BF_BOTTOM);
    if (printing)
        BlackLine(dc, right, top, right, bottom);
    else
        DrawFrameEdge(dc, RECT { right - 2, top - 2, right + 2, bottom + 2 }, BF_RIGHT, kGroove, PS_SOLID, 2);
    SelectClip(dc);
}
