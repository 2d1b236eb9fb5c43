// The data-link bar: its slider spans the loaded records and moves the
// display point while a file is loaded outside layout-change mode.

#include "ViewerFixture.h"

#include "viewer/CDataLinkBar.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/testing/ControlInput.h"

#include <functional>

namespace {

using namespace viewer_fixture;

class DataLinkBar : public ViewerFixture {
protected:
    CViewerFrame* Frame() const { return dynamic_cast<CViewerFrame*>(m_app.m_pMainWnd); }
    CDataLinkBar* Bar() const { return Frame()->GetDataLinkBar(); }
    win::CSliderCtrl& Slider() const { return *Bar()->GetSlider(); }
    CViewerView* View() const { return dynamic_cast<CViewerView*>(Document()->GetFirstView()); }
    void Open(int records)
    {
        Record(DataPath("bar.SBD"), Recording().Start(kMay1).Records(records));
        ASSERT_NE(nullptr, m_app.OpenDocumentFile(DataPath("bar.SBD").c_str()));
    }
};

// A file named on the command line opens while the frame is not yet the main window.
class DataLinkBarFromCommandLine : public DataLinkBar {
protected:
    void SetUp() override
    {
        const std::string folder = zmotest::TestFolder() + "/given";
        win::RemoveFolderTree(folder);
        ASSERT_TRUE(win::CreateFolders(folder));
        m_given = folder + "/given.SBD";
        Record(m_given, Recording().Start(kMay1).Records(250));
        DataLinkBar::SetUp();
    }
    std::vector<std::string> Arguments() const override { return { "-R", m_given }; }

    std::string m_given;
};

TEST_F(DataLinkBarFromCommandLine, TheSliderReachesTheLastRecordOfTheFileOpenedAtStart)
{
    ASSERT_EQ(250, Store().GetRecordCount());
    EXPECT_EQ(0, Slider().GetRangeMin());
    EXPECT_EQ(249, Slider().GetRangeMax());
    EXPECT_EQ(10, Slider().GetPageSize());
}

TEST_F(DataLinkBar, TheSliderSpansTheLoadedRecordsWithAPageOfAHundredthButAtLeastTen)
{
    ASSERT_NE(nullptr, Bar());
    struct Case {
        int records;
        int last;
        int page;
    };
    for (const Case& c : { Case { 1, 0, 10 }, Case { 150, 149, 10 }, Case { 5000, 4999, 50 } }) {
        Open(c.records);
        EXPECT_EQ(0, Slider().GetRangeMin()) << c.records;
        EXPECT_EQ(c.last, Slider().GetRangeMax()) << c.records;
        EXPECT_EQ(1, Slider().GetLineSize()) << c.records;
        EXPECT_EQ(c.page, Slider().GetPageSize()) << c.records;
    }
    Document()->UnloadDataSet();
    EXPECT_EQ(0, Slider().GetRangeMax());
}

TEST_F(DataLinkBar, MovingTheSliderMovesTheDisplayPointAndTheStatusLineFollows)
{
    Open(150);
    struct Step {
        const char* what;
        std::function<void()> act;
        INT64 point;
    };
    const Step steps[] = {
        { "line down", [&] { win::testing::ScrollBarAction(Slider(), SB_CTL, SB_LINEDOWN); }, 1 },
        { "page down", [&] { win::testing::ScrollBarAction(Slider(), SB_CTL, SB_PAGEDOWN); }, 11 },
        { "the thumb dragged", [&] { win::testing::DragSliderThumb(Slider(), 100); }, 100 },
        { "to the end", [&] { win::testing::ScrollBarAction(Slider(), SB_CTL, SB_BOTTOM); }, 149 },
        { "page up", [&] { win::testing::ScrollBarAction(Slider(), SB_CTL, SB_PAGEUP); }, 139 },
        { "to the start", [&] { win::testing::ScrollBarAction(Slider(), SB_CTL, SB_TOP); }, 0 },
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(step.point, View()->GetDisplayPoint()) << step.what;
        EXPECT_EQ(step.point, m_app.GetDisplayPoint()) << step.what;
        EXPECT_NE(std::string::npos,
            View()->GetStatusText().find(FormatText("  %lld  ", static_cast<long long>(step.point + 1))))
            << step.what;
    }
    View()->SendMessage(WM_COMMAND, CViewerView::kNextPointCommand);
    EXPECT_EQ(1, Slider().GetPos()) << "a command moves the thumb with the point";
}

TEST_F(DataLinkBar, TheSliderMovesNothingInLayoutChangeModeOrWithoutAFile)
{
    win::testing::DragSliderThumb(Slider(), 5);
    EXPECT_EQ(0, View()->GetDisplayPoint()) << "without a file";

    Open(150);
    m_app.SetLayoutChangeMode(TRUE);
    win::testing::DragSliderThumb(Slider(), 50);
    m_app.SetLayoutChangeMode(FALSE);
    EXPECT_EQ(0, View()->GetDisplayPoint()) << "in layout-change mode";
}

TEST_F(DataLinkBar, TheViewGivesItTheFramesWidth)
{
    Frame()->MoveWindow(0, 0, 900, 500);
    RECT frame;
    Frame()->GetWindowRect(&frame);
    RECT bar;
    Bar()->GetWindowRect(&bar);
    EXPECT_EQ(frame.right - frame.left, bar.right - bar.left);
}

TEST_F(DataLinkBar, ItsCommandShowsAndHidesItAndFullScreenHidesItUntilItEnds)
{
    ASSERT_TRUE(Bar()->IsVisible());
    Frame()->SendMessage(WM_COMMAND, CMainFrame::kDataLinkBarCommand);
    EXPECT_FALSE(Bar()->IsVisible());
    Frame()->SendMessage(WM_COMMAND, CMainFrame::kDataLinkBarCommand);
    EXPECT_TRUE(Bar()->IsVisible());

    Frame()->ToggleFullScreen();
    EXPECT_FALSE(Bar()->IsVisible());
    Frame()->ToggleFullScreen();
    EXPECT_TRUE(Bar()->IsVisible());
}

} // namespace
