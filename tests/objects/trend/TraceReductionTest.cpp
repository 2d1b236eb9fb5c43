// The renderer draws of each pixel column only the points that column shows;
// the picture must be the one a line through every record draws.

#include "objects/trend/CTrendV4Draw.h"

#include "FakeDataStore.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/ScanChannels.h"
#include "support/DataFileFixture.h"
#include "support/ImageProbes.h"
#include "support/PrintingDc.h"
#include "objects/trend/TrendPaintFlags.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using trendtest::FakeDataStore;
using zmotest::PrintingDc;

namespace {

constexpr int kStart = 1700000000;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTrace = RGB(200, 0, 30);
constexpr int kPlain = TREND_PAINT_FULL | TREND_PAINT_NO_FRAME;
constexpr DWORD kSegmentStart = 0x8000;
const RECT kPlot { 10, 10, 410, 210 };
// 200 s on 400 pixels, a record every 0.1 s: five records a column.
constexpr int kSeconds = 200;
constexpr int kRecords = 2200;
const SCALE_RANGE kLinearSpan { 100, 0, 0 };

struct Case {
    const char* name;
    std::function<double(int)> value;
    RECT band;
    int width;
    int bold;
    int flags;
    // Every record of this many is an error value (0: none).
    int errorEvery;
    // Every record of this many starts a new recording segment (0: none).
    int segmentEvery;
    // Records this many milliseconds apart: 100 puts five records in a column.
    int recordMs = 100;
    // Fewer end the trace inside the plot.
    int records = kRecords;
    SCALE_RANGE span = kLinearSpan;
    int style = PS_SOLID;
};

// A column holds the records from a quarter pixel before its time to a quarter after: five records a column
// are records 5 k - 2 to 5 k + 2.
constexpr int kColumnPhase = 2;

// Records from 10 s before the window to 10 s after it, so that the trace also crosses the plot's sides.
void Fill(FakeDataStore& store, const Case& c)
{
    for (int i = 0; i < c.records; ++i) {
        const int ms = (i - 100) * c.recordMs;
        const int status = c.errorEvery > 0 && i % c.errorEvery == 0 ? 4 : 0;
        const DWORD word = c.segmentEvery > 0 && (i + kColumnPhase) % c.segmentEvery == 0 ? kSegmentStart : 0;
        store.Add(
            kStart + ms / 1000 - (ms % 1000 < 0 ? 1 : 0), (ms % 1000 + 1000) % 1000, { c.value(i) }, word, { status });
    }
}

void SetUpTrace(CTrendV4Draw& draw, const Case& c)
{
    const SCALE_RANGE window { static_cast<double>(kStart + kSeconds), static_cast<double>(kStart), 0 };
    draw.Setup({ 0 }, window, { c.span }, kPlot, { kPlot }, { c.band }, kWhite, kStart);
    draw.SetLinePen(0, c.style, c.width, kTrace);
    draw.SetChannelVisible(0, 1);
    draw.SetChannelBold(0, c.bold);
}

// Every record's point, in pieces broken at segment starts, with the corner of each step; a one-pixel pen
// draws each piece as one polyline, a wide one line by line.
void DrawEveryPoint(win::CDC& dc, CTrendV4Draw& draw, FakeDataStore& store, const Case& c)
{
    std::vector<std::vector<POINT>> pieces;
    for (INT64 record = 0; record < store.GetRecordCount(); ++record) {
        int ms = 0;
        const int seconds = store.GetRecordTime(record, &ms);
        const POINT p { draw.TimeToX(seconds + ms / 1000.0), draw.RecordToY(store, record, 0) };
        if (pieces.empty()) {
            pieces.push_back({ p });
            continue;
        }
        const POINT previous = pieces.back().back();
        if (p.x != previous.x && (c.flags & TREND_PAINT_STEPS) != 0)
            pieces.back().push_back(POINT { p.x, previous.y });
        if (p.x != previous.x && (store.GetStatusWord(record) & kSegmentStart) != 0)
            pieces.push_back({ p });
        else
            pieces.back().push_back(p);
    }
    const int width = c.bold != 0 ? 5 : c.width;
    win::CPen pen(c.style, width, kTrace);
    dc.SelectObject(&pen);
    dc.IntersectClipRect(kPlot.left, kPlot.top, kPlot.right, kPlot.bottom + 1);
    for (const std::vector<POINT>& piece : pieces) {
        if (width == 1) {
            dc.Polyline(piece.data(), static_cast<int>(piece.size()));
            continue;
        }
        dc.MoveTo(piece.front());
        for (const POINT& p : piece)
            dc.LineTo(p);
    }
}

int Inked(const win::Image& image)
{
    int inked = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            inked += image.GetPixel(x, y) == kTrace ? 1 : 0;
    return inked;
}

} // namespace

TEST(TraceReduction, DrawsThePixelsOfALineThroughEveryRecord)
{
    const auto oscillating = [](int i) { return 50 + 48 * std::sin(i / 3.0) * std::cos(i / 1.7); };
    const auto smooth = [](int i) { return 50 + 30 * std::sin(i / 400.0); };
    // Flat runs, single steps and spikes: columns whose lowest or highest point comes last or repeats.
    const auto stairs = [](int i) { return (i / 7) % 5 * 10.0 + (i % 23 == 0 ? 40 : 0) - (i % 31 == 0 ? 30 : 0); };
    // Half the values fall beyond the zone, above and below: the trace leaves the clip and comes back.
    const auto beyond = [](int i) { return 50 + 120 * std::sin(i / 9.0); };
    // Not-a-number and infinite values among ordinary ones: each takes its own row off the span.
    const auto nonFinite = [smooth](int i) {
        return i % 41 == 0 ? std::nan("") : i % 53 == 0 ? HUGE_VAL : i % 67 == 0 ? -HUGE_VAL : smooth(i);
    };
    // Columns of five records whose last row is their lowest or highest, come back to or reached only at the
    // end, with the first row on the other end, on the same or between them, and one whose last value shares
    // the row of an earlier one without being equal to it: the last pixel of a piece shows whether its row
    // was left before.
    const auto comingBack = [](int i) {
        static const double columns[][5] = {
            { 50, 40, 60, 40, 40 },
            { 50, 60, 40, 50, 40 },
            { 40, 60, 50, 60, 60 },
            { 60, 40, 50, 40, 40 },
            { 50, 60, 45, 55, 40 },
            { 50, 40, 55, 45, 60 },
            { 40, 60, 40, 50, 50 },
            { 50, 40.3, 60, 45, 40.1 },
        };
        return columns[(i + kColumnPhase) / 5 % 8][(i + kColumnPhase) % 5];
    };
    const SCALE_RANGE logarithmic { 100, 10, SCALE_RANGE::kLogarithmic };
    const RECT inZone = kPlot;
    const RECT tall { kPlot.left, kPlot.top + 60, kPlot.right, kPlot.bottom - 60 };
    const Case cases[] = {
        { "oscillating", oscillating, inZone, 1, 0, kPlain, 0, 0 },
        { "smooth", smooth, inZone, 1, 0, kPlain, 0, 0 },
        { "stairs", stairs, inZone, 1, 0, kPlain, 0, 0 },
        { "stairs in steps", stairs, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 0 },
        { "oscillating in steps", oscillating, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 0 },
        { "errors and segments", oscillating, inZone, 1, 0, kPlain, 97, 131 },
        { "segments in steps", stairs, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 53 },
        { "beyond the zone", beyond, tall, 1, 0, kPlain, 0, 0 },
        { "not-a-number and infinite values", nonFinite, tall, 1, 0, kPlain, 0, 0 },
        // Records several columns apart: the pieces between them are lines of their own.
        { "sparse records", oscillating, inZone, 1, 0, kPlain, 0, 0, 1700 },
        { "sparse records in steps with segments", stairs, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 9, 1300 },
        { "oscillating, 3 wide", oscillating, inZone, 3, 0, kPlain, 0, 0 },
        { "stairs, 2 wide", stairs, inZone, 2, 0, kPlain, 0, 0 },
        { "bold with errors and segments", oscillating, inZone, 1, 1, kPlain, 97, 131 },
        { "bold beyond the zone in steps", beyond, tall, 1, 1, kPlain | TREND_PAINT_STEPS, 0, 0 },
        // A segment a column: every column is the last of its piece, and the trace ends inside the plot.
        { "coming back, a segment a column", comingBack, inZone, 1, 0, kPlain, 0, 5, 100, 1083 },
        { "coming back in steps, a segment a column", comingBack, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 5,
            100, 1083 },
        { "coming back, ending inside the plot", comingBack, inZone, 1, 0, kPlain, 0, 0, 100, 1108 },
        { "coming back on a logarithmic span, a segment a column", comingBack, inZone, 1, 0, kPlain, 0, 5, 100, 1083,
            logarithmic },
        { "coming back, 2 wide, a segment a column", comingBack, inZone, 2, 0, kPlain, 0, 5, 100, 1083 },
        // Dashes run along the whole path: every point is drawn.
        { "oscillating, dashed", oscillating, inZone, 1, 0, kPlain, 0, 0, 100, kRecords, kLinearSpan, PS_DASH },
        { "stairs in steps, dotted", stairs, inZone, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 0, 100, kRecords,
            kLinearSpan, PS_DOT },
    };
    // On screen a one-pixel trace goes as column runs, on a printer as polylines.
    for (const Case& c : cases)
        for (const bool printing : { false, true }) {
            const std::string name = std::string(c.name) + (printing ? ", printed" : "");
            FakeDataStore store;
            Fill(store, c);
            CTrendV4Draw draw;
            SetUpTrace(draw, c);
            win::Image reduced(420, 220);
            std::unique_ptr<win::CDC> reducedDc
                = printing ? std::make_unique<PrintingDc>(reduced) : std::make_unique<win::CDC>(reduced);
            draw.Paint(reducedDc.get(), &store, 0, -1, c.flags, FALSE);

            // The layers under the trace, then the trace through every point.
            win::Image every(420, 220);
            win::CDC everyDc(every);
            draw.SetChannelVisible(0, 0);
            draw.Paint(&everyDc, &store, 0, -1, c.flags, FALSE);
            DrawEveryPoint(everyDc, draw, store, c);

            EXPECT_EQ(0, zmotest::DifferingPixels(reduced, every)) << name;
            EXPECT_GT(Inked(reduced), 350) << name;
        }
}

// A live update continues the trace from its last point: painting the records in pieces gives the
// picture of painting them at once.
TEST(TraceReduction, PiecesOfTheRecordsJoinAsOneTrace)
{
    const Case c { "pieces", [](int i) { return 50 + 48 * std::sin(i / 3.0); }, kPlot, 1, 0, kPlain, 0, 0 };
    FakeDataStore store;
    Fill(store, c);
    const auto paint = [&](const std::vector<INT64>& splits) {
        CTrendV4Draw draw;
        SetUpTrace(draw, c);
        auto image = std::make_unique<win::Image>(420, 220);
        win::CDC dc(*image);
        INT64 first = 0;
        for (INT64 split : splits) {
            FakeDataStore part;
            part.records.assign(store.records.begin(), store.records.begin() + split + 1);
            draw.Paint(&dc, &part, first, -1, first == 0 ? c.flags : c.flags & ~TREND_PAINT_FULL, FALSE);
            first = split;
        }
        return image;
    };
    const INT64 last = kRecords - 1;
    EXPECT_EQ(0, zmotest::DifferingPixels(*paint({ last }), *paint({ 500, 501, 502, 1333, last })));
}

// A renderer keeps its trace buffers from paint to paint: a paint of other records shows nothing of the last.
TEST(TraceReduction, APaintShowsNothingOfTheOneBefore)
{
    const Case longer { "longer", [](int i) { return 50 + 48 * std::sin(i / 3.0); }, kPlot, 1, 0, kPlain, 0, 0 };
    const Case shorter { "shorter", [](int i) { return 20 + (i / 9) % 4 * 15.0; }, kPlot, 1, 0, kPlain, 0, 37, 100,
        1108 };
    const auto paint = [](CTrendV4Draw& draw, const Case& c, win::Image& image) {
        FakeDataStore store;
        Fill(store, c);
        SetUpTrace(draw, c);
        win::CDC dc(image);
        draw.Paint(&dc, &store, 0, -1, c.flags, FALSE);
    };
    CTrendV4Draw reused;
    win::Image first(420, 220);
    paint(reused, longer, first);
    win::Image second(420, 220);
    paint(reused, shorter, second);
    CTrendV4Draw fresh;
    win::Image alone(420, 220);
    paint(fresh, shorter, alone);
    EXPECT_EQ(0, zmotest::DifferingPixels(second, alone));
    EXPECT_GT(Inked(alone), 350);
}

// The store that holds the records reads their times and status words a block at a time; its picture is the
// one of a store read record by record with the same readings.
TEST(TraceReduction, AStoreOfRecordsDrawsWhatItsRecordByRecordReadingsDraw)
{
    const auto oscillating = [](int i) { return 50 + 48 * std::sin(i / 3.0) * std::cos(i / 1.7); };
    const auto stairs = [](int i) { return (i / 7) % 5 * 10.0 + (i % 23 == 0 ? 40 : 0) - (i % 31 == 0 ? 30 : 0); };
    const auto withNan = [oscillating](int i) { return i % 41 == 0 ? std::nan("") : oscillating(i); };
    const Case cases[] = {
        { "oscillating with segments", oscillating, kPlot, 1, 0, kPlain, 0, 131 },
        { "stairs in steps with segments", stairs, kPlot, 1, 0, kPlain | TREND_PAINT_STEPS, 0, 53 },
        { "not-a-number values, 2 wide", withNan, kPlot, 2, 0, kPlain, 0, 0 },
        { "sparse records with segments", oscillating, kPlot, 1, 0, kPlain, 0, 9, 1700 },
        // More records than one block of heads, past the plot's right side.
        { "dense records", oscillating, kPlot, 1, 0, kPlain, 0, 97, 20, 11000 },
    };
    for (const Case& c : cases) {
        const DispChannelList channels = datafile_fixture::MakeChannels({ { kScanFloat, 1 } });
        CGetBuffer scan(ScanChannelsOf(channels));
        CDataMem held;
        ASSERT_EQ(held.Init(0, 1, 0, channels, scan.GetScanRecordSize()), 0) << c.name;
        FakeDataStore fake;
        Fill(fake, c);
        for (int i = 0; i < c.records; ++i) {
            const FakeDataStore::Record& record = fake.records[static_cast<std::size_t>(i)];
            scan.SetTime(record.seconds, static_cast<std::int16_t>(record.milliseconds));
            scan.SetChannelValue(0, record.values[0]);
            ASSERT_EQ(held.AppendRecord(scan), i) << c.name;
            held.SetStatusWord(i, record.statusWord);
        }
        FakeDataStore readings;
        for (int i = 0; i < c.records; ++i) {
            int milliseconds = 0;
            const int seconds = held.GetRecordTime(i, &milliseconds);
            int status = 0;
            const double value = held.GetValueAndStatus(i, 0, status);
            readings.Add(seconds, milliseconds, { value }, held.GetStatusWord(i), { status });
        }
        CTrendV4Draw draw;
        SetUpTrace(draw, c);
        win::Image fromHeld(420, 220);
        win::CDC heldDc(fromHeld);
        draw.Paint(&heldDc, &held, 0, -1, c.flags, FALSE);
        win::Image fromReadings(420, 220);
        win::CDC readingsDc(fromReadings);
        draw.Paint(&readingsDc, &readings, 0, -1, c.flags, FALSE);

        EXPECT_EQ(0, zmotest::DifferingPixels(fromHeld, fromReadings)) << c.name;
        EXPECT_GT(Inked(fromHeld), 350) << c.name;
    }
}

// A recording of hundreds of records a pixel column, loaded into a store of records, in three channels of
// two types with values that are not ordinary among them: drawn over its whole range and over ranges that do
// not begin at its first record, the picture is the one of the same readings taken record by record.
TEST(TraceReduction, ALongRecordingDrawsWhatItsRecordByRecordReadingsDraw)
{
    constexpr int kLongRecords = 230000;
    constexpr int kLongChannels = 3;
    const DispChannelList channels
        = datafile_fixture::MakeChannels({ { kScanFloat, 1 }, { kScanFloat, 2 }, { kScanInt16, 1 } });
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem held;
    ASSERT_EQ(held.Init(kLongRecords, kLongChannels, 0, channels, scan.GetScanRecordSize()), 0);
    // A record a millisecond from 10 s before the window on: 500 records a pixel column.
    for (int i = 0; i < kLongRecords; ++i) {
        const int ms = i - 10000;
        scan.SetTime(kStart + ms / 1000 - (ms % 1000 < 0 ? 1 : 0), static_cast<std::int16_t>((ms % 1000 + 1000) % 1000));
        scan.SetChannelValue(0, i % 9001 == 0 ? std::nan("") : 50 + 45 * std::sin(i / 900.0));
        scan.SetChannelValue(1, i % 12007 == 0 ? 1e30 : i % 15013 == 0 ? HUGE_VAL : 30 + (i / 2500) % 7 * 9.0);
        scan.SetChannelValue(2, 20 + 60 * std::fabs(std::sin(i / 4000.0)));
        if (i % 17011 == 0)
            scan.SetChannelRaw16(2, 0x7FFF);
        ASSERT_EQ(held.AppendRecord(scan), i);
    }
    held.SetStatusWord(120000, kSegmentStart);
    FakeDataStore readings;
    for (int i = 0; i < kLongRecords; ++i) {
        int milliseconds = 0;
        const int seconds = held.GetRecordTime(i, &milliseconds);
        std::vector<double> values;
        std::vector<int> statuses;
        for (int c = 0; c < kLongChannels; ++c) {
            int status = 0;
            values.push_back(held.GetValueAndStatus(i, c, status));
            statuses.push_back(status);
        }
        readings.Add(seconds, milliseconds, values, held.GetStatusWord(i), statuses);
    }
    const RECT bands[] = { { 10, 10, 410, 80 }, { 10, 70, 410, 150 }, { 10, 140, 410, 210 } };
    struct Range {
        const char* name;
        INT64 first;
        INT64 last;
        int width;
        int flags;
    };
    const Range ranges[] = {
        { "the whole recording", 0, -1, 1, kPlain },
        { "from the middle of a column on", 37123, -1, 1, kPlain },
        { "a stretch inside the window", 50001, 149999, 1, kPlain },
        { "in steps", 777, 200000, 1, kPlain | TREND_PAINT_STEPS },
        { "2 wide", 12345, -1, 2, kPlain },
    };
    for (const Range& range : ranges) {
        CTrendV4Draw draw;
        const SCALE_RANGE window { static_cast<double>(kStart + kSeconds), static_cast<double>(kStart), 0 };
        draw.Setup({ 0, 1, 2 }, window, { kLinearSpan, kLinearSpan, kLinearSpan }, kPlot, { kPlot, kPlot, kPlot },
            { bands[0], bands[1], bands[2] }, kWhite, kStart);
        for (int c = 0; c < kLongChannels; ++c) {
            draw.SetLinePen(c, PS_SOLID, range.width, kTrace);
            draw.SetChannelVisible(c, 1);
        }
        win::Image fromHeld(420, 220);
        win::CDC heldDc(fromHeld);
        draw.Paint(&heldDc, &held, range.first, range.last, range.flags, FALSE);
        win::Image fromReadings(420, 220);
        win::CDC readingsDc(fromReadings);
        draw.Paint(&readingsDc, &readings, range.first, range.last, range.flags, FALSE);

        EXPECT_EQ(0, zmotest::DifferingPixels(fromHeld, fromReadings)) << range.name;
        EXPECT_GT(Inked(fromHeld), 600) << range.name;
    }
}
