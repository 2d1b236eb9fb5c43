#include "objects/xy/CXyDraw.h"

#include "XyRecordStore.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/ScanChannels.h"
#include "support/DataFileFixture.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using xytest::XyRecordStore;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
const RECT kPlot { 0, 0, 200, 200 };

// Values are pixels: x = X, y = 200 - Y, for one series of channel 1 against channel 0.
struct PixelPlot {
    PixelPlot()
        : image(220, 220)
        , dc(image)
    {
        const SCALE_RANGE range { 200.0, 0.0, 0 };
        draw.Setup({ 1 }, range, { range }, kPlot, { kPlot }, { kPlot }, kWhite, 0);
        draw.SetSeriesPen(0, PS_SOLID, 1, kRed);
        draw.SetSeriesVisible(0, 1);
    }

    void Add(double x, double y) { store.Add({ x, y }); }
    void Draw(INT64 first, INT64 last, int flags, int dotSize = 1, BOOL restart = FALSE)
    {
        draw.DrawSeries(&dc, &store, first, last, flags | CXyDraw::kNoFrame, dotSize, restart, nullptr);
    }
    bool Inked(int x, int y) const { return image.GetPixel(x, y) != kWhite; }

    XyRecordStore store;
    CXyDraw draw;
    win::Image image;
    win::CDC dc;
};

} // namespace

TEST(CXyDrawPaint, StepLinesGoAcrossThenUpOrDown)
{
    PixelPlot plot;
    plot.Add(10, 50);
    plot.Add(20, 40);
    plot.Draw(0, -1, CXyDraw::kStepLines);
    EXPECT_EQ(kRed, plot.image.GetPixel(15, 150)) << "across at the old Y";
    EXPECT_EQ(kRed, plot.image.GetPixel(20, 155)) << "then down at the new X";
    EXPECT_FALSE(plot.Inked(15, 155)) << "no diagonal";
}

TEST(CXyDrawPaint, DotsAreAtLeastTwoPixelsAndSkipARepeatedPixel)
{
    PixelPlot plot;
    plot.Add(50, 150);
    plot.Draw(0, -1, CXyDraw::kDots, 1);
    for (const POINT p : { POINT { 49, 49 }, POINT { 50, 49 }, POINT { 49, 50 }, POINT { 50, 50 } })
        EXPECT_EQ(kRed, plot.image.GetPixel(p.x, p.y)) << p.x << "," << p.y;
    for (const POINT p : { POINT { 48, 50 }, POINT { 51, 50 }, POINT { 50, 48 }, POINT { 50, 51 } })
        EXPECT_FALSE(plot.Inked(p.x, p.y)) << p.x << "," << p.y;

    plot.image.Fill(kWhite);
    plot.Add(50, 150);
    plot.Draw(1, -1, CXyDraw::kDots, 4);
    EXPECT_FALSE(plot.Inked(50, 50)) << "the same pixel as the dot before is not drawn again";
}

TEST(CXyDrawPaint, RecordRangesEndAtTheStore)
{
    struct Case {
        INT64 first;
        INT64 last;
        bool drawsFirstSegment;
        bool drawsLastSegment;
    };
    const Case cases[] = {
        { -5, 100, true, true },
        { 0, -1, true, true },
        { 2, -7, false, true },
        { 0, 1, true, false },
        { 4, 1, false, false },
        { 5, -1, false, false },
    };
    for (const Case& c : cases) {
        PixelPlot plot;
        for (int k = 0; k < 5; ++k)
            plot.Add(20 + 40 * k, 100);
        plot.Draw(c.first, c.last, 0);
        EXPECT_EQ(c.drawsFirstSegment, plot.Inked(40, 100)) << c.first << " .. " << c.last;
        EXPECT_EQ(c.drawsLastSegment, plot.Inked(160, 100)) << c.first << " .. " << c.last;
    }
}

TEST(CXyDrawPaint, EmphasisIsFivePixelsWideInTheSeriesStyle)
{
    PixelPlot plot;
    plot.draw.SetSeriesBold(0, 1);
    plot.Add(20, 100);
    plot.Add(180, 100);
    plot.Draw(0, -1, 0);
    for (int y = 98; y <= 102; ++y)
        EXPECT_EQ(kRed, plot.image.GetPixel(100, y)) << y;
    EXPECT_FALSE(plot.Inked(100, 97));
    EXPECT_FALSE(plot.Inked(100, 103));

    PixelPlot dashed;
    dashed.draw.SetSeriesPen(0, PS_DASH, 1, kRed);
    dashed.draw.SetSeriesBold(0, 1);
    dashed.Add(20, 100);
    dashed.Add(180, 100);
    dashed.Draw(0, -1, 0);
    int gaps = 0;
    for (int x = 30; x < 170; ++x)
        gaps += dashed.Inked(x, 100) ? 0 : 1;
    EXPECT_GT(gaps, 0) << "the dashes stay";
    EXPECT_EQ(kRed, dashed.image.GetPixel(21, 102));
}

TEST(CXyDrawPaint, LaterCallsJoinUnlessRestarted)
{
    for (const BOOL restart : { FALSE, TRUE }) {
        PixelPlot plot;
        plot.Add(20, 100);
        plot.Add(60, 100);
        plot.Draw(0, -1, 0);
        plot.Add(100, 100);
        plot.Add(140, 100);
        plot.Draw(2, -1, 0, 1, restart);
        EXPECT_EQ(!restart, plot.Inked(80, 100)) << "restart " << restart;
        EXPECT_TRUE(plot.Inked(120, 100));
        POINT last {};
        ASSERT_TRUE(plot.draw.GetLastPoint(0, last));
        EXPECT_EQ(140, last.x);
    }
}

namespace {

// One series over a plot of 100 x 100 pixels at (20, 20), on 0 ... 100 both ways.
void SetUpGridPlot(CXyDraw& draw)
{
    const RECT plot { 20, 20, 120, 120 };
    const SCALE_RANGE range { 100.0, 0.0, 0 };
    draw.Setup({ 1 }, range, { range }, plot, { plot }, { plot }, kBlue, 0);
    draw.SetGridStyle(0, 1, PS_SOLID, 1, kRed);
    draw.BuildYGrid(0, 20, 100);
    draw.BuildXGrid(50);
}

} // namespace

TEST(CXyDrawPaint, GridRowsOnlyStrictlyInsideThePlot)
{
    win::Image image(140, 140);
    win::CDC dc(image);
    CXyDraw draw;
    SetUpGridPlot(draw);
    draw.DrawGrids(&dc);
    for (int row : { 40, 60, 80, 100 })
        EXPECT_EQ(kRed, image.GetPixel(30, row)) << row;
    EXPECT_EQ(kWhite, image.GetPixel(30, 20)) << "the row on the top edge";
    EXPECT_EQ(kWhite, image.GetPixel(30, 120)) << "the row on the bottom edge";
    EXPECT_EQ(kRed, image.GetPixel(70, 30)) << "the X grid column";
    EXPECT_EQ(kWhite, image.GetPixel(70, 20)) << "columns start below the top edge";

    draw.SetGridStyle(0, 0, PS_SOLID, 1, kRed);
    image.Fill(kWhite);
    draw.DrawGrids(&dc);
    EXPECT_EQ(kWhite, image.GetPixel(30, 40)) << "a series without grid draws none";
}

TEST(CXyDrawPaint, BaseFillsThePlotAndFramesItByDevice)
{
    win::Image image(140, 140);
    win::CDC dc(image);
    CXyDraw draw;
    SetUpGridPlot(draw);
    draw.DrawBase(&dc, 0, 1);
    EXPECT_EQ(kBlue, image.GetPixel(30, 30));
    EXPECT_EQ(kRed, image.GetPixel(30, 60));
    EXPECT_EQ(0xC0C0C0u, image.GetPixel(18, 50)) << "the grooved frame 2 pixels outside the plot";

    win::Image printed(140, 140);
    win::CDC printer(printed);
    draw.DrawBase(&printer, CXyDraw::kPrinting, 1);
    EXPECT_EQ(RGB(0, 0, 0), printed.GetPixel(20, 50)) << "a black outline on the plot";
    EXPECT_EQ(kWhite, printed.GetPixel(18, 50));

    win::Image bare(140, 140);
    win::CDC plain(bare);
    draw.DrawBase(&plain, CXyDraw::kNoFrame, 1);
    EXPECT_EQ(kWhite, bare.GetPixel(18, 50));
    EXPECT_EQ(kBlue, bare.GetPixel(20, 50));
}

TEST(CXyDrawPaint, SeriesOutsideTheInsetPlotAreClipped)
{
    PixelPlot plot;
    plot.Add(0, 199);
    plot.Add(199, 199);
    plot.draw.DrawSeries(&plot.dc, &plot.store, 0, -1, 0, 1, TRUE, nullptr);
    EXPECT_FALSE(plot.Inked(100, 1)) << "2 pixels inside the plot's edge";
    plot.Draw(0, -1, 0, 1, TRUE);
    EXPECT_TRUE(plot.Inked(100, 1)) << "no frame, no inset";
}

TEST(CXyDrawPaint, BoundariesBetweenTheBands)
{
    for (const int flag : { 1, 0 }) {
        win::Image image(220, 220);
        win::CDC dc(image);
        CXyDraw draw;
        const RECT upper { 0, 0, 200, 100 };
        const RECT lower { 0, 100, 200, 200 };
        const SCALE_RANGE range { 100.0, 0.0, 0 };
        draw.Setup({ 1, 2 }, range, { range, range }, kPlot, { upper, lower }, { upper, lower }, kWhite, 0);
        draw.SetBoundaryStyle(flag, PS_SOLID, 1, kBlue);
        draw.DrawBoundaries(&dc);
        EXPECT_EQ(flag == 1, image.GetPixel(100, 100) == kBlue) << "flag " << flag;
        EXPECT_EQ(kWhite, image.GetPixel(100, 199)) << "none below the last band";
    }
}

TEST(CXyDrawPaint, CurrentMarksCrossTheRecordsPoint)
{
    PixelPlot plot;
    plot.Add(20, 20);
    plot.Add(100, 100);
    plot.draw.DrawCurrentMarks(&plot.dc, &plot.store, 1, CXyDraw::kNoFrame, 5);
    for (const POINT p : { POINT { 96, 100 }, POINT { 104, 100 }, POINT { 100, 96 }, POINT { 100, 104 },
             POINT { 100, 101 }, POINT { 101, 100 } })
        EXPECT_EQ(kRed, plot.image.GetPixel(p.x, p.y)) << p.x << "," << p.y << ": arms 2 pixels wider than the pen";
    EXPECT_FALSE(plot.Inked(110, 100));
    EXPECT_FALSE(plot.Inked(20, 180)) << "only the record's own point";
}

// The previous values start afresh at their first record on every drawing and leave the live series' end.
TEST(CXyDrawPaint, ReferenceSeriesInTheirOwnPen)
{
    PixelPlot plot;
    plot.Add(140, 50);
    plot.Add(180, 50);
    plot.Draw(0, -1, 0);
    XyRecordStore previous;
    previous.Add({ 20, 100 });
    previous.Add({ 60, 100 });
    plot.draw.SetReference(1, &previous);
    plot.draw.SetReferencePen(0, PS_SOLID, 1, kBlue);
    for (int pass = 0; pass < 2; ++pass)
        plot.draw.DrawBase(&plot.dc, CXyDraw::kNoFrame, 1);
    EXPECT_EQ(kBlue, plot.image.GetPixel(40, 100));
    EXPECT_FALSE(plot.Inked(100, 125)) << "not joined to where the last pass or the live series ended";
    POINT last {};
    ASSERT_TRUE(plot.draw.GetLastPoint(0, last));
    EXPECT_EQ(180, last.x);

    plot.image.Fill(kWhite);
    plot.draw.SetSeriesVisible(0, 0);
    plot.draw.DrawBase(&plot.dc, CXyDraw::kNoFrame, 1);
    EXPECT_EQ(kWhite, plot.image.GetPixel(40, 100)) << "a hidden series hides its previous values";
}

// A band without height gives its series no scale: nothing is drawn rather than rows divided by zero.
TEST(CXyDrawPaint, SeriesWithoutScaleAreNotDrawn)
{
    PixelPlot plot;
    const RECT flat { 0, 100, 200, 100 };
    plot.draw.SetSeriesAreas(0, kPlot, flat);
    plot.Add(20, 50);
    plot.Add(180, 150);
    plot.Draw(0, -1, 0);
    plot.draw.DrawCurrentMarks(&plot.dc, &plot.store, 1, CXyDraw::kNoFrame, 5);
    for (int y = 0; y < 200; ++y)
        EXPECT_FALSE(plot.Inked(100, y)) << y;
}

namespace {

// Records wandering over the pixel plot, more than the renderer reads at a time, so that runs cross its reads.
void AddWanderingRecords(PixelPlot& plot, int count)
{
    for (int k = 0; k < count; ++k)
        plot.Add(100 + 90 * std::sin(k / 37.0), 100 + 80 * std::sin(k / 23.0) * std::cos(k / 11.0));
}

long DifferingPixels(const win::Image& a, const win::Image& b)
{
    long differing = 0;
    for (LONG y = 0; y < a.Height(); ++y)
        for (LONG x = 0; x < a.Width(); ++x)
            differing += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return differing;
}

// The points of the held records as the renderer maps them one by one, steps inserted, repeats kept.
std::vector<POINT> PlainPoints(PixelPlot& plot, bool steps)
{
    std::vector<POINT> points;
    for (INT64 record = plot.store.firstHeld; record < plot.store.GetRecordCount(); ++record) {
        const POINT next { plot.draw.ValueToX(plot.store.GetValue(record, 0)),
            plot.draw.RecordToY(plot.store, record, 0) };
        if (steps && !points.empty())
            points.push_back(POINT { next.x, points.back().y });
        points.push_back(next);
    }
    return points;
}

} // namespace

// A long run drawn in one call has the pixels of the same run drawn a record a call, and for lines those of
// one polyline through its points; records no longer held are left out wherever the held ones begin.
TEST(CXyDrawPaint, LongRunsHaveThePixelsOfTheirPoints)
{
    constexpr int kRunRecords = 1300;
    struct Case {
        const char* name;
        int flags;
        INT64 firstHeld;
    };
    const Case cases[] = {
        { "lines", 0, 0 },
        { "steps", CXyDraw::kStepLines, 0 },
        { "dots", CXyDraw::kDots, 0 },
        { "lines after overwritten records", 0, 700 },
        { "dots after overwritten records", CXyDraw::kDots, 700 },
    };
    for (const Case& c : cases) {
        PixelPlot whole;
        PixelPlot pieces;
        for (PixelPlot* plot : { &whole, &pieces }) {
            AddWanderingRecords(*plot, kRunRecords);
            plot->store.firstHeld = c.firstHeld;
            plot->image.Fill(kWhite);
        }
        whole.Draw(0, -1, c.flags, 3);
        for (INT64 record = 0; record < kRunRecords; ++record)
            pieces.Draw(record, record, c.flags, 3);
        EXPECT_EQ(0, DifferingPixels(whole.image, pieces.image)) << c.name;
        long inked = 0;
        for (LONG y = 0; y < kPlot.bottom; ++y)
            for (LONG x = 0; x < kPlot.right; ++x)
                inked += whole.Inked(x, y) ? 1 : 0;
        EXPECT_GT(inked, 1000) << c.name;
        if (c.flags & CXyDraw::kDots)
            continue;
        PixelPlot plain;
        AddWanderingRecords(plain, kRunRecords);
        plain.store.firstHeld = c.firstHeld;
        plain.image.Fill(kWhite);
        win::CPen pen(PS_SOLID, 1, kRed);
        win::CPen* old = plain.dc.SelectObject(&pen);
        const std::vector<POINT> points = PlainPoints(plain, (c.flags & CXyDraw::kStepLines) != 0);
        plain.dc.Polyline(points.data(), static_cast<int>(points.size()));
        plain.dc.SelectObject(old);
        EXPECT_EQ(0, DifferingPixels(whole.image, plain.image)) << c.name;
    }
}

namespace {

// The data store itself, which the renderer reads a run of records at a time, and one of another kind that it
// reads record by record.
class RecordByRecordStore : public CDataMem { };

// Two channels of 16-bit integers with one decimal, wandering over the pixel plot; past capacity, the oldest
// records are overwritten.
void FillRingStore(CDataMem& store, int records, INT64 capacity)
{
    const DispChannelList channels = datafile_fixture::MakeChannels({ { kScanInt16, 1 }, { kScanInt16, 1 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    store.Init(0, 2, 0, channels, scan.GetScanRecordSize());
    store.SetMaxRecords(capacity);
    for (int k = 0; k < records; ++k) {
        scan.SetTime(1700000000 + k, 0);
        scan.SetChannelValue(0, std::round(10 * (100 + 90 * std::sin(k / 37.0))) / 10);
        scan.SetChannelValue(1, std::round(10 * (100 + 80 * std::sin(k / 23.0) * std::cos(k / 11.0))) / 10);
        store.AppendRecord(scan);
    }
}

} // namespace

// The store read in runs gives the pixels of the same records read one by one, for lines, steps and dots, with
// and without overwritten records, and lines those of one polyline through the held records' points.
TEST(CXyDrawPaint, RunsOfTheStoreHaveThePixelsOfItsRecords)
{
    struct Case {
        const char* name;
        int flags;
        INT64 capacity;
    };
    const Case cases[] = {
        { "lines", 0, CBlockMemory::kNoLimit },
        { "steps", CXyDraw::kStepLines, CBlockMemory::kNoLimit },
        { "dots", CXyDraw::kDots, CBlockMemory::kNoLimit },
        { "lines over a ring", 0, 900 },
        { "dots over a ring", CXyDraw::kDots, 900 },
    };
    for (const Case& c : cases) {
        CDataMem runs;
        RecordByRecordStore single;
        FillRingStore(runs, 1300, c.capacity);
        FillRingStore(single, 1300, c.capacity);
        ASSERT_EQ(c.capacity == CBlockMemory::kNoLimit ? 0 : 1300 - c.capacity, runs.GetFirstIndex()) << c.name;
        PixelPlot byRuns;
        PixelPlot byRecords;
        byRuns.draw.DrawSeries(&byRuns.dc, &runs, 0, -1, c.flags | CXyDraw::kNoFrame, 3, TRUE, nullptr);
        byRecords.draw.DrawSeries(&byRecords.dc, &single, 0, -1, c.flags | CXyDraw::kNoFrame, 3, TRUE, nullptr);
        EXPECT_EQ(0, DifferingPixels(byRuns.image, byRecords.image)) << c.name;
        if (c.flags & CXyDraw::kDots)
            continue;
        PixelPlot plain;
        std::vector<POINT> points;
        for (INT64 record = runs.GetFirstIndex(); record < runs.GetRecordCount(); ++record) {
            const POINT next { plain.draw.ValueToX(runs.GetValue(record, 0)), plain.draw.RecordToY(runs, record, 0) };
            if ((c.flags & CXyDraw::kStepLines) && !points.empty())
                points.push_back(POINT { next.x, points.back().y });
            points.push_back(next);
        }
        win::CPen pen(PS_SOLID, 1, kRed);
        win::CPen* old = plain.dc.SelectObject(&pen);
        plain.dc.Polyline(points.data(), static_cast<int>(points.size()));
        plain.dc.SelectObject(old);
        EXPECT_EQ(0, DifferingPixels(byRuns.image, plain.image)) << c.name;
        EXPECT_GT(points.size(), 800u) << c.name;
    }
}
