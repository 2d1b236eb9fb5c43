#include "objects/xy/CXyDraw.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "core/RectGeometry.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

namespace {

constexpr COLORREF kFrameColor = 0xC0C0C0;
constexpr COLORREF kBlack = 0;
constexpr int kFrameWidth = 2;
constexpr int kPlotInset = 2;
// Points gathered for one line call of a series.
constexpr std::size_t kLineBatch = 4096;
// Records read between two chances for a waiting change of the store to go first.
constexpr std::size_t kReadBatch = 512;
// The column or row of a record that was overwritten before it was read.
constexpr int kOverwritten = INT_MIN;

bool Aborted(const std::atomic<int>* abort)
{
    return abort != nullptr && abort->load(std::memory_order_relaxed) != 0;
}

// The series' area reaches one pixel below its band, so that a line on its lower limit shows.
RECT DeeperByOne(RECT rect)
{
    ++rect.bottom;
    return rect;
}

class SelectedPen {
public:
    SelectedPen(win::CDC* dc, const CXyDraw::Pen& pen)
        : m_dc(dc)
        , m_pen(pen.style, pen.width, pen.color)
        , m_old(dc->SelectObject(&m_pen))
    {
    }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;
    ~SelectedPen() { m_dc->SelectObject(m_old); }

private:
    win::CDC* m_dc;
    win::CPen m_pen;
    win::CPen* m_old;
};

// A kept pen, selected for one trace.
class SelectedTracePen {
public:
    SelectedTracePen(win::CDC* dc, win::CPen& pen)
        : m_dc(dc)
        , m_old(dc->SelectObject(&pen))
    {
    }
    SelectedTracePen(const SelectedTracePen&) = delete;
    SelectedTracePen& operator=(const SelectedTracePen&) = delete;
    ~SelectedTracePen() { m_dc->SelectObject(m_old); }

private:
    win::CDC* m_dc;
    win::CPen* m_old;
};

// The points of one series' line, handed to the context a batch at a time; a point on the pixel of the one
// before adds none.
class XyTraceLineRun {
public:
    // Joined: the line goes on from where the series ended.
    XyTraceLineRun(win::CDC* dc, std::vector<POINT>& points, bool steps, POINT last, bool joined, std::size_t records)
        : m_dc(dc)
        , m_points(points)
        , m_steps(steps)
        , m_joined(joined)
        , m_at(last)
    {
        m_points.clear();
        m_points.reserve(std::min(kLineBatch, 2 * records + 1) + 2);
        if (m_joined)
            m_points.push_back(m_at);
    }

    void Add(POINT next)
    {
        if (!m_joined) {
            m_joined = true;
            m_at = next;
            m_points.push_back(next);
            return;
        }
        if (next.x == m_at.x && next.y == m_at.y)
            return;
        if (m_steps && next.x != m_at.x)
            m_points.push_back(POINT { next.x, m_at.y });
        m_points.push_back(next);
        m_at = next;
        if (m_points.size() >= kLineBatch) {
            m_dc->Polyline(m_points.data(), static_cast<int>(m_points.size()));
            m_points.assign(1, m_at);
        }
    }

    void Finish()
    {
        if (m_points.size() >= 2)
            m_dc->Polyline(m_points.data(), static_cast<int>(m_points.size()));
    }

    bool Joined() const { return m_joined; }
    POINT At() const { return m_at; }

private:
    win::CDC* m_dc;
    std::vector<POINT>& m_points;
    bool m_steps;
    bool m_joined;
    POINT m_at;
};

void Line(win::CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

COLORREF CXyDraw::BackgroundOf(win::CDC* dc) const
{
    return m_background == kDcBackground ? dc->GetBkColor() : m_background;
}

void CXyDraw::SelectHeldClip(win::CDC* dc) const
{
    dc->SelectClipRgn(m_clipRegion.GetSafeHandle() != nullptr ? &m_clipRegion : nullptr);
}

void CXyDraw::SelectSeriesClip(win::CDC* dc, std::size_t series, bool inset) const
{
    SelectHeldClip(dc);
    if (inset) {
        const RECT inner = RectGeometry::Inflated(m_plot, -kPlotInset, -kPlotInset);
        dc->IntersectClipRect(&inner);
    }
    const RECT area = DeeperByOne(m_clipRects[series]);
    dc->IntersectClipRect(&area);
}

void CXyDraw::DrawBase(win::CDC* dc, int flags, int dotSize)
{
    if (dc == nullptr)
        return;
    SelectHeldClip(dc);
    const COLORREF background = BackgroundOf(dc);
    const COLORREF old = dc->SetBkColor(background);
    dc->FillSolidRect(&m_plot, background);
    DrawGrids(dc);
    DrawBoundaries(dc);
    if (m_referenceFlag && m_referenceStore != nullptr)
        DrawReference(dc, flags, dotSize);
    DrawOuterFrame(dc, flags);
    dc->SetBkColor(old);
    SelectHeldClip(dc);
}

void CXyDraw::DrawPlotFrame(win::CDC* dc, int flags)
{
    if (dc == nullptr || (flags & kNoFrame))
        return;
    SelectHeldClip(dc);
    DrawOuterFrame(dc, flags);
    SelectHeldClip(dc);
}

// A printed plot gets a thin black outline, the screen's a grooved frame 2 pixels outside it.
void CXyDraw::DrawOuterFrame(win::CDC* dc, int flags) const
{
    if (flags & kNoFrame)
        return;
    if (flags & kPrinting)
        DrawFrameRect(dc, m_plot, 1, kBlack, PS_SOLID, 1);
    else
        DrawFrameRect(
            dc, RectGeometry::Inflated(m_plot, kFrameWidth, kFrameWidth), 4, kFrameColor, PS_SOLID, kFrameWidth);
}

// The X grid is drawn once for every series with a grid, in its pen and within its area.
void CXyDraw::DrawGrids(win::CDC* dc)
{
    if (dc == nullptr)
        return;
    const COLORREF old = dc->SetBkColor(BackgroundOf(dc));
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_count); ++i) {
        if (m_gridFlags[i] == 0)
            continue;
        SelectHeldClip(dc);
        const RECT area = DeeperByOne(m_clipRects[i]);
        dc->IntersectClipRect(&area);
        SelectedPen pen(dc, m_gridPens[i]);
        if (m_xGridStep > 0)
            DrawXGrid(dc);
        DrawYGrid(dc, i);
    }
    SelectHeldClip(dc);
    dc->SetBkColor(old);
}

void CXyDraw::DrawXGrid(win::CDC* dc) const
{
    const LONG top = m_plot.top < 0 ? m_plot.top - 1 : m_plot.top + 1;
    for (int column : m_xGridColumns)
        Line(dc, column, top, column, m_plot.bottom);
}

// Only rows strictly inside the plot, off its frame lines.
void CXyDraw::DrawYGrid(win::CDC* dc, std::size_t series) const
{
    if (!(std::abs(m_yGridSteps[series]) > 0) || !(std::abs(m_yGridSpans[series]) > 0))
        return;
    const RECT& axis = m_axisRects[series];
    for (int row : m_yGridRows[series])
        if (m_plot.top + 1 < row && row < m_plot.bottom)
            Line(dc, axis.left, row, axis.right - 1, row);
}

void CXyDraw::DrawBoundaries(win::CDC* dc)
{
    if (dc == nullptr || !m_boundaryFlag)
        return;
    for (int i = 0; i + 1 < m_count; ++i) {
        SelectHeldClip(dc);
        dc->IntersectClipRect(&m_plot);
        const RECT& clip = m_clipRects[static_cast<std::size_t>(i)];
        DrawFrame(dc, clip.left, clip.bottom, clip.right, clip.bottom, 0, m_boundaryPen.color, m_boundaryPen.style,
            m_boundaryPen.width);
    }
    SelectHeldClip(dc);
}

void CXyDraw::DrawSeries(win::CDC* dc, CDataMem* store, INT64 first, INT64 last, int flags, int dotSize, BOOL restart,
    const std::atomic<int>* abort)
{
    if (!m_ready || dc == nullptr || store == nullptr)
        return;
    if (restart)
        m_last.Assign(static_cast<std::size_t>(m_count));
    CDataMem::ReadLock reading(*store);
    const INT64 count = store->GetRecordCount();
    if (first >= count || !HasXScale())
        return;
    const INT64 start = std::max<INT64>(first, 0);
    const INT64 end = last < 0 || last >= count ? count - 1 : std::max(last, start);
    DrawRecords(dc, Reading(store, &reading), start, end, flags, dotSize, m_seriesPens, true, m_last, abort);
}

// Each reference series starts afresh at the store's first record.
void CXyDraw::DrawReference(win::CDC* dc, int flags, int dotSize)
{
    if (!m_ready || dc == nullptr || m_referenceStore == nullptr || !HasXScale())
        return;
    CDataMem::ReadLock reading(*m_referenceStore);
    const INT64 count = m_referenceStore->GetRecordCount();
    if (count <= 0)
        return;
    LastPoints last;
    last.Assign(static_cast<std::size_t>(m_count));
    DrawRecords(dc, Reading(m_referenceStore, &reading), m_referenceStore->GetFirstIndex(), count - 1, flags, dotSize,
        m_referencePens, false, last, nullptr);
}

void CXyDraw::DrawRecords(win::CDC* dc, const Reading& store, INT64 start, INT64 end, int flags, int dotSize,
    const std::vector<Pen>& pens, bool emphasis, LastPoints& last, const std::atomic<int>* abort) const
{
    const COLORREF background = BackgroundOf(dc);
    const COLORREF old = dc->SetBkColor(background);
    // Kept from draw to draw, as the points: an update draws a few records, and allocating cost more.
    std::vector<int>& columns = m_columns;
    const bool inset = (flags & (kNoFrame | kPrinting)) == 0;
    if (ColumnsOf(store, start, end, columns, abort)) {
        // Series of one band share their clip: it is set again only for another band.
        const RECT* selected = nullptr;
        for (std::size_t i = 0; i < static_cast<std::size_t>(m_count) && !Aborted(abort); ++i) {
            if (pens[i].width <= 0 || m_visible[i] == 0 || !HasYScale(i))
                continue;
            if (selected == nullptr || !RectGeometry::SameRect(*selected, m_clipRects[i])) {
                SelectSeriesClip(dc, i, inset);
                selected = &m_clipRects[i];
            }
            Trace trace { store, m_seriesChannels[i], start, &columns, pens[i], flags, std::max(dotSize, 2),
                RowMapping(i) };
            if (emphasis && m_emphasis[i])
                trace.pen.width = kEmphasisWidth;
            if (flags & kDots)
                TraceDots(dc, i, trace, last, abort);
            else
                TraceLines(dc, i, trace, last, abort);
            dc->SetBkColor(background);
        }
    }
    dc->SetBkColor(old);
    SelectHeldClip(dc);
    // A rebuild's columns are not kept for the updates after it.
    if (columns.capacity() > kLineBatch)
        std::vector<int>().swap(columns);
}

bool CXyDraw::ColumnsOf(
    const Reading& store, INT64 start, INT64 end, std::vector<int>& columns, const std::atomic<int>* abort) const
{
    columns.resize(static_cast<std::size_t>(end - start + 1));
    const XyAxisMapping mapping = ColumnMapping();
    for (std::size_t from = 0; from < columns.size(); from += kReadBatch) {
        const std::size_t count = std::min(kReadBatch, columns.size() - from);
        std::size_t k = 0;
        const std::size_t read = ValuesOf(store, start + static_cast<INT64>(from), count, m_xChannel, k, abort);
        std::fill_n(&columns[from], k, kOverwritten);
        for (; k < read; ++k) {
            if (Aborted(abort))
                return false;
            columns[from + k] = mapping.PixelOf(m_values[k]);
        }
        if (read < count)
            return false;
    }
    return true;
}

CXyDraw::Reading::Reading(CDataMem* reading, CDataMem::ReadLock* locked)
    : store(reading)
    , lock(locked)
    , runs(typeid(*reading) == typeid(CDataMem))
{
}

INT64 CXyDraw::Reading::HeldFrom() const
{
    lock->Yield();
    return store->GetFirstIndex();
}

std::size_t CXyDraw::ValuesOf(const Reading& store, INT64 first, std::size_t count, int channel,
    std::size_t& overwritten, const std::atomic<int>* abort) const
{
    m_values.resize(kReadBatch);
    const INT64 held = store.HeldFrom();
    overwritten = static_cast<std::size_t>(std::clamp<INT64>(held - first, 0, static_cast<INT64>(count)));
    if (store.runs) {
        m_statuses.resize(kReadBatch);
        store.store->GetValuesAndStatuses(first + static_cast<INT64>(overwritten),
            static_cast<int>(count - overwritten), channel, &m_values[overwritten], &m_statuses[overwritten]);
        return count;
    }
    for (std::size_t k = overwritten; k < count; ++k) {
        if (Aborted(abort))
            return k;
        m_values[k] = store.store->GetValue(first + static_cast<INT64>(k), channel);
    }
    return count;
}

// A dot repeats no pixel of the dot before it.
void CXyDraw::TraceDots(
    win::CDC* dc, std::size_t series, const Trace& trace, LastPoints& last, const std::atomic<int>* abort) const
{
    const int half = trace.dotSize / 2;
    const std::vector<int>& columns = *trace.columns;
    const XyAxisMapping rows = trace.rows;
    for (std::size_t from = 0; from < columns.size() && !Aborted(abort); from += kReadBatch) {
        const std::size_t count = std::min(kReadBatch, columns.size() - from);
        std::size_t k = 0;
        const std::size_t read
            = ValuesOf(trace.store, trace.start + static_cast<INT64>(from), count, trace.channel, k, abort);
        for (; k < read && !Aborted(abort); ++k) {
            const int x = columns[from + k];
            if (x == kOverwritten)
                continue;
            const int y = rows.PixelOf(m_values[k]);
            if (!last.flags[series] || x != last.x[series] || y != last.y[series]) {
                const RECT dot { x - half, y - half, x + half, y + half };
                dc->FillSolidRect(&dot, trace.pen.color);
            }
            last.flags[series] = 1;
            last.x[series] = x;
            last.y[series] = y;
        }
        if (read < count)
            return;
    }
}

// The series goes on from where it ended; a record on the pixel of the one before adds no point. Each row is
// mapped as its point is added, which the work on the points before hides.
void CXyDraw::TraceLines(
    win::CDC* dc, std::size_t series, const Trace& trace, LastPoints& last, const std::atomic<int>* abort) const
{
    const SelectedTracePen pen(dc, m_tracePens.For(trace.pen.style, trace.pen.width, trace.pen.color));
    const std::vector<int>& columns = *trace.columns;
    const XyAxisMapping rows = trace.rows;
    XyTraceLineRun run(dc, m_points, (trace.flags & kStepLines) != 0, POINT { last.x[series], last.y[series] },
        last.flags[series] != 0, columns.size());
    for (std::size_t from = 0; from < columns.size() && !Aborted(abort); from += kReadBatch) {
        const std::size_t count = std::min(kReadBatch, columns.size() - from);
        std::size_t k = 0;
        const std::size_t read
            = ValuesOf(trace.store, trace.start + static_cast<INT64>(from), count, trace.channel, k, abort);
        for (; k < read && !Aborted(abort); ++k)
            if (columns[from + k] != kOverwritten)
                run.Add(POINT { columns[from + k], rows.PixelOf(m_values[k]) });
        if (read < count)
            break;
    }
    run.Finish();
    last.flags[series] = run.Joined() ? 1 : 0;
    last.x[series] = run.At().x;
    last.y[series] = run.At().y;
}

void CXyDraw::DrawCurrentMarks(win::CDC* dc, CDataMem* store, INT64 record, int flags, int arm)
{
    if (!m_ready || dc == nullptr || store == nullptr || !HasXScale())
        return;
    const COLORREF old = dc->SetBkColor(BackgroundOf(dc));
    const bool inset = (flags & (kNoFrame | kPrinting)) == 0;
    const int x = ColumnOf(store->GetValue(record, m_xChannel));
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_count); ++i) {
        const Pen& series = m_seriesPens[i];
        if (series.width <= 0 || m_visible[i] == 0 || !HasYScale(i))
            continue;
        SelectSeriesClip(dc, i, inset);
        SelectedPen pen(dc, Pen { PS_SOLID, series.width + 2, series.color });
        const int y = RowOf(i, store->GetValue(record, m_seriesChannels[i]));
        Line(dc, x - arm, y, x + arm, y);
        Line(dc, x, y - arm, x, y + arm);
    }
    SelectHeldClip(dc);
    dc->SetBkColor(old);
}
