/*
 * Checks how an object's settings and the page settings are opened, by double click or by command,
 * and what an accepted change does to the other objects, the undo list and the repaint area.
 * StandIn::Answer plays the user in an object's settings: it alters the object and returns TRUE
 * for OK or FALSE for Cancel, and StandIn::Opened records each opening. In layout-change mode a
 * double click works at once, while outside it a running measurement with a record on display is
 * needed. Full-screen style blocks the settings either way.
 */
#include "ObjectEditingFixture.h"

#include "app/CEnvironmentSettings.h"
#include "ui/frame/CPageSetDlg.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MouseMessages.h"

namespace {

using namespace objectediting;

class ViewObjectSettings : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        // The lambda reads newColour and newRect when the settings open, not when it is installed.
        // With newRect left empty, its right edge is 0 and the object keeps its place.
        StandIn::Answer = [this](StandIn& object) {
            object.Colour = newColour;
            if (newRect.right != 0)
                object.SetRect(&newRect);
            return TRUE;
        };
    }
    // Three trend graphs, a meter and a fourth trend graph that is not selected.
    void PlaceTrendsAndMeter()
    {
        Place(kTrend, RECT { 10, 10, 110, 80 });
        Place(kTrend, RECT { 130, 10, 230, 80 });
        Place(kTrend, RECT { 250, 10, 350, 80 });
        Place(kMeter, RECT { 10, 100, 110, 200 });
        Place(kTrend, RECT { 130, 100, 230, 200 });
        Select({ 0, 1, 2, 3 });
        // Clears whatever placing and selecting counted, so a later value above 0 comes from the
        // settings change.
        for (int i = 0; i < Count(); ++i)
            Object(i).Prepared = 0;
    }
    // Whether the page settings dialog was opened (and cancelled) by the action.
    template <class Action> bool OpensPageSettings(Action action)
    {
        // The script writes to this local by reference. If no dialog comes, the script is still
        // waiting and has to be dropped by Reset before the function returns. A dialog of another
        // type is cancelled too, but leaves the result false.
        bool opened = false;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            opened = dynamic_cast<CPageSetDlg*>(&shown) != nullptr;
            win::testing::Click(shown, IDCANCEL);
        });
        action();
        if (!opened)
            win::testing::Reset();
        return opened;
    }

    int newColour = 7;
    RECT newRect {};
};

TEST_F(ViewObjectSettings, EditingOneTrendGraphCopiesItsSettingsToTheOtherSelectedTrendGraphsOnly)
{
    Edit();
    PlaceTrendsAndMeter();
    Settle();
    DoubleClick(50, 40);
    ASSERT_EQ(1u, StandIn::Opened.size());
    EXPECT_EQ(&Object(0), StandIn::Opened[0].object);
    EXPECT_EQ(0, StandIn::Opened[0].mode) << "the layout keeps a snapshot of a change";
    const std::vector<int> colours { Object(0).Colour, Object(1).Colour, Object(2).Colour, Object(3).Colour,
        Object(4).Colour };
    // Object 0 is edited, and 1 and 2 receive its colour. Object 3 is selected but a meter, and
    // object 4 is a trend graph but not selected, so both stay at 0.
    EXPECT_EQ((std::vector<int> { 7, 7, 7, 0, 0 }), colours);
    EXPECT_GE(Object(1).Prepared, 1) << "prepared again";
    EXPECT_GE(Object(2).Prepared, 1);
    EXPECT_EQ(0, Object(3).Prepared);
    // Three objects changed, yet the edit adds one snapshot and one change.
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());
}

TEST_F(ViewObjectSettings, APropertiesCommandDoesTheSameAndItsStateWantsAFreeCurrentObject)
{
    Edit();
    PlaceTrendsAndMeter();
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    EXPECT_EQ(1, State(CVexa95View::kObjectSettingsCommand));
    Command(CVexa95View::kObjectSettingsCommand);
    ASSERT_EQ(1u, StandIn::Opened.size());
    EXPECT_EQ(7, Object(2).Colour);
    EXPECT_EQ(0, Object(3).Colour);
    EXPECT_TRUE(view->ShrinkSteps().empty());

    // Each condition is broken alone and restored before the next, so each state of 0 has a single
    // cause: a grouped current object, full screen, or no current object. Opened staying at 1
    // shows that the command itself refuses as well, not just its state.
    Object(0).GroupID = 1;
    EXPECT_EQ(0, State(CVexa95View::kObjectSettingsCommand)) << "grouped";
    Object(0).GroupID = 0;
    app.Settings().WindowStyle = 1;
    EXPECT_EQ(0, State(CVexa95View::kObjectSettingsCommand)) << "full screen";
    Command(CVexa95View::kObjectSettingsCommand);
    EXPECT_EQ(1u, StandIn::Opened.size());
    app.Settings().WindowStyle = 0;
    Layout().SetCurrentObject(0, -1);
    EXPECT_EQ(0, State(CVexa95View::kObjectSettingsCommand)) << "no current object";
    Command(CVexa95View::kObjectSettingsCommand);
    EXPECT_EQ(1u, StandIn::Opened.size());
}

TEST_F(ViewObjectSettings, CancelledSettingsChangeNothingAndAMovedObjectRepaintsWhereItWas)
{
    Edit();
    Place(kBox, RECT { 10, 10, 60, 60 });
    Settle();
    // Replaces the answer from SetUp with a Cancel. The settings still count as opened, but
    // nothing is recorded as an edit.
    StandIn::Answer = [](StandIn&) { return FALSE; };
    DoubleClick(30, 30);
    EXPECT_EQ(1u, StandIn::Opened.size());
    EXPECT_EQ(0, view->GetChangeCount());
    EXPECT_TRUE(Layout().UndoList.empty());

    StandIn::Answer = [](StandIn& object) {
        const RECT moved { 200, 150, 260, 220 };
        object.SetRect(&moved);
        return TRUE;
    };
    // Settling first empties the update area, so what waits afterwards comes from the change. It
    // has to cover the old place 10,10,60,60 and the new one 200,150,260,220, or the old picture
    // would remain on screen.
    Settle();
    DoubleClick(30, 30);
    const RECT waiting = view->GetUpdateRect();
    EXPECT_LE(waiting.left, 10);
    EXPECT_LE(waiting.top, 10);
    EXPECT_GE(waiting.right, 260);
    EXPECT_GE(waiting.bottom, 220);
    EXPECT_EQ(1, view->GetChangeCount());
}

TEST_F(ViewObjectSettings, ADoubleClickOnEmptyGroundOpensThePageSettingsInTheModeAndDoesNothingOutsideIt)
{
    Place(kBox, RECT { 10, 10, 60, 60 });
    // Measuring with display point 0 meets the conditions for opening an object's settings, so the
    // first refusal is due to the empty ground and not to a missing record.
    app.SetMeasuring(TRUE);
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticeSetPoint, 0);
    ASSERT_EQ(0, view->GetDisplayPoint());
    EXPECT_FALSE(OpensPageSettings([this] { Mouse(WM_LBUTTONDBLCLK, 300, 300); }));
    Edit();
    Settle();
    EXPECT_TRUE(OpensPageSettings([this] { DoubleClick(300, 300); }));
    EXPECT_TRUE(StandIn::Opened.empty());
}

TEST_F(ViewObjectSettings, OutsideTheModeOnlyAMeasurementWithARecordOnDisplayOpensAnObjectsSettings)
{
    // The conditions are added one at a time: no measurement, a measurement without a display
    // point, then point 0 set. The same double click opens the settings at the last step, and the
    // full-screen style blocks it again.
    Place(kBox, RECT { 10, 10, 60, 60 });
    Mouse(WM_LBUTTONDBLCLK, 30, 30);
    EXPECT_TRUE(StandIn::Opened.empty()) << "not measuring";
    app.SetMeasuring(TRUE);
    Mouse(WM_LBUTTONDBLCLK, 30, 30);
    EXPECT_TRUE(StandIn::Opened.empty()) << "no record on display";
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticeSetPoint, 0);
    Mouse(WM_LBUTTONDBLCLK, 30, 30);
    ASSERT_EQ(1u, StandIn::Opened.size());
    EXPECT_EQ(7, Object(0).Colour);
    EXPECT_EQ(1, view->GetChangeCount()) << "counted for the layout's saving";
    app.Settings().WindowStyle = 1;
    Mouse(WM_LBUTTONDBLCLK, 30, 30);
    EXPECT_EQ(1u, StandIn::Opened.size()) << "nothing in full-screen mode";
    app.Settings().WindowStyle = 0;
}

} // namespace
