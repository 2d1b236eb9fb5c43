#include "objects/xy/CXyObject.h"

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/LineTypeToPen.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/GraphTexts.h"
#include "ui/frame/ItemSpinPlacement.h"
#include "ui/frame/MeasuringFont.h"
#include "ui/frame/PrepareContext.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kPrepareBlack = 0x000000;
constexpr COLORREF kPrepareWhite = 0xFFFFFF;
constexpr int kItemSpinId = 111;
constexpr char kLineType[] = "直線";
constexpr double kSameRange = 1e-10;
constexpr double kLogXMinimum = 0.0001;
constexpr double kLogYMinimum = 0.00001;

CDisplayObjectHost* PrepareHost()
{
    return GetDisplayObjectHost();
}

CConditionInfoAll* PrepareCondition()
{
    CDisplayObjectHost* host = PrepareHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

int ChannelCount()
{
    const CConditionInfoAll* condition = PrepareCondition();
    return condition != nullptr ? condition->GetChannelCount(0) : 0;
}

bool Intersect(const RECT& a, const RECT& b)
{
    const RECT x { std::min(a.left, a.right), std::min(a.top, a.bottom), std::max(a.left, a.right),
        std::max(a.top, a.bottom) };
    const RECT y { std::min(b.left, b.right), std::min(b.top, b.bottom), std::max(b.left, b.right),
        std::max(b.top, b.bottom) };
    return std::max(x.left, y.left) < std::min(x.right, y.right) && std::max(x.top, y.top) < std::min(x.bottom, y.bottom);
}

CXyDraw::Pen PenOf(int lineType, COLORREF color)
{
    CXyDraw::Pen pen;
    LineTypeToPen(lineType, &pen.style, &pen.width);
    if (lineType == 0)
        pen.width = 0;
    pen.color = color;
    return pen;
}

} // namespace

// A running rebuild is stopped before anything it draws with changes; only the screen's layout starts another.
void CXyObject::Prepare(const RECT* rect, win::CDC* dc)
{
    Rebuild.StopAndWait();
    CDisplayObjectInfo::Prepare(rect, dc);
    const PrepareContext context(dc, OwnerView);
    win::CDC* target = context.Get();
    RebindChannels();
    RepairRanges();
    if (DcKind != kScreen)
        ScalePrintFonts();
    MeasureFonts(target);
    ClipRegion.DeleteObject();
    m_live->Release();
    if (DcKind == kScreen)
        m_history->Release();
    SCALEINFO xInfo;
    std::vector<SCALEINFO> yInfos;
    LayoutScales(xInfo, yInfos, PlotRect, ItemListArea);
    SetUpYScales(yInfos);
    NumberScales();
    SetUpXScale(xInfo);
    LayoutItemList(target);
    LayoutSwatches();
    const std::vector<SCALE_RANGE> yRanges = SeriesRanges();
    const COLORREF background = PlotBackground(target);
    SetUpRenderer(*m_live, yRanges, background);
    LastDrawnRecord = 0;
    if (DcKind == kScreen) {
        SetUpRenderer(*m_history, yRanges, background);
        StartRebuild();
    }
    CollectOverlaps();
}

// Channels are found again by their tags; an entry whose channel left the condition goes.
void CXyObject::RebindChannels()
{
    const CConditionInfoAll* condition = PrepareCondition();
    const int count = ChannelCount();
    if (!XScaleTagNo.empty())
        XScaleChIdx = condition != nullptr ? condition->FindChannelByName(XScaleTagNo, -1) : -1;
    if (XScaleChIdx < 0 || XScaleChIdx >= count)
        XScaleChIdx = 0;
    for (ScaleEntry& entry : ScaleInfos)
        if (!entry->TagNo.empty())
            entry->ChIdx = condition != nullptr ? condition->FindChannelByName(entry->TagNo, -1) : -1;
    std::vector<ScaleEntry> kept;
    kept.reserve(ScaleInfos.size());
    for (ScaleEntry& entry : ScaleInfos) {
        if (entry->ChIdx >= 0 && entry->ChIdx < count)
            kept.push_back(std::move(entry));
        else
            DeleteScaleEntry(std::move(entry));
    }
    ScaleInfos = std::move(kept);
}

void CXyObject::RepairRanges()
{
    if (XScaleMax == XScaleMin) {
        XScaleMax = 100;
        XScaleMin = 0;
    }
    if (XsclLogMode) {
        XAutoScale = 1;
        if (XScaleMin <= 0)
            XScaleMin = kLogXMinimum;
    }
    for (ScaleEntry& entry : ScaleInfos) {
        if (!(std::fabs(entry->YScaleMax - entry->YScaleMin) >= kSameRange)) {
            entry->YScaleMax = 100;
            entry->YScaleMin = 0;
        }
        if (entry->YPosMax == 0 && entry->YPosMin == 0) {
            entry->YPosMax = 100;
            entry->YPosMin = 0;
        }
        if (YsclLogMode) {
            entry->ScaleAutoDiv = 0;
            if (entry->YScaleMin <= 0)
                entry->YScaleMin = kLogYMinimum;
        }
    }
    if (SelectedChannel < 0 || SelectedChannel >= static_cast<int>(ScaleInfos.size()))
        SelectedChannel = 0;
}

void CXyObject::ScalePrintFonts()
{
    for (LOGFONT* font : { &XScaleLogFont, &YScaleLogFont, &ItemLogFont })
        font->lfHeight = ScaleToPrint(font->lfHeight, 0);
}

void CXyObject::MeasureFonts(win::CDC* dc)
{
    const CConditionInfoAll* condition = PrepareCondition();
    {
        const MeasuringFont font(dc, ItemLogFont);
        ItemMetrics = font.Metrics();
        ItemLineHeight = std::max<double>(ItemMetrics.tmHeight, 4.0);
    }
    {
        const MeasuringFont font(dc, XScaleLogFont);
        XScaleMetrics = font.Metrics();
        const int decimals = condition != nullptr ? condition->GetDecimals(XScaleChIdx) : 0;
        const double lower = condition != nullptr ? condition->GetMin(XScaleChIdx) : 0.0;
        const double upper = condition != nullptr ? condition->GetMax(XScaleChIdx) : 0.0;
        const std::string lowerText = FormatText("%.*f", decimals, lower);
        const std::string upperText = FormatText("%.*f", decimals, upper);
        XValueTextSize = dc->GetTextExtent(upperText.size() > lowerText.size() ? upperText : lowerText);
        XUnitTextSize = SIZE {};
        if (!XsclUnitNone && condition != nullptr)
            XUnitTextSize = dc->GetTextExtent(condition->GetDispUnit(XScaleChIdx));
    }
    const MeasuringFont font(dc, YScaleLogFont);
    YScaleMetrics = font.Metrics();
}

// Each scale is set up twice: the second time with the decimals of the step it chose.
void CXyObject::SetUpYScales(std::vector<SCALEINFO>& yInfos)
{
    YScales.assign(yInfos.size(), CScale());
    ScaleUsed.assign(yInfos.size(), 0);
    ScaleNumbers.assign(yInfos.size(), 0);
    const int fontHeight = std::abs(YScaleLogFont.lfHeight);
    for (std::size_t k = 0; k < yInfos.size(); ++k) {
        SCALEINFO& info = yInfos[k];
        const std::string unit = info.Unit;
        YScales[k].Setup(info, fontHeight, unit.c_str(), 0, DecimalsOfShortest(info.FixedStep));
        YScales[k].Setup(info, fontHeight, unit.c_str(), 0, DecimalsOfShortest(YScales[k].GetStep()));
        YScales[k].SetLogFont(YScaleLogFont);
        YScales[k].SetColor(YScaleColor);
    }
}

void CXyObject::NumberScales()
{
    int number = 0;
    for (std::size_t i = 0; i < ScaleInfos.size() && i < ChannelScale.size(); ++i) {
        const auto scale = static_cast<std::size_t>(ChannelScale[i]);
        if (ScaleInfos[i]->ScaleNone != 0 || scale >= ScaleUsed.size())
            continue;
        ScaleUsed[scale] = 1;
        if (ScaleNumbers[scale] == 0)
            ScaleNumbers[scale] = ++number;
    }
}

void CXyObject::SetUpXScale(SCALEINFO& xInfo)
{
    const CConditionInfoAll* condition = PrepareCondition();
    const std::string unit = xInfo.Unit;
    XScale.Setup(xInfo, std::abs(XScaleLogFont.lfHeight), unit.c_str(), 0,
        condition != nullptr ? condition->GetDecimals(XScaleChIdx) : 0);
    XScale.SetLogFont(XScaleLogFont);
    XScale.SetColor(XScaleColor);
}

void CXyObject::LayoutItemList(win::CDC* dc)
{
    const double height = ItemLineHeight;
    ItemLineGap = height * 0.1;
    const double gap = ItemLineGap;
    ItemLinePitch = gap + height + std::max<double>(ScaleLengthForPrint(7, 0), gap);
    if (ItemSpanFlag)
        ItemLinePitch += height + gap;
    ScrollControlRect = RECT { DrawRect.right - ScaleLengthForPrint(16, 0), DrawRect.bottom - ScaleLengthForPrint(32, 0),
        DrawRect.right, DrawRect.bottom };
    ItemLinesRect = ItemListArea;
    ItemMemDC.Release();
    ItemMemDC.SetLimit(ShownPageExtent());
    if (AutoSplit) {
        ItemMemDC.Begin(dc, ItemLinesRect);
        if (m_itemSpin->GetSafeHwnd() != nullptr)
            m_itemSpin->ShowWindow(SW_HIDE);
        return;
    }
    if (ItemTimFlag || ItemPntFlag)
        ItemLinesRect.top += static_cast<LONG>(2 * gap + height);
    VisibleItemLines = static_cast<int>((ItemLinesRect.bottom - ItemLinesRect.top) / ItemLinePitch);
    ItemMemDC.Begin(dc, ItemLinesRect);
    PlaceItemSpin();
}

void CXyObject::PlaceItemSpin()
{
    ::PlaceItemSpin(*m_itemSpin, *this, ScrollControlRect, kItemSpinId,
        static_cast<int>(ScaleInfos.size()) - VisibleItemLines, HasItemColumn());
}

void CXyObject::LayoutSwatches()
{
    const std::size_t count = ScaleInfos.size();
    if (ChannelVisible.size() != count)
        ChannelVisible.assign(count, 1);
    ItemSwatchRects.assign(count, RECT {});
    for (std::size_t i = 0; i < count; ++i) {
        double top = static_cast<int>(static_cast<double>(i) * ItemLinePitch) + ItemLinesRect.top;
        if (AutoSplit && i < ChannelClipRects.size()) {
            const RECT& band = ChannelClipRects[i];
            top = static_cast<int>((band.bottom - band.top) * 0.5 - ItemLinePitch * 0.5) + band.top;
        }
        ItemSwatchRects[i] = RECT { ItemLinesRect.left, static_cast<LONG>(top + ItemLineGap),
            ItemLinesRect.left + static_cast<LONG>(ItemLineHeight),
            static_cast<LONG>(top + ItemLineGap + ItemLineHeight) };
    }
    if (ChannelEmphasis.size() != count)
        ChannelEmphasis.assign(count, 0);
}

std::vector<SCALE_RANGE> CXyObject::SeriesRanges() const
{
    const int logarithmic = YsclLogMode ? SCALE_RANGE::kLogarithmic : 0;
    const RECT firstBand = ScaleBandRects.empty() ? PlotRect : ScaleBandRects.front();
    const int fontHeight = std::max(std::abs(YScaleLogFont.lfHeight), 1);
    const int divisions = std::clamp((firstBand.bottom - firstBand.top) / fontHeight / 2, 3, 20);
    std::vector<SCALE_RANGE> ranges;
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const CXySCaleInfo& entry = *ScaleInfos[i];
        SCALE_RANGE range { entry.YScaleMax, entry.YScaleMin, logarithmic };
        if (YScaleType == 1 && i < ChannelScale.size()
            && static_cast<std::size_t>(ChannelScale[i]) < YScales.size())
            YScales[static_cast<std::size_t>(ChannelScale[i])].GetRange(&range.Lower, &range.Upper, nullptr, nullptr);
        else if (YScaleType == 2 && !entry.ScaleAutoDiv) {
            double step = 0;
            CalcScaleDivisions(&range.Lower, &range.Upper, &step, divisions);
        }
        ranges.push_back(range);
    }
    return ranges;
}

COLORREF CXyObject::PlotBackground(win::CDC* dc) const
{
    const CDisplayObjectHost* host = PrepareHost();
    if ((dc->IsPrinting() || dc->IsPreview()) && !(host != nullptr && host->IsBackPrintColor()))
        return kPrepareWhite;
    return BackColor;
}

void CXyObject::SetUpRenderer(CXyDraw& renderer, const std::vector<SCALE_RANGE>& yRanges, COLORREF background)
{
    double xLower = 0;
    double xUpper = 0;
    double xStep = 0;
    XScale.GetRange(&xLower, &xUpper, &xStep, nullptr);
    const SCALE_RANGE xRange { xUpper, xLower, XsclLogMode ? SCALE_RANGE::kLogarithmic : 0 };
    std::vector<int> channels;
    for (const ScaleEntry& entry : ScaleInfos)
        channels.push_back(entry->ChIdx);
    renderer.Setup(channels, xRange, yRanges, PlotRect, ChannelClipRects, ChannelAxisRects, background, XScaleChIdx);
    renderer.BuildXGrid(xStep);
    CDisplayObjectHost* host = PrepareHost();
    renderer.SetReference(BaseDisp, BaseDisp && host != nullptr ? host->GetLastValueStore() : nullptr);
    renderer.SetBoundaryStyle(AutoSplit != 0, PS_SOLID, 1, kPrepareBlack);
    for (std::size_t i = 0; i < ScaleInfos.size(); ++i) {
        const CXySCaleInfo& entry = *ScaleInfos[i];
        const int series = static_cast<int>(i);
        const CXyDraw::Pen line = PenOf(entry.LinePattern, entry.LineColor);
        renderer.SetSeriesPen(series, line.style, line.width, line.color);
        renderer.SetSeriesVisible(series, i < ChannelVisible.size() ? ChannelVisible[i] : 0);
        renderer.SetSeriesBold(series, i < ChannelEmphasis.size() ? ChannelEmphasis[i] : 0);
        double lower = 0;
        double upper = 0;
        double step = 0;
        const auto scale = i < ChannelScale.size() ? static_cast<std::size_t>(ChannelScale[i]) : YScales.size();
        if (scale < YScales.size())
            YScales[scale].GetRange(&lower, &upper, &step, nullptr);
        renderer.BuildYGrid(series, step, std::fabs(upper - lower));
        const CXyDraw::Pen grid = PenOf(entry.GlidFlag, entry.GlidColor);
        renderer.SetGridStyle(series, entry.GlidFlag >= 1, grid.style, grid.width, grid.color);
        const CXyDraw::Pen reference = PenOf(entry.BasePattern, entry.BaseColor);
        renderer.SetReferencePen(series, reference.style, reference.width, reference.color);
    }
}

// Straight lines above the graph are drawn again after it; they stay visible over its picture.
void CXyObject::CollectOverlaps()
{
    OverlapList.clear();
    CDisplayObjectHost* host = PrepareHost();
    if (host == nullptr || host->IsLayoutChangeMode() || !host->IsMeasuring())
        return;
    const CGraphLayout* layout = host->GetCurrentLayout();
    if (layout == nullptr)
        return;
    const int count = layout->GetObjectCount(PageIndex);
    for (int index = ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* object = layout->GetObject(PageIndex, index);
        if (object != nullptr && object->GetTypeName() == kLineType && Intersect(object->DrawRect, DrawRect))
            OverlapList.push_back(index);
    }
}
