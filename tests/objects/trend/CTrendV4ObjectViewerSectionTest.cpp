// The viewer trend's section: its points by command, the statistics window,
// the context menu and the export of a section.

#include "ViewerTrendFixture.h"
#include "objects/trend/CTrendV4SectionDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/testing/PopupMenus.h"

#include <algorithm>
#include <string>

namespace {

constexpr UINT kToggleWindow = 32855;
constexpr UINT kRegister = 32856;
constexpr UINT kClear = 32857;
constexpr UINT kSectionCsv = 32888;
constexpr UINT kStartPoint = 32889;
constexpr UINT kEndPoint = 32890;

class ViewerSection : public trendtest::ViewerTrendFixture {
protected:
    ViewerSection()
    {
        Fill(200, 1000);
        Prepare();
        layout.SetCurrentObject(0, 0);
        trend->SelectionDialogHide = 0;
    }
    void At(int record) { trend->SetCursorRecord(record); }
    CTrendV4SectionDlg& Window() { return trend->SectionWindow(); }
    bool WindowShown() { return Window().GetSafeHwnd() != nullptr && Window().IsWindowVisible(); }
    std::pair<INT64, INT64> Points() const { return { trend->SectionStart, trend->SectionEnd }; }
    std::pair<INT64, INT64> Copies() const { return { app.GetSectionStartCopy(), app.GetSectionEndCopy() }; }
    void AddPointRecords(std::initializer_list<INT64> records)
    {
        for (INT64 record : records) {
            auto point = std::make_unique<CTrendV4PointInfo>();
            point->PositionKind = CTrendV4PointInfo::kAtRecord;
            point->RecordIndex = record;
            trend->PointInfos.push_back(std::move(point));
        }
    }
    // A right click at a page point, as the view hands it to the shown page.
    int RightClick(POINT page)
    {
        POINT screen = page;
        view.ClientToScreen(&screen);
        return Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.GetSafeHwnd()),
            MAKELPARAM(unsigned(screen.x) & 0xFFFF, unsigned(screen.y) & 0xFFFF));
    }
    POINT InPlot() const { return POINT { trend->PlotRect.left + 20, MidY() }; }
    static const win::MenuItem* Item(const std::vector<win::MenuItem>& items, UINT id)
    {
        const auto found = std::find_if(items.begin(), items.end(), [id](const win::MenuItem& i) { return i.id == id; });
        return found != items.end() ? &*found : nullptr;
    }
};

} // namespace

TEST_F(ViewerSection, RegisteringThreeTimesGivesStartThenEndThenANewStart)
{
    At(10);
    EXPECT_EQ(1, Command(kRegister));
    EXPECT_EQ(std::make_pair(INT64(10), INT64(-1)), Points());
    EXPECT_EQ(Points(), Copies());
    EXPECT_TRUE(WindowShown()) << "shown by itself";
    EXPECT_TRUE(trend->StartCursor().IsShown());

    At(20);
    EXPECT_EQ(20, Window().GetPointB()) << "the cursor stands for the section's end meanwhile";
    Command(kRegister);
    EXPECT_EQ(std::make_pair(INT64(10), INT64(20)), Points());
    EXPECT_EQ(Points(), Copies());
    EXPECT_EQ(11, Window().GetStatistics().GetCount(0)) << "statistics over the section";

    At(30);
    Command(kRegister);
    EXPECT_EQ(std::make_pair(INT64(30), INT64(-1)), Points());
    EXPECT_EQ(Points(), Copies());
    EXPECT_TRUE(trend->StartCursor().IsShown());
}

TEST_F(ViewerSection, TheEndAloneIsDrawnWithoutStatistics)
{
    At(50);
    EXPECT_EQ(1, Command(kEndPoint));
    EXPECT_EQ(std::make_pair(INT64(-1), INT64(50)), Points());
    EXPECT_TRUE(trend->EndCursor().IsShown());
    EXPECT_EQ(0, Window().GetStatistics().GetCount(0));
    At(40);
    Command(kStartPoint);
    EXPECT_EQ(std::make_pair(INT64(40), INT64(50)), Points());
    EXPECT_EQ(11, Window().GetStatistics().GetCount(0)) << "computed once both are set";
}

TEST_F(ViewerSection, ClearingHidesTheWindowAndItsCommandShowsItAgainCleared)
{
    At(10);
    Command(kRegister);
    At(20);
    Command(kRegister);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(1, Command(kClear));
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(std::make_pair(INT64(-1), INT64(-1)), Points());
    EXPECT_EQ(Points(), Copies());
    EXPECT_EQ(1, Command(kToggleWindow));
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(-1, Window().GetPointA());
    Command(kToggleWindow);
    EXPECT_FALSE(WindowShown());
}

TEST_F(ViewerSection, WithTheWindowHiddenByTheSettingRegisteringNeverOpensIt)
{
    trend->SelectionDialogHide = 1;
    At(10);
    Command(kRegister);
    At(20);
    Command(kRegister);
    EXPECT_EQ(nullptr, Window().GetSafeHwnd());
    Command(kToggleWindow);
    EXPECT_TRUE(WindowShown());
}

TEST_F(ViewerSection, ResetDataForgetsThePointsButNotTheApplicationsCopy)
{
    At(10);
    Command(kRegister);
    trend->ResetData();
    EXPECT_EQ(std::make_pair(INT64(-1), INT64(-1)), Points());
    EXPECT_EQ(std::make_pair(INT64(10), INT64(-1)), Copies());
    EXPECT_EQ(0, trend->CursorRecord);
}

TEST_F(ViewerSection, CommandsOnAnotherObjectAreLeftAlone)
{
    layout.SetCurrentObject(0, -1);
    EXPECT_EQ(0, Command(kRegister));
    EXPECT_EQ(std::make_pair(INT64(-1), INT64(-1)), Points());
}

TEST_F(ViewerSection, TheContextMenuOffersWhatTheSectionAllows)
{
    layout.Pages.emplace_back();
    At(10);
    Command(kStartPoint);
    win::testing::ClearPopupMenus();
    EXPECT_EQ(1, RightClick(InPlot()));
    ASSERT_EQ(1u, win::testing::PopupMenus().size());
    const auto& items = win::testing::PopupMenus()[0].items;
    std::vector<UINT> ids;
    for (const win::MenuItem& item : items)
        ids.push_back(item.id);
    EXPECT_EQ((std::vector<UINT> { 0, 32804, 32784, 32846, 0, kToggleWindow, kStartPoint, kEndPoint, kClear, kSectionCsv }), ids);
    ASSERT_TRUE(items[0].popup);
    EXPECT_EQ(2u, items[0].popup->GetItems().size()) << "the layout's pages";
    EXPECT_TRUE(Item(items, kClear)->enabled);
    EXPECT_FALSE(Item(items, kSectionCsv)->enabled) << "without point records and with one point";
    EXPECT_TRUE(Item(items, kToggleWindow)->checked);

    win::testing::AnswerNextPopupMenu(kEndPoint);
    At(30);
    RightClick(InPlot());
    EXPECT_EQ(std::make_pair(INT64(10), INT64(30)), Points()) << "the chosen command reached the trend";

    win::testing::ClearPopupMenus();
    EXPECT_EQ(0, RightClick(POINT { trend->PlotRect.right + 20, MidY() }));
    app.SetLayoutChangeMode(TRUE);
    EXPECT_EQ(0, RightClick(InPlot()));
    app.SetLayoutChangeMode(FALSE);
    EXPECT_TRUE(win::testing::PopupMenus().empty());
}

TEST_F(ViewerSection, TheSectionCsvTakesThePointRecordsAroundTheCursor)
{
    AddPointRecords({ 90, 10, 50 });
    At(60);
    EXPECT_EQ(1, Command(kSectionCsv));
    ASSERT_EQ(1u, app.exports.size());
    EXPECT_EQ((trendtest::TrendTestApp::Export { 50, 90, 0 }), app.exports[0]);

    At(95);
    trend->KeikaDispFlag = 1;
    win::testing::AnswerNextMessageBox(IDOK);
    Command(kSectionCsv);
    EXPECT_EQ(1u, app.exports.size()) << "nothing written";
    ASSERT_FALSE(win::testing::MessageBoxes().empty());
    EXPECT_EQ("ラインカーソルが範囲内にありません", win::testing::MessageBoxes().back().text);
}

TEST_F(ViewerSection, WithoutPointRecordsTheSectionCsvNeedsBothPoints)
{
    At(10);
    Command(kStartPoint);
    Command(kSectionCsv);
    EXPECT_TRUE(app.exports.empty()) << "one point is no section";
    At(40);
    Command(kEndPoint);
    trend->KeikaDispFlag = 1;
    Command(kSectionCsv);
    ASSERT_EQ(1u, app.exports.size());
    EXPECT_EQ((trendtest::TrendTestApp::Export { 10, 40, 1 }), app.exports[0]);
}
