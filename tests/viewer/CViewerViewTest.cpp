// The viewer's view: the display point, its notices to the page objects, the
// status line, the start page, unloading and the preview of layout-change mode.

#include "ViewerFixture.h"

#include "acquisition/record/ScanValues.h"
#include "model/CConditionInfo.h"
#include "model/CDispChannelInfo.h"
#include "support/SteppedClock.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CMainFrame.h"
#include "viewer/CViewerView.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

#include <functional>
#include <ostream>
#include <utility>

namespace {

using namespace viewer_fixture;

struct Notice {
    std::string object;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Notice& notice)
{
    return out << notice.object << " " << std::hex << notice.message << std::dec << "(" << notice.wParam << ", "
               << notice.lParam << ")";
}

// Records the display-point messages it is handed.
class NoticeRecorder : public CDisplayObjectInfo {
public:
    NoticeRecorder(std::string name, bool scaledGraph, std::vector<Notice>& log)
        : m_name(std::move(name))
        , m_log(log)
    {
        if (scaledGraph)
            itemState |= kScaledGraph;
    }
    int OnMessage(win::MSG* msg) override
    {
        if (msg->message == 0x83EB || msg->message == 0x83EE)
            m_log.push_back(Notice { m_name, msg->message, msg->wParam, msg->lParam });
        return 0;
    }

private:
    std::string m_name;
    std::vector<Notice>& m_log;
};

// The program shows times in its own time zone, which it sets at start-up.
std::string LocalClock(INT64 time)
{
    const std::tm parts = LocalTimeOf(time);
    return FormatText("%04d/%02d/%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
        parts.tm_hour, parts.tm_min, parts.tm_sec);
}

class ViewerView : public ViewerFixture {
protected:
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app.m_pMainWnd); }

    void Open(const Recording& recording, const char* name = "shown.SBD")
    {
        Record(DataPath(name), recording);
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath(name).c_str()));
    }
    // Pages of named recorders; a name starting with '*' is a scaled graph.
    void AddPages(const std::vector<std::vector<std::string>>& pages)
    {
        CGraphLayout& layout = *m_app.GetCurrentLayout();
        layout.Pages.clear();
        for (const std::vector<std::string>& names : pages) {
            CDisplayObjectPageInfo page;
            for (const std::string& name : names)
                page.AppendObject(std::make_unique<NoticeRecorder>(name, name[0] == '*', m_log));
            layout.Pages.push_back(std::move(page));
        }
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return View()->SendMessage(message, wParam, lParam);
    }
    void Command(UINT id) const { Send(WM_COMMAND, id); }
    void Key(UINT key) const
    {
        win::MSG msg;
        msg.hwnd = View()->GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = 0;
        View()->PreTranslateMessage(&msg);
    }
    INT64 ShownTime() { return m_app.DisplayScan().GetTimeMs(); }

    std::vector<Notice> m_log;
};

TEST_F(ViewerView, PointCommandsAndKeysStayWithinTheRecordsAndAlwaysNotify)
{
    const INT64 start = kMay1 * 1000;
    Open(Recording().Start(kMay1).Records(3));
    AddPages({ { "a" } });
    struct Step {
        const char* what;
        std::function<void()> act;
        INT64 point;
        WPARAM notice;
    };
    const Step steps[] = {
        { "previous at the first record", [&] { Command(32782); }, 0, 3 },
        { "next", [&] { Command(32783); }, 1, 4 },
        { "Right", [&] { Key(VK_RIGHT); }, 2, 4 },
        { "next at the last record", [&] { Command(32783); }, 2, 4 },
        { "Left", [&] { Key(VK_LEFT); }, 1, 3 },
        { "previous", [&] { Command(32782); }, 0, 3 },
        { "Left at the first record", [&] { Key(VK_LEFT); }, 0, 3 },
    };
    for (const Step& step : steps) {
        m_log.clear();
        step.act();
        EXPECT_EQ(step.point, View()->GetDisplayPoint()) << step.what;
        EXPECT_EQ(step.point, m_app.GetDisplayPoint()) << step.what;
        EXPECT_EQ(start + 1000 * step.point, ShownTime()) << step.what;
        EXPECT_EQ(std::vector<Notice>({ { "a", 0x83EB, step.notice, LPARAM(step.point) } }), m_log) << step.what;
    }
}

class ViewerWithoutStartupPages : public ViewerView {
protected:
    std::string StartupLayoutText() const override { return ""; }
};

// The main window's place on the start-up page is kept when a data set loads, also from a start-up layout
// without pages.
TEST_F(ViewerWithoutStartupPages, LoadingADataSetKeepsTheMainWindowsPlace)
{
    ASSERT_EQ(0, m_app.GetBootLayout()->GetPageCount());
    Frame()->MoveWindow(40, 50, 700, 500);
    RECT placed {};
    Frame()->GetWindowRect(&placed);
    Open(Recording().Start(kMay1).Records(3));
    const RECT& kept = m_app.Settings().MainWindowRect;
    EXPECT_EQ(placed.left, kept.left);
    EXPECT_EQ(placed.top, kept.top);
    EXPECT_EQ(placed.right, kept.right);
    EXPECT_EQ(placed.bottom, kept.bottom);
    EXPECT_EQ(0, m_app.Settings().MainWindowMax);
}

TEST_F(ViewerView, InLayoutChangeModeTheArrowKeysLeaveThePointAlone)
{
    Open(Recording().Start(kMay1).Records(3));
    m_app.SetLayoutChangeMode(TRUE);
    Key(VK_RIGHT);
    m_app.SetLayoutChangeMode(FALSE);
    EXPECT_EQ(0, View()->GetDisplayPoint());
}

TEST_F(ViewerView, TheSyncCommandWaitsForAFileAndTheOrderButtonsForOneSelectedObject)
{
    const auto state = [this](UINT id) {
        win::CCmdUI ui(id);
        View()->OnUpdateCommandUI(&ui);
        return std::pair<BOOL, int>(ui.IsEnabled(), ui.GetCheck());
    };
    EXPECT_FALSE(state(32785).first);
    Open(Recording().Start(kMay1).Records(2));
    EXPECT_TRUE(state(32785).first);

    AddPages({ { "a", "b" } });
    m_app.SetLayoutChangeMode(TRUE);
    const int one[] = { 1 };
    m_app.GetCurrentLayout()->SelectObjects(0, 1, one, FALSE);
    EXPECT_EQ(std::make_pair(TRUE, 1), state(32835));
    EXPECT_EQ(std::make_pair(TRUE, 1), state(32836));
    const int both[] = { 0, 1 };
    m_app.GetCurrentLayout()->SelectObjects(0, 2, both, FALSE);
    EXPECT_EQ(std::make_pair(FALSE, 0), state(32835));
    m_app.SetLayoutChangeMode(FALSE);
}

TEST_F(ViewerView, NextWithoutRecordsStaysAtTheFirst)
{
    View()->OnNextPoint();
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(0, m_app.GetDisplayPoint());
}

TEST_F(ViewerView, SettingThePointTellsEveryObjectOfEveryPageInOrder)
{
    Open(Recording().Start(kMay1).Records(5));
    AddPages({ { "a", "*trend", "b" }, { "c" } });

    Send(0x83EB, 5, 3);

    EXPECT_EQ(3, View()->GetDisplayPoint());
    EXPECT_EQ(3, m_app.GetDisplayPoint());
    EXPECT_EQ(kMay1 * 1000 + 3000, ShownTime());
    const std::vector<Notice> expected {
        // offered to the shown page first
        { "a", 0x83EB, 5, 3 },
        { "*trend", 0x83EB, 5, 3 },
        { "b", 0x83EB, 5, 3 },
        // then the broadcast: lParam stays as the scaled graph left it
        { "a", 0x83EE, 3, 0 },
        { "*trend", 0x83EB, 5, 3 },
        { "b", 0x83EE, 3, 3 },
        { "c", 0x83EE, 3, 3 },
    };
    EXPECT_EQ(expected, m_log);
}

TEST_F(ViewerView, TheTrendsCursorMovesOnlyTheApplicationsPointUntilTheSync)
{
    Open(Recording().Start(kMay1).Records(5));
    AddPages({ { "a" }, { "b" } });
    const std::string status = View()->GetStatusText();

    EXPECT_EQ(0, Send(0x83ED, 4));

    EXPECT_EQ(4, m_app.GetDisplayPoint());
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(status, View()->GetStatusText());
    EXPECT_EQ(kMay1 * 1000, ShownTime());
    EXPECT_TRUE(m_log.empty());

    Command(32785);

    EXPECT_EQ(4, View()->GetDisplayPoint());
    EXPECT_EQ(kMay1 * 1000 + 4000, ShownTime());
    EXPECT_EQ(std::vector<Notice>({ { "a", 0x83EE, 4, 0 }, { "b", 0x83EE, 4, 0 } }), m_log);
}

TEST_F(ViewerView, TheStatusLineShowsTheRecordsTimeThePointAndThePage)
{
    EXPECT_EQ(" 画面 1 ", View()->GetStatusText());
    struct Case {
        int interval;
        const char* status;
    };
    const Case cases[] = {
        { 250, " %s.250  2  画面 1 " },
        { 999, " %s.250  2  画面 1 " },
        { 1000, " %s  2  画面 1 " },
    };
    for (const Case& c : cases) {
        Open(Recording().Start(kMay1).Records(3).Step(250).Interval(c.interval));
        Command(32783);
        EXPECT_EQ(FormatText(c.status, LocalClock(kMay1).c_str()), View()->GetStatusText()) << c.interval;
    }
}

TEST_F(ViewerView, UnloadingShowsTheStartupPageAgainAndASecondFileOpens)
{
    WriteFileBytes(Path("Recorded.dpe"),
        "[共通情報]\r\nModuleMax=0,0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n[ページ情報_002]\r\nPageSize=300,"
        "200\r\n");
    Open(Recording().Start(kMay1).Records(3));
    Command(32783);
    EXPECT_EQ(CViewerDoc::kDataSetLoaded, WPARAM(Frame()->GetProgramState()));
    EXPECT_TRUE(m_app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(m_app.GetCurrentLayout(), View()->GetShownLayout());

    Document()->UnloadDataSet();

    EXPECT_FALSE(m_app.IsMeasuring());
    EXPECT_FALSE(m_app.IsDataSetShown());
    EXPECT_FALSE(m_app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(0, Store().GetRecordCount());
    EXPECT_EQ(0, Document()->GetRecordCount());
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(0, m_app.GetDisplayPoint());
    EXPECT_EQ(m_app.GetBootLayout(), View()->GetShownLayout());
    EXPECT_EQ(m_app.GetWindowTitle(), Document()->GetTitle());
    EXPECT_EQ(CViewerDoc::kDataSetUnloaded, WPARAM(Frame()->GetProgramState()));

    Open(Recording().Start(kMay1 + 100).Records(4), "second.SBD");

    EXPECT_EQ(4, Store().GetRecordCount());
    EXPECT_EQ("second.SBD", Document()->GetTitle());
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(2, m_app.GetCurrentLayout()->GetPageCount());
    std::remove(Path("Recorded.dpe").c_str());
}

TEST_F(ViewerView, OpeningAnotherFileUnloadsTheFirstOnTheWay)
{
    Open(Recording().Start(kMay1).Records(3));
    Command(32783);
    Open(Recording().Start(kMay1 + 100).Records(2), "second.SBD");

    EXPECT_EQ(2, Store().GetRecordCount());
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ((kMay1 + 100) * 1000, ShownTime());
}

// The command line's start page, when the file's layout has it.
class ViewerStartPage : public ViewerView {
protected:
    std::vector<std::string> Arguments() const override { return { "-P", m_startPage }; }
    void SetUp() override
    {
        WriteFileBytes(Path("Recorded.dpe"),
            "[共通情報]\r\nModuleMax=0,0,0\r\n[ページ情報_001]\r\nPageSize=300,200\r\n"
            "[ページ情報_002]\r\nPageSize=300,200\r\n[ページ情報_003]\r\nPageSize=300,200\r\n");
        ViewerView::SetUp();
    }
    void TearDown() override
    {
        ViewerView::TearDown();
        std::remove(Path("Recorded.dpe").c_str());
    }
    std::string m_startPage;
};

class ViewerStartPageInside : public ViewerStartPage {
protected:
    ViewerStartPageInside() { m_startPage = "2"; }
};

class ViewerStartPageBeyond : public ViewerStartPage {
protected:
    ViewerStartPageBeyond() { m_startPage = "3"; }
};

TEST_F(ViewerStartPageInside, OpensOnThatPage)
{
    Open(Recording().Start(kMay1).Records(2));
    EXPECT_EQ(2, View()->GetShownPage());
    EXPECT_EQ(2, m_app.GetCurrentLayout()->GetCurrentPage());
    EXPECT_EQ(0, View()->GetDisplayPoint());
    EXPECT_EQ(FormatText(" %s  1  画面 3 ", LocalClock(kMay1).c_str()), View()->GetStatusText());
}

TEST_F(ViewerStartPageBeyond, OpensOnTheFirstPage)
{
    Open(Recording().Start(kMay1).Records(2));
    EXPECT_EQ(0, View()->GetShownPage());
}

// Layout-change mode without a file edits the pages over empty records.
class ViewerPreview : public ViewerView {
protected:
    void WriteCondition(const std::string& name, int saveInterval)
    {
        CConditionInfoAll set;
        set.EnsureCondition();
        set.SetChannelCounts(1, 0);
        CConditionInfo& header = *set.GetCondition();
        header.Interval = 100;
        header.SaveInterval = saveInterval;
        header.RecorderType = { 18 };
        header.RecorderChannelMax = { 1 };
        header.RecorderMax = 1;
        set.GetChannel(0)->DataType = kScanFloat;
        ASSERT_TRUE(set.Save(name, nullptr));
    }
};

TEST_F(ViewerPreview, HoldsAHundredRecordsAtTheRecordingIntervalUntilClosed)
{
    zmotest::SteppedClock clock(kMay1);
    WriteCondition("Only", 500);
    m_app.GetCurrentLayout()->SetLayoutName("Only");

    ASSERT_TRUE(View()->PrepareConditionPreview());

    ASSERT_EQ(100, Store().GetRecordCount());
    EXPECT_EQ(kMay1 * 1000, Store().GetRecordTimeMs(0));
    EXPECT_EQ(kMay1 * 1000 + 500 * 99, Store().GetRecordTimeMs(99));
    EXPECT_EQ(100, Document()->GetRecordCount());
    EXPECT_TRUE(m_app.IsDataSetShown());
    EXPECT_FALSE(m_app.IsMeasuring());
    EXPECT_EQ("Only", m_app.Settings().ActiveTitle);
    EXPECT_EQ(0, View()->GetDisplayPoint());

    View()->ClosePreview();

    EXPECT_EQ(0, Store().GetRecordCount());
    EXPECT_FALSE(m_app.IsDataSetShown());
    EXPECT_EQ("", m_app.GetCurrentLayout()->GetLayoutName());
    EXPECT_FALSE(m_app.RuntimeFlags().DisplayPrepared);
}

TEST_F(ViewerPreview, WithoutConditionsWarnsAndMakesNone)
{
    m_app.GetCurrentLayout()->SetLayoutName("");

    EXPECT_FALSE(View()->PrepareConditionPreview());

    const auto boxes = NewMessageBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("計測条件が登録されていません。", boxes[0].text);
    EXPECT_EQ("警告", boxes[0].caption);
    EXPECT_FALSE(m_app.IsDataSetShown());
}

TEST_F(ViewerPreview, StartupScreenEditingShowsTheStartupLayoutAsPagesAndGoesBack)
{
    View()->OnStartupScreenEdit();

    EXPECT_TRUE(m_app.IsLayoutChangeMode());
    EXPECT_TRUE(m_app.RuntimeFlags().DisplayPrepared);
    EXPECT_EQ(CViewerApp::kBootLayoutName, m_app.GetCurrentLayout()->GetLayoutName());
    EXPECT_EQ(m_app.GetCurrentLayout(), View()->GetShownLayout());

    View()->OnStartupScreenEdit();

    EXPECT_FALSE(m_app.IsLayoutChangeMode());
    EXPECT_FALSE(m_app.RuntimeFlags().DisplayPrepared);
    EXPECT_FALSE(m_app.RuntimeFlags().BootLayoutEdited);
    EXPECT_EQ(m_app.GetBootLayout(), View()->GetShownLayout());
}

} // namespace
