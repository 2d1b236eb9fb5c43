/*
 * Runs the object order command and checks when it is enabled, what OK and Cancel do, and when it
 * refuses to open its list. PlaceSelected lays out four rectangles, Answer scripts the dialog and
 * Send issues the command. Answer has to come before Send, because the dialog is opened and
 * answered while the command is being handled. When no list opens the script never runs, which the
 * tests recognise by rows staying empty.
 */
#include "MainFrameFixture.h"
#include "PlacedShapes.h"

#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CDispModuleOrderSetDlg.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"

#include <string>
#include <vector>

namespace {

using win::testing::Click;
constexpr DWORD kSelected = CDisplayObjectInfo::kSelected;

class ObjectOrderCommand : public zmotest::MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        placedshapes::RegisterTypes();
    }
    // Switches the mode off and removes the object factory before the base class tears down, so
    // that neither carries over into the next test.
    void TearDown() override
    {
        app.SetLayoutChangeMode(FALSE);
        SetDisplayObjectFactory(nullptr);
        MainFrameFixture::TearDown();
    }
    CGraphLayout& Layout() { return *app.GetCurrentLayout(); }
    // Four rectangles, the given ones selected.
    void PlaceSelected(std::initializer_list<int> selected)
    {
        std::vector<placedshapes::Placed> objects = placedshapes::Rectangles(4);
        for (const int index : selected)
            objects[static_cast<std::size_t>(index)].state = kSelected;
        placedshapes::Place(Layout(), 0, objects);
        Layout().SetView(view);
    }
    // Asks through the frame's command update, so the answer passes along the route from the frame
    // to the view instead of being read from the view directly.
    bool Enabled()
    {
        win::CCmdUI ui(CVexa95View::kObjectOrderCommand);
        frame->UpdateCommandUI(ui);
        return ui.IsEnabled();
    }
    void Send() { view->SendMessage(WM_COMMAND, CVexa95View::kObjectOrderCommand); }
    // Answers the list dialog with a button after noting its rows' labels.
    void Answer(int button, std::vector<std::string>* rows, bool moveLastUp = false)
    {
        // The script runs later, inside Send, and writes through the rows pointer, so the vector
        // has to live until then. A null pointer skips the noting. Labels are read before the last
        // row is moved, so rows holds the order the dialog opened with.
        win::testing::ScriptNextDialog([button, rows, moveLastUp](win::CDialog& shown) {
            auto& list = dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_MODULE_ORDER_LIST));
            for (int row = 0; rows != nullptr && row < list.GetItemCount(); ++row)
                rows->push_back(list.GetItemText(row, 2));
            if (moveLastUp) {
                list.SetItemState(list.GetItemCount() - 1, LVIS_SELECTED, LVIS_SELECTED);
                Click(shown, IDC_MODULE_ORDER_UP);
            }
            Click(shown, button);
        });
    }
};

TEST_F(ObjectOrderCommand, IsEnabledInLayoutChangeModeWithMoreThanOneSelected)
{
    Open();
    PlaceSelected({ 1, 2 });
    EXPECT_FALSE(Enabled()) << "outside the mode";
    app.SetLayoutChangeMode(TRUE);
    EXPECT_TRUE(Enabled());
    // Clearing the state of object 2 leaves object 1 as the single selected one, and one object
    // has no order to change.
    Layout().GetObject(0, 2)->itemState = 0;
    EXPECT_FALSE(Enabled()) << "one selected";
}

TEST_F(ObjectOrderCommand, OkPutsTheNewOrderOnThePageAttachesItAndCountsTheEdit)
{
    Open();
    PlaceSelected({ 0, 2, 3 });
    // Object 2 is selected but locked, so the list offers just objects 0 and 3, labelled "1" and
    // "4".
    Layout().GetObject(0, 2)->LockFlag = 1;
    Layout().SetCurrentObject(0, 0);
    app.SetLayoutChangeMode(TRUE);
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    CDisplayObjectInfo* first = Layout().GetObject(0, 0);
    CDisplayObjectInfo* last = Layout().GetObject(0, 3);
    std::vector<std::string> rows;
    // Moving the last of the two rows up swaps them, so the objects in slots 0 and 3 trade places.
    // ObjectIndex has to follow, as it must match the new slot.
    Answer(IDOK, &rows, true);
    Send();
    EXPECT_EQ((std::vector<std::string> { "1", "4" }), rows) << "the locked object is not listed";
    EXPECT_EQ(last, Layout().GetObject(0, 0));
    EXPECT_EQ(first, Layout().GetObject(0, 3));
    EXPECT_EQ(0, last->ObjectIndex) << "the page's objects attached again";
    EXPECT_EQ(3, first->ObjectIndex);
    EXPECT_EQ(view, last->GetOwnerView());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());
}

TEST_F(ObjectOrderCommand, CancelChangesNothingAndTooFewOrALockedCurrentObjectOpenNoList)
{
    Open();
    PlaceSelected({ 0, 1, 3 });
    app.SetLayoutChangeMode(TRUE);
    Layout().SetCurrentObject(0, 3);
    CDisplayObjectInfo* first = Layout().GetObject(0, 0);
    // The row is moved before Cancel is pressed, so the test shows that a reordering done in the
    // dialog is thrown away.
    Answer(IDCANCEL, nullptr, true);
    Send();
    EXPECT_EQ(first, Layout().GetObject(0, 0));
    EXPECT_EQ(0, view->GetChangeCount());

    std::vector<std::string> rows;
    Layout().GetObject(0, 3)->LockFlag = 1;
    Answer(IDOK, &rows);
    Send();
    EXPECT_TRUE(rows.empty()) << "the current object is locked";

    // Discards the script that no dialog used, so that it cannot answer a later one.
    win::testing::Reset();
    // Objects 0 and 1 are still selected and 1 is locked, leaving one that could be listed. The
    // current object 0 is unlocked, so this refusal comes from the count and not from the rule
    // tested before.
    Layout().GetObject(0, 3)->LockFlag = 0;
    Layout().GetObject(0, 3)->itemState = 0;
    Layout().GetObject(0, 1)->LockFlag = 1;
    Layout().SetCurrentObject(0, 0);
    Answer(IDOK, &rows);
    Send();
    EXPECT_TRUE(rows.empty()) << "one unlocked object selected";
    EXPECT_EQ(0, view->GetChangeCount());
}

} // namespace
