// The trend object's paint dispatch into an off-screen image:
// - on a 1000 x 600 trend of 10 channels with 3000 records in its window, a
//   whole repaint (paint type 0) and a plot repaint (type 2) against the same
//   10 x 3000 points drawn with CDC::Polyline in the same run, and a periodic
//   update (type 1) of one new record;
// - at full screen, 1920 x 1080 with 32 channels of 10,000 records, a plot
//   repaint of smooth and of fast-oscillating data against a plain QPainter
//   polyline of the same points, first as ratios timed interleaved in one run.
// Each comparison first checks that both sides draw the same traces.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/trend/CTrendV4Draw.h"
#include "objects/trend/CTrendV4Object.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "ui/controls/CZmMemDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/ReferencePolylines.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStart = 1700000000;
constexpr int kStepMs = 200;

using ValueFunction = double (*)(int channel, int record);

double Oscillating(int channel, int record)
{
    return 50 + 45 * std::sin(record / (20.0 + channel)) * std::cos(record / 7.0);
}

// A few periods over the whole window: neighbouring records share their pixel rows.
double Smooth(int channel, int record)
{
    return 50 + 40 * std::sin(record / (900.0 + 37 * channel) + channel);
}

struct Shape {
    int channels;
    int records;
    RECT object;
    ValueFunction valueOf;
};

const Shape kWindow { 10, 3000, RECT { 0, 0, 1000, 600 }, Oscillating };
const Shape kFullScreenSmooth { 32, 10000, RECT { 0, 0, 1920, 1080 }, Smooth };
const Shape kFullScreenOscillating { 32, 10000, RECT { 0, 0, 1920, 1080 }, Oscillating };

COLORREF PenColor(int channel)
{
    return RGB((37 * channel) % 256, (91 * channel) % 200, 255 - (53 * channel) % 256);
}

bool IsPenColor(COLORREF color, int channels)
{
    for (int i = 0; i < channels; ++i)
        if (PenColor(i) == color)
            return true;
    return false;
}

// The application object the trend reads its condition and data store from.
class BenchApp : public CVexa95App {
public:
    explicit BenchApp(int channels)
    {
        condition.SetChannelCounts(channels, 0);
        for (int i = 0; i < channels; ++i) {
            CDispChannelInfo& channel = *condition.GetChannel(i);
            channel.TagNo = "T" + std::to_string(i + 1);
            channel.ChannelNoName = "CH" + std::to_string(i + 1);
            channel.SequenceChannelNo = i;
            channel.DataType = 4;
        }
        condition.RebuildNameMap();
        condition.GetCondition()->Interval = kStepMs;
        condition.GetCondition()->SaveInterval = kStepMs;
        condition.StartTime = kStart;
    }
    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return &store; }

    CConditionInfoAll condition;
    CDataMem store;
};

struct Fixture {
    Fixture(const Shape& shape, int scrollStep)
        : shape(shape)
        , app(shape.channels)
        , scan(ScanChannelsOf(app.condition))
        , image(shape.object.right, shape.object.bottom)
        , dc(image)
    {
        app.store.Init(0, shape.channels, 0, app.condition.GetChannelList(), scan.GetScanRecordSize());
        for (int record = 0; record < shape.records; ++record)
            Append(record);
        trend.SetTypeName("トレンドグラフ");
        trend.XTimeWidth = shape.records * kStepMs / 1000;
        for (int i = 0; i < shape.channels; ++i) {
            CTrendV4ScaleInfo entry;
            entry.TagNo = "T" + std::to_string(i + 1);
            entry.YScaleMax = 100;
            entry.LineColor = PenColor(i);
            trend.ScaleInfos.push_back(entry);
        }
        trend.Prepare(&shape.object, &dc);
        trend.ScrollStep = scrollStep;
        Paint(CTrendV4Object::kPaintWhole);
    }

    void Append(int record)
    {
        const INT64 ms = static_cast<INT64>(record) * kStepMs;
        scan.SetTime(kStart + static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
        for (int i = 0; i < shape.channels; ++i)
            scan.SetChannelValue(i, shape.valueOf(i, record));
        app.store.AppendRecord(scan);
    }

    void Paint(int type) { trend.PaintContents(&dc, shape.records - 1, shape.records - 1, type, 0); }

    bool ShowsEveryRecord() const
    {
        return trend.ScaleInfos.size() == static_cast<std::size_t>(shape.channels)
            && trend.LastPaintedRecord == shape.records - 1;
    }

    // Every record of a channel where the renderer puts it.
    std::vector<POINT> TracePoints(int channel)
    {
        CTrendV4Draw& draw = trend.Renderer();
        std::vector<POINT> points;
        for (INT64 record = 0; record < shape.records; ++record) {
            int milliseconds = 0;
            const int seconds = app.store.GetRecordTime(record, &milliseconds);
            points.push_back(
                POINT { draw.TimeToX(seconds + milliseconds / 1000.0), draw.RecordToY(app.store, record, channel) });
        }
        return points;
    }

    const Shape& shape;
    BenchApp app;
    CGetBuffer scan;
    win::Image image;
    win::CDC dc;
    CTrendV4Object trend;
};

// The baseline's side: one polyline of every record's point a channel on a white plot, drawn off-screen and
// copied onto the trend's surface, with no reading of the store.
struct Baseline {
    explicit Baseline(Fixture& f)
        : plot(f.trend.PlotRect)
    {
        surface.Begin(&f.dc, plot);
        for (int i = 0; i < f.shape.channels; ++i)
            lines.push_back(f.TracePoints(i));
    }

    void Paint(Fixture& f)
    {
        surface.FillSolidRect(&plot, 0xFFFFFF);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            win::CPen pen(PS_SOLID, 1, PenColor(static_cast<int>(i)));
            win::CPen* old = surface.SelectObject(&pen);
            surface.Polyline(lines[i].data(), static_cast<int>(lines[i].size()));
            surface.SelectObject(old);
        }
        surface.Flush(&f.dc);
    }

    RECT plot;
    CZmMemDC surface;
    std::vector<std::vector<POINT>> lines;
};

// The pixels inside the plot's frame, where the trend's traces are not clipped.
std::vector<COLORREF> InsideFrame(const Fixture& f)
{
    const RECT& plot = f.trend.PlotRect;
    std::vector<COLORREF> pixels;
    for (int y = plot.top + 1; y < plot.bottom - 1; ++y)
        for (int x = plot.left + 1; x < plot.right - 1; ++x)
            pixels.push_back(f.image.GetPixel(x, y));
    return pixels;
}

// Both sides paint once and must ink the same pixels in the same colours inside the frame before either is
// timed; the trend's grid may show only where no trace runs.
bool AgreeWithBaseline(Fixture& f, Baseline& baseline, int type)
{
    f.Paint(type);
    const std::vector<COLORREF> trend = InsideFrame(f);
    baseline.Paint(f);
    const std::vector<COLORREF> lines = InsideFrame(f);
    long traced = 0;
    for (std::size_t i = 0; i < trend.size(); ++i) {
        const bool inked = IsPenColor(trend[i], f.shape.channels) || IsPenColor(lines[i], f.shape.channels);
        if (inked && trend[i] != lines[i])
            return false;
        traced += inked ? 1 : 0;
    }
    return traced > 0;
}

bool ShowsTheBaseline(benchmark::State& state, Fixture& f, Baseline& baseline, int type)
{
    if (!f.ShowsEveryRecord()) {
        state.SkipWithError("the trend does not show the 10 channels of the 3000 records");
        return false;
    }
    if (!AgreeWithBaseline(f, baseline, type)) {
        state.SkipWithError("the trend and the baseline's polylines draw different traces");
        return false;
    }
    return true;
}

void PaintType(benchmark::State& state, int type)
{
    Fixture f(kWindow, 0);
    Baseline baseline(f);
    if (!ShowsTheBaseline(state, f, baseline, type))
        return;
    for (auto _ : state)
        f.Paint(type);
}

void BM_TrendObjectWholePaint(benchmark::State& state)
{
    PaintType(state, CTrendV4Object::kPaintWhole);
}
BENCHMARK(BM_TrendObjectWholePaint)->Unit(benchmark::kMillisecond);

void BM_TrendObjectPlotPaint(benchmark::State& state)
{
    PaintType(state, CTrendV4Object::kPaintPlot);
}
BENCHMARK(BM_TrendObjectPlotPaint)->Unit(benchmark::kMillisecond);

// The same 10 x 3000 points, one per record, on a surface of the plot's size.
void BM_PolylineBaseline(benchmark::State& state)
{
    Fixture f(kWindow, 0);
    Baseline baseline(f);
    if (!ShowsTheBaseline(state, f, baseline, CTrendV4Object::kPaintPlot))
        return;
    for (auto _ : state)
        baseline.Paint(f);
}
BENCHMARK(BM_PolylineBaseline)->Unit(benchmark::kMillisecond);

// The window jumps far ahead once, so that the measured updates stay incremental.
void BM_TrendObjectPeriodicUpdate(benchmark::State& state)
{
    Fixture f(kWindow, kWindow.records * kStepMs / 1000 / 2);
    int next = kWindow.records;
    for (auto _ : state) {
        state.PauseTiming();
        f.Append(next++);
        state.ResumeTiming();
        f.trend.PaintContents(&f.dc, next - 1, next - 1, CTrendV4Object::kPaintUpdate, 0);
    }
}
BENCHMARK(BM_TrendObjectPeriodicUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1000);

// The QPainter side of a full-screen case: one plain polyline a channel of every record's point, in the
// trend's own pen colours and order, on a white plot.
struct PolylineAnchor {
    explicit PolylineAnchor(Fixture& f)
        : plot(f.trend.PlotRect)
        , reference(f.shape.object.right, f.shape.object.bottom, LinesOf(f))
    {
    }

    static std::vector<win::testing::ReferencePolylines::Line> LinesOf(Fixture& f)
    {
        std::vector<win::testing::ReferencePolylines::Line> lines;
        for (int i = 0; i < f.shape.channels; ++i)
            lines.push_back({ f.TracePoints(i), PenColor(i) });
        return lines;
    }

    void Paint()
    {
        const RECT inside { plot.left + 1, plot.top + 1, plot.right - 1, plot.bottom - 1 };
        reference.Paint(plot, inside);
    }

    COLORREF Pixel(int x, int y) const { return reference.GetPixel(x, y); }

    RECT plot;
    win::testing::ReferencePolylines reference;
};

// A traced pixel of one side has its colour within one pixel on the other side: the two round ties of
// their line steps differently, so a pixel may sit one row or column over, and a pen drawn later may
// cover what it hides. At most one traced pixel in a hundred finds no match.
bool Near(COLORREF color, int x, int y, const RECT& area, const auto& pixelAt)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx > area.left && x + dx < area.right - 1 && y + dy > area.top && y + dy < area.bottom - 1
                && pixelAt(x + dx, y + dy) == color)
                return true;
    return false;
}

bool AgreeOnTraces(Fixture& f, const PolylineAnchor& anchor)
{
    const RECT& plot = anchor.plot;
    const auto ours = [&](int x, int y) { return f.image.GetPixel(x, y); };
    const auto theirs = [&](int x, int y) { return anchor.Pixel(x, y); };
    long traced = 0;
    long unmatched = 0;
    for (int y = plot.top + 1; y < plot.bottom - 1; ++y) {
        for (int x = plot.left + 1; x < plot.right - 1; ++x) {
            for (const COLORREF color : { ours(x, y), theirs(x, y) }) {
                if (!IsPenColor(color, f.shape.channels))
                    continue;
                ++traced;
                unmatched += Near(color, x, y, plot, ours) && Near(color, x, y, plot, theirs) ? 0 : 1;
            }
        }
    }
    return traced > 0 && unmatched * 100 <= traced;
}

enum class Timed { kTrend, kAnchor };

// Both sides paint once and must agree before either is timed.
void FullScreen(benchmark::State& state, const Shape& shape, Timed timed)
{
    Fixture f(shape, 0);
    f.Paint(CTrendV4Object::kPaintPlot);
    PolylineAnchor anchor(f);
    anchor.Paint();
    if (!f.ShowsEveryRecord() || !AgreeOnTraces(f, anchor)) {
        state.SkipWithError("the trend and the QPainter polyline draw different traces");
        return;
    }
    for (auto _ : state) {
        if (timed == Timed::kTrend)
            f.Paint(CTrendV4Object::kPaintPlot);
        else
            anchor.Paint();
    }
}

BENCHMARK_CAPTURE(FullScreen, trend_smooth, kFullScreenSmooth, Timed::kTrend)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullScreen, anchor_smooth, kFullScreenSmooth, Timed::kAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullScreen, trend_oscillating, kFullScreenOscillating, Timed::kTrend)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FullScreen, anchor_oscillating, kFullScreenOscillating, Timed::kAnchor)
    ->Unit(benchmark::kMillisecond);

// A full-screen case, the trend's side timed interleaved with the anchor's once both agree. One application
// object at a time: each case has its own.
bool ReportFullScreenRatio(const Shape& shape, const char* name)
{
    Fixture f(shape, 0);
    f.Paint(CTrendV4Object::kPaintPlot);
    PolylineAnchor anchor(f);
    anchor.Paint();
    if (!f.ShowsEveryRecord() || !AgreeOnTraces(f, anchor)) {
        std::fprintf(stderr, "%s: the trend and the QPainter polyline draw different traces\n", name);
        return false;
    }
    std::vector<zmobench::InterleavedPair> pairs { { name, [&f] { f.Paint(CTrendV4Object::kPaintPlot); },
        [&anchor] { anchor.Paint(); } } };
    zmobench::ReportInterleavedRatios("trend plot paint / QPainter polyline, 32 x 10000 at 1920 x 1080", pairs);
    return true;
}

bool ReportFullScreenRatios()
{
    return ReportFullScreenRatio(kFullScreenSmooth, "smooth")
        && ReportFullScreenRatio(kFullScreenOscillating, "oscillating");
}

} // namespace

// The full-screen ratios, then Google Benchmark's runs; a filter runs only what it names.
int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(
        argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportFullScreenRatios);
}
