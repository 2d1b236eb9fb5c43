#include "objects/trend/CTrendV4Object.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/measure/MeasurementFixture.h"
#include "win/testing/ControlInput.h"

using zmotest::HandFrame;
using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

constexpr COLORREF kObjectLiveTrace = RGB(200, 0, 0);

// The real engine in simulation, whose ticks the test makes one by one.
class SteppedPlayback : public CSamplingThreadUser {
public:
    int RunWorker() override { return 10; }
};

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

class TrendLive : public MeasurementTest {
protected:
    void OpenPlaybackFrame()
    {
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new PlaybackFrame; }, [] { return new CZmoView; }));
        ASSERT_NE(nullptr, app.OpenDocumentFile(nullptr));
        frame = dynamic_cast<HandFrame*>(app.m_pMainWnd);
        ASSERT_NE(nullptr, frame);
        playback = static_cast<PlaybackFrame*>(frame)->playback;
    }
    // The trace's colour within a few pixels of the point.
    static bool TraceNear(const win::Image& image, int x, int y)
    {
        for (int dx = -1; dx <= 0; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (image.GetPixel(x + dx, y + dy) == kObjectLiveTrace)
                    return true;
        return false;
    }

    SteppedPlayback* playback = nullptr;
};

} // namespace

TEST_F(TrendLive, ATrendOnTheFirstPageFollowsTheSimulatedMeasurement)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 1000, 1000);
    OpenPlaybackFrame();
    frame->MoveWindow(0, 0, 1000, 800);
    frame->RecalcLayout();
    playback->SetSimulation(1, 0);
    StartWithFile("Line", "Live");
    ASSERT_TRUE(app.IsMeasuring());

    auto* view = dynamic_cast<CZmoView*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    // The condition has no layout file: its layout gets the one page.
    CGraphLayout* layout = app.GetCurrentLayout();
    ASSERT_EQ(0, layout->GetPageCount());
    layout->Pages.emplace_back();
    layout->GetPage(0)->SetView(view);
    layout->SetCurrentPage(0);
    auto owned = std::make_unique<CTrendV4Object>();
    CTrendV4Object& trend = *owned;
    trend.SetTypeName("トレンドグラフ");
    CTrendV4ScaleInfo entry;
    entry.ChIdx = 0;
    entry.YScaleMin = -200;
    entry.YScaleMax = 200;
    entry.LineColor = kObjectLiveTrace;
    entry.LinePattern = 2;
    trend.ScaleInfos = { entry };
    trend.MsgDisp = 0;
    trend.ObjectIndex = layout->GetObjectCount(0);
    layout->GetPage(0)->AppendObject(std::move(owned));
    const RECT place { 10, 10, 710, 410 };
    trend.Attach(view, &place, 0);
    view->Invalidate();
    win::testing::DrainMessages();
    ASSERT_GT(view->GetPaintImage().Width(), 700);
    trend.Prepare(&place, nullptr);

    CDataMem& store = *app.GetDataStore();
    for (int tick = 0; tick < 30; ++tick) {
        ASSERT_EQ(0, playback->ReadAllDevicesSimulated());
        frame->ProcessNewScans();
    }
    ASSERT_GE(store.GetRecordCount(), 20);
    const INT64 newest = store.GetRecordCount() - 1;
    int milliseconds = 0;
    const double time = store.GetRecordTime(newest, &milliseconds) + milliseconds / 1000.0;
    const int x = trend.Renderer().TimeToX(time);
    const int y = trend.Renderer().RecordToY(store, newest, 0);
    const win::Image& image = view->GetPaintImage();
    EXPECT_EQ(newest, trend.LastPaintedRecord) << "painted up to the newest record";
    EXPECT_TRUE(TraceNear(image, x, y)) << "the newest column at " << x << "," << y;
    for (int column = x + 2; column < trend.PlotRect.right - 2; column += 3)
        for (int row = trend.PlotRect.top + 2; row < trend.PlotRect.bottom - 2; ++row)
            ASSERT_NE(kObjectLiveTrace, image.GetPixel(column, row)) << "nothing right of the newest record";
    frame->StopMeasurement();
}
