// The XY renderer: 8 series of 20000 records against one X channel drawn
// into a 1000 x 500 plot, against the same 8 polylines drawn with
// CDC::Polyline on the same image. Both sides must draw the same pixels
// before either is timed.

#include "objects/xy/XyBenchSeries.h"
#include "support/BenchmarkMain.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace xybench;

struct Fixture {
    Fixture()
        : image(1040, 540)
        , dc(image)
    {
        SetUpSeries(draw);
    }

    void Draw()
    {
        dc.FillSolidRect(&kPlot, 0xFFFFFF);
        draw.DrawSeries(&dc, &store, 0, -1, 0, 1, TRUE, nullptr);
    }

    SeriesStore data;
    CDataMem& store = data.store;
    win::Image image;
    win::CDC dc;
    CXyDraw draw;
};

// The baseline's side: the renderer's pixel of every record, one polyline a series, with no reading of
// the store.
struct Baseline {
    explicit Baseline(Fixture& f)
        : lines(kSeries)
    {
        for (int i = 0; i < kSeries; ++i)
            for (INT64 record = 0; record < kRecords; ++record)
                lines[i].push_back(
                    POINT { f.draw.ValueToX(f.store.GetValue(record, 0)), f.draw.RecordToY(f.store, record, i) });
    }

    void Draw(Fixture& f)
    {
        f.dc.FillSolidRect(&kPlot, 0xFFFFFF);
        for (int i = 0; i < kSeries; ++i) {
            win::CPen pen(PS_SOLID, 1, ColorOf(i));
            win::CPen* old = f.dc.SelectObject(&pen);
            f.dc.Polyline(lines[i].data(), kRecords);
            f.dc.SelectObject(old);
        }
    }

    std::vector<std::vector<POINT>> lines;
};

std::vector<COLORREF> PlotPixels(const Fixture& f)
{
    std::vector<COLORREF> pixels;
    for (int y = kPlot.top; y < kPlot.bottom; ++y)
        for (int x = kPlot.left; x < kPlot.right; ++x)
            pixels.push_back(f.image.GetPixel(x, y));
    return pixels;
}

bool Agree(benchmark::State& state, Fixture& f, Baseline& baseline)
{
    f.Draw();
    const std::vector<COLORREF> series = PlotPixels(f);
    baseline.Draw(f);
    if (series != PlotPixels(f)) {
        state.SkipWithError("the renderer and the baseline's polylines draw different series");
        return false;
    }
    return true;
}

void BM_XyDrawSeries(benchmark::State& state)
{
    Fixture f;
    Baseline baseline(f);
    if (!Agree(state, f, baseline))
        return;
    for (auto _ : state)
        f.Draw();
}
BENCHMARK(BM_XyDrawSeries)->Unit(benchmark::kMillisecond);

void BM_XyPolylineBaseline(benchmark::State& state)
{
    Fixture f;
    Baseline baseline(f);
    if (!Agree(state, f, baseline))
        return;
    for (auto _ : state)
        baseline.Draw(f);
}
BENCHMARK(BM_XyPolylineBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
