// The trend object's paint dispatch on a 1000 x 600 trend of 10 channels
// with 3000 records in its window, into an off-screen image: a whole repaint
// (paint type 0) and a plot repaint (type 2), against the same 10 x 3000
// points drawn with CDC::Polyline in the same run, and a periodic update
// (type 1) of one new record.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/trend/CTrendV4Object.h"
#include "support/BenchmarkMain.h"
#include "ui/controls/CZmMemDC.h"
#include "win/painting/CDC.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 10;
constexpr int kRecords = 3000;
constexpr int kStart = 1700000000;
constexpr int kStepMs = 200;
constexpr int kWidthSeconds = kRecords * kStepMs / 1000;
const RECT kObject { 0, 0, 1000, 600 };

double ValueOf(int channel, int record)
{
    return 50 + 45 * std::sin(record / (20.0 + channel)) * std::cos(record / 7.0);
}

// The application object the trend reads its condition and data store from.
class BenchApp : public CVexa95App {
public:
    BenchApp()
    {
        condition.SetChannelCounts(kChannels, 0);
        for (int i = 0; i < kChannels; ++i) {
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
    explicit Fixture(int scrollStep)
        : scan(ScanChannelsOf(app.condition))
        , image(kObject.right, kObject.bottom)
        , dc(image)
    {
        app.store.Init(0, kChannels, 0, app.condition.GetChannelList(), scan.GetScanRecordSize());
        for (int record = 0; record < kRecords; ++record)
            Append(record);
        trend.SetTypeName("トレンドグラフ");
        trend.XTimeWidth = kWidthSeconds;
        for (int i = 0; i < kChannels; ++i) {
            CTrendV4ScaleInfo entry;
            entry.TagNo = "T" + std::to_string(i + 1);
            entry.YScaleMax = 100;
            entry.LineColor = RGB(25 * i, 0, 255 - 25 * i);
            trend.ScaleInfos.push_back(entry);
        }
        trend.Prepare(&kObject, &dc);
        trend.ScrollStep = scrollStep;
        trend.PaintContents(&dc, kRecords - 1, kRecords - 1, CTrendV4Object::kPaintWhole, 0);
    }

    void Append(int record)
    {
        const INT64 ms = static_cast<INT64>(record) * kStepMs;
        scan.SetTime(kStart + static_cast<int>(ms / 1000), static_cast<int>(ms % 1000));
        for (int i = 0; i < kChannels; ++i)
            scan.SetChannelValue(i, ValueOf(i, record));
        app.store.AppendRecord(scan);
    }

    BenchApp app;
    CGetBuffer scan;
    win::Image image;
    win::CDC dc;
    CTrendV4Object trend;
};

void PaintType(benchmark::State& state, int type)
{
    Fixture f(0);
    if (f.trend.ScaleInfos.size() != kChannels || f.trend.LastPaintedRecord != kRecords - 1) {
        state.SkipWithError("the trend does not show the 10 channels of the 3000 records");
        return;
    }
    for (auto _ : state)
        f.trend.PaintContents(&f.dc, kRecords - 1, kRecords - 1, type, 0);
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

// The same 10 x 3000 points, one per record, on a surface of the plot's size, with no reading of the store.
void BM_PolylineBaseline(benchmark::State& state)
{
    Fixture f(0);
    const RECT plot = f.trend.PlotRect;
    CZmMemDC surface;
    surface.Begin(&f.dc, plot);
    const double width = plot.right - plot.left;
    const double height = plot.bottom - plot.top;
    std::vector<std::vector<POINT>> lines(kChannels);
    for (int i = 0; i < kChannels; ++i)
        for (int record = 0; record < kRecords; ++record)
            lines[i].push_back(POINT { plot.left + static_cast<LONG>(record * width / kRecords + 0.5),
                plot.bottom - static_cast<LONG>(ValueOf(i, record) * height / 100) });
    for (auto _ : state) {
        surface.FillSolidRect(&plot, 0xFFFFFF);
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

// The window jumps far ahead once, so that the measured updates stay incremental.
void BM_TrendObjectPeriodicUpdate(benchmark::State& state)
{
    Fixture f(kWidthSeconds / 2);
    int next = kRecords;
    for (auto _ : state) {
        state.PauseTiming();
        f.Append(next++);
        state.ResumeTiming();
        f.trend.PaintContents(&f.dc, next - 1, next - 1, CTrendV4Object::kPaintUpdate, 0);
    }
}
BENCHMARK(BM_TrendObjectPeriodicUpdate)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
