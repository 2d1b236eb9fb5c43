#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/GraphTexts.h"
#include "ui/frame/ItemSpinPlacement.h"
#include "ui/frame/MeasuringFont.h"
#include "ui/frame/PageObjectPlace.h"
#include "ui/frame/PrepareContext.h"
#include "ui/frame/PrintScaling.h"
#include "win/kernel/WindowPositions.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kItemSpinId = 109;

CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

} // namespace

void CTrendV4Object::Prepare(const RECT* rect, win::CDC* dc)
{
    CDisplayObjectInfo::Prepare(rect, dc);
    const PrepareContext context(dc, OwnerView);
    win::CDC* target = context.Get();
    // The viewer's axis stays where the user left it.
    const bool viewer = InViewer();
    ScrollMax = viewer ? -1 : 0;
    if (viewer)
        ReadoutPending = 0;
    else
        ScrollPos = 0;
    MatchPageBackground();
    RebindChannels();
    RepairSettings();
    if (DcKind != kScreen)
        ScalePrintFonts();
    MeasureFonts(target);
    const INT64 start = WindowStart();
    m_draw->Release();
    m_msg->Release();
    SCALEINFO timeInfo;
    std::vector<SCALEINFO> scaleInfos;
    LayoutPlot(start, timeInfo, scaleInfos, PlotRect, ItemAreaRect);
    SetUpYScales(scaleInfos);
    SetUpTimeScale(timeInfo);
    TakeWindow();
    LayoutItemTable(target);
    SetUpRenderer(target, scaleInfos);
    SetUpMessageLayer(target);
    PlaceScrollBar();
    CollectOverlaps();
    if (viewer) {
        LayOutCursors();
        RefreshSectionWindow();
    }
}

// Texts and scales stay readable on a black or white page.
void CTrendV4Object::MatchPageBackground()
{
    CDisplayObjectHost* host = Host();
    const COLORREF page = host != nullptr ? host->GetPageBackColor() : kWhite;
    if (page != kBlack && page != kWhite)
        return;
    const COLORREF contrast = page == kBlack ? kWhite : kBlack;
    if (ItemColor == page) {
        ItemColor = contrast;
        ItemDataColor = contrast;
    }
    if (XScaleColor == page)
        XScaleColor = contrast;
    if (YScaleColor == page)
        YScaleColor = contrast;
}

void CTrendV4Object::RebindChannels()
{
    CConditionInfoAll* condition = trend_condition::CurrentCondition();
    const int count = condition != nullptr ? condition->GetChannelCount(0) : 0;
    for (CTrendV4ScaleInfo& entry : ScaleInfos)
        if (!entry.TagNo.empty())
            entry.ChIdx = condition != nullptr ? condition->FindChannelByName(entry.TagNo, -1) : -1;
    std::erase_if(
        ScaleInfos, [count](const CTrendV4ScaleInfo& entry) { return entry.ChIdx < 0 || entry.ChIdx >= count; });
}

void CTrendV4Object::RepairSettings()
{
    if (XTimeWidth < 1)
        XTimeWidth = 600;
    for (CTrendV4ScaleInfo& entry : ScaleInfos) {
        if (std::fabs(entry.YScaleMax - entry.YScaleMin) < 1e-10 || !std::isfinite(entry.YScaleMax - entry.YScaleMin)) {
            entry.YScaleMax = 100;
            entry.YScaleMin = 0;
        }
        if (entry.YPosMax == 0 && entry.YPosMin == 0) {
            entry.YPosMax = 100;
            entry.YPosMin = 0;
        }
        if (YsclLogMode) {
            entry.ScaleAutoDiv = 0;
            if (entry.YScaleMin <= 0)
                entry.YScaleMin = 0.00001;
        }
    }
    if (SelectedScale < 0 || SelectedScale >= static_cast<int>(ScaleInfos.size()))
        SelectedScale = 0;
}

void CTrendV4Object::ScalePrintFonts()
{
    for (LOGFONT* font : { &XScaleLogFont, &YScaleLogFont, &ItemLogFont, &MsgLogFont, &PntLogFont })
        font->lfHeight = ScaleToPrint(font->lfHeight, 0);
}

void CTrendV4Object::MeasureFonts(win::CDC* dc)
{
    {
        const MeasuringFont font(dc, ItemLogFont);
        ItemMetrics = font.Metrics();
        ItemLineHeight = std::max<double>(ItemMetrics.tmHeight, 4.0);
    }
    {
        const MeasuringFont font(dc, XScaleLogFont);
        TimeAxisMetrics = font.Metrics();
        TimeLabelSize = dc->GetTextExtent(XSecNoDisp ? "88:88" : "88:88:88");
        DateLabelSize = dc->GetTextExtent("88/88");
        TimeUnitSize = dc->GetTextExtent("時間");
    }
    {
        const MeasuringFont font(dc, YScaleLogFont);
        YScaleMetrics = font.Metrics();
    }
    const MeasuringFont font(dc, MsgLogFont);
    MessageMetrics = font.Metrics();
}

// Live: the newest window; paused: the scrolled one until the data no longer
// fill a window or the window reaches the newest record; printed: fixed.
INT64 CTrendV4Object::WindowStart()
{
    if (DcKind != kScreen)
        return FixedStartTime != 0 ? FixedStartTime : ScrollTime;
    if (trend_condition::CurrentCondition() != nullptr)
        ElapsedOrigin = trend_condition::MeasurementStart();
    if (InViewer())
        return RecordedAxisStart();
    CDataMem* store = trend_condition::DataStore();
    INT64 first = store != nullptr && store->GetRecordCount() > 0 ? store->GetRecordTime(0) : 0;
    INT64 last = store != nullptr && store->GetRecordCount() > 0 ? store->GetRecordTime(-1) : 0;
    if (first == 0) {
        first = ElapsedOrigin;
        last = first + XTimeWidth;
    }
    if (PauseBaseTime == -1)
        return std::max(last - XTimeWidth, first);
    if (last - first < XTimeWidth) {
        PauseBaseTime = PauseStartTime = -1;
        return first;
    }
    if (last < ScrollTime + XTimeWidth)
        PauseBaseTime = PauseStartTime = -1;
    return ScrollTime;
}

void CTrendV4Object::SetUpYScales(std::vector<SCALEINFO>& scaleInfos)
{
    YScales.assign(scaleInfos.size(), CScale());
    ScaleDrawn.assign(scaleInfos.size(), 0);
    ScaleNumbers.assign(scaleInfos.size(), 0);
    for (std::size_t k = 0; k < scaleInfos.size(); ++k) {
        SCALEINFO& info = scaleInfos[k];
        const std::string unit = info.Unit;
        YScales[k].Setup(info, YScaleMetrics.tmHeight, unit.c_str(), 0, DecimalsOfShortest(info.FixedStep));
        YScales[k].Setup(info, YScaleMetrics.tmHeight, unit.c_str(), 0, DecimalsOfShortest(YScales[k].GetStep()));
        YScales[k].SetLogFont(YScaleLogFont);
        YScales[k].SetColor(YScaleColor);
    }
    int number = 0;
    for (std::size_t i = 0; i < ScaleInfos.size() && i < EntryScale.size(); ++i) {
        const auto scale = static_cast<std::size_t>(EntryScale[i]);
        if (ScaleInfos[i].ScaleNone != 0 || scale >= ScaleDrawn.size())
            continue;
        ScaleDrawn[scale] = 1;
        if (ScaleNumbers[scale] == 0)
            ScaleNumbers[scale] = ++number;
    }
}

void CTrendV4Object::SetUpTimeScale(SCALEINFO& timeInfo)
{
    int options = XSecNoDisp ? SCALE_TIME_NO_SECONDS : 0;
    if (KeikaDispFlag)
        options |= SCALE_TIME_RELATIVE | (XColonNone ? SCALE_TIME_COUNT : 0);
    const std::string unit = timeInfo.Unit;
    const double lower = timeInfo.Lower;
    TimeScale.Setup(timeInfo, std::abs(XScaleLogFont.lfHeight), unit.c_str(), options, -1);
    TimeScale.SetLogFont(XScaleLogFont);
    TimeScale.SetColor(XScaleColor);
    TimeScale.SetStartKeepSpan(lower);
}

void CTrendV4Object::TakeWindow()
{
    double start = 0;
    double end = 0;
    GetTimeAxisRange(&start, &end, nullptr);
    ScrollTime = static_cast<INT64>(start);
    CDataMem* store = trend_condition::DataStore();
    ScrollRecord = store != nullptr ? store->FindRecordByTime(static_cast<int>(ScrollTime), 0) : 0;
    XTimeWidth = static_cast<int>(end - start);
    const int saveInterval = trend_condition::SaveInterval();
    WindowRecords = static_cast<INT64>(XTimeWidth) * 1000 / saveInterval;
    const LONG width = std::max<LONG>(PlotRect.right - PlotRect.left, 1);
    RecordsPerPixel = static_cast<double>(WindowRecords) / width;

    ScrollStep = saveInterval / 1000;
    if (RecordsPerPixel > 1)
        ScrollStep = static_cast<int>(RecordsPerPixel + 0.5);
    if (RecordsPerPixel >= 10) {
        ScrollStep = static_cast<int>(XTimeWidth * 0.001);
        if (ScrollStep <= 0)
            ScrollStep = saveInterval / 1000;
        else if (ScrollStep > 10)
            ScrollStep -= ScrollStep % 10;
        if (ScrollStep >= 600)
            ScrollStep = 600;
    }
}

void CTrendV4Object::SetTimeAxisStart(INT64 seconds)
{
    double start = static_cast<double>(seconds);
    if (KeikaDispFlag)
        start -= static_cast<double>(ElapsedOrigin);
    TimeScale.SetStartKeepSpan(start);
    double end = 0;
    GetTimeAxisRange(&start, &end, nullptr);
    m_draw->SetTimeRange(start, end);
    if (MsgDisp)
        m_msg->SetTimeRange(start, end);
}

void CTrendV4Object::GetTimeAxisRange(double* start, double* end, double* step) const
{
    double lower = 0;
    double upper = 0;
    TimeScale.GetRange(&lower, &upper, step, nullptr);
    const double origin = KeikaDispFlag ? static_cast<double>(ElapsedOrigin) : 0.0;
    if (start != nullptr)
        *start = lower + origin;
    if (end != nullptr)
        *end = upper + origin;
}

POINT CTrendV4Object::ViewScroll() const
{
    return ViewScrollOf(*this);
}

void CTrendV4Object::LayoutItemTable(win::CDC* dc)
{
    const double height = ItemLineHeight;
    ItemLineGap = height * 0.1;
    const double gap = ItemLineGap;
    ItemRowPitch = height + gap + std::max<double>(ScaleLengthForPrint(7, 0), gap);
    if (ItemSpanFlag)
        ItemRowPitch += height + gap;
    const double pitch = ItemRowPitch;
    SpinRect = RECT { DrawRect.right - ScaleLengthForPrint(16, 0), DrawRect.bottom - ScaleLengthForPrint(32, 0),
        DrawRect.right, DrawRect.bottom };
    MemDC.Release();
    MemDC.SetLimit(ShownPageExtent());
    if (AutoSplit) {
        ItemTableRect = ItemAreaRect;
        MemDC.Begin(dc, ItemTableRect);
        if (m_itemSpin->GetSafeHwnd() != nullptr)
            m_itemSpin->ShowWindow(SW_HIDE);
    } else {
        ItemTableRect = ItemAreaRect;
        if (ItemTimFlag || ItemPntFlag)
            ItemTableRect.top += static_cast<LONG>(2 * gap + height);
        ItemRowsVisible = pitch > 0 ? static_cast<int>((ItemTableRect.bottom - ItemTableRect.top) / pitch) : 0;
        MemDC.Begin(dc, ItemTableRect);
        PlaceItemSpin();
    }
    RebuildItemRows();
}

void CTrendV4Object::PlaceItemSpin()
{
    ::PlaceItemSpin(*m_itemSpin, *this, SpinRect, kItemSpinId, static_cast<int>(ScaleInfos.size()) - ItemRowsVisible,
        HasItemColumn());
}

void CTrendV4Object::RebuildItemRows()
{
    const std::size_t count = ScaleInfos.size();
    if (TraceShown.size() != count)
        TraceShown.assign(count, 1);
    if (TraceBold.size() != count)
        TraceBold.assign(count, 0);
    const double height = ItemLineHeight;
    const double gap = ItemLineGap;
    const double pitch = ItemRowPitch;
    ItemRowRects.assign(count, RECT {});
    for (std::size_t i = 0; i < count; ++i) {
        double top = ItemTableRect.top + static_cast<int>(static_cast<double>(i) * pitch);
        if (AutoSplit && i < ZoneRects.size()) {
            const RECT& zone = ZoneRects[i];
            top = zone.top + static_cast<int>((zone.bottom - zone.top) / 2.0 - pitch / 2);
        }
        ItemRowRects[i] = RECT { ItemTableRect.left, static_cast<LONG>(top + gap),
            ItemTableRect.left + static_cast<LONG>(height), static_cast<LONG>(top + gap + height) };
    }
}
