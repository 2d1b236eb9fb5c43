// The viewer on a data file of 1 GiB (100 channels of 4-byte values every
// 100 ms, about 73 hours), written once by the project's writer:
// - opening it through the viewer's document (condition, every record into
//   the store) and drawing its page, whose trend shows 10 of the channels over
//   the whole file, on an off-screen surface; against a plain sequential read
//   of the same file in 1 MiB reads;
// - one step of the display point with its redraw (command 32783, the trend's
//   item table showing values), against the page's full paint.
// Without a filter the open and draw, and the open alone, are first set
// against the read in one run, interleaved, after both agree on the file's
// records.

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/SbdFormat.h"
#include "acquisition/record/ScanValues.h"
#include "app/CEnvironmentSettings.h"
#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/CTrendV4ScaleInfo.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "support/PairedTiming.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerDoc.h"
#include "viewer/CViewerView.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kChannels = 100;
constexpr int kTracedChannels = 10;
constexpr int kStepMs = 100;
constexpr INT64 kStart = 1714532400;
constexpr INT64 kFileBytes = INT64(1) << 30;
constexpr int kReadBlock = 1 << 20;
constexpr char kTitle[] = "Bench";
constexpr SIZE kPage { 1280, 800 };

double ValueOf(int channel, INT64 record)
{
    return 50 + 40 * std::sin(static_cast<double>(record) / (5000.0 + 97 * channel) + channel);
}

DispChannelList MakeChannels()
{
    DispChannelList channels;
    for (int i = 0; i < kChannels; ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->Title = "Channel" + std::to_string(i + 1);
        channel->TagNo = "T" + std::to_string(i + 1);
        channel->DataType = kScanFloat;
        channel->SetDecimals(1);
        channel->SequenceChannelNo = i;
        channels.push_back(std::move(channel));
    }
    return channels;
}

// The records that make the file 1 GiB: its settings block aside, every record holds all channels.
INT64 RecordCount(const CGetBuffer& scan)
{
    return kFileBytes / scan.GetScanRecordSize();
}

bool WriteDataFile(const std::string& path)
{
    CConditionInfo condition;
    condition.Title = kTitle;
    condition.ChannelMax = kChannels;
    condition.Interval = kStepMs;
    condition.SaveInterval = kStepMs;
    const DispChannelList channels = MakeChannels();
    CZmDataFile file;
    if (!file.Open(path, CZmDataFile::kModeCreate, &condition, &channels, nullptr))
        return false;
    file.SetStartTime(kStart);
    CGetBuffer scan(ScanChannelsOf(channels));
    const INT64 records = RecordCount(scan);
    for (INT64 record = 0; record < records; ++record) {
        scan.SetTimeMs(kStart * 1000 + record * kStepMs);
        for (int c = 0; c < kChannels; ++c)
            scan.SetChannelValue(c, ValueOf(c, record));
        if (file.AppendRecord(scan, 0) <= 0)
            return false;
    }
    return file.Close() != FALSE;
}

// One page, all of it a trend of the first channels over the whole file with their values in its item table.
std::unique_ptr<CTrendV4Object> MakeTrend(INT64 records)
{
    auto trend = std::make_unique<CTrendV4Object>();
    trend->SetTypeName("トレンドグラフ");
    trend->DrawRect = RECT { 0, 0, kPage.cx, kPage.cy };
    trend->XTimeWidth = static_cast<int>(records * kStepMs / 1000 + 1);
    trend->ItemDataFlag = 1;
    for (int i = 0; i < kTracedChannels; ++i) {
        CTrendV4ScaleInfo entry;
        entry.ChIdx = i;
        entry.TagNo = "T" + std::to_string(i + 1);
        entry.YScaleMax = 100;
        entry.LineColor = RGB(25 * i, 255 - 25 * i, 128);
        trend->ScaleInfos.push_back(entry);
    }
    return trend;
}

bool SaveLayout(CGraphLayout& layout, INT64 records)
{
    layout.Pages.clear();
    CDisplayObjectPageInfo page;
    page.SetPageSize(kPage);
    page.AppendObject(MakeTrend(records));
    layout.Pages.push_back(std::move(page));
    return layout.SaveLayout(std::string(kTitle), CGraphLayout::kFileTypeViewer) != FALSE;
}

// The viewer started in the benchmark's folder with the file and its display setting in place.
struct Viewer {
    Viewer()
    {
        const std::string folder = zmobench::BenchmarkFolder();
        path = folder + "/Bench.SBD";
        std::FILE* probe = std::fopen((folder + "/ZmoViewer.mem").c_str(), "w");
        if (probe != nullptr)
            std::fclose(probe);
        app.SetArguments({});
        if (!app.InitInstance() || !WriteDataFile(path))
            return;
        CGetBuffer scan(ScanChannelsOf(MakeChannels()));
        records = RecordCount(scan);
        ready = SaveLayout(*app.GetCurrentLayout(), records);
    }
    ~Viewer() { app.ExitInstance(); }

    CViewerDoc* Document() { return dynamic_cast<CViewerDoc*>(app.GetFirstDocTemplate()->GetDocument()); }
    CViewerView* View() { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    bool Open()
    {
        return app.OpenDocumentFile(path.c_str()) != nullptr && app.GetDataStore()->GetRecordCount() == records;
    }

    CViewerApp app;
    std::string path;
    INT64 records = 0;
    bool ready = false;
};

// Made at the first use and closed before the program's end, while the toolkit still stands.
std::unique_ptr<Viewer>& ViewerSlot()
{
    static std::unique_ptr<Viewer> viewer;
    return viewer;
}

Viewer& TheViewer()
{
    if (!ViewerSlot())
        ViewerSlot() = std::make_unique<Viewer>();
    return *ViewerSlot();
}

struct Surface {
    Surface()
        : image(kPage.cx, kPage.cy)
        , dc(image)
    {
    }
    win::Image image;
    win::CDC dc;
};

// The bytes of a plain read of the whole file; tail, when given, gets its last tail->size() bytes.
INT64 SequentialReadBytes(const std::string& path, std::vector<char>* tail = nullptr)
{
    std::vector<char> block(kReadBlock);
    win::File file;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone))
        return -1;
    INT64 total = 0;
    long long got = 0;
    for (long long n = 0; (n = file.Read(block.data(), block.size())) > 0; total += n)
        got = n;
    if (tail != nullptr && got >= static_cast<long long>(tail->size()))
        std::copy(block.begin() + (got - static_cast<long long>(tail->size())), block.begin() + got, tail->begin());
    return total;
}

// The viewer holds every record the read passed over: all the file was written with, the last one the
// file's last.
bool ViewerAgreesWithRead(Viewer& viewer)
{
    CGetBuffer scan(ScanChannelsOf(MakeChannels()));
    const int size = scan.GetScanRecordSize();
    std::vector<char> last(static_cast<std::size_t>(size));
    const INT64 bytes = SequentialReadBytes(viewer.path, &last);
    if (bytes < viewer.records * size || !viewer.Open())
        return false;
    CDataMem& store = *viewer.app.GetDataStore();
    const SBD_RECORD_HEAD head = LoadSbdRecordHead(reinterpret_cast<const BYTE*>(last.data()));
    int milliseconds = 0;
    const int seconds = store.GetRecordTime(-1, &milliseconds);
    const bool agree = store.GetRecordCount() == viewer.records && seconds == head.Seconds
        && milliseconds == head.Milliseconds;
    viewer.Document()->UnloadDataSet();
    return agree;
}

// Open and full-range draw, and the open alone, each against the plain read in one run, interleaved
// (which side goes first alternates), median [range] of 3 x 7 with the load average; the data set is
// unloaded after every open, untimed. Both sides first agree on the file: the viewer holds every record
// the read passed over.
bool ReportOpenRatio()
{
    Viewer& viewer = TheViewer();
    if (!viewer.ready)
        return false;
    Surface surface;
    if (!ViewerAgreesWithRead(viewer)) {
        std::printf("viewer open: the viewer and the plain read disagree on the records\n");
        return false;
    }
    bool opened = true;
    const auto open = [&] { opened = viewer.Open() && opened; };
    const auto read = [&] { benchmark::DoNotOptimize(SequentialReadBytes(viewer.path)); };
    const auto unload = [&] { viewer.Document()->UnloadDataSet(); };
    std::vector<zmobench::InterleavedPair> pairs {
        { "open + full-range draw / read",
            [&] {
                open();
                viewer.View()->DrawPage(&surface.dc, 0);
            },
            read, 1, unload },
        { "open alone / read", open, read, 1, unload },
    };
    zmobench::ReportInterleavedRatios("viewer on a file of 1 GiB against a plain read of it", pairs);
    if (!opened)
        std::printf("viewer open: an open did not load every record\n");
    return opened;
}

void BM_OpenAndDrawTheWholeFile(benchmark::State& state)
{
    Viewer& viewer = TheViewer();
    if (!viewer.ready) {
        state.SkipWithError("the data file or its display setting cannot be written");
        return;
    }
    Surface surface;
    for (auto _ : state) {
        if (!viewer.Open()) {
            state.SkipWithError("the viewer does not load every record");
            return;
        }
        viewer.View()->DrawPage(&surface.dc, 0);
        state.PauseTiming();
        viewer.Document()->UnloadDataSet();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(viewer.records);
}
BENCHMARK(BM_OpenAndDrawTheWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void BM_SequentialReadBaseline(benchmark::State& state)
{
    Viewer& viewer = TheViewer();
    std::vector<char> block(kReadBlock);
    for (auto _ : state) {
        win::File file;
        if (!file.Open(viewer.path, win::FileAccess::Read, win::FileShare::DenyNone)) {
            state.SkipWithError("the data file cannot be read");
            return;
        }
        INT64 total = 0;
        for (long long got = 0; (got = file.Read(block.data(), block.size())) > 0;)
            total += got;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_SequentialReadBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// The page is loaded once; each step moves the point on by one record and redraws at once.
bool LoadedForSteps(benchmark::State& state, Viewer& viewer)
{
    if (!viewer.ready || (!viewer.app.IsMeasuring() && !viewer.Open())) {
        state.SkipWithError("the viewer does not load every record");
        return false;
    }
    RECT client {};
    viewer.View()->GetClientRect(&client);
    if (client.right < kPage.cx / 2 || client.bottom < kPage.cy / 2) {
        state.SkipWithError("the view shows too little of the page for its redraw to count");
        return false;
    }
    return true;
}

void BM_StepTheDisplayPoint(benchmark::State& state)
{
    Viewer& viewer = TheViewer();
    if (!LoadedForSteps(state, viewer))
        return;
    const INT64 before = viewer.View()->GetDisplayPoint();
    for (auto _ : state)
        viewer.View()->SendMessage(WM_COMMAND, CViewerView::kNextPointCommand, 0);
    if (viewer.View()->GetDisplayPoint() != before + static_cast<INT64>(state.iterations()))
        state.SkipWithError("the display point did not move by one record a step");
}
BENCHMARK(BM_StepTheDisplayPoint)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_FullPagePaintBaseline(benchmark::State& state)
{
    Viewer& viewer = TheViewer();
    if (!LoadedForSteps(state, viewer))
        return;
    Surface surface;
    for (auto _ : state)
        viewer.View()->DrawPage(&surface.dc, 0);
}
BENCHMARK(BM_FullPagePaintBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    const int result = zmobench::RunInBenchmarkFolder(
        argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportOpenRatio);
    ViewerSlot().reset();
    return result;
}
