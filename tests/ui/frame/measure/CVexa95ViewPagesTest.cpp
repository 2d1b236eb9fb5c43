/*
 * Checks page switching, the page menu, the display point, the start and end of a measurement,
 * layout reloads and the monitor instance. PageObject notes in a Seen what the view tells the
 * objects of a page, while Notices picks the page notices out of the messages the view received.
 * Scan puts records in the data store, and the kHintNewScans update then brings the view to the
 * newest one. Tests clear both logs after preparing, so that they compare just what the action
 * under test caused.
 */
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
#include "win/frame/CMenu.h"
#include "win/kernel/SystemParameters.h"

namespace {

// What the objects of a page were told.
struct Seen {
    // One entry for each draw that came with a context, in call order, so the list shows both how
    // often and at which record a page was drawn.
    std::vector<INT64> drawnPoints;
    std::vector<int> childShows;
    int destroyed = 0;
};

// Holds its Seen by reference, so objects given the same one add to a common record. The type name
// is passed in because the view looks at it when it picks the current object of a page.
class PageObject : public CDisplayObjectInfo {
public:
    PageObject(Seen& seen, const std::string& type)
        : m_seen(seen)
    {
        SetTypeName(type);
    }
    void Draw(win::CDC*, const DisplayDrawContext* context, BYTE) override
    {
        // A draw without a context has no display point to note and is left out.
        if (context != nullptr)
            m_seen.drawnPoints.push_back(context->DisplayPoint);
    }
    void ShowChildWindows(int show) override { m_seen.childShows.push_back(show); }
    void DestroyChildWindows() override { ++m_seen.destroyed; }

private:
    Seen& m_seen;
};

class PageViewPages : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // The order matters: the scan buffer is built from the channel list, and the store is
        // initialised with the same channels and the buffer's record size, so that records from
        // Scan fit the store.
        channels.push_back(std::make_unique<CDispChannelInfo>());
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(channels));
        ASSERT_EQ(0, app.GetDataStore()->Init(0, 1, 0, channels, scan->GetScanRecordSize()));
    }
    // Pages of the layout, each with objects of the given types.
    void AddPages(CGraphLayout* layout, const std::vector<std::vector<std::string>>& pages, Seen& seen)
    {
        for (const std::vector<std::string>& types : pages) {
            CDisplayObjectPageInfo page;
            for (const std::string& type : types)
                page.AppendObject(std::make_unique<PageObject>(seen, type));
            // The page owns its objects through unique pointers, so it is moved into the layout
            // rather than copied. New pages go behind those already there.
            layout->Pages.push_back(std::move(page));
        }
    }
    void Scan(int time)
    {
        // One buffer serves all records: it gets a new time and is appended again.
        scan->SetTime(time, 0);
        app.GetDataStore()->AppendRecord(*scan);
    }
    std::vector<std::pair<WPARAM, LPARAM>> Notices() const
    {
        // Keeps the order of arrival, which the tests compare. The first value of a pair is the
        // notice code and the second the page or display point it concerns.
        std::vector<std::pair<WPARAM, LPARAM>> notices;
        for (const zmotest::ViewMessage& message : view->seen)
            if (message.message == CVexa95View::kPageNotice)
                notices.emplace_back(message.wParam, message.lParam);
        return notices;
    }
    void Measure()
    {
        // Sets the two flags directly instead of sending kSetUpRunningDisplay, so window placement
        // and the start-up screen stay out of the tests that don't need them.
        app.SetMeasuring(TRUE);
        app.RuntimeFlags().DisplayPrepared = TRUE;
    }

    DispChannelList channels;
    std::unique_ptr<CGetBuffer> scan;
    Seen seen;
};

using Notice = std::pair<WPARAM, LPARAM>;

TEST_F(PageViewPages, NextAndPreviousWrapAroundTheReachablePages)
{
    Open();
    AddPages(app.GetCurrentLayout(), { { "a" }, { "a" }, { "a" } }, seen);
    Measure();
    std::vector<int> shown;
    // From page 0 of three, three steps forward give 1, 2 and, wrapping, 0. Two steps back then
    // give 2, wrapping the other way, and 1.
    for (const UINT command : { 32780u, 32780u, 32780u, 32781u, 32781u }) {
        view->SendMessage(WM_COMMAND, command);
        shown.push_back(view->GetShownPage());
    }
    EXPECT_EQ((std::vector<int> { 1, 2, 0, 2, 1 }), shown);
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, ASwitchTellsTheObjectsAroundItAndMakesTheFirstTrendGraphCurrent)
{
    Open();
    // Page 1 starts with a plain object, so its first trend graph has index 1. That is the current
    // object expected after the switch, not simply the first one on the page.
    AddPages(app.GetCurrentLayout(), { { "a" }, { "a", "トレンドグラフ", "トレンドグラフ" } }, seen);
    Measure();
    view->seen.clear();
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 0);
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 7);
    EXPECT_TRUE(Notices().empty()) << "the shown page and a page out of range change nothing";
    EXPECT_EQ(0, view->GetShownPage());
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    EXPECT_EQ(1, view->GetShownPage());
    // Page 0 is told before it is left (code 1) and page 1 after it is shown (code 2).
    EXPECT_EQ((std::vector<Notice> { { 1, 0 }, { 2, 1 } }), Notices());
    EXPECT_EQ(1, app.GetCurrentLayout()->GetCurrentPage());
    EXPECT_EQ(1, app.GetCurrentLayout()->GetCurrentObject(1));
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, ThePageMenuListsAtMost255PagesInColumnsThatFitTheScreen)
{
    Open();
    // 300 pages exceed what the menu takes, so the list has to stop at 255.
    std::vector<std::vector<std::string>> pages(300, std::vector<std::string> {});
    AddPages(app.GetCurrentLayout(), pages, seen);
    app.GetCurrentLayout()->SetPageTitle(1, "Trend");
    win::CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, "画面切替(&P)");
    auto popup = std::make_shared<win::CMenu>();
    popup->CreatePopupMenu();
    view->FillPageMenu(&menu, popup);
    // Without a measurement the popup is still attached as the submenu, but it gets no items.
    EXPECT_EQ(0, popup->GetMenuItemCount()) << "not measuring";
    ASSERT_EQ(popup.get(), menu.GetSubMenu(0));
    Measure();
    view->FillPageMenu(&menu, popup);
    ASSERT_EQ(255, popup->GetMenuItemCount());
    const std::vector<win::MenuItem>& items = popup->GetItems();
    EXPECT_EQ(" 1. ﾍﾟｰｼﾞ", items[0].text);
    EXPECT_EQ(" 2. Trend", items[1].text);
    EXPECT_EQ("255. ﾍﾟｰｼﾞ", items[254].text);
    // An item's id is 0xFE00 plus the page number counted from 1, so 255 pages end at 0xFEFF.
    EXPECT_EQ(0xFE01u, items[0].id);
    EXPECT_EQ(0xFEFFu, items[254].id);
    RECT work {};
    win::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // A row takes the menu height plus 1, and at least one row is assumed. With a work area 1040
    // high and a menu height of 20, 1040 / 21 gives 49 rows, so new columns start at indices 49,
    // 98 and so on. Index 0 never breaks.
    const int rows = std::max(1, int(work.bottom - work.top) / (win::GetSystemMetrics(SM_CYMENU) + 1));
    for (int i = 0; i < 255; ++i)
        EXPECT_EQ(i > 0 && i % rows == 0, items[i].barBreak) << i;
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, APageChosenFromTheMenuIsAnnouncedAroundTheSwitch)
{
    Open();
    AddPages(app.GetCurrentLayout(), { { "a" }, { "a" }, { "a" } }, seen);
    Measure();
    view->seen.clear();
    // 0xFE03 is page number 3, index 2. The menu sends its own notices around the switch, so each
    // code arrives twice where a plain kShowPageMessage gives it once.
    view->SendMessage(WM_COMMAND, 0xFE03);
    EXPECT_EQ(2, view->GetShownPage());
    EXPECT_EQ((std::vector<Notice> { { 1, 0 }, { 1, 0 }, { 2, 2 }, { 2, 2 } }), Notices());
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, TheDisplayPointStaysWithinTheStoreAndEveryMoveDrawsAtOnce)
{
    Open();
    AddPages(app.GetCurrentLayout(), { { "a" } }, seen);
    Measure();
    for (int time : { 1714532401, 1714532402, 1714532403 })
        Scan(time);
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    EXPECT_EQ(2, view->GetDisplayPoint());
    view->seen.clear();
    seen.drawnPoints.clear();
    // Three records give points 0 to 2. One step forward from 2 stays at 2, and three steps back
    // give 1, 0 and 0. A step stopped at either end still draws and still sends its notice.
    for (const UINT command : { 32783u, 32782u, 32782u, 32782u })
        view->SendMessage(WM_COMMAND, command);
    EXPECT_EQ((std::vector<INT64> { 2, 1, 0, 0 }), seen.drawnPoints);
    EXPECT_EQ((std::vector<Notice> { { 4, 2 }, { 3, 1 }, { 3, 0 }, { 3, 0 } }), Notices());
    // The condition's shown record time follows the display point: point 0 is the first scan, and
    // point 1, set below by a notice, the second.
    EXPECT_EQ(1714532401, app.GetCurrentCondition()->ShownRecordTime);
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticeSetPoint, 1);
    EXPECT_EQ(1, view->GetDisplayPoint());
    EXPECT_EQ(1714532402, app.GetCurrentCondition()->ShownRecordTime);
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, TheMeasurementSequenceShowsTheRunningPageAndGoesBackToTheStartupScreen)
{
    // The start-up page gets a Seen of its own, so its child window calls stay apart from those of
    // the running pages.
    Seen startup;
    AddPages(app.GetBootLayout(), { { "s" } }, startup);
    Open();
    AddPages(app.GetCurrentLayout(), { { "a" }, { "a" } }, seen);
    app.Settings().MainWindowRect = RECT { 30, 40, 530, 440 };
    app.SetMeasuring(TRUE);
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    RECT placed;
    frame->GetWindowRect(&placed);
    EXPECT_EQ(30, placed.left) << "the start-up placement is applied";
    // Moves the window away from the stored placement, so the 35 remembered below can only come
    // from the window's actual position.
    frame->MoveWindow(35, 45, 500, 400);
    app.RuntimeFlags().DisplayPrepared = TRUE;
    view->SendMessage(CVexa95View::kSetUpRunningDisplay);
    EXPECT_EQ(35, app.Settings().MainWindowRect.left) << "the start-up placement is remembered";
    EXPECT_GT(startup.destroyed, 0);
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    EXPECT_EQ(1, view->GetShownPage());
    // No record has been scanned yet, so there is no display point.
    EXPECT_EQ(-1, view->GetDisplayPoint());
    Scan(1714532401);
    Scan(1714532402);
    seen.drawnPoints.clear();
    frame->GetActiveDocument()->UpdateAllViews(nullptr, CVexa95View::kHintNewScans);
    // Two scans wait, but one update draws once, at the newest point 1.
    EXPECT_EQ(std::vector<INT64> { 1 }, seen.drawnPoints) << "the shown page draws the newest record";
    frame->MoveWindow(60, 70, 500, 400);
    app.SetMeasuring(FALSE);
    // Drops the earlier calls, so the single TRUE at the end belongs to the return to the start-up
    // screen.
    startup.childShows.clear();
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    EXPECT_EQ(60, app.Settings().ViewWindowRect.left) << "the running placement is remembered";
    frame->GetWindowRect(&placed);
    EXPECT_EQ(35, placed.left) << "and the start-up one applied";
    EXPECT_FALSE(app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(0, view->GetShownPage());
    EXPECT_EQ(-1, view->GetDisplayPoint());
    EXPECT_EQ(std::vector<int> { TRUE }, startup.childShows);
    EXPECT_EQ(app.GetBootLayout(), view->GetShownLayout());
}

TEST_F(PageViewPages, AReloadWhileMeasuringKeepsTheShownPageWhileItStandsAndNothingInLayoutChangeMode)
{
    Open();
    CGraphLayout* layout = app.GetCurrentLayout();
    AddPages(layout, { {}, {} }, seen);
    // Saved with two pages. The third is added afterwards and exists in memory only, so a reload
    // takes it away while it is the shown page.
    ASSERT_TRUE(layout->SaveLayout("Reload", 0));
    AddPages(layout, { {} }, seen);
    Measure();
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 2);
    app.SetLayoutChangeMode(TRUE);
    frame->SendMessage(CVexa95View::kReloadLayoutMessage);
    EXPECT_EQ(3, layout->GetPageCount()) << "layout-change mode";
    app.SetLayoutChangeMode(FALSE);
    frame->SendMessage(CVexa95View::kReloadLayoutMessage);
    EXPECT_EQ(2, layout->GetPageCount());
    EXPECT_EQ(1, view->GetShownPage()) << "the page before the one that went";
    EXPECT_EQ(1, layout->GetCurrentPage());
    // The second reload finds page 1 still present and keeps it, where the first had to fall back
    // from page 2.
    frame->SendMessage(CVexa95View::kReloadLayoutMessage);
    EXPECT_EQ(1, view->GetShownPage());
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewPages, AMonitorInstanceOpensOnItsStoredPageAndKeepsThePageItLeft)
{
    Open();
    AddPages(app.GetCurrentLayout(), { { "a" }, { "a" }, { "a" } }, seen);
    app.SetMonitorInstance(TRUE);
    // SecondPageNo is a page index counted from 0: the value 2 opens the third page, and tearing
    // down stores 1, the page shown at that moment.
    app.Settings().SecondPageNo = 2;
    app.SetMeasuring(TRUE);
    view->SendMessage(CVexa95View::kSetUpRunningDisplay);
    EXPECT_EQ(2, view->GetShownPage());
    view->SendMessage(CVexa95View::kShowPageMessage, 0, 1);
    view->SendMessage(CVexa95View::kTearDownRunningDisplay);
    EXPECT_EQ(1, app.Settings().SecondPageNo);
    app.SetMeasuring(FALSE);
    app.SetMonitorInstance(FALSE);
}

} // namespace
