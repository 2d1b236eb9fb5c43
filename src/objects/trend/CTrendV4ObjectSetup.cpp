#include "objects/trend/CTrendV4Object.h"

#include "model/CConditionInfo.h"
#include "objects/shapes/LineTypeToPen.h"
#include "objects/trend/TrendConditionAccess.h"
#include "objects/trend/TrendRects.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/frame/CView.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kSetupWhite = 0xFFFFFF;
constexpr COLORREF kMessageLineColor = 0x808080;
constexpr char kLineType[] = "直線";
constexpr int kTimeScrollBarId = 108;

// A line-type code as a pen; code 0 draws nothing.
void PenOf(int lineType, int& style, int& width)
{
    LineTypeToPen(lineType, &style, &width);
    if (lineType == 0)
        width = 0;
}

int ClampedDivisions(int height, int fontHeight)
{
    return std::clamp(height / std::max(fontHeight, 1) / 2, 3, 20);
}

} // namespace

std::vector<SCALE_RANGE> CTrendV4Object::ValueSpans(const std::vector<SCALEINFO>& scaleInfos) const
{
    std::vector<SCALE_RANGE> spans;
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const CTrendV4ScaleInfo& entry = ScaleInfos[i];
        SCALE_RANGE span { entry.YScaleMax, entry.YScaleMin, 0 };
        const std::size_t scale = i < EntryScale.size() ? static_cast<std::size_t>(EntryScale[i]) : YScales.size();
        if (YScaleType == 1 && scale < YScales.size())
            YScales[scale].GetRange(&span.Lower, &span.Upper, nullptr, nullptr);
        else if (YScaleType == 2)
            span = SelectionSpan(entry, scaleInfos);
        if (YsclLogMode)
            span.Flag |= SCALE_RANGE::kLogarithmic;
        spans.push_back(span);
    }
    return spans;
}

SCALE_RANGE CTrendV4Object::SelectionSpan(
    const CTrendV4ScaleInfo& entry, const std::vector<SCALEINFO>& scaleInfos) const
{
    SCALE_RANGE span { entry.YScaleMax, entry.YScaleMin, 0 };
    if (entry.ScaleAutoDiv || scaleInfos.empty())
        return span;
    const RECT& axis = scaleInfos.front().FullAxisRect;
    double lower = span.Lower;
    double upper = span.Upper;
    double step = 0;
    if (CalcScaleDivisions(
            &lower, &upper, &step, ClampedDivisions(axis.bottom - axis.top, std::abs(YScaleLogFont.lfHeight)))
        != 0) {
        span.Lower = lower;
        span.Upper = upper;
    }
    return span;
}

COLORREF CTrendV4Object::PlotBackground() const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    const bool keepColours = host != nullptr && host->IsBackPrintColor();
    return DcKind != kScreen && !keepColours ? kSetupWhite : BackColor;
}

COLORREF CTrendV4Object::ObjectBackground() const
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    const bool keepColours = host != nullptr && host->IsBackPrintColor();
    if (DcKind != kScreen && !keepColours)
        return kSetupWhite;
    if (ObjectBackFlag)
        return ObjectBackColor;
    return host != nullptr ? host->GetPageBackColor() : kSetupWhite;
}

void CTrendV4Object::SetUpRenderer(win::CDC* dc, const std::vector<SCALEINFO>& scaleInfos)
{
    std::vector<int> channels;
    for (const CTrendV4ScaleInfo& entry : ScaleInfos)
        channels.push_back(entry.ChIdx);
    SCALE_RANGE window;
    double step = 0;
    GetTimeAxisRange(&window.Lower, &window.Upper, &step);
    window.Flag = 0;
    m_draw->Setup(channels, window, ValueSpans(scaleInfos), PlotRect, ZoneRects, BandRects, PlotBackground(),
        static_cast<double>(ElapsedOrigin));
    m_draw->SetTimeGridInterval(step);
    m_draw->SetTimeGridVisible(1);
    m_draw->SetSurfaceLimit(ShownPageExtent());
    m_draw->PrepareOffscreen(dc, DcKind != kScreen ? TRUE : FALSE);
    m_draw->SetBaseSource(BaseDisp, BaseDisp ? trend_condition::LastValueStore() : nullptr);
    m_draw->SetZoneSeparator(AutoSplit != 0, PS_SOLID, 1, 0);
    m_draw->SetMarkFont(PntLogFont);
    m_draw->SetPointInfos(&PointInfos);
    m_draw->SetMessageList(trend_condition::MessageHistory());
    m_draw->SetMessageLineVisible(MsgDisp && MsgLineDisp);
    m_draw->SetMessageLinePen(PS_SOLID, 1, kMessageLineColor);
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const CTrendV4ScaleInfo& entry = ScaleInfos[i];
        const int channel = static_cast<int>(i);
        int style = 0;
        int width = 0;
        PenOf(entry.LinePattern, style, width);
        m_draw->SetLinePen(channel, style, width, entry.LineColor);
        m_draw->SetChannelVisible(channel, i < TraceShown.size() ? TraceShown[i] : 0);
        m_draw->SetChannelBold(channel, i < TraceBold.size() ? TraceBold[i] : 0);
        const std::size_t scale = i < EntryScale.size() ? static_cast<std::size_t>(EntryScale[i]) : YScales.size();
        if (scale < YScales.size()) {
            double lower = 0;
            double upper = 0;
            double gridStep = 0;
            YScales[scale].GetRange(&lower, &upper, &gridStep, nullptr);
            m_draw->SetValueGrid(channel, gridStep, std::fabs(upper - lower));
        }
        PenOf(entry.GlidFlag, style, width);
        m_draw->SetGridPen(channel, entry.GlidFlag > 0, style, width, entry.GlidColor);
        PenOf(entry.BasePattern, style, width);
        m_draw->SetBasePen(channel, style, width, entry.BaseColor);
        PenOf(entry.ThrPattern, style, width);
        m_draw->SetThresholdLine(channel, style, width, entry.ThrColor, entry.ThrValue);
    }
}

void CTrendV4Object::SetUpMessageLayer(win::CDC* dc)
{
    MessageRect = RECT { PlotRect.left, DrawRect.top, PlotRect.right,
        PlotRect.top - (KyoukaiFlag ? 0 : ScaleLengthForPrint(4, 0)) };
    if (!MsgDisp)
        return;
    SCALE_RANGE window;
    GetTimeAxisRange(&window.Lower, &window.Upper, nullptr);
    window.Flag = 0;
    m_msg->SetSurfaceLimit(ShownPageExtent());
    m_msg->Setup(window, MessageRect, static_cast<double>(ElapsedOrigin), dc, DcKind, DrawRect.right);
    m_msg->SetMessageStyle(MsgLogFont, MsgTxtColor, MsgBkgColor, MsgFrmColor);
    m_msg->SetTimeDisplay(MsgTimeDisp, KeikaDispFlag);
    m_msg->SetRowCount(MsgRowNum);
    m_msg->SetBackColor(ObjectBackground());
    m_msg->SetMarkFont(PntLogFont);
    m_msg->SetPointInfos(&PointInfos);
}

void CTrendV4Object::PlaceScrollBar()
{
    ScrollBarRect = RECT { PlotRect.left, DrawRect.bottom - ScaleLengthForPrint(5, 0) - ScaleLengthForPrint(15, 0),
        PlotRect.right, DrawRect.bottom - ScaleLengthForPrint(5, 0) };
    ScrollPage = std::max(XTimeWidth / 4, 1);
    ScrollRangeChanged = 1;
    if (OwnerView != nullptr) {
        const POINT scroll = ViewScroll();
        const RECT place = trend_rects::Offset(ScrollBarRect, -scroll.x, -scroll.y);
        if (m_scrollBar->GetSafeHwnd() == nullptr)
            m_scrollBar->Create("", WS_CHILD | win::SBS_HORZ, place, OwnerView, kTimeScrollBarId);
        else
            m_scrollBar->MoveWindow(place, TRUE);
    }
    if (InViewer())
        SetUpRecordScrollBar();
}

// Moved only when it is elsewhere, to spare a repaint.
void CTrendV4Object::MoveScrollBar(const RECT& place)
{
    if (m_scrollBar->GetSafeHwnd() == nullptr)
        return;
    RECT current {};
    m_scrollBar->GetWindowRect(&current);
    if (win::CWnd* parent = m_scrollBar->GetParent())
        parent->ScreenToClient(&current);
    if (current.left != place.left || current.top != place.top || current.right != place.right
        || current.bottom != place.bottom)
        m_scrollBar->MoveWindow(place, TRUE);
}

// Straight lines over the trend are drawn again after each live update.
void CTrendV4Object::CollectOverlaps()
{
    OverlapList.clear();
    CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr || host->IsLayoutChangeMode() || !host->IsMeasuring())
        return;
    const CGraphLayout* layout = host->GetCurrentLayout();
    if (layout == nullptr)
        return;
    const RECT own = trend_rects::Normalised(DrawRect);
    const int count = layout->GetObjectCount(PageIndex);
    for (int index = ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* object = layout->GetObject(PageIndex, index);
        if (object != nullptr && object->GetTypeName() == kLineType
            && trend_rects::Intersect(trend_rects::Normalised(object->DrawRect), own))
            OverlapList.push_back(index);
    }
}
