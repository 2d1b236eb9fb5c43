#include "objects/xy/CXyObject.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"
#include "support/DataFileFixture.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr int kStart = 1714532400;
constexpr int kChannels = 8;
constexpr RECT kPlot { 20, 20, 420, 320 };

// Counts the scroll-position questions the rebuild worker sends.
class CountingView : public CVexa95View {
public:
    std::atomic<int> scrollQuestions { 0 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kScrollPosition)
            ++scrollQuestions;
        return CVexa95View::WindowProc(message, wParam, lParam);
    }
};

// Counts the values read; with a gate, the first read waits until the rebuild is aborted.
class CountingStore : public CDataMem {
public:
    double GetValue(INT64 index, int channel) override
    {
        if (reads.fetch_add(1) == 0 && gate != nullptr) {
            held = true;
            while (gate->load() == 0)
                std::this_thread::yield();
        }
        return CDataMem::GetValue(index, channel);
    }

    std::atomic<INT64> reads { 0 };
    const std::atomic<int>* gate = nullptr;
    std::atomic<bool> held { false };
};

// A store of eight channels whose values follow the record's position.
class Recording {
public:
    Recording()
        : channels(datafile_fixture::MakeChannels(std::vector<datafile_fixture::ChannelSpec>(kChannels, { 0, 0 })))
        , scan(ScanChannelsOf(channels))
    {
        store.Init(0, kChannels, 0, channels, scan.GetScanRecordSize());
    }

    void Append(int count)
    {
        for (int i = 0; i < count; ++i) {
            const INT64 n = next++;
            scan.SetTime(kStart + static_cast<int>(n / 10), static_cast<int>(n % 10) * 100);
            for (int channel = 0; channel < kChannels; ++channel)
                scan.SetChannelValue(channel, static_cast<double>((n * (channel + 1)) % 100));
            store.AppendRecord(scan);
        }
    }

    DispChannelList channels;
    CGetBuffer scan;
    CountingStore store;
    INT64 next = 0;
};

// A graph of seven series against channel 0, laid out by hand: the tests need no condition or host.
class Graph {
public:
    Graph(CVexa95View& view, CDataMem& store)
    {
        graph = std::make_unique<CXyObject>();
        graph->SetTypeName("相関グラフ");
        graph->Attach(&view, &kPlot, 0);
        graph->DataStore = &store;
        graph->PlotRect = kPlot;
        const SCALE_RANGE range { 100.0, 0.0, 0 };
        std::vector<int> series;
        for (int channel = 1; channel < kChannels; ++channel)
            series.push_back(channel);
        CXyDraw& history = graph->HistoryRenderer();
        history.Setup(series, range, std::vector<SCALE_RANGE>(series.size(), range), kPlot,
            std::vector<RECT>(series.size(), kPlot), std::vector<RECT>(series.size(), kPlot), 0xFFFFFF, 0);
        for (int i = 0; i < static_cast<int>(series.size()); ++i) {
            history.SetSeriesPen(i, PS_SOLID, 1, RGB(i * 30, 0, 0));
            history.SetSeriesVisible(i, 1);
        }
    }

    std::unique_ptr<CXyObject> graph;
};

class CXyObjectRebuildThread : public ::testing::Test {
protected:
    CXyObjectRebuildThread() { EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 500, 400 }, nullptr)); }

    CountingView view;
    Recording recording;
};

} // namespace

// Scans keep arriving on this thread, 100 ms apart in their own time, while rebuilds of 20000 records run;
// every rebuild ends with the picture drawn and the view asked for its scroll position once.
TEST_F(CXyObjectRebuildThread, ScansArriveWhileRebuildsRun)
{
    recording.Append(20000);
    Graph graph(view, recording.store);
    for (int round = 0; round < 3; ++round) {
        graph.graph->StartRebuild();
        while (graph.graph->Rebuild.Running.load() != 0) {
            recording.Append(1);
            win::ProcessSentMessages();
            std::this_thread::yield();
        }
        graph.graph->Rebuild.StopAndWait();
        ASSERT_NE(nullptr, graph.graph->HistoryBitmap) << "round " << round;
        EXPECT_GE(graph.graph->LastDrawnRecord, 19999) << "round " << round;
    }
    EXPECT_EQ(3, view.scrollQuestions.load());
}

// A restart (as every relayout makes) while a worker draws aborts it at its next record and waits for its
// thread before the next worker draws the whole range: 20000 X values and 20000 of each of seven series.
TEST_F(CXyObjectRebuildThread, ARestartDuringARebuildAbortsIt)
{
    recording.Append(20000);
    Graph graph(view, recording.store);
    recording.store.reads = 0;
    recording.store.gate = &graph.graph->Rebuild.Abort;
    graph.graph->StartRebuild();
    while (!recording.store.held.load())
        std::this_thread::yield();
    graph.graph->StartRebuild();
    EXPECT_TRUE(win::WaitServingSentMessages([&] { return graph.graph->Rebuild.Running.load() == 0; }, 60000));
    graph.graph->Rebuild.StopAndWait();
    EXPECT_EQ(1 + 8 * 20000, recording.store.reads.load()) << "the first worker read one value";
    EXPECT_EQ(0, graph.graph->Rebuild.Abort.load());
    EXPECT_EQ(2, view.scrollQuestions.load()) << "each worker ends by asking the view";
}

// The worker asks the view while this thread waits for it: the wait answers, so neither hangs.
TEST_F(CXyObjectRebuildThread, AnAbortAnswersTheWorkersQuestion)
{
    recording.Append(10);
    Graph graph(view, recording.store);
    graph.graph->StartRebuild();
    while (graph.graph->Rebuild.Running.load() != 0)
        std::this_thread::yield();
    graph.graph->Rebuild.StopAndWait();
    EXPECT_EQ(1, view.scrollQuestions.load()) << "answered inside the wait, no message loop ran";
}

// Destroying the graph while its worker draws waits for the worker's end, its question to the view
// included; nothing it uses goes before.
TEST_F(CXyObjectRebuildThread, DestroyingTheGraphDuringARebuild)
{
    recording.Append(20000);
    for (int round = 0; round < 3; ++round) {
        Graph graph(view, recording.store);
        graph.graph->StartRebuild();
        graph.graph.reset();
        EXPECT_EQ(round + 1, view.scrollQuestions.load());
    }
}

// The viewer's draws, full and fast, go on while a worker builds the picture: they leave it to the worker, and
// the first fast draw after the worker's end shows it.
TEST_F(CXyObjectRebuildThread, TheViewersDrawsLeaveThePictureToARunningWorker)
{
    constexpr COLORREF kPaper = RGB(1, 2, 3);
    recording.Append(20000);
    Graph graph(view, recording.store);
    win::Image image(500, 400, kPaper);
    win::CDC dc(image);
    graph.graph->StartRebuild();
    while (graph.graph->Rebuild.Running.load() != 0) {
        graph.graph->DrawPlot(&dc, CXyObject::kFastRedraw);
        graph.graph->DrawPlot(&dc, 0);
        win::ProcessSentMessages();
    }
    graph.graph->Rebuild.StopAndWait();
    image.Fill(kPaper);
    graph.graph->DrawPlot(&dc, CXyObject::kFastRedraw);
    EXPECT_NE(kPaper, image.GetPixel(kPlot.left + 50, kPlot.top + 50)) << "the picture copied";
}
