#include "MainFrameFixture.h"

#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "ui/controls/CCustomXpButton.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CClientDC.h"
#include "win/painting/Image.h"

#include <cstring>

namespace {

// Time stands until the test moves it; far after any real clock another test drew at.
class StandingClock : public CAcquisitionClock {
public:
    explicit StandingClock(INT64 seconds)
        : m_seconds(seconds)
    {
        CAcquisitionClock::Install(this);
    }
    ~StandingClock() override { CAcquisitionClock::Install(nullptr); }
    INT64 NowMilliseconds() override { return m_seconds * 1000; }
    void Set(INT64 seconds) { m_seconds = seconds; }

private:
    INT64 m_seconds;
};

class ChildWindowObject : public CDisplayObjectInfo {
public:
    void ShowChildWindows(int show) override { shows.push_back(show); }
    std::vector<int> shows;
};

class CountingEngine : public CSamplingThread {
public:
    void MarkStarted() override { ++marked; }
    int marked = 0;
};

class PageViewWaiting : public zmotest::MainFrameFixture {
protected:
    // Draws on the view's own image after filling it with a colour no draw uses.
    const win::Image& Render()
    {
        win::CClientDC dc(view);
        dc.FillSolidRect(0, 0, 2000, 2000, RGB(1, 2, 3));
        view->DrawPage(&dc, 0);
        return view->GetPaintImage();
    }
    RECT Client()
    {
        RECT client;
        view->GetClientRect(&client);
        return client;
    }
    // Any white pixel on the row band where the centred text stands.
    bool HasWhiteTextAtCentre(const win::Image& image)
    {
        const RECT client = Client();
        for (int y = client.bottom / 2 - 8; y <= client.bottom / 2 + 8; ++y)
            for (int x = client.right / 4; x < client.right * 3 / 4; ++x)
                if (image.GetPixel(x, y) == RGB(255, 255, 255))
                    return true;
        return false;
    }
};

TEST_F(PageViewWaiting, BeforeTheFirstRecordTheViewShowsTheCentredWaitingTextAndTheStartButton)
{
    StandingClock clock(2000000000);
    app.Settings().BackColor = RGB(0, 128, 0);
    Open();
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    win::testing::PumpMessages(20);
    clock.Set(2000000001);
    const win::Image& image = Render();
    EXPECT_TRUE(HasWhiteTextAtCentre(image));
    EXPECT_EQ(RGB(0, 128, 0), image.GetPixel(2, 2)) << "the client area is filled with the background";
    CCustomXpButton* button = view->GetStartButton();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(win::GetSysColor(COLOR_BTNFACE), button->GetFaceColor());
    EXPECT_EQ(RGB(0, 0, 255), button->GetTextColor());
    EXPECT_EQ(CVexa95View::kStartButtonId, UINT(button->GetDlgCtrlID()));
    RECT rect;
    button->GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    const RECT client = Client();
    EXPECT_EQ(client.right / 2 - 30, rect.left);
    EXPECT_EQ(client.right / 2 + 30, rect.right);
    EXPECT_EQ(client.bottom / 2 + 10, rect.top);
    EXPECT_EQ(client.bottom / 2 + 40, rect.bottom);
    EXPECT_TRUE(button->IsWindowVisible());
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewWaiting, TheWaitingScreenRedrawsAtMostOnceASecond)
{
    StandingClock clock(2000000100);
    app.Settings().BackColor = RGB(0, 128, 0);
    Open();
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    win::testing::PumpMessages(20);
    clock.Set(2000000101);
    EXPECT_EQ(RGB(0, 128, 0), Render().GetPixel(2, 2));
    EXPECT_EQ(RGB(1, 2, 3), Render().GetPixel(2, 2)) << "the same second draws nothing";
    clock.Set(2000000102);
    EXPECT_EQ(RGB(0, 128, 0), Render().GetPixel(2, 2));
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewWaiting, TheTextNamesTheStartKeyOnlyWhileAKeyIsAssignedTheStart)
{
    Open();
    for (std::string& key : app.Settings().FunctionKeyEvents)
        key = "なし";
    app.GetCurrentCondition()->StartTime = 2000000000;
    const std::string plain = view->GetWaitingText(2000000005);
    EXPECT_EQ(0u, plain.find("待機中  開始時間 "));
    EXPECT_EQ(std::string::npos, plain.find("(F"));
    app.Settings().FunctionKeyEvents[2] = "計測開始";
    const std::string withKey = view->GetWaitingText(2000000005);
    EXPECT_EQ(plain + "  (F3:開始)", withKey);
}

TEST_F(PageViewWaiting, TheStartButtonAsksTheEngineToStartNowUntilTheFirstRecordIsShown)
{
    StandingClock clock(2000000200);
    CountingEngine engine;
    Open();
    CSamplingThread* framesEngine = app.GetAcquisitionEngine();
    app.SetAcquisitionEngine(&engine);
    DispChannelList channels;
    channels.push_back(std::make_unique<CDispChannelInfo>());
    CGetBuffer scan(ScanChannelsOf(channels));
    ASSERT_EQ(0, app.GetDataStore()->Init(0, 1, 0, channels, scan.GetScanRecordSize()));
    app.SetMeasuring(TRUE);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    win::testing::PumpMessages(20);
    Render();
    ASSERT_NE(nullptr, view->GetStartButton());
    view->SendMessage(WM_COMMAND, CVexa95View::kStartButtonId);
    EXPECT_EQ(1, engine.marked);
    scan.SetTime(2000000200, 0);
    app.GetDataStore()->AppendRecord(scan);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    EXPECT_EQ(nullptr, view->GetStartButton());
    view->SendMessage(WM_COMMAND, CVexa95View::kStartButtonId);
    EXPECT_EQ(1, engine.marked);
    app.SetMeasuring(FALSE);
    app.SetAcquisitionEngine(framesEngine);
}

TEST_F(PageViewWaiting, ARunningPageDrawsOnlyOnceTheDisplayIsPrepared)
{
    Open();
    auto owned = std::make_unique<ChildWindowObject>();
    ChildWindowObject* object = owned.get();
    CDisplayObjectPageInfo page;
    page.AppendObject(std::move(owned));
    app.GetCurrentLayout()->Pages.push_back(std::move(page));
    app.SetMeasuring(TRUE);
    view->ShowPageChildWindows(TRUE, FALSE);
    EXPECT_TRUE(object->shows.empty()) << "not prepared";
    view->ShowPageChildWindows(FALSE, TRUE);
    EXPECT_EQ(std::vector<int> { FALSE }, object->shows) << "forced";
    app.RuntimeFlags().DisplayPrepared = TRUE;
    view->ShowPageChildWindows(TRUE, FALSE);
    EXPECT_EQ((std::vector<int> { FALSE, TRUE }), object->shows);
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewWaiting, TimeTextsFitTheCallersBufferCutAtACharacter)
{
    Open();
    app.SetMeasuring(TRUE);
    std::string name;
    for (int i = 0; i < 40; ++i)
        name += "あ";
    app.SetDataFilePath("/d/" + name);
    char buffer[CVexa95View::kTimeTextBufferSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    // The data file's name (type 2, format 0) is 80 bytes of double-byte characters.
    EXPECT_EQ(1, view->SendMessage(CVexa95View::kTimeTextMessage, 2, reinterpret_cast<LPARAM>(buffer)));
    const std::string text(buffer);
    EXPECT_EQ(name.substr(0, 62), text) << "the 63rd byte would split a character";
    EXPECT_EQ('x', buffer[CVexa95View::kTimeTextBufferSize]);
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, view->SendMessage(CVexa95View::kTimeTextMessage, 99, reinterpret_cast<LPARAM>(buffer)));
    EXPECT_EQ('x', buffer[0]) << "a type without formatter writes nothing";
    app.SetMeasuring(FALSE);
}

} // namespace
