// The trend graph as a user of the viewer meets it: a recorded file opens
// with its trend at the first record, the bar walks the recording, a click
// and Shift with the arrows move the display point, synchronised trends on
// other pages follow, and a section goes to a CSV file.

#include "ViewerFixture.h"

#include "objects/trend/CLineCursor.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/DisplayObjectHook.h"
#include "viewer/CDataLinkBar.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/ControlInput.h"
#include "win/testing/InputScript.h"
#include "win/testing/PopupMenus.h"

#include <cmath>

namespace {

using namespace viewer_fixture;

constexpr RECT kTrendPlace { 10, 10, 610, 330 };

class ViewerTrend : public ViewerFixture {
protected:
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }

    // A recording of 600 records a second apart whose layout has a trend on each of its pages.
    void OpenWithTrends(int pages)
    {
        Record(DataPath("trend.SBD"), Recording().Start(kMay1).Records(600).Channels(2));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("trend.SBD").c_str()));
        CGraphLayout& layout = *m_app.GetCurrentLayout();
        layout.Pages.clear();
        for (int page = 0; page < pages; ++page) {
            std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("トレンドグラフ"));
            auto* trend = dynamic_cast<CTrendV4Object*>(object.get());
            ASSERT_NE(nullptr, trend);
            trend->DrawRect = kTrendPlace;
            trend->XTimeWidth = 60;
            trend->MsgDisp = 0;
            for (int channel = 0; channel < 2; ++channel) {
                CTrendV4ScaleInfo entry;
                entry.ChIdx = channel;
                entry.YScaleMax = 10000;
                trend->ScaleInfos.push_back(entry);
            }
            CDisplayObjectPageInfo shown;
            shown.AppendObject(std::move(object));
            layout.Pages.push_back(std::move(shown));
        }
        Document()->UpdateAllViews(nullptr, CViewerView::kHintPagesRebuilt);
    }
    CTrendV4Object& Trend(int page)
    {
        return dynamic_cast<CTrendV4Object&>(*m_app.GetCurrentLayout()->GetObject(page, 0));
    }
    // Input as the user gives it to the view: through its pre-translation, at client points.
    void Input(UINT message, POINT client, WPARAM wParam = 0)
    {
        win::MSG msg;
        msg.hwnd = View()->GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = MAKELPARAM(unsigned(client.x), unsigned(client.y));
        msg.pt = client;
        View()->ClientToScreen(&msg.pt);
        if (!View()->PreTranslateMessage(&msg))
            View()->SendMessage(message, wParam, msg.lParam);
    }
    void Key(UINT key) { Input(WM_KEYDOWN, POINT {}, key); }
    int XOf(CTrendV4Object& trend, INT64 record)
    {
        double start = 0;
        trend.GetTimeAxisRange(&start, nullptr, nullptr);
        return trend.DisplayCursor().ValueToX(static_cast<double>(Store().GetRecordTimeMs(record)) / 1000 - start);
    }
    POINT InPlot(CTrendV4Object& trend, INT64 record)
    {
        return POINT { XOf(trend, record), (trend.PlotRect.top + trend.PlotRect.bottom) / 2 };
    }
};

} // namespace

TEST_F(ViewerTrend, AFileOpensAtItsFirstRecordAndTheBarWalksThroughIt)
{
    OpenWithTrends(1);
    CTrendV4Object& trend = Trend(0);
    EXPECT_EQ(0, trend.ScrollRecord) << "the first record, not the end";
    EXPECT_EQ(0, trend.CursorRecord) << "the item table reads out record 1";
    EXPECT_EQ(600, trend.ScrollMax);
    win::testing::ScrollBarAction(trend.TimeScrollBar(), SB_CTL, SB_PAGEDOWN);
    win::testing::DrainMessages();
    EXPECT_EQ(trend.ScrollPage, trend.ScrollRecord);
    win::testing::DragSliderThumb(trend.TimeScrollBar(), 400);
    win::testing::DrainMessages();
    EXPECT_EQ(400, trend.ScrollRecord);
}

TEST_F(ViewerTrend, AClickAndShiftWithTheArrowsMoveTheDisplayPoint)
{
    OpenWithTrends(1);
    CTrendV4Object& trend = Trend(0);
    Input(WM_LBUTTONDOWN, InPlot(trend, 25));
    Input(WM_LBUTTONUP, InPlot(trend, 25));
    EXPECT_EQ(25, trend.CursorRecord);
    EXPECT_EQ(25, View()->GetDisplayPoint());
    EXPECT_NE(std::string::npos, View()->GetStatusText().find("  26  ")) << View()->GetStatusText();
    {
        const win::testing::HeldKeys shift({ VK_SHIFT });
        Key(VK_RIGHT);
        Key(VK_RIGHT);
        Key(VK_LEFT);
    }
    EXPECT_EQ(26, trend.CursorRecord);
    EXPECT_EQ(26, View()->GetDisplayPoint());
    Key(VK_RIGHT);
    EXPECT_EQ(27, View()->GetDisplayPoint()) << "a plain arrow steps the view's point";
    EXPECT_EQ(27, trend.CursorRecord) << "and the trend follows it";
}

TEST_F(ViewerTrend, SynchronisedTrendsOnOtherPagesFollowTheDisplayPoint)
{
    OpenWithTrends(2);
    auto* frame = dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd);
    ASSERT_NE(nullptr, frame);
    win::testing::DragSliderThumb(*frame->GetDataLinkBar()->GetSlider(), 300);
    win::testing::DrainMessages();
    EXPECT_EQ(300, View()->GetDisplayPoint());
    EXPECT_EQ(300, Trend(1).CursorRecord) << "page 2's trend";

    Trend(0).RealDouki = 0;
    Input(WM_LBUTTONDOWN, InPlot(Trend(0), Trend(0).ScrollRecord + 5));
    const INT64 cursor = Trend(0).CursorRecord;
    EXPECT_EQ(300, View()->GetDisplayPoint()) << "an unsynchronised cursor moves only the application's point";
    EXPECT_EQ(cursor, m_app.GetDisplayPoint());
    View()->SendMessage(WM_COMMAND, CViewerView::kSyncPointsCommand, 0);
    EXPECT_EQ(cursor, View()->GetDisplayPoint());
    EXPECT_EQ(cursor, Trend(1).CursorRecord);
}

TEST_F(ViewerTrend, ASectionFromTheContextMenuShowsItsStatisticsAndGoesToCsv)
{
    OpenWithTrends(1);
    CTrendV4Object& trend = Trend(0);
    trend.SelectionDialogHide = 0;
    const auto rightClick = [&](INT64 record, UINT command) {
        Input(WM_LBUTTONDOWN, InPlot(trend, record));
        Input(WM_LBUTTONUP, InPlot(trend, record));
        win::testing::AnswerNextPopupMenu(command);
        const POINT at = InPlot(trend, record);
        win::testing::SendContextMenu(*View(), at.x, at.y);
    };
    rightClick(10, 32889);
    rightClick(20, 32890);
    ASSERT_FALSE(win::testing::PopupMenus().empty());
    const auto& offered = win::testing::PopupMenus().front().items;
    std::vector<std::string> texts;
    for (const win::MenuItem& item : offered)
        texts.push_back(item.text);
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "区間開始ポイント登録"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "区間終了ポイント登録"));
    EXPECT_EQ(10, trend.SectionStart);
    EXPECT_EQ(20, trend.SectionEnd);
    ASSERT_NE(nullptr, trend.SectionWindow().GetSafeHwnd());
    EXPECT_TRUE(trend.SectionWindow().IsWindowVisible());
    EXPECT_EQ(11, trend.SectionWindow().GetStatistics().GetCount(0));

    const std::string csv = m_data + "/CSV/10-20.csv";
    win::testing::AnswerNextFileDialog(true, { csv });
    rightClick(15, 32888);
    const std::string text = ReadFileBytes(csv);
    EXPECT_EQ(0u, text.find("DATE,TIME,")) << text.substr(0, 80);
    EXPECT_EQ(2 + 11, std::count(text.begin(), text.end(), '\n')) << "titles, units and the section's records";
}

namespace {

constexpr int kLongRecords = 300000;
constexpr int kLongStepMs = 10;
constexpr SIZE kLongPage { 640, 400 };

// Three float channels of a record every 10 ms, with values that are not ordinary here and there: several
// hundred records a pixel column of a trend over the whole recording.
void RecordLongFloats(const std::string& path)
{
    auto condition = MakeCondition(3, 0, "Long");
    condition->SaveInterval = kLongStepMs;
    condition->Interval = kLongStepMs;
    DispChannelList channels = MakeChannels({ { kScanFloat, 1 }, { kScanFloat, 1 }, { kScanFloat, 1 } });
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels, nullptr)) << path;
    file.SetStartTime(kMay1);
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < kLongRecords; ++i) {
        scan.SetTimeMs(kMay1 * 1000 + static_cast<INT64>(i) * kLongStepMs);
        scan.SetChannelValue(0, i % 7919 == 0 ? std::nan("") : 50 + 45 * std::sin(i / 3000.0));
        scan.SetChannelValue(1, i % 10007 == 0 ? 1e30 : 10 + (i / 9000) % 8 * 10.0);
        scan.SetChannelValue(2, i % 12011 == 0 ? HUGE_VAL : 50 + 40 * std::cos(i / 700.0));
        ASSERT_GT(file.AppendRecord(scan, 0), 0);
    }
    ASSERT_TRUE(file.Close());
}

class ViewerLongTrend : public ViewerTrend {
protected:
    void OpenWithFullRangeTrend()
    {
        RecordLongFloats(DataPath("long.SBD"));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("long.SBD").c_str()));
        ASSERT_EQ(kLongRecords, Store().GetRecordCount());
        CGraphLayout& layout = *m_app.GetCurrentLayout();
        layout.Pages.clear();
        std::unique_ptr<CDisplayObjectInfo> object(CreateDisplayObject("トレンドグラフ"));
        auto* trend = dynamic_cast<CTrendV4Object*>(object.get());
        ASSERT_NE(nullptr, trend);
        trend->DrawRect = RECT { 0, 0, kLongPage.cx, kLongPage.cy };
        trend->XTimeWidth = kLongRecords * kLongStepMs / 1000 + 1;
        trend->MsgDisp = 0;
        for (int channel = 0; channel < 3; ++channel) {
            CTrendV4ScaleInfo entry;
            entry.ChIdx = channel;
            entry.YScaleMax = 100;
            entry.LineColor = RGB(200, 40 * channel, 30);
            trend->ScaleInfos.push_back(entry);
        }
        CDisplayObjectPageInfo shown;
        shown.SetPageSize(kLongPage);
        shown.AppendObject(std::move(object));
        layout.Pages.push_back(std::move(shown));
        Document()->UpdateAllViews(nullptr, CViewerView::kHintPagesRebuilt);
    }
    win::Image DrawnPage()
    {
        win::Image image(kLongPage.cx, kLongPage.cy);
        win::CDC dc(image);
        View()->DrawPage(&dc, 0);
        return image;
    }
    void Scroll(int code)
    {
        win::testing::ScrollBarAction(Trend(0).TimeScrollBar(), SB_CTL, code);
        win::testing::DrainMessages();
    }
    // The store forgets what it summed up as it loaded, so that a draw reads every record.
    void ForgetTheLoadsSummaries()
    {
        CGetBuffer layout;
        layout.Assign(Store().GetTemplate());
        Store().TakeLayout(layout);
    }
};

int PixelsApart(const win::Image& a, const win::Image& b)
{
    int apart = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            apart += a.GetPixel(x, y) != b.GetPixel(x, y) ? 1 : 0;
    return apart;
}

} // namespace

// A long recording drawn over its whole range, and from a quarter of it on, from what the load summed up is the
// drawing of every record read again.
TEST_F(ViewerLongTrend, AFullRangeDrawAfterTheLoadIsTheDrawOfEveryRecord)
{
    OpenWithFullRangeTrend();
    const win::Image whole = DrawnPage();
    Scroll(SB_PAGEDOWN);
    const INT64 quarter = Trend(0).ScrollRecord;
    ASSERT_GT(quarter, 0);
    const win::Image fromQuarter = DrawnPage();
    ForgetTheLoadsSummaries();
    const win::Image fromQuarterRead = DrawnPage();
    Scroll(SB_LEFT);
    ASSERT_EQ(0, Trend(0).ScrollRecord);
    const win::Image wholeRead = DrawnPage();

    EXPECT_EQ(0, PixelsApart(whole, wholeRead));
    EXPECT_EQ(0, PixelsApart(fromQuarter, fromQuarterRead));
    EXPECT_GT(PixelsApart(whole, fromQuarter), 1000) << "the second range shows other records";
}
