#pragma once
// The plot area of one trend graph drawn from the records of a data store:
// background, frame, time and value grid, zone separators, threshold lines,
// previous-value traces, the traces, point marks and message lines. It knows
// no channels or settings: its owner hands it per-channel pens, spans and
// rectangles by trend position. It keeps no samples, only the last point of
// each trace, so that live updates continue where the last paint ended.

#include "acquisition/record/ValueRunSummary.h"
#include "objects/trend/CTrendV4PointInfo.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/controls/SCALE_RANGE.h"
#include "win/painting/CRgn.h"

#include <cmath>
#include <memory>
#include <span>
#include <vector>

class CDataMem;
class CHisMsgInfo;
namespace trend_pixels {
class LinearRows;
} // namespace trend_pixels
class TraceColumns;
class TracePoints;

namespace win {
class CDC;
} // namespace win

class CTrendV4Draw {
public:
    using PointList = std::vector<std::unique_ptr<CTrendV4PointInfo>>;

    // What Paint worked out for the layer steps.
    struct LayerClip {
        bool innerClip = false;
        RECT inner {};
        bool offscreen = false;
    };

    CTrendV4Draw();
    CTrendV4Draw(const CTrendV4Draw&) = delete;
    CTrendV4Draw& operator=(const CTrendV4Draw&) = delete;
    virtual ~CTrendV4Draw();

    static const char* GetRuntimeClassName() { return "CTrendV4Draw"; }

    // Every setting, list and computed value but the ready flag, the clip region and the off-screen surface.
    virtual void Assign(const CTrendV4Draw& other);
    virtual void Init(int channels);
    virtual void Reset();
    // The other lists must hold at least as many entries as the channel list.
    virtual void Setup(const std::vector<int>& dataChannels, const SCALE_RANGE& timeSpan,
        const std::vector<SCALE_RANGE>& valueSpans, const RECT& plot, const std::vector<RECT>& zones,
        const std::vector<RECT>& bands, COLORREF background, double originTime);
    virtual void Release();
    virtual int ValueToY(int channel, double value) const;
    virtual int RecordToY(CDataMem& source, INT64 record, int channel) const;
    // A first record < 0: from the window start; a last record < 0: to the last record.
    virtual void Paint(win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, BOOL useOffscreen);
    virtual void PaintAll(win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, BOOL allowOffscreen);
    virtual void DrawTraces(win::CDC* dc, CDataMem& source, INT64 first, INT64 last, int flags, const LayerClip& clip);
    virtual void DrawBaseTraces(win::CDC* dc, int flags, const LayerClip& clip);
    virtual void DrawThresholdLines(win::CDC* dc, const LayerClip& clip);
    virtual void DrawGrid(win::CDC* dc, const LayerClip& clip);
    virtual void DrawZoneSeparators(win::CDC* dc, const LayerClip& clip);
    virtual void DrawPointMarks(win::CDC* dc, CDataMem* source, const LayerClip& clip);
    virtual void DrawMessageLines(win::CDC* dc, CDataMem* source, const LayerClip& clip);
    virtual void SetChannelRects(int channel, const RECT& zone, const RECT& band);
    // The origin pixel.
    virtual INT64 SetTimeRange(double start, double end);
    virtual void SetTimeSpan(const SCALE_RANGE& span);
    virtual void ScrollTimeTo(double start);
    virtual void SetLinePen(int channel, int style, int width, COLORREF color);
    virtual void SetChannelVisible(int channel, int visible);
    virtual void SetChannelBold(int channel, int bold);
    virtual void SetGridPen(int channel, int flag, int style, int width, COLORREF color);
    // After the time span and the plot.
    virtual void SetTimeGridInterval(double seconds);
    // After the channel's rectangles.
    virtual void SetValueGrid(int channel, double step, double span);
    virtual BOOL PrepareOffscreen(win::CDC* dc, BOOL releaseOnly);
    // The off-screen plot holds no more than this of the plot area (the part its page can show).
    void SetSurfaceLimit(const RECT& limit);
    virtual void SetBaseSource(int enabled, CDataMem* source);
    virtual void SetBasePen(int channel, int style, int width, COLORREF color);
    virtual void SetThresholdLine(int channel, int style, int width, COLORREF color, double value);
    virtual void SetZoneSeparator(int enabled, int style, int width, COLORREF color);
    virtual void SetPointInfos(const PointList* points);
    virtual const PointList* GetPointInfos() const;
    virtual void SetMarkFont(const LOGFONT& font);
    virtual void SetMessageList(CHisMsgInfo* messages);
    virtual CHisMsgInfo* GetMessageList() const;

    void SetClipRegion(win::CDC* dc, const win::CRgn* region);
    void SetTimeGridVisible(int visible) { m_timeGridVisible = visible; }
    void SetMessageLineVisible(int visible) { m_messageLinesVisible = visible; }
    void SetMessageLinePen(int style, int width, COLORREF color);

    BOOL IsReady() const { return m_ready; }
    int GetChannelCount() const { return m_count; }
    const RECT& GetPlotRect() const { return m_plot; }
    const SCALE_RANGE& GetTimeSpan() const { return m_timeSpan; }
    COLORREF GetBackground() const { return m_background; }
    double GetSecondsPerPixel() const { return m_secondsPerPixel; }
    INT64 GetOriginPixel() const { return m_originPixel; }
    // The x of a time by the fixed origin, so that columns never shift while the window scrolls.
    int TimeToX(double seconds) const;
    const std::vector<int>& GetTimeGridX() const { return m_timeGridX; }
    const std::vector<int>& GetValueGridY(int channel) const;
    // The continuation of a trace: FALSE when it starts afresh.
    BOOL GetLastPoint(int channel, POINT& point) const;
    CZmMemDC& Offscreen() { return m_offscreen; }

private:
    struct Pen {
        int style = 0;
        int width = 0;
        COLORREF color = 0;
    };
    // Where the records of one paint lie, read once for every channel: the runs of records that share a
    // pixel column, one after another.
    struct RecordSpots {
        int records = 0;
        std::vector<int> columns;
        // Where each run begins among the records, and after the last run the record count.
        std::vector<int> runStarts;
        // The run's first record begins a new recording segment.
        std::vector<char> segmentStarts;
    };
    // One channel's values of a block of those records, kept from block to block so that a paint allocates
    // them once.
    // The rows of a column run: of its first and last record and the least and greatest of all its records.
    struct ColumnRows {
        int first;
        int lowest;
        int highest;
        int last;
    };
    struct ChannelReadings {
        std::vector<double> values;
        std::vector<int> statuses;
        std::vector<int> rows;
        // One for each column run a trace folds from summaries.
        std::vector<ColumnRows> columnRows;
    };
    // A channel's trace being built.
    struct ChannelTrace;
    // The buffers of one paint's traces, kept from paint to paint with their memory: a full-screen paint
    // would otherwise allocate megabytes, and the allocator hands them back to the system after each paint.
    struct TraceWork;

    bool IsChannel(int channel) const { return channel >= 0 && channel < m_count; }
    bool HasTimeScale() const { return m_secondsPerPixel > 0; }
    bool HasValueScale(int channel) const
    {
        const double perPixel = m_valuePerPixel[static_cast<std::size_t>(channel)];
        return std::isfinite(perPixel) && perPixel != 0;
    }
    void UpdateTimeScale();
    double RecordTime(CDataMem& source, INT64 record) const;
    void SpotsOf(RecordSpots& spots, CDataMem& source, INT64 start, INT64 end, bool withSegments) const;
    // SpotsOf for a store whose times rise: the records of a column lie together, so each run's end is searched
    // for rather than every record's time read.
    void SpotsBySearch(RecordSpots& spots, CDataMem& source, INT64 start, INT64 end, bool withSegments) const;
    // ValueToY and RecordToY of a channel known to exist, without a virtual call a point.
    int YOfValue(int channel, double value) const;
    int YOfReading(int channel, double value, int status) const;
    void RowsOf(int channel, ChannelReadings& readings) const;
    // The work's traces of the channels the pens draw; byColumns: one-pixel solid traces go to the surface as
    // column runs.
    void TracesOf(TraceWork& work, const std::vector<Pen>& pens, int flags, bool bold, bool byColumns) const;
    void TraceRecords(TraceWork& work, CDataMem& source, INT64 start) const;
    // The summaries of the block's runs for every trace that folds them, read in one pass over the records.
    static void SummarizeBlock(
        TraceWork& work, CDataMem& source, INT64 start, std::size_t firstRun, std::size_t endRun);
    // summaries: the trace's own of the block's runs, when it folds them.
    void TraceBlock(ChannelTrace& channel, CDataMem& source, INT64 start, const RecordSpots& spots,
        std::size_t firstRun, std::size_t endRun, const ValueRunSummary* summaries, ChannelReadings& readings) const;
    // The run is the last of its piece of line: the last of all, or the next one starts a segment.
    static bool EndsPiece(const RecordSpots& spots, std::size_t run);
    // The runs from their summaries, one for each run from firstRun on.
    void TraceSummaries(ChannelTrace& channel, const RecordSpots& spots, std::size_t firstRun, std::size_t endRun,
        const ValueRunSummary* summaries, ChannelReadings& readings) const;
    void TraceRows(ChannelTrace& channel, CDataMem& source, INT64 start, const RecordSpots& spots,
        std::size_t firstRun, std::size_t endRun, ChannelReadings& readings) const;
    bool IsLinear(int channel) const;
    // The rows of every summary, in one pass before any goes to a trace.
    void RowsOfSummaries(int channel, std::span<const ValueRunSummary> summaries, ChannelReadings& readings) const;
    // Every reading of the run is an ordinary value below +infinity.
    static bool IsOrdinaryRun(const ValueRunSummary& summary);
    static ColumnRows RowsOfOrdinaryRun(const trend_pixels::LinearRows& rowOf, const ValueRunSummary& summary);
    template <typename Reducer>
    static void FoldColumns(Reducer& trace, const RecordSpots& spots, std::size_t firstRun, std::size_t endRun,
        const ChannelReadings& readings);
    // The rows of the readings other than ordinary values that the summary holds.
    void ReachOtherRows(int channel, const ValueRunSummary& summary, int& lowest, int& highest) const;
    static void DrawTrace(win::CDC* dc, const ChannelTrace& trace, const Pen& pen);
    static void DrawPoints(win::CDC* dc, const TracePoints& trace, const Pen& pen, int width);
    static void DrawColumns(win::CDC* dc, const TraceColumns& trace, const Pen& pen);
    void BuildTimeGrid();
    void BuildLinearGrid(int channel, double step, double span, int height);
    void BuildLogGrid(int channel, int height);
    void SelectHeldClip(win::CDC* dc) const;
    void BeginClip(win::CDC* dc, const LayerClip& clip, bool inner, const RECT* zone) const;
    void EndClip(win::CDC* dc, const LayerClip& clip) const;
    void DrawOuterFrame(win::CDC* dc, int flags, const RECT& outer) const;
    void PaintPass(
        win::CDC* dc, CDataMem* source, INT64 first, INT64 last, int flags, bool offscreen, bool rangeAsGiven);
    void PaintLayers(win::CDC* target, CDataMem* source, int flags, const LayerClip& clip);
    void PaintRecords(win::CDC* target, CDataMem& source, INT64 first, INT64 last, int flags, const LayerClip& clip,
        bool rangeAsGiven);
    void DrawVerticalGrid(win::CDC* dc) const;
    void DrawHorizontalGrid(win::CDC* dc, int channel) const;
    void DrawMarkLabel(win::CDC* dc, const CTrendV4PointInfo& point, int x, const RECT& inner) const;
    void DrawVerticalLine(win::CDC* dc, int x, const RECT& inner, int style, int width, COLORREF color) const;

    BOOL m_ready = FALSE;
    int m_count = 0;
    RECT m_plot {};
    std::vector<RECT> m_zones;
    std::vector<RECT> m_bands;
    SCALE_RANGE m_timeSpan;
    std::vector<SCALE_RANGE> m_valueSpans;
    std::vector<double> m_linearLower;
    double m_secondsPerPixel = 0;
    std::vector<double> m_valuePerPixel;
    std::vector<int> m_hasLast;
    std::vector<int> m_lastX;
    std::vector<int> m_lastY;
    std::vector<int> m_dataChannels;
    std::vector<Pen> m_tracePens;
    double m_timeGridInterval = 10.0;
    std::vector<double> m_gridSteps;
    std::vector<double> m_gridSpans;
    std::vector<int> m_gridFlags;
    std::vector<Pen> m_gridPens;
    std::vector<int> m_timeGridX;
    std::vector<std::vector<int>> m_valueGridY;
    std::vector<int> m_visible;
    std::vector<int> m_bold;
    int m_baseEnabled = 0;
    CDataMem* m_baseSource = nullptr;
    std::vector<Pen> m_basePens;
    std::vector<Pen> m_thresholdPens;
    std::vector<double> m_thresholdValues;
    int m_separatorEnabled = 0;
    Pen m_separatorPen;
    const PointList* m_points = nullptr;
    LOGFONT m_markFont {};
    CHisMsgInfo* m_messages = nullptr;
    int m_messageLinesVisible = 0;
    Pen m_messagePen;
    COLORREF m_background = static_cast<COLORREF>(-1);
    int m_timeGridVisible = 1;
    int m_valueGridVisible = 1;
    // Selecting a region does not change it.
    mutable win::CRgn m_clipRegion;
    double m_originTime = 0;
    INT64 m_originPixel = 0;
    CZmMemDC m_offscreen;
    std::unique_ptr<TraceWork> m_work;
};
