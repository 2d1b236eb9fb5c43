#include "MainFrameFixture.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"
#include "win/painting/Image.h"

namespace {

// What a page object was handed.
struct Seen {
    std::vector<DisplayDrawContext> draws;
    std::vector<DisplayDrawContext> background;
    std::vector<UINT> messages;
};

class WatchingObject : public CDisplayObjectInfo {
public:
    explicit WatchingObject(Seen& seen)
        : m_seen(seen)
    {
    }
    void Draw(win::CDC*, const DisplayDrawContext* context, BYTE) override
    {
        if (context != nullptr)
            m_seen.draws.push_back(*context);
    }
    void UpdateInBackground(const DisplayDrawContext* context) override
    {
        if (context != nullptr)
            m_seen.background.push_back(*context);
    }
    int OnMessage(win::MSG* msg) override
    {
        if (msg->message == WM_TIMER)
            m_seen.messages.push_back(UINT(msg->wParam));
        return 0;
    }

private:
    Seen& m_seen;
};

// A transparent object: it draws its mark and leaves every other pixel as it found it, like a meter
// without a background of its own.
class TransparentMark : public CDisplayObjectInfo {
public:
    void Draw(win::CDC* dc, const DisplayDrawContext*, BYTE) override
    {
        const RECT mark { left, 20, left + 10, 30 };
        dc->FillSolidRect(&mark, kMarkColour);
    }
    static constexpr COLORREF kMarkColour = RGB(0, 0, 200);
    LONG left = 20;
};

class PageViewDraw : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        channels.push_back(std::make_unique<CDispChannelInfo>());
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(channels));
        ASSERT_EQ(0, app.GetDataStore()->Init(0, 1, 0, channels, scan->GetScanRecordSize()));
        CGraphLayout* layout = app.GetCurrentLayout();
        for (Seen* seen : { &shown, &other }) {
            CDisplayObjectPageInfo page;
            page.AppendObject(std::make_unique<WatchingObject>(*seen));
            layout->Pages.push_back(std::move(page));
        }
    }
    void Scan(INT64 time)
    {
        scan->SetTime(time, 0);
        app.GetDataStore()->AppendRecord(*scan);
    }

    DispChannelList channels;
    std::unique_ptr<CGetBuffer> scan;
    Seen shown;
    Seen other;
};

TEST_F(PageViewDraw, EveryDrawHandsTheShownPageAndTheOthersTheRunsContext)
{
    Open();
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    app.GetCurrentCondition()->StartTime = 1714532401;
    Scan(1714532401);
    Scan(1714532402);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    ASSERT_FALSE(shown.draws.empty());
    const DisplayDrawContext& drawn = shown.draws.back();
    EXPECT_EQ(1714532401, drawn.StartTime);
    EXPECT_EQ(1, drawn.DisplayPoint);
    EXPECT_EQ(1, drawn.NewestRecord);
    EXPECT_EQ(2, drawn.ScansTaken);
    EXPECT_EQ(1, drawn.DrawFlag);
    EXPECT_EQ(app.GetDataStore(), drawn.DataStore);
    EXPECT_TRUE(other.draws.empty());
    ASSERT_FALSE(other.background.empty()) << "the other page's objects update in the background";
    EXPECT_EQ(1, other.background.back().DisplayPoint);
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewDraw, InLayoutChangeModeARepaintMarksThePagesExtentInTheInverseOfTheBackground)
{
    app.Settings().BackColor = RGB(255, 255, 255);
    Open();
    app.GetCurrentLayout()->SetPageSize(0, SIZE { 200, 100 });
    app.SetMeasuring(TRUE);
    Scan(1714532401);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    const auto extentPixels = [this] {
        win::CClientDC dc(view);
        dc.FillSolidRect(0, 0, 400, 300, RGB(255, 255, 255));
        view->DrawPage(&dc, 0);
        const win::Image& image = view->GetPaintImage();
        return std::vector<COLORREF> { image.GetPixel(201, 50), image.GetPixel(100, 101), image.GetPixel(202, 102),
            image.GetPixel(205, 50) };
    };
    win::testing::PumpMessages(20);
    EXPECT_EQ(std::vector<COLORREF>(4, RGB(255, 255, 255)), extentPixels()) << "outside layout-change mode";
    app.SetLayoutChangeMode(TRUE);
    const std::vector<COLORREF> marked = extentPixels();
    EXPECT_EQ(RGB(0, 0, 0), marked[0]);
    EXPECT_EQ(RGB(0, 0, 0), marked[1]);
    EXPECT_EQ(RGB(0, 0, 0), marked[2]);
    EXPECT_EQ(RGB(255, 255, 255), marked[3]) << "3 pixels wide";
    app.SetLayoutChangeMode(FALSE);
    app.SetMeasuring(FALSE);
}

// A full draw of the page over what the screen still shows: the transparent object's old mark is gone, only
// the new one shows.
TEST_F(PageViewDraw, AFullDrawStartsFromTheBarePageSoATransparentObjectLeavesNoOldPicture)
{
    app.Settings().BackColor = RGB(255, 255, 240);
    Open();
    auto placed = std::make_unique<TransparentMark>();
    TransparentMark* mark = placed.get();
    app.GetCurrentLayout()->GetPage(0)->AppendObject(std::move(placed));
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    Scan(1714532401);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    win::testing::PumpMessages(20);
    win::CClientDC dc(view);
    view->DrawPage(&dc, 0);
    const win::Image& image = view->GetPaintImage();
    ASSERT_EQ(TransparentMark::kMarkColour, image.GetPixel(25, 25));
    mark->left = 60;
    view->DrawPage(&dc, 0);
    EXPECT_EQ(TransparentMark::kMarkColour, view->GetPaintImage().GetPixel(65, 25));
    EXPECT_EQ(RGB(255, 255, 240), view->GetPaintImage().GetPixel(25, 25)) << "the old mark";
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewDraw, TimerTicksReachOnlyTheShownPageWhileMeasuringLiveAndNothingDuringPrintPreview)
{
    Open();
    view->SendMessage(WM_TIMER, 106);
    EXPECT_TRUE(shown.messages.empty()) << "not measuring";
    app.SetMeasuring(TRUE);
    view->SendMessage(WM_TIMER, 106);
    EXPECT_EQ(std::vector<UINT> { 106 }, shown.messages);
    EXPECT_TRUE(other.messages.empty());
    app.RuntimeFlags().PrintPreview = TRUE;
    view->SendMessage(WM_TIMER, 106);
    app.RuntimeFlags().PrintPreview = FALSE;
    app.SetLayoutChangeMode(TRUE);
    view->SendMessage(WM_TIMER, 106);
    app.SetLayoutChangeMode(FALSE);
    EXPECT_EQ(1u, shown.messages.size());
    app.SetMeasuring(FALSE);
}

} // namespace
