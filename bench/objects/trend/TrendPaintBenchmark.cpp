// The trend renderer on the off-screen surface: a full paint of 10 channels
// x 3000 records into a 1000 x 500 plot against the same 10 polylines drawn
// with CDC::Polyline on the same surface, and a live update of one new
// record of the 10 channels. Both sides of the comparison must draw the same
// pixels before either is timed.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/trend/CTrendV4Draw.h"
#include "objects/trend/TrendPaintFlags.h"
#include "support/BenchmarkMain.h"
#include "ui/controls/CZmMemDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kChannels = 10;
constexpr int kRecords = 3000;
constexpr int kStart = 1700000000;
constexpr int kStepMs = 200;
const RECT kPlot { 20, 20, 1020, 520 };

double ValueOf(int channel, int record)
{
    return 50 + 45 * std::sin(record / (20.0 + channel)) * std::cos(record / 7.0);
}

DispChannelList Channels()
{
    DispChannelList channels;
    for (int i = 0; i < kChannels; ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->DataType = 4;
        channel->SequenceChannelNo = i;
        channels.push_back(std::move(channel));
    }
    return channels;
}

struct Fixture {
    Fixture()
        : channels(Channels())
        , scan(ScanChannelsOf(channels))
        , image(1040, 540)
        , dc(image)
    {
        store.Init(0, kChannels, 0, channels, scan.GetScanRecordSize());
        for (int record = 0; record < kRecords; ++record)
            Append(record);
        std::vector<int> columns;
        std::vector<SCALE_RANGE> spans;
        for (int i = 0; i < kChannels; ++i) {
            columns.push_back(i);
            spans.push_back(SCALE_RANGE { 100, 0, 0 });
        }
        const std::vector<RECT> rects(kChannels, kPlot);
        const double seconds = kRecords * kStepMs / 1000.0;
        draw.Setup(columns, SCALE_RANGE { kStart + seconds, kStart, 0 }, spans, kPlot, rects, rects, 0xFFFFFF, kStart);
        for (int i = 0; i < kChannels; ++i) {
            draw.SetLinePen(i, PS_SOLID, 1, RGB(25 * i, 0, 255 - 25 * i));
            draw.SetChannelVisible(i, 1);
        }
        draw.PrepareOffscreen(&dc, FALSE);
    }

    void Append(int record)
    {
        const INT64 ms = static_cast<INT64>(record) * kStepMs;
        scan.SetTime(kStart + static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
        for (int i = 0; i < kChannels; ++i)
            scan.SetChannelValue(i, ValueOf(i, record));
        store.AppendRecord(scan);
    }

    DispChannelList channels;
    CGetBuffer scan;
    CDataMem store;
    win::Image image;
    win::CDC dc;
    CTrendV4Draw draw;
};

// The baseline's side: the renderer's point of every record, one polyline a channel on a white plot, drawn
// off-screen and copied onto the fixture's surface, with no reading of the store.
struct Baseline {
    explicit Baseline(Fixture& f)
        : lines(kChannels)
    {
        surface.Begin(&f.dc, kPlot);
        for (int i = 0; i < kChannels; ++i) {
            for (INT64 record = 0; record < kRecords; ++record) {
                int milliseconds = 0;
                const int seconds = f.store.GetRecordTime(record, &milliseconds);
                lines[i].push_back(
                    POINT { f.draw.TimeToX(seconds + milliseconds / 1000.0), f.draw.RecordToY(f.store, record, i) });
            }
        }
    }

    void Paint(Fixture& f)
    {
        surface.FillSolidRect(&kPlot, 0xFFFFFF);
        for (int i = 0; i < kChannels; ++i) {
            win::CPen pen(PS_SOLID, 1, RGB(25 * i, 0, 255 - 25 * i));
            win::CPen* old = surface.SelectObject(&pen);
            surface.Polyline(lines[i].data(), kRecords);
            surface.SelectObject(old);
        }
        surface.Flush(&f.dc);
    }

    CZmMemDC surface;
    std::vector<std::vector<POINT>> lines;
};

// The pixels inside the plot's frame, where the renderer's traces are not clipped.
std::vector<COLORREF> InsideFrame(const Fixture& f)
{
    std::vector<COLORREF> pixels;
    for (int y = kPlot.top + 1; y < kPlot.bottom - 1; ++y)
        for (int x = kPlot.left + 1; x < kPlot.right - 1; ++x)
            pixels.push_back(f.image.GetPixel(x, y));
    return pixels;
}

// Both sides paint once and must leave the same pixels inside the frame before either is timed.
bool Agree(benchmark::State& state, Fixture& f, Baseline& baseline)
{
    f.draw.Paint(&f.dc, &f.store, -1, -1, TREND_PAINT_FULL, TRUE);
    const std::vector<COLORREF> trend = InsideFrame(f);
    baseline.Paint(f);
    if (trend != InsideFrame(f)) {
        state.SkipWithError("the renderer and the baseline's polylines draw different traces");
        return false;
    }
    return true;
}

void BM_TrendFullPaint(benchmark::State& state)
{
    Fixture f;
    Baseline baseline(f);
    if (!Agree(state, f, baseline))
        return;
    for (auto _ : state)
        f.draw.Paint(&f.dc, &f.store, -1, -1, TREND_PAINT_FULL, TRUE);
}
BENCHMARK(BM_TrendFullPaint)->Unit(benchmark::kMillisecond);

// The same lines as the full paint, one point per record.
void BM_PolylineBaseline(benchmark::State& state)
{
    Fixture f;
    Baseline baseline(f);
    if (!Agree(state, f, baseline))
        return;
    for (auto _ : state)
        baseline.Paint(f);
}
BENCHMARK(BM_PolylineBaseline)->Unit(benchmark::kMillisecond);

void BM_TrendIncrementalPaint(benchmark::State& state)
{
    Fixture f;
    f.draw.Paint(&f.dc, &f.store, -1, -1, TREND_PAINT_FULL, TRUE);
    int next = kRecords;
    for (auto _ : state) {
        state.PauseTiming();
        f.Append(next++);
        state.ResumeTiming();
        f.draw.Paint(&f.dc, &f.store, f.store.GetRecordCount() - 1, -1, 0, TRUE);
    }
}
BENCHMARK(BM_TrendIncrementalPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
