#include "MainFrameFixture.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"

namespace {

class PageViewStatus : public zmotest::MainFrameFixture {
protected:
    std::string StatePane() { return frame->GetStatusBar()->GetPaneText(2); }
    void Redraw() { document()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans); }
    win::CDocument* document() { return frame->GetActiveDocument(); }
};

TEST_F(PageViewStatus, TheStatePaneTellsWaitingRecordingUnrecordedAndStopped)
{
    DispChannelList channels;
    channels.push_back(std::make_unique<CDispChannelInfo>());
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem* store = app.GetDataStore();
    ASSERT_EQ(0, store->Init(0, 1, 0, channels, scan.GetScanRecordSize()));
    Open();
    view->SendMessage(CVexa95View::kRedrawNow);
    EXPECT_EQ(" 画面 1 ", StatePane());

    app.SetMeasuring(TRUE);
    Redraw();
    EXPECT_EQ(" 待機中... ", StatePane());
    // The hand-over takes the first scan's time as the measurement's start.
    ASSERT_NE(nullptr, app.GetCurrentCondition());
    app.GetCurrentCondition()->StartTime = 1714532401;
    for (int second = 1; second <= 5; ++second) {
        scan.SetTime(1714532400 + second, 0);
        store->AppendRecord(scan);
    }
    Redraw();
    EXPECT_EQ(" 記録中 0:00:04  5  画面 1 ", StatePane());
    app.Settings().SamplingStart.MonitorOnly = 1;
    view->SendMessage(CVexa95View::kRedrawNow);
    EXPECT_EQ(" 未記録 0:00:04  5  画面 1 ", StatePane());
    app.Settings().SamplingStart.MonitorOnly = 0;
    scan.SetTime(1714532400 + 3 * 3600 + 62, 0);
    store->AppendRecord(scan);
    Redraw();
    EXPECT_EQ(" 記録中 3:01:01  6  画面 1 ", StatePane());

    app.SetMeasuring(FALSE);
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    view->SendMessage(CVexa95View::kRedrawNow);
    EXPECT_EQ(" 画面 1 ", StatePane());
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    frame->GetStatusBar()->GetPaneInfo(2, id, style, width);
    EXPECT_EQ(frame->GetStatusBar()->MeasureText(" 画面 1 ").cx, width);
}

} // namespace
