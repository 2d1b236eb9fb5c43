#include "objects/trend/CTrendV4Draw.h"

#include "acquisition/files/CDataMem.h"
#include "core/DrawUtility.h"
#include "objects/trend/TrendBackgroundScope.h"
#include "objects/trend/TrendPaintFlags.h"
#include "objects/trend/TrendPixels.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"

#include <algorithm>
#include <cmath>

using trend_pixels::Trunc32;
using trend_pixels::TruncSeconds;

namespace {

constexpr COLORREF kSunkenFrameColor = 0xC0C0C0;
constexpr DWORD kSegmentStart = 0x8000;
constexpr int kBoldWidth = 5;
// Values beyond the span are drawn this far past it.
constexpr int kOutOfSpan = 10;

bool IsPrintingDc(const win::CDC& dc)
{
    return dc.IsPrinting() || dc.IsPreview();
}

} // namespace

// One pass over a trace's records, drawing one line per column change and a
// vertical stroke over the records that share a column.
struct CTrendV4Draw::Walk {
    win::CDC* dc;
    bool steps;
    bool segments;
    bool started = false;
    bool open = false;
    int previousX = 0;
    int previousY = 0;
    int minimum = 0;
    int maximum = 0;

    void StartAt(int x, int y)
    {
        dc->MoveTo(x, y);
        previousX = x;
        previousY = y;
        minimum = maximum = y;
        started = true;
    }

    // The stroke ends one pixel past the maximum: lines leave out their end point.
    void CloseColumn()
    {
        if (!open)
            return;
        dc->MoveTo(previousX, minimum);
        dc->LineTo(previousX, maximum + 1);
        dc->MoveTo(previousX, previousY);
        open = false;
    }

    void Step(int x, int y, DWORD statusWord)
    {
        if (!started) {
            StartAt(x, y);
            return;
        }
        if (x != previousX) {
            CloseColumn();
            if (steps)
                dc->LineTo(x, previousY);
            if (segments && (statusWord & kSegmentStart) != 0)
                dc->MoveTo(x, y);
            else
                dc->LineTo(x, y);
            minimum = maximum = y;
        } else if (y != previousY) {
            maximum = std::max(maximum, y);
            minimum = std::min(minimum, y);
            open = true;
        }
        previousX = x;
        previousY = y;
    }
};

int CTrendV4Draw::RecordToY(CDataMem& source, INT64 record, int channel) const
{
    if (!IsChannel(channel))
        return 0;
    const auto at = static_cast<std::size_t>(channel);
    const RECT& band = m_bands[at];
    const int status = source.GetStatus(record, m_dataChannels[at]);
    if (status == 2)
        return band.bottom + kOutOfSpan;
    if (status == 0) {
        const double value = source.GetValue(record, m_dataChannels[at]);
        // A value that is not a number is drawn as an error value.
        if (!std::isnan(value))
            return ValueToY(channel, value);
    }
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

std::vector<int> CTrendV4Draw::RecordColumns(CDataMem& source, INT64 start, INT64 end) const
{
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(end - start + 1));
    for (INT64 record = start; record <= end; ++record)
        columns.push_back(TimeToX(RecordTime(source, record)));
    return columns;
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
    PaintPass(dc, source, first, last, flags, !IsPrintingDc(*dc) && useOffscreen, false);
}

void CTrendV4Draw::PaintAll(win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, BOOL allowOffscreen)
{
    if (dc == nullptr)
        return;
    PaintPass(dc, source, first, last, flags | TREND_PAINT_FULL, allowOffscreen || !IsPrintingDc(*dc), true);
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
    const std::vector<int> columns = RecordColumns(source, start, end);
    TrendBackgroundScope background(dc, m_background);
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        const Pen& pen = m_tracePens[at];
        if (pen.width <= 0 || m_visible[at] == 0 || !HasValueScale(channel))
            continue;
        BeginClip(dc, clip, true, &m_zones[at]);
        win::CPen linePen(pen.style, m_bold[at] != 0 ? kBoldWidth : pen.width, pen.color);
        win::CPen* old = dc->SelectObject(&linePen);
        Walk walk { dc, (flags & TREND_PAINT_STEPS) != 0, true };
        if (m_hasLast[at] != 0)
            walk.StartAt(m_lastX[at], m_lastY[at]);
        for (INT64 record = start; record <= end; ++record)
            walk.Step(columns[static_cast<std::size_t>(record - start)], RecordToY(source, record, channel),
                source.GetStatusWord(record));
        walk.CloseColumn();
        m_hasLast[at] = 1;
        m_lastX[at] = walk.previousX;
        m_lastY[at] = walk.previousY;
        dc->SelectObject(old);
        EndClip(dc, clip);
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
    const std::vector<int> columns = RecordColumns(base, start, end);
    for (int channel = 0; channel < m_count; ++channel) {
        const auto at = static_cast<std::size_t>(channel);
        const Pen& pen = m_basePens[at];
        if (pen.width <= 0 || m_visible[at] == 0 || !HasValueScale(channel))
            continue;
        BeginClip(dc, clip, true, &m_zones[at]);
        win::CPen linePen(pen.style, pen.width, pen.color);
        win::CPen* old = dc->SelectObject(&linePen);
        Walk walk { dc, (flags & TREND_PAINT_STEPS) != 0, false };
        for (INT64 record = start; record <= end; ++record)
            walk.Step(columns[static_cast<std::size_t>(record - start)], RecordToY(base, record, channel), 0);
        walk.CloseColumn();
        dc->SelectObject(old);
        EndClip(dc, clip);
    }
}
