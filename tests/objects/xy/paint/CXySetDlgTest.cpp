// The XY graph's settings dialog and its detail dialog, run by script from the graph.
#include "objects/xy/CXySetDlg.h"

#include "XyPageHost.h"
#include "XyPaintHost.h"
#include "core/IniFile.h"
#include "objects/xy/CXyDetailSetDlg.h"
#include "objects/xy/CXyObject.h"
#include "objects/xy/CXyYScaleSetDlg.h"
#include "support/DialogControls.h"
#include "ui/controls/CListCtrlEx.h"
#include "win/controls/CListBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"
#include "win/kernel/Keyboard.h"

#include <gtest/gtest.h>

#include <functional>

using win::testing::Click;
using win::testing::MessageBoxes;
using xytest::XyPageHost;

namespace {

// Fourteen tags, T0 to T13, so the number in a tag is its channel index and, through the host's
// FillChannelListBox, its item data in the channel list.
std::vector<std::string> SetDlgTags()
{
    std::vector<std::string> tags;
    for (int i = 0; i < 14; ++i)
        tags.push_back("T" + std::to_string(i));
    return tags;
}

// Puts a whole object into one string, so two states can be compared at once; a difference shows
// only in what Save writes.
std::string SetDlgSavedText(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, "Object");
    return store.GetText();
}

// The cast to a reference throws std::bad_cast when the control has another class, so a wrong
// control type fails the test here.
win::CListBox& Channels(win::CDialog& dialog)
{
    return dynamic_cast<win::CListBox&>(*dialog.GetDlgItem(IDC_XY_SET_CHANNELS));
}

CListCtrlEx& Shown(win::CDialog& dialog)
{
    return dynamic_cast<CListCtrlEx&>(*dialog.GetDlgItem(IDC_XY_SET_SHOWN));
}

// Selects on top of what is already selected and then presses the add button. It deselects
// nothing, so a test that wants only the given channels added clears the list first with
// SetSel(-1, FALSE).
void Add(win::CDialog& dialog, std::initializer_list<int> channels)
{
    for (int channel : channels)
        Channels(dialog).SetSel(channel, TRUE);
    Click(dialog, IDC_XY_SET_ADD);
}

class XySettings : public ::testing::Test {
protected:
    // T0 serves as the X channel, which is why the tests add channels from 1 up. The option bit
    // lets the dialog show its base display controls; one test takes it away again.
    XySettings()
        : app(SetDlgTags(), CXySetDlg::kBaseDispOption)
    {
        graph.SetTypeName(xytest::kTypeName);
        graph.XScaleTagNo = "T0";
    }
    // The script acts on the settings dialog, which then closes with OK, or with Cancel when OK was refused.
    INT_PTR Run(const std::function<void(CXySetDlg&)>& act)
    {
        // The reset comes first so that the check after OK sees only boxes of this run. The log
        // stays readable after Run returns, until the next reset.
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        CXySetDlg dialog(graph);
        return dialogtest::RunScripted<CXySetDlg>(dialog, [&](CXySetDlg& shown) {
            act(shown);
            Click(shown, IDOK);
            // Any box since the reset counts as a refused OK, one raised by the script itself
            // included. Without this Cancel a refused dialog would stay open and the run would not
            // end.
            if (!MessageBoxes().empty())
                Click(shown, IDCANCEL);
        });
    }

    // Declared before the graph, so the host and its object factory are there when the graph is
    // built and outlast it when the fixture is torn down.
    XyPageHost app;
    CXyObject graph;
};

} // namespace

TEST_F(XySettings, AtMostTenChannelsAndAListedChannelOnlyGetsItsRangeAgain)
{
    win::testing::AnswerNextMessageBox(IDOK);
    // Run is not used here: the script raises a box of its own, which Run would take for a refused
    // OK.
    CXySetDlg dialog(graph);
    EXPECT_EQ(IDOK, dialogtest::RunScripted<CXySetDlg>(dialog, [](CXySetDlg& shown) {
        // Nine rows leave room for exactly one more. Row i holds channel i + 1, so ScaleInfos[2]
        // below belongs to channel 3.
        Add(shown, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
        ASSERT_EQ(9, Shown(shown).GetItemCount());
        // A maximum that differs from the channel's own 400, so the check after the second Add can
        // tell a restored range from an untouched one.
        shown.WorkingCopy().ScaleInfos[2]->YScaleMax = 1;
        Add(shown, { 3 });
        EXPECT_EQ(9, Shown(shown).GetItemCount()) << "no row for a listed channel";
        EXPECT_EQ(400, shown.WorkingCopy().ScaleInfos[2]->YScaleMax) << "its range again";
        // 9 + 2 = 11 is over the limit, and the whole request is refused: channel 10 is not taken
        // in alone, so the count stays 9.
        Add(shown, { 10, 11 });
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("選択できるチャネル数は 10 チャネルまでです。", MessageBoxes()[0].text);
        EXPECT_EQ(9, Shown(shown).GetItemCount());
        // Index -1 addresses all items. Channel 11 would otherwise still be selected, and the next
        // Add would again ask for two.
        Channels(shown).SetSel(-1, FALSE);
        Add(shown, { 10 });
        EXPECT_EQ(10, Shown(shown).GetItemCount());
        EXPECT_EQ(1u, MessageBoxes().size()) << "one channel more is accepted";
        Click(shown, IDOK);
    }));
    ASSERT_EQ(10u, graph.ScaleInfos.size());
    EXPECT_EQ(6, graph.ScaleInfos[0]->GlidFlag) << "the first channel's dotted grid";
    for (std::size_t i = 1; i < graph.ScaleInfos.size(); ++i)
        EXPECT_EQ(0, graph.ScaleInfos[i]->GlidFlag) << i;
    EXPECT_EQ("T1", graph.ScaleInfos[0]->TagNo);
    EXPECT_EQ(10, graph.ScaleInfos[0]->YScaleMin);
    EXPECT_EQ(200, graph.ScaleInfos[0]->YScaleMax);
}

TEST_F(XySettings, NewEntriesTakeTheColourOfTheirPosition)
{
    Run([](CXySetDlg& shown) {
        for (int channel : { 1, 2, 3 }) {
            Add(shown, { channel });
            Channels(shown).SetSel(-1, FALSE);
        }
        // Row 0 is channel 1. Removing it moves channels 2 and 3 up to positions 0 and 1, and they
        // keep the colours they were given at 1 and 2.
        Shown(shown).SetItemSelected(0, TRUE);
        Click(shown, IDC_XY_SET_REMOVE);
        Add(shown, { 4 });
    });
    ASSERT_EQ(3u, graph.ScaleInfos.size());
    // Channel 4 arrives at position 2 and takes that position's blue, which channel 3 already has
    // from its time there; hence blue twice and no trace of the first colour.
    const COLORREF expected[] = { RGB(0, 128, 0), RGB(0, 0, 255), RGB(0, 0, 255) };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i], graph.ScaleInfos[i]->LineColor) << i;
    // Red and green are 0 + 172 = 172; blue would be 255 + 172 = 427 and is held at 255.
    EXPECT_EQ(RGB(172, 172, 255), graph.ScaleInfos[2]->BaseColor) << "lightened by 172, at most 255";
}

TEST_F(XySettings, OkNeedsAChannelAndStoresTheOptionsItMayKeep)
{
    // An empty script on a graph without series: OK is refused with a box, so the result comes
    // from the Cancel in Run.
    EXPECT_EQ(IDCANCEL, Run([](CXySetDlg&) { }));
    ASSERT_FALSE(MessageBoxes().empty());
    EXPECT_EQ("表示チャネルを登録してください", MessageBoxes()[0].text);
    EXPECT_EQ("警告", MessageBoxes()[0].caption);

    // Without the option bit the base display controls are hidden and OK stores 0 over the 1 set
    // here. A redraw count of 0 likewise comes back as 20000.
    app.options = 0;
    graph.BaseDisp = 1;
    graph.RedrawPntNum = 0;
    EXPECT_EQ(IDOK, Run([](CXySetDlg& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_XY_SET_BASE_DISP)->IsWindowVisible());
        EXPECT_FALSE(shown.GetDlgItem(IDC_XY_SET_BASE_DEFAULT)->IsWindowVisible());
        EXPECT_TRUE(dialogtest::IsEnabled(shown, IDC_XY_SET_REDRAW_POINTS));
        Add(shown, { 1 });
    }));
    EXPECT_EQ(0, graph.BaseDisp);
    EXPECT_EQ(20000, graph.RedrawPntNum);

    app.viewer = true;
    Run([](CXySetDlg& shown) { EXPECT_FALSE(dialogtest::IsEnabled(shown, IDC_XY_SET_REDRAW_POINTS)); });
}

TEST_F(XySettings, CancelLeavesTheGraphAfterChangesInEverySubDialog)
{
    // Gives the graph two stored series first, so the later Cancel has existing entries to
    // preserve and row 0 has an entry to edit.
    Run([](CXySetDlg& shown) { Add(shown, { 1, 2 }); });
    const std::string before = SetDlgSavedText(graph);
    win::testing::Reset();
    CXySetDlg dialog(graph);
    dialogtest::RunScripted<CXySetDlg>(dialog, [](CXySetDlg& shown) {
        Add(shown, { 5 });
        Shown(shown).SetItemSelected(0, TRUE);
        // The script has to be queued before the click, because the modal dialog opens and ends
        // inside that click.
        win::testing::ScriptNextDialog([](win::CDialog& scale) {
            win::testing::SetText(scale, IDC_XY_YSCALE_UPPER, "777");
            Click(scale, IDOK);
        });
        Click(shown, IDC_XY_SET_SCALE);
        // A sub-dialog's OK reaches the settings dialog's working copy at once; the graph itself
        // is compared only after the outer Cancel.
        EXPECT_EQ(777, shown.WorkingCopy().ScaleInfos[0]->YScaleMax);
        win::testing::ScriptNextDialog([](win::CDialog& detail) {
            win::testing::SetCheck(detail, IDC_XY_DETAIL_DIGITAL, true);
            Click(detail, IDOK);
        });
        Click(shown, IDC_XY_SET_DETAIL);
        EXPECT_EQ(1, shown.WorkingCopy().VDispFlag);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(before, SetDlgSavedText(graph));
}

TEST_F(XySettings, InPercentModeTheDetailDialogClearsParallelBandsAndLogarithmicYScales)
{
    graph.AutoSplit = 1;
    graph.YsclLogMode = 1;
    // The 0 selects percent mode. The dialog works directly on the graph here, with no settings
    // dialog between, so Cancel must leave both flags at 1 for the second dialog to clear.
    CXyDetailSetDlg cancelled(&graph, 0);
    dialogtest::RunScripted<CXyDetailSetDlg>(cancelled, [](CXyDetailSetDlg& shown) {
        EXPECT_FALSE(dialogtest::IsEnabled(shown, IDC_XY_DETAIL_AUTO_SPLIT));
        EXPECT_FALSE(dialogtest::IsEnabled(shown, IDC_XY_DETAIL_Y_LOG));
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(1, graph.AutoSplit) << "Cancel keeps the caller's copy";
    CXyDetailSetDlg accepted(&graph, 0);
    // OK is pressed with nothing changed: the flags are cleared by accepting the dialog, since
    // their disabled controls give the user no way to do it.
    dialogtest::RunScripted<CXyDetailSetDlg>(accepted, [](CXyDetailSetDlg& shown) { Click(shown, IDOK); });
    EXPECT_EQ(0, graph.AutoSplit);
    EXPECT_EQ(0, graph.YsclLogMode);
}

TEST_F(XySettings, TypingSearchesFromTheFirstChannelAndF3OnFromTheSelectedOne)
{
    // The host answers item 7 whatever text is searched, and notes each start index, so the test
    // checks where searches begin and not how names match.
    app.searchHit = 7;
    Run([this](CXySetDlg& shown) {
        win::CWnd& search = *shown.GetDlgItem(IDC_XY_SET_CHANNEL_SEARCH);
        search.SetFocus();
        win::testing::SetText(shown, IDC_XY_SET_CHANNEL_SEARCH, "T");
        EXPECT_EQ(std::vector<int> { 0 }, app.searchStarts) << "typing searches from item 0";
        // The typed search has moved the selection to its hit, so item 1 is selected by hand; F3
        // must then start at 1 + 1 = 2.
        Channels(shown).SetSel(-1, FALSE);
        Channels(shown).SetSel(1, TRUE);
        win::testing::PressKey(search, VK_F3);
        EXPECT_EQ(2, app.searchStarts.back()) << "on from the item after the selected one";
        EXPECT_GT(Channels(shown).GetSel(7), 0) << "the hit is selected";
    });
}
