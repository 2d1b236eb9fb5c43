// A page of 20 round meters (5 columns of 4, each 200 x 200, value text shown) on a 1000 x 800 surface: a full
// paint of the page and a refresh after a new scan, against a plain BitBlt of the same 20 rectangles from a
// memory context on the same surface. Every meter must hold its background cache and move its needle on the
// refresh before either side is timed.

#include "MeterBenchApp.h"
#include "objects/meters/CMeterObjectNew.h"
#include "support/BenchmarkMain.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr int kMeters = kColumns * kRows;
constexpr int kSide = 200;

struct Fixture {
    Fixture()
        : image(kColumns * kSide, kRows * kSide)
        , dc(image)
        , meters(kMeters)
    {
        SetValues(0);
        for (int i = 0; i < kMeters; ++i) {
            CMeterObjectNew& meter = meters[i];
            meter.SetTypeName("メーター２");
            meter.TagNo = "T" + std::to_string(i + 1);
            meter.Touka = 0;
            meter.Texts[round_meter::kValue].Enable = 1;
            meter.Zones[0].Enable = 1;
            meter.Zones[0].StartValue = 80;
            const RECT place = Place(i);
            meter.Prepare(&place, &dc);
        }
        source.CreateCompatibleDC(&dc);
        sourceBitmap.CreateCompatibleBitmap(&dc, image.Width(), image.Height());
        source.SelectObject(&sourceBitmap);
    }

    static RECT Place(int i)
    {
        return RECT { (i % kColumns) * kSide, (i / kColumns) * kSide, (i % kColumns + 1) * kSide - 1,
            (i / kColumns + 1) * kSide - 1 };
    }

    // A new scan: every needle moves by a few degrees.
    void SetValues(int round)
    {
        for (int i = 0; i < kMeters; ++i)
            app.scan.SetChannelValue(i, 10.0 + i * 4 + (round % 10) * 0.7);
    }

    void Paint(BYTE flag)
    {
        for (CMeterObjectNew& meter : meters)
            meter.Draw(&dc, nullptr, flag);
    }

    void PaintBaseline()
    {
        for (int i = 0; i < kMeters; ++i) {
            const RECT place = Place(i);
            dc.BitBlt(place.left, place.top, kSide, kSide, &source, place.left, place.top, SRCCOPY);
        }
    }

    MeterBenchApp app { kMeters };
    win::Image image;
    win::CDC dc;
    std::vector<CMeterObjectNew> meters;
    win::CDC source;
    win::CBitmap sourceBitmap;
};

bool ChangedWithin(const win::Image& before, const win::Image& after, const RECT& place)
{
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x)
            if (before.GetPixel(x, y) != after.GetPixel(x, y))
                return true;
    return false;
}

// After a full paint every meter holds its cache, and a refresh after a new scan redraws every needle.
bool RefreshesMoveEveryNeedle(benchmark::State& state, Fixture& f)
{
    f.Paint(0);
    for (const CMeterObjectNew& meter : f.meters) {
        if (!meter.HasBackgroundCache()) {
            state.SkipWithError("a meter has no cache after its full paint");
            return false;
        }
    }
    const win::Image before = f.image;
    f.SetValues(5);
    f.Paint(1);
    for (int i = 0; i < kMeters; ++i) {
        if (!ChangedWithin(before, f.image, Fixture::Place(i))) {
            state.SkipWithError("a refresh left a needle where it was");
            return false;
        }
    }
    return true;
}

void BM_RoundMeterFullPaint(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    for (auto _ : state)
        f.Paint(0);
}
BENCHMARK(BM_RoundMeterFullPaint)->Unit(benchmark::kMicrosecond);

void BM_RoundMeterRefresh(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.SetValues(++round);
        state.ResumeTiming();
        f.Paint(1);
    }
}
BENCHMARK(BM_RoundMeterRefresh)->Unit(benchmark::kMicrosecond);

void BM_BitBltOfTheMeterRectangles(benchmark::State& state)
{
    Fixture f;
    if (!RefreshesMoveEveryNeedle(state, f))
        return;
    for (auto _ : state)
        f.PaintBaseline();
}
BENCHMARK(BM_BitBltOfTheMeterRectangles)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
