#include "objects/trend/CTrendV4Draw.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/SbdFormat.h"
#include "core/DrawUtility.h"
#include "objects/trend/TraceColumns.h"
#include "objects/trend/TracePoints.h"
#include "objects/trend/TraceReducer.h"
#include "objects/trend/TrendBackgroundScope.h"
#include "objects/trend/TrendPaintFlags.h"
#include "objects/trend/TrendPixels.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>
#include <span>

using trend_pixels::Trunc32;
using trend_pixels::TruncSeconds;

namespace {

constexpr COLORREF kSunkenFrameColor = 0xC0C0C0;
constexpr DWORD kSegmentStart = 0x8000;
constexpr int kBoldWidth = 5;
// Values beyond the span are drawn this far past it.
constexpr int kOutOfSpan = 10;

bool TrendV4DrawPaintIsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

// An ordinary finite value on a linear span takes its row straight from LinearRows; +inf, not-a-number,
// error values and logarithmic spans take YOfReading.
bool MapsLinearly(bool linear, double value, int status)
{
    return linear && status == 0 && value < HUGE_VAL;
}

} // namespace

int CTrendV4Draw::ValueToY(int channel, double value) const
{
    if (!IsChannel(channel))
        return 0;
    return YOfValue(channel, value);
}

int CTrendV4Draw::YOfValue(int channel, double value) const
{
    const auto at = static_cast<std::size_t>(channel);
    const RECT& band = m_bands[at];
    if (value == HUGE_VAL)
        return band.top - (band.bottom - band.top);
    const SCALE_RANGE& span = m_valueSpans[at];
    if (span.Flag & SCALE_RANGE::kLogarithmic) {
        value = value > 0 ? std::log10(value) : std::log10(m_linearLower[at]);
        // A lower bound of 0 or less has no logarithm: the span's own lower end stands for it.
        if (!std::isfinite(value))
            value = span.Lower;
    }
    if (!HasValueScale(channel))
        return band.bottom;
    return trend_pixels::LinearRows(band.bottom, span.Lower, m_valuePerPixel[at]).Exact(value);
}

int CTrendV4Draw::RecordToY(CDataMem& source, INT64 record, int channel) const
{
    if (!IsChannel(channel))
        return 0;
    int status = 0;
    const double value = source.GetValueAndStatus(record, m_dataChannels[static_cast<std::size_t>(channel)], status);
    return YOfReading(channel, value, status);
}

int CTrendV4Draw::YOfReading(int channel, double value, int status) const
{
    const auto at = static_cast<std::size_t>(channel);
    const RECT& band = m_bands[at];
    if (status == 2)
        return band.bottom + kOutOfSpan;
    // A value that is not a number is drawn as an error value.
    if (status == 0 && !std::isnan(value))
        return YOfValue(channel, value);
    const double span = m_valueSpans[at].Upper - m_valueSpans[at].Lower;
    const int spanHeight = HasValueScale(channel) ? Trunc32(span / m_valuePerPixel[at]) : 0;
    return band.bottom - spanHeight - kOutOfSpan;
}

double CTrendV4Draw::RecordTime(CDataMem& source, INT64 record) const
{
    int milliseconds = 0;
    const int seconds = source.GetRecordTime(record, &milliseconds);
    return static_cast<double>(seconds) + milliseconds / 1000.0;
}

// The records' times and status words come a block at a time, without a call a record.
void CTrendV4Draw::SpotsOf(RecordSpots& spots, CDataMem& source, INT64 start, INT64 end, bool withSegments) const
{
    constexpr int kHeadsAtOnce = 4096;
    spots.columns.clear();
    spots.runStarts.clear();
    spots.segmentStarts.clear();
    spots.records = static_cast<int>(end - start + 1);
    if (source.HoldsRisingTimes()) {
        SpotsBySearch(spots, source, start, end, withSegments);
        return;
    }
    std::vector<SBD_RECORD_HEAD> heads;
    for (INT64 block = start; block <= end; block += kHeadsAtOnce) {
        const int count = static_cast<int>(std::min<INT64>(kHeadsAtOnce, end - block + 1));
        heads.resize(static_cast<std::size_t>(count));
        source.GetRecordHeads(block, count, heads.data());
        for (int k = 0; k < count; ++k) {
            const SBD_RECORD_HEAD& head = heads[static_cast<std::size_t>(k)];
            const int x = TimeToX(static_cast<double>(head.Seconds) + head.Milliseconds / 1000.0);
            const int offset = static_cast<int>(block - start) + k;
            if (offset > 0 && x == spots.columns.back())
                continue;
            spots.columns.push_back(x);
            spots.runStarts.push_back(offset);
            spots.segmentStarts.push_back(withSegments && (head.Status & kSegmentStart) != 0 ? 1 : 0);
        }
    }
    spots.runStarts.push_back(spots.records);
}

// A column's pixel follows the time one way, so the records of a column lie together: from a run's first
// record the search steps on in doubling strides while the column stays, then halves back to the run's end.
// A run of one record costs one read, as the reading of every record would.
void CTrendV4Draw::SpotsBySearch(
    RecordSpots& spots, CDataMem& source, INT64 start, INT64 end, bool withSegments) const
{
    const auto headOf = [&source](INT64 record) {
        SBD_RECORD_HEAD head {};
        source.GetRecordHeads(record, 1, &head);
        return head;
    };
    const auto columnOf = [this](const SBD_RECORD_HEAD& head) {
        return TimeToX(static_cast<double>(head.Seconds) + head.Milliseconds / 1000.0);
    };
    INT64 record = start;
    SBD_RECORD_HEAD head = headOf(record);
    while (record <= end) {
        const int x = columnOf(head);
        spots.columns.push_back(x);
        spots.runStarts.push_back(static_cast<int>(record - start));
        spots.segmentStarts.push_back(withSegments && (head.Status & kSegmentStart) != 0 ? 1 : 0);
        // inColumn is in the run; beyond is past it, with its head when it is a record.
        INT64 inColumn = record;
        INT64 stride = 1;
        INT64 beyond = record + 1;
        SBD_RECORD_HEAD beyondHead {};
        while (beyond <= end && columnOf(beyondHead = headOf(beyond)) == x) {
            inColumn = beyond;
            stride *= 2;
            beyond = std::min(inColumn + stride, end + 1);
        }
        while (beyond - inColumn > 1) {
            const INT64 middle = inColumn + (beyond - inColumn) / 2;
            const SBD_RECORD_HEAD middleHead = headOf(middle);
            if (columnOf(middleHead) == x) {
                inColumn = middle;
            } else {
                beyond = middle;
                beyondHead = middleHead;
            }
        }
        record = beyond;
        head = beyondHead;
    }
    spots.runStarts.push_back(spots.records);
}

// On a linear span the rows of ordinary values come first in one plain pass; the others' after.
void CTrendV4Draw::RowsOf(int channel, ChannelReadings& readings) const
{
    const auto at = static_cast<std::size_t>(channel);
    const bool linear = (m_valueSpans[at].Flag & SCALE_RANGE::kLogarithmic) == 0;
    const std::size_t count = readings.values.size();
    readings.rows.resize(count);
    const double* values = readings.values.data();
    const int* statuses = readings.statuses.data();
    int* rows = readings.rows.data();
    if (linear) {
        const trend_pixels::LinearRows rowOf(m_bands[at].bottom, m_valueSpans[at].Lower, m_valuePerPixel[at]);
        for (std::size_t i = 0; i < count; ++i)
            rows[i] = rowOf(values[i]);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!MapsLinearly(linear, values[i], statuses[i]))
            rows[i] = YOfReading(channel, values[i], statuses[i]);
}

// The records of one paint go through in blocks of whole column runs of about this many records, every
// channel a block before the next, so that a block's records stay in the cache while the channels read them.
constexpr int kBlockRecords = 512;

struct CTrendV4Draw::ChannelTrace {
    int channel = 0;
    int width = 1;
    // A one-pixel solid pen: a column's pixels are the same in any order of its points.
    bool anyOrder = false;
    // An any-order trace drawn as the runs of its columns rather than as polylines.
    bool byColumns = false;
    // Where the trace's summaries lie among a block's, or -1 where it takes the rows of every record.
    int summarized = -1;
    TraceReducer<TracePoints> points { false, false };
    TraceReducer<TraceColumns> columns { false, true };

    void Restart(int to, int penWidth, bool steps, bool solid, bool drawnByColumns)
    {
        channel = to;
        width = penWidth;
        anyOrder = solid && penWidth == 1;
        byColumns = anyOrder && drawnByColumns;
        points.Restart(steps, solid);
        columns.Restart(steps, true);
    }
    void MoveTo(POINT point) { byColumns ? columns.MoveTo(point) : points.MoveTo(point); }
    void Finish() { byColumns ? columns.Finish() : points.Finish(); }
    POINT LastPoint() const { return byColumns ? columns.LastPoint() : points.LastPoint(); }
};

struct CTrendV4Draw::TraceWork {
    RecordSpots spots;
    ChannelReadings readings;
    // The data channels of the traces that fold their runs from summaries, and a block's summaries of them:
    // each channel's for every run of the block, one channel after another.
    std::vector<int> summarizedChannels;
    std::vector<ValueRunSummary> summaries;
    // The first `used` are this paint's.
    std::vector<ChannelTrace> traces;
    std::size_t used = 0;

    std::span<ChannelTrace> Traces() { return { traces.data(), used }; }
};

CTrendV4Draw::CTrendV4Draw()
    : m_work(std::make_unique<TraceWork>())
{
    Reset();
}

CTrendV4Draw::~CTrendV4Draw() = default;

// Traces of one-pixel solid pens on linear spans fold their runs from summaries.
void CTrendV4Draw::TraceRecords(TraceWork& work, CDataMem& source, INT64 start) const
{
    work.summarizedChannels.clear();
    for (ChannelTrace& channel : work.Traces()) {
        const bool folds = channel.anyOrder && IsLinear(channel.channel);
        channel.summarized = folds ? static_cast<int>(work.summarizedChannels.size()) : -1;
        if (folds)
            work.summarizedChannels.push_back(m_dataChannels[static_cast<std::size_t>(channel.channel)]);
    }
    const RecordSpots& spots = work.spots;
    const std::size_t runs = spots.columns.size();
    for (std::size_t first = 0; first < runs;) {
        std::size_t end = first + 1;
        while (end < runs && spots.runStarts[end] - spots.runStarts[first] < kBlockRecords)
            ++end;
        SummarizeBlock(work, source, start, first, end);
        for (ChannelTrace& channel : work.Traces()) {
            const ValueRunSummary* summaries = channel.summarized < 0
                ? nullptr
                : work.summaries.data() + static_cast<std::size_t>(channel.summarized) * (end - first);
            TraceBlock(channel, source, start, spots, first, end, summaries, work.readings);
        }
        first = end;
    }
    for (ChannelTrace& channel : work.Traces())
        channel.Finish();
}

void CTrendV4Draw::SummarizeBlock(
    TraceWork& work, CDataMem& source, INT64 start, std::size_t firstRun, std::size_t endRun)
{
    if (work.summarizedChannels.empty())
        return;
    const std::size_t runs = endRun - firstRun;
    work.summaries.resize(runs * work.summarizedChannels.size());
    source.SummarizeValueRuns(start, work.spots.runStarts.data() + firstRun, static_cast<int>(runs),
        work.summarizedChannels, work.summaries.data());
}

// A run that ends a piece of line goes by its rows even where runs fold from summaries: whether the piece's
// last pixel is inked depends on whether its row had come and gone before, and several values share a row.
void CTrendV4Draw::TraceBlock(ChannelTrace& channel, CDataMem& source, INT64 start, const RecordSpots& spots,
    std::size_t firstRun, std::size_t endRun, const ValueRunSummary* summaries, ChannelReadings& readings) const
{
    if (summaries == nullptr) {
        TraceRows(channel, source, start, spots, firstRun, endRun, readings);
        return;
    }
    for (std::size_t run = firstRun; run < endRun;) {
        std::size_t pieceEnd = run;
        while (pieceEnd < endRun && !EndsPiece(spots, pieceEnd))
            ++pieceEnd;
        if (pieceEnd > run)
            TraceSummaries(channel, spots, run, pieceEnd, summaries + (run - firstRun), readings);
        if (pieceEnd < endRun)
            TraceRows(channel, source, start, spots, pieceEnd, pieceEnd + 1, readings);
        run = pieceEnd + 1;
    }
}

bool CTrendV4Draw::EndsPiece(const RecordSpots& spots, std::size_t run)
{
    return run + 1 == spots.columns.size() || spots.segmentStarts[run + 1] != 0;
}

void CTrendV4Draw::TraceSummaries(ChannelTrace& channel, const RecordSpots& spots, std::size_t firstRun,
    std::size_t endRun, const ValueRunSummary* summaries, ChannelReadings& readings) const
{
    RowsOfSummaries(channel.channel, { summaries, endRun - firstRun }, readings);
    if (channel.byColumns)
        FoldColumns(channel.columns, spots, firstRun, endRun, readings);
    else
        FoldColumns(channel.points, spots, firstRun, endRun, readings);
}

void CTrendV4Draw::TraceRows(ChannelTrace& channel, CDataMem& source, INT64 start, const RecordSpots& spots,
    std::size_t firstRun, std::size_t endRun, ChannelReadings& readings) const
{
    const int dataChannel = m_dataChannels[static_cast<std::size_t>(channel.channel)];
    const int firstRecord = spots.runStarts[firstRun];
    const int count = spots.runStarts[endRun] - firstRecord;
    readings.values.resize(static_cast<std::size_t>(count));
    readings.statuses.resize(static_cast<std::size_t>(count));
    source.GetValuesAndStatuses(start + firstRecord, count, dataChannel, readings.values.data(), readings.statuses.data());
    RowsOf(channel.channel, readings);
    const int* rows = readings.rows.data() - firstRecord;
    for (std::size_t run = firstRun; run < endRun; ++run) {
        const int first = spots.runStarts[run];
        const int count = spots.runStarts[run + 1] - first;
        const bool startsSegment = spots.segmentStarts[run] != 0;
        if (channel.byColumns)
            channel.columns.AddColumn(spots.columns[run], rows + first, count, startsSegment);
        else
            channel.points.AddColumn(spots.columns[run], rows + first, count, startsSegment);
    }
}

bool CTrendV4Draw::IsLinear(int channel) const
{
    return (m_valueSpans[static_cast<std::size_t>(channel)].Flag & SCALE_RANGE::kLogarithmic) == 0;
}

// Of a column's records only the first and the last need their own rows. Ordinary values on a linear span
// fold to their least and greatest, as rows only grow or only shrink with the value, and those take rows
// only when they reach beyond the ends; the rows of the other readings depend on their kind alone.
void CTrendV4Draw::RowsOfSummaries(
    int channel, std::span<const ValueRunSummary> summaries, ChannelReadings& readings) const
{
    const auto at = static_cast<std::size_t>(channel);
    const trend_pixels::LinearRows rowOf(m_bands[at].bottom, m_valueSpans[at].Lower, m_valuePerPixel[at]);
    const auto rowAt = [&](double value, int status) {
        return MapsLinearly(true, value, status) ? rowOf(value) : YOfReading(channel, value, status);
    };
    readings.columnRows.resize(summaries.size());
    for (std::size_t run = 0; run < summaries.size(); ++run) {
        const ValueRunSummary& summary = summaries[run];
        if (IsOrdinaryRun(summary)) {
            readings.columnRows[run] = RowsOfOrdinaryRun(rowOf, summary);
            continue;
        }
        const int firstRow = rowAt(summary.first, summary.firstStatus);
        const int lastRow = rowAt(summary.last, summary.lastStatus);
        int lowest = std::min(firstRow, lastRow);
        int highest = std::max(firstRow, lastRow);
        // Values between those of ordinary ends have their rows between the ends' rows.
        const bool endsOrdinary
            = MapsLinearly(true, summary.first, summary.firstStatus) && MapsLinearly(true, summary.last, summary.lastStatus);
        const double low = std::min(summary.first, summary.last);
        const double high = std::max(summary.first, summary.last);
        const auto reach = [&](double value) {
            if (endsOrdinary && value >= low && value <= high)
                return;
            const int row = rowOf(value);
            lowest = std::min(lowest, row);
            highest = std::max(highest, row);
        };
        if (summary.least <= summary.greatest) {
            reach(summary.least);
            reach(summary.greatest);
        }
        if (summary.statuses != 0 || summary.notANumber || summary.infinity)
            ReachOtherRows(channel, summary, lowest, highest);
        readings.columnRows[run] = ColumnRows { firstRow, lowest, highest, lastRow };
    }
}

bool CTrendV4Draw::IsOrdinaryRun(const ValueRunSummary& summary)
{
    return summary.statuses == 0 && !summary.notANumber && !summary.infinity;
}

// Rows only grow or only shrink with the value, so the least and the greatest value hold the run's extreme rows
// and its ends lie between them; most runs reach their extremes at their ends, whose rows are known.
CTrendV4Draw::ColumnRows CTrendV4Draw::RowsOfOrdinaryRun(
    const trend_pixels::LinearRows& rowOf, const ValueRunSummary& summary)
{
    int firstRow = 0;
    int lastRow = 0;
    rowOf.Pair(summary.first, summary.last, firstRow, lastRow);
    const auto rowAt = [&](double value) {
        return value == summary.first ? firstRow : value == summary.last ? lastRow : rowOf(value);
    };
    const int leastRow = rowAt(summary.least);
    const int greatestRow = rowAt(summary.greatest);
    return ColumnRows { firstRow, std::min(leastRow, greatestRow), std::max(leastRow, greatestRow), lastRow };
}

template <typename Reducer>
void CTrendV4Draw::FoldColumns(Reducer& trace, const RecordSpots& spots, std::size_t firstRun, std::size_t endRun,
    const ChannelReadings& readings)
{
    for (std::size_t run = firstRun; run < endRun; ++run) {
        const ColumnRows& rows = readings.columnRows[run - firstRun];
        trace.AddColumnExtremes(
            spots.columns[run], rows.first, rows.lowest, rows.highest, rows.last, spots.segmentStarts[run] != 0);
    }
}

void CTrendV4Draw::ReachOtherRows(int channel, const ValueRunSummary& summary, int& lowest, int& highest) const
{
    const auto reach = [&](int row) {
        lowest = std::min(lowest, row);
        highest = std::max(highest, row);
    };
    constexpr unsigned kUnder = 1u << 2;
    if ((summary.statuses & kUnder) != 0)
        reach(YOfReading(channel, 0.0, 2));
    if ((summary.statuses & ~kUnder) != 0 || summary.notANumber)
        reach(YOfReading(channel, 0.0, 1));
    if (summary.infinity)
        reach(YOfReading(channel, HUGE_VAL, 0));
}

// A wide pen draws each piece of line on its own, so that no join differs between a reduced trace and
// one of every point.
void CTrendV4Draw::DrawTrace(win::CDC* dc, const ChannelTrace& trace, const Pen& pen)
{
    if (trace.byColumns)
        DrawColumns(dc, trace.columns.Result(), pen);
    else
        DrawPoints(dc, trace.points.Result(), pen, trace.width);
}

void CTrendV4Draw::DrawColumns(win::CDC* dc, const TraceColumns& trace, const Pen& pen)
{
    win::CPen linePen(pen.style, 1, pen.color);
    win::CPen* old = dc->SelectObject(&linePen);
    dc->PolyColumnRuns(trace.Runs().data(), static_cast<int>(trace.Runs().size()));
    const POINT* points = trace.LinePoints().data();
    for (const int count : trace.LinePieces()) {
        dc->Polyline(points, count);
        points += count;
    }
    dc->SelectObject(old);
}

void CTrendV4Draw::DrawPoints(win::CDC* dc, const TracePoints& trace, const Pen& pen, int width)
{
    win::CPen linePen(pen.style, width, pen.color);
    win::CPen* old = dc->SelectObject(&linePen);
    const bool pieceByPiece = width > 1 && pen.style == PS_SOLID;
    const POINT* points = trace.Points().data();
    for (const int count : trace.Pieces()) {
        if (!pieceByPiece) {
            dc->Polyline(points, count);
        } else {
            dc->MoveTo(points[0]);
            for (int i = 1; i < count; ++i)
                dc->LineTo(points[i]);
        }
        points += count;
    }
    dc->SelectObject(old);
}

void CTrendV4Draw::SelectHeldClip(win::CDC* dc) const
{
    dc->SelectClipRgn(m_clipRegion.GetSafeHandle() != nullptr ? &m_clipRegion : nullptr);
}

void CTrendV4Draw::BeginClip(win::CDC* dc, const LayerClip& clip, bool inner, const RECT* zone) const
{
    if (clip.offscreen) {
        dc->SelectClipRgn(nullptr);
    } else {
        SelectHeldClip(dc);
        if (inner && clip.innerClip)
            dc->IntersectClipRect(&clip.inner);
    }
    if (zone != nullptr)
        dc->IntersectClipRect(zone->left, zone->top, zone->right, zone->bottom + 1);
}

void CTrendV4Draw::EndClip(win::CDC* dc, const LayerClip& clip) const
{
    if (clip.offscreen)
        dc->SelectClipRgn(nullptr);
    else
        SelectHeldClip(dc);
}

void CTrendV4Draw::DrawOuterFrame(win::CDC* dc, int flags, const RECT& outer) const
{
    if (flags & TREND_PAINT_NO_FRAME)
        return;
    if (flags & TREND_PAINT_THIN_FRAME)
        DrawFrameRect(dc, m_plot, 1, 0, PS_SOLID, 1);
    else
        DrawFrameRect(dc, outer, 4, kSunkenFrameColor, PS_SOLID, 2);
}

void CTrendV4Draw::Paint(win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, BOOL useOffscreen)
{
    if (dc == nullptr)
        return;
    PaintPass(dc, source, first, last, flags, !TrendV4DrawPaintIsPrintingDc(*dc) && useOffscreen, false);
}

void CTrendV4Draw::PaintAll(win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, BOOL allowOffscreen)
{
    if (dc == nullptr)
        return;
    PaintPass(
        dc, source, first, last, flags | TREND_PAINT_FULL, allowOffscreen || !TrendV4DrawPaintIsPrintingDc(*dc), true);
}

void CTrendV4Draw::PaintPass(
    win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, bool offscreen, bool rangeAsGiven)
{
    if (!m_ready)
        return;
    SelectHeldClip(dc);
    LayerClip clip;
    clip.inner = m_plot;
    RECT outer = m_plot;
    if (!(flags & (TREND_PAINT_THIN_FRAME | TREND_PAINT_NO_FRAME))) {
        clip.innerClip = true;
        clip.inner = RECT { m_plot.left + 1, m_plot.top + 1, m_plot.right - 1, m_plot.bottom - 1 };
        outer = RECT { m_plot.left - 2, m_plot.top - 2, m_plot.right + 2, m_plot.bottom + 2 };
    }
    if (flags & TREND_PAINT_FULL)
        DrawOuterFrame(dc, flags, outer);
    SelectHeldClip(dc);
    if (clip.innerClip)
        dc->IntersectClipRect(&clip.inner);

    clip.offscreen = offscreen && m_offscreen.IsOffscreen();
    win::CDC* target = clip.offscreen ? static_cast<win::CDC*>(&m_offscreen) : dc;
    {
        TrendBackgroundScope background(target, m_background);
        if (flags & TREND_PAINT_FULL)
            PaintLayers(target, source, flags, clip);
        if (source != nullptr)
            PaintRecords(target, *source, first, last, flags, clip, rangeAsGiven);
    }
    if (clip.offscreen) {
        SelectHeldClip(dc);
        if (clip.innerClip)
            dc->IntersectClipRect(&clip.inner);
        dc->BitBlt(m_plot.left, m_plot.top, m_plot.right - m_plot.left, m_plot.bottom - m_plot.top, &m_offscreen,
            m_plot.left, m_plot.top, SRCCOPY);
    }
    SelectHeldClip(dc);
    // Again, so that no trace covers the frame.
    if (flags & TREND_PAINT_FULL)
        DrawOuterFrame(dc, flags, outer);
    dc->SelectClipRgn(nullptr);
}

void CTrendV4Draw::PaintLayers(win::CDC* target, CDataMem* source, int flags, const LayerClip& clip)
{
    target->FillSolidRect(&m_plot, target->GetBkColor());
    DrawGrid(target, clip);
    DrawZoneSeparators(target, clip);
    DrawThresholdLines(target, clip);
    if (m_baseEnabled && m_baseSource != nullptr)
        DrawBaseTraces(target, flags, clip);
    DrawPointMarks(target, source, clip);
    DrawMessageLines(target, source, clip);
    std::fill(m_hasLast.begin(), m_hasLast.end(), 0);
    std::fill(m_lastX.begin(), m_lastX.end(), 0);
    std::fill(m_lastY.begin(), m_lastY.end(), 0);
}

void CTrendV4Draw::PaintRecords(
    win::CDC* target, CDataMem& source, INT64 first, INT64 last, int flags, const LayerClip& clip, bool rangeAsGiven)
{
    if (rangeAsGiven) {
        DrawTraces(target, source, first, last, flags, clip);
        return;
    }
    const INT64 count = source.GetRecordCount();
    if (first >= count)
        return;
    const INT64 start = first >= 0 ? first : source.FindRecordByTime(TruncSeconds(m_timeSpan.Lower), 0);
    const INT64 end = last < 0 || last >= count ? count - 1 : std::max(last, start);
    DrawTraces(target, source, start, end, flags, clip);
}

void CTrendV4Draw::DrawTraces(win::CDC* dc, CDataMem& source, INT64 first, INT64 last, int flags, const LayerClip& clip)
{
    const INT64 start = first >= 0 ? first : 0;
    const INT64 count = source.GetRecordCount();
    const INT64 end = last < 0 || last >= count ? count - 1 : std::max(last, start);
    if (end - start + 1 <= 0 || !HasTimeScale())
        return;
    TraceWork& work = *m_work;
    SpotsOf(work.spots, source, start, end, true);
    TracesOf(work, m_tracePens, flags, true, !TrendV4DrawPaintIsPrintingDc(*dc));
    for (ChannelTrace& channel : work.Traces()) {
        const auto at = static_cast<std::size_t>(channel.channel);
        if (m_hasLast[at] != 0)
            channel.MoveTo(POINT { m_lastX[at], m_lastY[at] });
    }
    TraceRecords(work, source, start);
    TrendBackgroundScope background(dc, m_background);
    for (const ChannelTrace& channel : work.Traces()) {
        const auto at = static_cast<std::size_t>(channel.channel);
        BeginClip(dc, clip, true, &m_zones[at]);
        DrawTrace(dc, channel, m_tracePens[at]);
        EndClip(dc, clip);
        m_hasLast[at] = 1;
        m_lastX[at] = channel.LastPoint().x;
        m_lastY[at] = channel.LastPoint().y;
    }
}

void CTrendV4Draw::DrawBaseTraces(win::CDC* dc, int flags, const LayerClip& clip)
{
    if (m_baseSource == nullptr || !HasTimeScale())
        return;
    CDataMem& base = *m_baseSource;
    const INT64 start = base.FindRecordByTime(TruncSeconds(m_timeSpan.Lower), 0);
    const INT64 end = base.FindRecordByTime(TruncSeconds(m_timeSpan.Upper) + 1, 0);
    if (end - start + 1 <= 0)
        return;
    TraceWork& work = *m_work;
    SpotsOf(work.spots, base, start, end, false);
    TracesOf(work, m_basePens, flags, false, !TrendV4DrawPaintIsPrintingDc(*dc));
    TraceRecords(work, base, start);
    for (const ChannelTrace& channel : work.Traces()) {
        const auto at = static_cast<std::size_t>(channel.channel);
        BeginClip(dc, clip, true, &m_zones[at]);
        DrawTrace(dc, channel, m_basePens[at]);
        EndClip(dc, clip);
    }
}

// The channels the pens draw: shown, with a value scale and a pen of some width; bold: bold traces widen.
void CTrendV4Draw::TracesOf(TraceWork& work, const std::vector<Pen>& pens, int flags, bool bold, bool byColumns) const
{
    work.used = 0;
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        const Pen& pen = pens[at];
        if (pen.width <= 0 || m_visible[at] == 0 || !HasValueScale(channel))
            continue;
        if (work.used == work.traces.size())
            work.traces.emplace_back();
        const int width = bold && m_bold[at] != 0 ? kBoldWidth : pen.width;
        work.traces[work.used++].Restart(
            channel, width, (flags & TREND_PAINT_STEPS) != 0, pen.style == PS_SOLID, byColumns);
    }
}
