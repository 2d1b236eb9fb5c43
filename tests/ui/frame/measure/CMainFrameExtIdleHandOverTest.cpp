#include "MeasurementFixture.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "ui/frame/CVexa95View.h"

using zmotest::HandFrame;
using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;

namespace {

// The hints of every document update that reaches the view.
std::vector<LPARAM>* g_hints = nullptr;

class HintView : public CZmoView {
public:
    void OnUpdate(win::CView* sender, LPARAM hint, void* object) override
    {
        if (g_hints != nullptr)
            g_hints->push_back(hint);
        CZmoView::OnUpdate(sender, hint, object);
    }
};

// The real engine in simulation, whose ticks the test makes one by one.
class SteppedPlayback : public CSamplingThreadUser {
public:
    int RunWorker() override { return 10; }
};

// The frame over the real engine instead of the hand engine.
class PlaybackFrame : public HandFrame {
public:
    PlaybackFrame()
    {
        auto owned = std::make_unique<SteppedPlayback>();
        playback = owned.get();
        engine = nullptr;
        ReplaceSamplingThread(std::move(owned));
    }
    SteppedPlayback* playback = nullptr;
};

class MeasurementIdleHandOver : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        g_hints = &hints;
    }
    void TearDown() override
    {
        MeasurementTest::TearDown();
        g_hints = nullptr;
    }

    template <typename Frame> void OpenFrameOf()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new Frame; }, [] { return new HintView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<HandFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        engine = frame->engine;
        hints.clear();
    }

    // A dummy data file of the condition whose first channel holds values.
    std::string WriteDummyFile(const std::string& name, const std::vector<double>& values)
    {
        CConditionInfoAll set;
        EXPECT_TRUE(set.Load(name, false, nullptr));
        const std::string path = TestFolder() + "/dummy.sbd";
        CZmDataFile file;
        EXPECT_TRUE(file.Open(path, CZmDataFile::kModeCreate, set.GetCondition(), &set.GetChannelList()));
        CGetBuffer scan(ScanChannelsOf(set));
        for (std::size_t i = 0; i < values.size(); ++i) {
            scan.SetTime(1'800'000'000 + static_cast<INT64>(i), 0);
            scan.SetChannelValue(0, values[i]);
            scan.SetChannelValue(1, 0);
            EXPECT_GT(file.AppendRecord(scan, 0), 0);
        }
        file.Close();
        return path;
    }

    std::vector<double> FirstChannelOfFile(const std::string& path)
    {
        std::vector<double> values;
        CZmDataFile file;
        if (!file.Open(path, CZmDataFile::kModeRead))
            return values;
        CGetBuffer scan;
        for (int i = 0; i < file.GetRecordCount(); ++i)
            if (file.ReadRecord(i, scan) > 0)
                values.push_back(scan.GetChannelValue(0));
        file.Close();
        return values;
    }

    std::vector<LPARAM> hints;
};

TEST_F(MeasurementIdleHandOver, ADummyFilePlaybackEndsAtTheFirstEmptyHandOverAfterItsLastRecord)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    const std::string dummy = WriteDummyFile("Line", { 1.5, 2.5, 3.5 });
    OpenFrameOf<PlaybackFrame>();
    SteppedPlayback& playback = *static_cast<PlaybackFrame*>(frame)->playback;
    playback.SetDummySourcePath(dummy);
    playback.SetSimulation(1, 1);
    StartWithFile("Line", "Played");
    ASSERT_TRUE(app.IsMeasuring());
    ASSERT_EQ(3, playback.GetDummyRecordCount());
    const std::string path = app.GetDataFilePath();

    // Before the first scan, the store is empty: an empty hand-over goes on.
    frame->ProcessNewScans();
    EXPECT_TRUE(app.IsMeasuring());
    int result = 0;
    for (int tick = 0; tick < 3; ++tick) {
        result = playback.ReadAllDevicesSimulated();
        frame->ProcessNewScans();
        EXPECT_TRUE(app.IsMeasuring()) << "the scan of tick " << tick << " was still waiting";
        if (tick < 2) {
            frame->ProcessNewScans();
            EXPECT_TRUE(app.IsMeasuring()) << "records remain after tick " << tick;
        }
    }
    EXPECT_EQ(-2, result);
    EXPECT_EQ(3, app.GetDataStore()->GetRecordCount());

    frame->ProcessNewScans();
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ((std::vector<double> { 1.5, 2.5, 3.5 }), FirstChannelOfFile(path));
}

TEST_F(MeasurementIdleHandOver, APlaybackWhoseDummyFileIsMissingGoesOnOverEmptyHandOvers)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrameOf<PlaybackFrame>();
    SteppedPlayback& playback = *static_cast<PlaybackFrame*>(frame)->playback;
    playback.SetDummySourcePath(TestFolder() + "/none.sbd");
    playback.SetSimulation(1, 1);
    StartWithFile("Line", "Waves");
    ASSERT_TRUE(app.IsMeasuring());
    ASSERT_EQ(0, playback.GetDummyRecordCount());

    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_EQ(0, playback.ReadAllDevicesSimulated());
        frame->ProcessNewScans();
        frame->ProcessNewScans();
        EXPECT_TRUE(app.IsMeasuring()) << "tick " << tick;
    }
    EXPECT_EQ(3, app.GetDataStore()->GetRecordCount());
    frame->StopMeasurement();
}

TEST_F(MeasurementIdleHandOver, WithoutScansALiveViewIsRedrawnOncePerSecondOfTheClock)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrameOf<HandFrame>();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    HandOver(now * 1000, 1, 1000);
    EXPECT_EQ((std::vector<LPARAM> { CVexa95View::kHintNewScans }), hints);

    // Each step: clock in milliseconds from the start, scans handed in, live view, layout-change mode.
    const struct {
        INT64 atMs;
        int scans;
        BOOL live;
        BOOL layoutMode;
        std::vector<LPARAM> expected;
    } steps[] = {
        { 0, 0, TRUE, FALSE, { CVexa95View::kHintRedraw } },
        { 300, 0, TRUE, FALSE, {} },
        { 999, 0, TRUE, FALSE, {} },
        { 1000, 0, TRUE, FALSE, { CVexa95View::kHintRedraw } },
        { 1500, 0, TRUE, FALSE, {} },
        { 3000, 0, FALSE, FALSE, {} },
        { 3100, 0, TRUE, FALSE, { CVexa95View::kHintRedraw } },
        { 4000, 1, TRUE, FALSE, { CVexa95View::kHintNewScans } },
        { 5000, 0, TRUE, TRUE, {} },
        { 5500, 0, TRUE, FALSE, {} },
        { 6000, 0, TRUE, FALSE, { CVexa95View::kHintRedraw } },
    };
    for (const auto& step : steps) {
        hints.clear();
        clock.Set(now);
        clock.Sleep(static_cast<DWORD>(step.atMs));
        frame->viewLive = step.live;
        app.SetLayoutChangeMode(step.layoutMode);
        HandOver((now + 1) * 1000 + step.atMs, step.scans, 1000);
        EXPECT_EQ(step.expected, hints) << "at " << step.atMs << " ms";
    }
    app.SetLayoutChangeMode(FALSE);
    EXPECT_TRUE(app.IsMeasuring());
    frame->StopMeasurement();
}

} // namespace
