// The XY graph's history picture: a rebuild of 8 series of 20000 records on
// the worker (its wall time, start to end), and the update after one new
// record on the page and into the picture, each against CDC::Polyline of
// the same points on the same image (the update's baseline pausing for each
// new record as the graph's update does). First the rebuild against the
// polylines as a ratio timed interleaved in one run.

#include "objects/xy/CXyObject.h"
#include "objects/xy/XyBenchSeries.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace xybench;

// A graph of 8 series over a store of 20000 records, both renderers set up as a layout does.
struct Fixture {
    Fixture()
        : image(1040, 540)
        , dc(image)
    {
        graph.DataStore = &store;
        graph.PlotRect = kPlot;
        graph.ItemChNoFlag = graph.ItemDataFlag = graph.ItemUnitFlag = 0;
        SetUpSeries(graph.LiveRenderer());
        SetUpSeries(graph.HistoryRenderer());
    }

    void Append() { data.Append(); }

    // Started and awaited to its end, never aborted.
    void Rebuild()
    {
        graph.StartRebuild();
        while (graph.Rebuild.Running.load() != 0)
            std::this_thread::yield();
        graph.Rebuild.StopAndWait();
    }

    std::vector<POINT> Points(int series, INT64 first, INT64 last)
    {
        std::vector<POINT> points;
        for (INT64 record = first; record <= last; ++record)
            points.push_back(POINT { graph.LiveRenderer().ValueToX(store.GetValue(record, 0)),
                graph.LiveRenderer().RecordToY(store, record, series) });
        return points;
    }

    void Polylines(const std::vector<std::vector<POINT>>& lines)
    {
        for (int i = 0; i < kSeries; ++i) {
            win::CPen pen(PS_SOLID, 1, ColorOf(i));
            win::CPen* old = dc.SelectObject(&pen);
            dc.Polyline(lines[static_cast<std::size_t>(i)].data(), static_cast<int>(lines[static_cast<std::size_t>(i)].size()));
            dc.SelectObject(old);
        }
    }

    SeriesStore data;
    CDataMem& store = data.store;
    const INT64& next = data.next;
    win::Image image;
    win::CDC dc;
    CXyObject graph;
};

void BM_XyRebuildOnWorker(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        f.Rebuild();
}
BENCHMARK(BM_XyRebuildOnWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rebuild's drawing on this thread, without the worker's start and wait: the picture's base, every record
// and the frame.
void DrawRebuildHere(Fixture& f)
{
    f.graph.DrawPlotBase(&f.dc, CXyObject::kHistoryRenderer);
    f.graph.DrawTraces(&f.dc, CXyObject::kHistoryRenderer, &f.store, 0, kRecords - 1, TRUE, 0);
    f.graph.DrawPlotFrame(&f.dc, CXyObject::kHistoryRenderer, 0);
}

void BM_XyRebuildDrawingHere(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        DrawRebuildHere(f);
}
BENCHMARK(BM_XyRebuildDrawingHere)->Unit(benchmark::kMillisecond);

void BM_XyRebuildPolylineBaseline(benchmark::State& state)
{
    Fixture f;
    std::vector<std::vector<POINT>> lines;
    for (int i = 0; i < kSeries; ++i)
        lines.push_back(f.Points(i, 0, kRecords - 1));
    for (auto _ : state) {
        f.dc.FillSolidRect(&kPlot, 0xFFFFFF);
        f.Polylines(lines);
    }
}
BENCHMARK(BM_XyRebuildPolylineBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// One new record: the values, the page's two renderers' lines and the picture's.
void BM_XyUpdateOneRecord(benchmark::State& state)
{
    Fixture f;
    f.Rebuild();
    for (auto _ : state) {
        state.PauseTiming();
        f.Append();
        state.ResumeTiming();
        f.graph.Paint(&f.dc, f.next - 1, f.next, 1);
    }
}
BENCHMARK(BM_XyUpdateOneRecord)->Unit(benchmark::kMicrosecond);

// The lines of each new record from the one before, with the same pause for the new record as the graph's
// update, so that both carry the timer's own cost of pausing.
void BM_XyUpdatePolylineBaseline(benchmark::State& state)
{
    Fixture f;
    std::vector<std::vector<POINT>> lines(kSeries);
    for (auto _ : state) {
        state.PauseTiming();
        f.Append();
        for (int i = 0; i < kSeries; ++i)
            lines[static_cast<std::size_t>(i)] = f.Points(i, f.next - 2, f.next - 1);
        state.ResumeTiming();
        f.Polylines(lines);
    }
}
BENCHMARK(BM_XyUpdatePolylineBaseline)->Unit(benchmark::kMicrosecond);

// The timer's own cost of pausing for the new record, to take from both figures above.
void BM_XyUpdatePauseAlone(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Append();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_XyUpdatePauseAlone)->Unit(benchmark::kMicrosecond);

void DrawPolylinesOnWhite(Fixture& f, const std::vector<std::vector<POINT>>& lines)
{
    f.dc.FillSolidRect(&kPlot, 0xFFFFFF);
    f.Polylines(lines);
}

// Inside the traces' clip, 2 pixels in from the plot's edges.
bool SameTracePixels(const win::Image& a, const win::Image& b)
{
    long differing = 0;
    for (LONG y = kPlot.top + 2; y < kPlot.bottom - 2; ++y)
        for (LONG x = kPlot.left + 2; x < kPlot.right - 2; ++x)
            differing += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    if (differing != 0)
        std::printf("the rebuild's drawing and the polylines differ in %ld pixels\n", differing);
    return differing == 0;
}

bool ReportRebuildRatios()
{
    Fixture f;
    std::vector<std::vector<POINT>> lines;
    for (int i = 0; i < kSeries; ++i)
        lines.push_back(f.Points(i, 0, kRecords - 1));
    DrawRebuildHere(f);
    const win::Image rebuilt = f.image;
    DrawPolylinesOnWhite(f, lines);
    if (!SameTracePixels(rebuilt, f.image))
        return false;
    std::vector<zmobench::InterleavedPair> pairs {
        { "rebuild on the worker", [&f] { f.Rebuild(); }, [&f, &lines] { DrawPolylinesOnWhite(f, lines); } },
        { "rebuild's drawing alone", [&f] { DrawRebuildHere(f); }, [&f, &lines] { DrawPolylinesOnWhite(f, lines); } },
    };
    zmobench::ReportInterleavedRatios("XY history rebuild of 8 x 20000 records against the same polylines", pairs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(
        argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRebuildRatios);
}
