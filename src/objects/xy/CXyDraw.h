#pragma once
// The plot of one XY graph drawn from the records of a data store: every
// record is one point per series, X from the X channel and Y from the
// series' channel, joined by lines or steps or drawn as dots, over the
// background, grids, band boundaries, previous-value series and frame. It
// knows no layout or settings: its owner hands it ranges, rectangles, pens
// and grid steps. It keeps no points, only the last of each series, so that
// a growing store is drawn piece by piece.

#include "acquisition/files/CDataMem.h"
#include "objects/xy/XyAxisMapping.h"
#include "objects/xy/XyTracePens.h"
#include "ui/controls/SCALE_RANGE.h"
#include "win/painting/CRgn.h"

#include <atomic>
#include <vector>

namespace win {
class CDC;
} // namespace win

class CXyDraw {
public:
    // Flags of the drawing operations.
    static constexpr int kNoFrame = 0x01;
    static constexpr int kPrinting = 0x02;
    static constexpr int kStepLines = 0x04;
    static constexpr int kDots = 0x08;
    // The width of an emphasised series.
    static constexpr int kEmphasisWidth = 5;
    // The background colour that stands for the context's own.
    static constexpr COLORREF kDcBackground = static_cast<COLORREF>(-1);

    struct Pen {
        int style = 0;
        // 0 or less: the line is not drawn.
        int width = 0;
        COLORREF color = 0;
    };

    CXyDraw();
    CXyDraw(const CXyDraw&) = delete;
    CXyDraw& operator=(const CXyDraw&) = delete;
    virtual ~CXyDraw();

    // Every field but the ready flag and the clip region.
    virtual void CopyFrom(const CXyDraw& other);
    // Reset, then n series, each invisible, without pen and on a linear 0 ... 100 range.
    virtual void Allocate(int count);
    virtual void Reset();
    // One series per channel; the other lists are read for as many entries (an entry missing counts as empty).
    // A logarithmic range is kept as log10 values, a lower limit of 0 or less as 0 (the value 1).
    virtual void Setup(const std::vector<int>& seriesChannels, const SCALE_RANGE& xRange,
        const std::vector<SCALE_RANGE>& yRanges, const RECT& plot, const std::vector<RECT>& clipRects,
        const std::vector<RECT>& axisRects, COLORREF background, int xChannel);
    virtual void Release();
    // No value (+infinity, or NaN) lies one plot width right of the plot or one band height above the series'
    // band; every result is held within four plot sizes of the plot, so far values never overflow.
    virtual int ValueToX(double x) const;
    virtual int ValueToY(int series, double y) const;
    virtual int RecordToY(CDataMem& store, INT64 record, int series) const;
    virtual void DrawBase(win::CDC* dc, int flags, int dotSize);
    virtual void DrawPlotFrame(win::CDC* dc, int flags);
    // first and last are record positions (last < 0 or past the store: its last record); restart forgets
    // where every series ended. A nonzero abort flag, set from any thread, stops it at the next record.
    virtual void DrawSeries(win::CDC* dc, CDataMem* store, INT64 first, INT64 last, int flags, int dotSize,
        BOOL restart, const std::atomic<int>* abort);
    virtual void DrawCurrentMarks(win::CDC* dc, CDataMem* store, INT64 record, int flags, int arm);
    virtual void DrawReference(win::CDC* dc, int flags, int dotSize);
    virtual void DrawGrids(win::CDC* dc);
    virtual void DrawBoundaries(win::CDC* dc);
    virtual void SetSeriesAreas(int series, const RECT& clipRect, const RECT& axisRect);
    virtual void SetSeriesPen(int series, int style, int width, COLORREF color);
    virtual void SetSeriesVisible(int series, int flag);
    virtual void SetSeriesBold(int series, int flag);
    virtual void SetGridStyle(int series, int flag, int style, int width, COLORREF color);
    // A step of 0 or less keeps the step set before.
    virtual void BuildXGrid(double step);
    virtual void BuildYGrid(int series, double step, double span);
    virtual void SetReference(int flag, CDataMem* store);
    virtual void SetReferencePen(int series, int style, int width, COLORREF color);
    virtual void SetBoundaryStyle(int flag, int style, int width, COLORREF color);

    // Keeps a copy of the region (none for null or an empty handle).
    void SetClipRegion(win::CDC* dc, const win::CRgn* region);

    BOOL IsReady() const { return m_ready; }
    int GetSeriesCount() const { return m_count; }
    const RECT& GetPlotRect() const { return m_plot; }
    const SCALE_RANGE& GetXRange() const { return m_xRange; }
    double GetXUnitsPerPixel() const { return m_xPerPixel; }
    double GetYUnitsPerPixel(int series) const;
    Pen GetSeriesPen(int series) const;
    int GetSeriesVisible(int series) const;
    const std::vector<int>& GetXGridColumns() const { return m_xGridColumns; }
    const std::vector<int>& GetYGridRows(int series) const;
    // Where the series ended: FALSE when its next record starts afresh.
    BOOL GetLastPoint(int series, POINT& point) const;

private:
    // Where each series ended, which joins one drawing to the next.
    struct LastPoints {
        std::vector<int> flags;
        std::vector<int> x;
        std::vector<int> y;
        void Assign(std::size_t count);
    };
    // A store read under its read lock; records it overwrote meanwhile are left out.
    struct Reading {
        CDataMem* store;
        CDataMem::ReadLock* lock;
        // The data store itself answers a run of records as it answers each; a store of another kind is asked
        // record by record.
        bool runs;
        Reading(CDataMem* reading, CDataMem::ReadLock* locked);
        // Lets a change waiting meanwhile go first; the records from the answer on stay held until the next call.
        INT64 HeldFrom() const;
    };
    // One series' pass over the records whose columns are known.
    struct Trace {
        Reading store;
        int channel;
        INT64 start;
        const std::vector<int>* columns;
        Pen pen;
        int flags;
        int dotSize;
        XyAxisMapping rows;
    };

    bool IsSeries(int series) const { return series >= 0 && series < m_count; }
    // No scale: the plot or the band has no extent, or the range is not finite.
    bool HasXScale() const { return m_xPerPixel != 0; }
    bool HasYScale(std::size_t series) const { return m_yPerPixel[series] != 0; }
    void UpdateXScale();
    int ColumnOf(double x) const;
    int RowOf(std::size_t series, double y) const;
    // The same mapping for loops over many values.
    XyAxisMapping ColumnMapping() const;
    XyAxisMapping RowMapping(std::size_t series) const;
    COLORREF BackgroundOf(win::CDC* dc) const;
    void SelectHeldClip(win::CDC* dc) const;
    // The held clip, the plot less 2 pixels when inset, and the series' area one pixel deeper.
    void SelectSeriesClip(win::CDC* dc, std::size_t series, bool inset) const;
    void DrawOuterFrame(win::CDC* dc, int flags) const;
    void DrawXGrid(win::CDC* dc) const;
    void DrawYGrid(win::CDC* dc, std::size_t series) const;
    void BuildLinearXGrid(double count);
    void BuildLogXGrid(double count);
    void BuildLinearYGrid(std::size_t series, double step, double span);
    void BuildLogYGrid(std::size_t series);
    // Each series over the records start ... end of the store, joined to the points where they ended.
    void DrawRecords(win::CDC* dc, const Reading& store, INT64 start, INT64 end, int flags, int dotSize,
        const std::vector<Pen>& pens, bool emphasis, LastPoints& last, const std::atomic<int>* abort) const;
    // FALSE when aborted before the last record.
    bool ColumnsOf(
        const Reading& store, INT64 start, INT64 end, std::vector<int>& columns, const std::atomic<int>* abort) const;
    // The channel's values at the records first ... first + count - 1 into m_values, from a store of runs read as
    // one run: how many were read before an abort. Those before the first record still held are not read; their
    // count is left in overwritten.
    std::size_t ValuesOf(const Reading& store, INT64 first, std::size_t count, int channel, std::size_t& overwritten,
        const std::atomic<int>* abort) const;
    void TraceDots(
        win::CDC* dc, std::size_t series, const Trace& trace, LastPoints& last, const std::atomic<int>* abort) const;
    void TraceLines(
        win::CDC* dc, std::size_t series, const Trace& trace, LastPoints& last, const std::atomic<int>* abort) const;

    BOOL m_ready = FALSE;
    int m_count = 0;
    RECT m_plot {};
    std::vector<RECT> m_clipRects;
    std::vector<RECT> m_axisRects;
    SCALE_RANGE m_xRange;
    std::vector<SCALE_RANGE> m_yRanges;
    double m_xLinearLower = 0;
    std::vector<double> m_yLinearLower;
    double m_xPerPixel = 0;
    std::vector<double> m_yPerPixel;
    LastPoints m_last;
    std::vector<int> m_seriesChannels;
    int m_xChannel = 0;
    std::vector<Pen> m_seriesPens;
    double m_xGridStep = 0;
    std::vector<double> m_yGridSteps;
    std::vector<double> m_yGridSpans;
    std::vector<int> m_gridFlags;
    std::vector<Pen> m_gridPens;
    std::vector<int> m_xGridColumns;
    std::vector<std::vector<int>> m_yGridRows;
    std::vector<int> m_visible;
    std::vector<int> m_emphasis;
    int m_referenceFlag = 0;
    std::vector<Pen> m_referencePens;
    CDataMem* m_referenceStore = nullptr;
    int m_boundaryFlag = 0;
    Pen m_boundaryPen;
    COLORREF m_background = static_cast<COLORREF>(-1);
    // Selecting a region does not change it.
    mutable win::CRgn m_clipRegion;
    mutable XyTracePens m_tracePens;
    mutable std::vector<int> m_columns;
    mutable std::vector<POINT> m_points;
    mutable std::vector<double> m_values;
    mutable std::vector<int> m_statuses;
};
