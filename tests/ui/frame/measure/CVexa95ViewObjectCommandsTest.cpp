#include "ObjectKeysFixture.h"

#include "win/frame/CCmdUI.h"

namespace {

using objectkeys::KeyedObjectEditing;
using objectkeys::Placed;

const std::vector<Placed> kFour {
    { RECT { 10, 10, 50, 50 } },
    { RECT { 70, 20, 130, 60 } },
    { RECT { 150, 30, 190, 90 } },
    { RECT { 220, 40, 240, 70 } },
};

const UINT kCommands[]
    = { 32824, 32825, 32826, 32827, 32828, 32829, 32830, 32831, 32832, 32833, 32834, 32835, 32836, 32840 };

class ObjectCommands : public KeyedObjectEditing {
protected:
    bool Enabled(UINT id)
    {
        win::CCmdUI ui(id);
        frame->UpdateCommandUI(ui);
        EXPECT_TRUE(ui.IsAnswered()) << id;
        return ui.IsEnabled() != FALSE;
    }
    // The states of all the commands, in their order, as 1 (enabled) and 0.
    std::string States()
    {
        std::string states;
        for (const UINT id : kCommands)
            states += Enabled(id) ? '1' : '0';
        return states;
    }
    std::vector<LONG> Lefts()
    {
        std::vector<LONG> lefts;
        for (int i = 0; i < Page().GetObjectCount(); ++i)
            lefts.push_back(Page().GetObject(i)->DrawRect.left);
        return lefts;
    }
};

TEST_F(ObjectCommands, StatesFollowTheNumberOfSelectedObjects)
{
    OpenWith(kFour);
    //               24-30  31 32 33 34 35 36 40
    const char* const expected[] = {
        "00000000000000",
        "00000000000111",
        "11111110010001",
        "11111111110001",
    };
    const std::vector<std::vector<int>> selections { {}, { 0 }, { 0, 1 }, { 0, 1, 2 } };
    for (std::size_t n = 0; n < selections.size(); ++n) {
        Select(selections[n]);
        EXPECT_EQ(expected[n], States()) << n << " selected";
    }
    view->LeaveLayoutMode();
    Select({ 0 });
    EXPECT_EQ("00000000000000", States()) << "to back, to front and delete belong to the mode";
    Select({ 0, 1, 2 });
    EXPECT_EQ("11111111110000", States());
}

TEST_F(ObjectCommands, UngroupWantsOneSelectionWhoseCurrentObjectIsGrouped)
{
    OpenWith({ { RECT { 10, 10, 50, 50 }, 5 }, { RECT { 60, 10, 90, 50 }, 5 }, { RECT { 100, 10, 150, 50 } } });
    Layout().SetCurrentObject(0, 0);
    EXPECT_TRUE(Enabled(32834)) << "one selected, its group marked with it";
    Select({ 2 });
    EXPECT_FALSE(Enabled(32834)) << "the current object is in no group";
    Layout().SelectObjects(0, 1, std::vector<int> { 0 }.data(), TRUE);
    Page().CurrentObject = 0;
    EXPECT_FALSE(Enabled(32834)) << "two selected";
}

TEST_F(ObjectCommands, AlignmentAndDistributionActOnTheSelectionAndCount)
{
    OpenWith(kFour);
    Select({ 1, 0, 3 });
    view->EnlargeSteps().emplace_back();
    Command(CVexa95View::kAlignLeftCommand);
    EXPECT_EQ((std::vector<LONG> { 70, 70, 150, 70 }), Lefts()) << "the current object is the reference";
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->EnlargeSteps().empty());
    EXPECT_EQ(1u, Layout().UndoList.size());

    Select({ 0, 1, 2 });
    Page().GetObject(0)->DrawRect = RECT { 0, 10, 10, 50 };
    Page().GetObject(1)->DrawRect = RECT { 15, 20, 25, 60 };
    Page().GetObject(2)->DrawRect = RECT { 100, 30, 110, 90 };
    Command(CVexa95View::kDistributeHorizontallyCommand);
    EXPECT_EQ((std::vector<LONG> { 0, 50, 100, 70 }), Lefts());
    EXPECT_EQ(2, view->GetChangeCount());

    view->LeaveLayoutMode();
    Select({ 0, 1 });
    Command(CVexa95View::kAlignRightCommand);
    EXPECT_EQ((std::vector<LONG> { 0, 50, 100, 70 }), Lefts()) << "only in layout-change mode";
}

TEST_F(ObjectCommands, GroupAndUngroupTakeASnapshotAndALockedCurrentObjectBlocksThem)
{
    OpenWith(kFour);
    Select({ 0, 1 });
    Command(CVexa95View::kGroupObjectsCommand);
    const int group = Page().GetObject(0)->GroupID;
    EXPECT_GT(group, 0);
    EXPECT_EQ(group, Page().GetObject(1)->GroupID);
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());

    Layout().LockObject(0, 0);
    Command(CVexa95View::kUngroupObjectsCommand);
    EXPECT_EQ(group, Page().GetObject(1)->GroupID) << "the locked group stays";
    Layout().UnlockObject(0, 0);
    Command(CVexa95View::kUngroupObjectsCommand);
    EXPECT_EQ(0, Page().GetObject(0)->GroupID);
    EXPECT_EQ(0, Page().GetObject(1)->GroupID);
    EXPECT_EQ(2u, Layout().UndoList.size());
    EXPECT_EQ(2, view->GetChangeCount());

    Select({ 2, 3 });
    Page().GetObject(2)->LockFlag = 1;
    Command(CVexa95View::kGroupObjectsCommand);
    EXPECT_EQ(0, Page().GetObject(3)->GroupID);
    EXPECT_EQ(2, view->GetChangeCount());
}

TEST_F(ObjectCommands, ToBackAndToFrontMoveTheCurrentObjectWithoutASnapshot)
{
    OpenWith(kFour);
    Select({ 2 });
    Command(CVexa95View::kSendToBackCommand);
    EXPECT_EQ((std::vector<LONG> { 150, 10, 70, 220 }), Lefts());
    EXPECT_EQ(0, Layout().GetCurrentObject(0));
    Command(CVexa95View::kBringToFrontCommand);
    EXPECT_EQ((std::vector<LONG> { 10, 70, 220, 150 }), Lefts());
    EXPECT_EQ(3, Layout().GetCurrentObject(0));
    EXPECT_TRUE(Layout().UndoList.empty());
    EXPECT_EQ(2, view->GetChangeCount());

    Page().GetObject(3)->LockFlag = 1;
    Command(CVexa95View::kSendToBackCommand);
    Command(CVexa95View::kBringToFrontCommand);
    EXPECT_EQ((std::vector<LONG> { 10, 70, 220, 150 }), Lefts()) << "a locked object keeps its place";
    EXPECT_EQ(2, view->GetChangeCount());
}

TEST_F(ObjectCommands, DeleteLeavesLockedObjectsAndSelectsTheObjectAtTheLastDeletedIndex)
{
    OpenWith({ { RECT { 0, 0, 10, 10 } }, { RECT { 20, 0, 30, 10 } }, { RECT { 40, 0, 50, 10 }, 0, 1 },
        { RECT { 60, 0, 70, 10 } }, { RECT { 80, 0, 90, 10 } } });
    Select({ 1, 2, 3 });
    Command(CVexa95View::kDeleteObjectsCommand);
    EXPECT_EQ((std::vector<LONG> { 0, 40, 80 }), Lefts()) << "the locked one stays";
    EXPECT_EQ(2, Layout().GetCurrentObject(0)) << "the second deletion was at index 2";
    EXPECT_TRUE(Layout().IsObjectSelected(0, 2));
    EXPECT_EQ(2, Page().GetObject(2)->ObjectIndex) << "renumbered";
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());

    Select({ 1 });
    Command(CVexa95View::kDeleteObjectsCommand);
    EXPECT_EQ(3, Page().GetObjectCount()) << "only a locked object selected";
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());

    Select({ 2 });
    Command(CVexa95View::kDeleteObjectsCommand);
    EXPECT_EQ((std::vector<LONG> { 0, 40 }), Lefts());
    EXPECT_EQ(-1, Layout().GetCurrentObject(0)) << "nothing took the last index";
}

TEST_F(ObjectCommands, DeletingAGroupMemberRemovesTheWholeGroup)
{
    OpenWith({ { RECT { 0, 0, 10, 10 }, 4 }, { RECT { 20, 0, 30, 10 } }, { RECT { 40, 0, 50, 10 }, 4 } });
    Layout().SetCurrentObject(0, 2);
    Command(CVexa95View::kDeleteObjectsCommand);
    EXPECT_EQ((std::vector<LONG> { 20 }), Lefts());
    EXPECT_EQ(1u, Layout().UndoList.size());
}

} // namespace
