// The trend renderer on the off-screen surface: a full paint of 10 channels
// x 3000 records into a 1000 x 500 plot against the same 10 polylines drawn
// with CDC::Polyline on the same surface, and a live update of one new
// record of the 10 channels.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/trend/CTrendV4Draw.h"
#include "objects/trend/TrendPaintFlags.h"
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

void BM_TrendFullPaint(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        f.draw.Paint(&f.dc, &f.store, -1, -1, TREND_PAINT_FULL, TRUE);
}
BENCHMARK(BM_TrendFullPaint)->Unit(benchmark::kMillisecond);

// The same lines as the full paint, one point per record, with no reading of the store.
void BM_PolylineBaseline(benchmark::State& state)
{
    Fixture f;
    CZmMemDC surface;
    surface.Begin(&f.dc, kPlot);
    std::vector<std::vector<POINT>> lines(kChannels);
    const double secondsPerPixel = kRecords * kStepMs / 1000.0 / (kPlot.right - kPlot.left);
    for (int i = 0; i < kChannels; ++i)
        for (int record = 0; record < kRecords; ++record)
            lines[i].push_back(
                POINT { kPlot.left + static_cast<LONG>(record * kStepMs / 1000.0 / secondsPerPixel + 0.5),
                    kPlot.bottom - static_cast<LONG>(ValueOf(i, record) * 5) });
    for (auto _ : state) {
        surface.FillSolidRect(&kPlot, 0xFFFFFF);
        for (int i = 0; i < kChannels; ++i) {
            win::CPen pen(PS_SOLID, 1, RGB(25 * i, 0, 255 - 25 * i));
            win::CPen* old = surface.SelectObject(&pen);
            surface.Polyline(lines[i].data(), kRecords);
            surface.SelectObject(old);
        }
        surface.Flush(&f.dc);
    }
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

BENCHMARK_MAIN();
