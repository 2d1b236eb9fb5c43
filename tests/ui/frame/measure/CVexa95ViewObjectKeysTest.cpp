#include "ObjectKeysFixture.h"

#include "ui/controls/CCustomXpButton.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/system/Clipboard.h"

#include <algorithm>
#include <functional>

namespace {

using objectkeys::KeyedObjectEditing;
using objectkeys::Placed;

// Odd coordinates, so that scaling by 0.95 and back by 1.05 would not meet them again.
const std::vector<Placed> kThree {
    { RECT { 13, 27, 111, 93 } },
    { RECT { 201, 39, 257, 141 }, 3 },
    { RECT { 263, 77, 309, 133 }, 3 },
};

class ZoomSteps : public KeyedObjectEditing {
protected:
    void Shrink() { Press(VK_OEM_4, { VK_CONTROL, VK_SHIFT }); }
    void Enlarge() { Press(VK_OEM_6, { VK_CONTROL, VK_SHIFT }); }
};

TEST_F(ZoomSteps, ShrinkThenEnlargeRestoresThePageExactly)
{
    OpenWith(kThree);
    Page().ComputeGroupRect(nullptr, 1);
    Page().ComputeGroupRect(nullptr, 2);
    const std::vector<std::string> before = Geometry();

    Shrink();
    ASSERT_EQ(1u, view->ShrinkSteps().size());
    EXPECT_EQ("12,25,105,88", Rect(0)) << "each coordinate times 0.95, cut";
    EXPECT_EQ("190,37,244,133", Rect(1));
    EXPECT_EQ("249,73,293,126/190,37,293,133", Geometry()[2]) << "the group's rectangle follows its scaled members";
    EXPECT_EQ("190,37,293,133", zmotest::RectText(Page().GetObject(1)->GroupRect));
    EXPECT_EQ(1, view->GetChangeCount());

    Enlarge();
    EXPECT_EQ(before, Geometry());
    EXPECT_TRUE(view->ShrinkSteps().empty());
    EXPECT_TRUE(view->EnlargeSteps().empty()) << "the way back keeps no copy";
    EXPECT_EQ(0, view->GetChangeCount());
    EXPECT_EQ(2u, Layout().UndoList.size()) << "each step can be undone";
}

TEST_F(ZoomSteps, TwoOfEachComeBackLastInFirstOut)
{
    OpenWith(kThree);
    const std::vector<std::string> before = Geometry();
    Shrink();
    const std::vector<std::string> once = Geometry();
    Shrink();
    ASSERT_EQ(2u, view->ShrinkSteps().size());
    Enlarge();
    EXPECT_EQ(once, Geometry());
    Enlarge();
    EXPECT_EQ(before, Geometry());
    EXPECT_TRUE(view->ShrinkSteps().empty());

    Enlarge();
    EXPECT_EQ("13,28,116,97", Rect(0)) << "with nothing to undo it enlarges";
    Shrink();
    EXPECT_EQ(before, Geometry());
}

TEST_F(ZoomSteps, TwoSelectedObjectsAreScaledAloneAndKeepTheirSelection)
{
    OpenWith({ { RECT { 100, 100, 200, 200 } }, { RECT { 300, 300, 400, 400 } }, { RECT { 500, 500, 600, 600 } } });
    Select({ 0, 2 });
    Shrink();
    EXPECT_EQ("95,95,190,190", Rect(0));
    EXPECT_EQ("300,300,400,400", Rect(1));
    EXPECT_EQ("475,475,570,570", Rect(2));
    Enlarge();
    EXPECT_EQ("100,100,200,200", Rect(0));
    EXPECT_EQ("500,500,600,600", Rect(2));
    EXPECT_TRUE(Layout().IsObjectSelected(0, 0));
    EXPECT_FALSE(Layout().IsObjectSelected(0, 1));
    EXPECT_TRUE(Layout().IsObjectSelected(0, 2));
}

TEST_F(ZoomSteps, AnotherEditEmptiesBothStacks)
{
    OpenWith(kThree);
    Shrink();
    Select({ 0 });
    view->SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    view->SendMessage(WM_KEYUP, VK_RIGHT, 0);
    EXPECT_TRUE(view->ShrinkSteps().empty());
    Enlarge();
    EXPECT_EQ(1u, view->EnlargeSteps().size()) << "a fresh step, not the way back";
}

// Page 0 holds the three objects, page 1 one square; the view shows page 0, shrunk once.
class ZoomStepsOverPages : public ZoomSteps {
protected:
    void ShrinkOnFirstOfTwoPages()
    {
        while (Layout().GetPageCount() > 0)
            Layout().DeletePage(0);
        Layout().Pages.push_back(MakePage(kThree));
        Layout().Pages.push_back(MakePage({ { RECT { 100, 100, 200, 200 } } }));
        Layout().SetCurrentPage(0);
        Layout().AttachObjects();
        view->SendMessage(CVexa95View::kShowPageMessage, 0, 0);
        ASSERT_EQ(0, view->GetShownPage());
        Shrink();
        ASSERT_EQ(1u, view->ShrinkSteps().size());
        ASSERT_FALSE(Layout().UndoList.empty());
    }
};

TEST_F(ZoomStepsOverPages, NeitherZoomCopiesNorUndoSnapshotsOfThePageLeftReachThePageShownAfter)
{
    OpenWith(kThree);
    struct Case {
        const char* change;
        std::function<void()> act;
        int shown;
        std::vector<std::string> geometry;
    };
    const std::vector<std::string> square { "100,100,200,200/0,0,0,0" };
    const Case cases[] = {
        { "switch", [this] { view->SendMessage(CVexa95View::kShowPageMessage, 0, 1); }, 1, square },
        { "cancelled insertion",
            [this] {
                win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
                Command(CVexa95View::kInsertPageCommand);
            },
            1, square },
        { "confirmed insertion",
            [this] {
                win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDOK); });
                Command(CVexa95View::kInsertPageCommand);
            },
            2, {} },
        { "deletion of the first page",
            [this] {
                win::testing::AnswerNextMessageBox(IDYES);
                Command(CVexa95View::kDeletePageCommand);
            },
            0, square },
    };
    for (const Case& c : cases) {
        ShrinkOnFirstOfTwoPages();
        c.act();
        ASSERT_EQ(c.shown, view->GetShownPage()) << c.change;
        EXPECT_TRUE(KeyDown('Z', { VK_CONTROL }));
        EXPECT_EQ(c.geometry, Geometry(c.shown)) << c.change << ": undo brought the page left back";
        Enlarge();
        EXPECT_EQ(c.geometry.size(), std::size_t(Page(c.shown).GetObjectCount()))
            << c.change << ": the zoom step brought the page left back";
        EXPECT_EQ(1u, view->EnlargeSteps().size()) << c.change << ": a fresh step";
    }
    EXPECT_EQ("105,105,210,210", zmotest::RectText(Page(0).GetObject(0)->DrawRect)) << "enlarged, not restored";
}

class Nudging : public KeyedObjectEditing {
protected:
    void Down(UINT key) { view->SendMessage(WM_KEYDOWN, key, 1); }
    void Up(UINT key) { view->SendMessage(WM_KEYUP, key, LPARAM(0xC0000001)); }
};

TEST_F(Nudging, ArrowsMoveByOnePixelOrFourWithCtrlAndShiftMovesOnlyTheBottomOrRightEdge)
{
    OpenWith({ { RECT { 100, 100, 200, 150 } } });
    Select({ 0 });
    struct Case {
        UINT key;
        int held;
        const char* rect;
    };
    const Case cases[] = {
        { VK_UP, kShift, "100,100,200,149" },
        { VK_DOWN, kShift, "100,100,200,150" },
        { VK_LEFT, kShift, "100,100,199,150" },
        { VK_RIGHT, kShift | kCtrl, "100,100,203,150" },
        { VK_RIGHT, kCtrl, "104,100,207,150" },
        { VK_DOWN, kNone, "104,101,207,151" },
        { VK_LEFT, kNone, "103,101,206,151" },
        { VK_UP, kCtrl, "103,97,206,147" },
    };
    for (const Case& c : cases) {
        PressWith(c.key, c.held);
        EXPECT_EQ(c.rect, Rect(0)) << "key " << c.key;
    }
    EXPECT_EQ(8, view->GetChangeCount()) << "each press and release is a series";
    EXPECT_EQ(8u, Layout().UndoList.size());
}

TEST_F(Nudging, ASeriesTakesOneSnapshotAndItsKeyUpEndsIt)
{
    OpenWith({ { RECT { 10, 10, 50, 50 } }, { RECT { 60, 10, 90, 50 } } });
    Select({ 0, 1 });
    view->ShrinkSteps().emplace_back();
    for (int i = 0; i < 3; ++i)
        Down(VK_DOWN);
    EXPECT_TRUE(view->IsNudging());
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(0, view->GetChangeCount()) << "counted when the series ends";
    EXPECT_EQ("10,13,50,53", Rect(0));
    EXPECT_EQ("60,13,90,53", Rect(1));
    Up(VK_DOWN);
    EXPECT_FALSE(view->IsNudging());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());

    Up(VK_DOWN);
    EXPECT_EQ(1, view->GetChangeCount()) << "a key-up without a series ends nothing";
    Press('Z', { VK_CONTROL });
    EXPECT_EQ("10,10,50,50", Rect(0)) << "one undo takes the whole series back";
    EXPECT_EQ("60,10,90,50", Rect(1));
}

TEST_F(Nudging, TheOldAndTheNewAreaAreRepaintedWithRoomForTheHandles)
{
    OpenWith({ { RECT { 100, 100, 200, 150 } }, { RECT { 300, 300, 320, 320 } } });
    Select({ 0 });
    frame->ShowWindow(SW_SHOW);
    // Without a record on display the first paint draws the waiting screen; the area of
    // its start button is painted again in a later pass.
    const auto startButtonPainted = [this] {
        const CCustomXpButton* button = view->GetStartButton();
        if (button == nullptr)
            return true;
        RECT area;
        button->GetWindowRect(&area);
        view->ScreenToClient(&area);
        return std::any_of(editing->painted.begin(), editing->painted.end(),
            [&](const RECT& r) { return zmotest::RectText(r) == zmotest::RectText(area); });
    };
    win::testing::PumpMessages(20);
    for (int pass = 0; pass < 10 && !startButtonPainted(); ++pass)
        win::testing::PumpMessages(20);
    editing->painted.clear();
    Press(VK_RIGHT, { VK_CONTROL });
    win::testing::PumpMessages(20);
    ASSERT_EQ(1u, editing->painted.size());
    EXPECT_EQ("94,94,210,156", zmotest::RectText(editing->painted[0]));
}

TEST_F(Nudging, LockedObjectsStayAndAGroupMovesWhole)
{
    OpenWith({ { RECT { 10, 10, 50, 50 }, 0, 1 }, { RECT { 100, 10, 150, 50 }, 2 }, { RECT { 160, 10, 200, 50 }, 2 } });
    Layout().SelectObjects(0, 1, std::vector<int> { 0 }.data(), FALSE);
    Layout().SelectObjects(0, 1, std::vector<int> { 1 }.data(), TRUE);
    Page().CurrentObject = 1;
    Press(VK_RIGHT, { VK_CONTROL });
    EXPECT_EQ("10,10,50,50", Rect(0));
    EXPECT_EQ("104,10,154,50", Rect(1));
    EXPECT_EQ("164,10,204,50", Rect(2)) << "the group-selected member moves with its group";
}

TEST_F(Nudging, OutsideLayoutChangeModeArrowsMoveNothing)
{
    OpenWith({ { RECT { 10, 10, 50, 50 } } });
    Select({ 0 });
    view->LeaveLayoutMode();
    Press(VK_RIGHT);
    EXPECT_EQ("10,10,50,50", Rect(0));
    EXPECT_FALSE(view->IsNudging());
}

class LayoutKeys : public KeyedObjectEditing { };

TEST_F(LayoutKeys, CtrlZWithAnEmptyUndoStackDoesNothing)
{
    OpenWith(kThree);
    Select({ 1 });
    view->RaiseChangeCount();
    view->ShrinkSteps().emplace_back();
    const std::vector<std::string> before = Geometry();
    EXPECT_TRUE(KeyDown('Z', { VK_CONTROL }));
    EXPECT_EQ(before, Geometry());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_EQ(1u, view->ShrinkSteps().size());
    EXPECT_EQ(1, Layout().GetCurrentObject(0));
}

TEST_F(LayoutKeys, CtrlZUndoesKeepsTheCurrentObjectAndLowersTheCount)
{
    OpenWith(kThree);
    Select({ 0 });
    Command(CVexa95View::kDeleteObjectsCommand);
    ASSERT_EQ(2, Page().GetObjectCount());
    Select({ 1 });
    view->ShrinkSteps().emplace_back();
    Press('Z', { VK_CONTROL });
    EXPECT_EQ(3, Page().GetObjectCount());
    EXPECT_EQ("13,27,111,93", Rect(0));
    EXPECT_EQ(1, Layout().GetCurrentObject(0)) << "the current object before the undo";
    EXPECT_TRUE(Layout().IsObjectSelected(0, 1));
    EXPECT_EQ(0, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());
    Layout().PushUndo(nullptr);
    Press('Z', { VK_CONTROL });
    EXPECT_TRUE(Layout().UndoList.empty());
    EXPECT_EQ(0, view->GetChangeCount()) << "never below 0";
}

TEST_F(LayoutKeys, CtrlASelectsEverythingAndTabMarksTheCurrentObjectAgain)
{
    OpenWith(kThree);
    EXPECT_TRUE(KeyDown('A', { VK_CONTROL }));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Layout().IsObjectSelected(0, i));
    EXPECT_EQ(0, Layout().GetCurrentObject(0));

    Layout().SelectObjects(0, 0, nullptr, FALSE);
    Page().CurrentObject = 2;
    EXPECT_TRUE(KeyDown(VK_TAB));
    EXPECT_EQ(2, Layout().GetCurrentObject(0));
    EXPECT_TRUE(Layout().IsObjectSelected(0, 1)) << "its group is marked with it";
    EXPECT_TRUE(Layout().IsObjectSelected(0, 2));
    EXPECT_FALSE(Layout().IsObjectSelected(0, 0));
}

TEST_F(LayoutKeys, DeleteEnterAndCtrlVAreTheViewsCommands)
{
    OpenWith(kThree);
    Select({ 0 });
    Press(VK_DELETE);
    EXPECT_EQ(2, Page().GetObjectCount());
    Press(VK_RETURN);
    Press('V', { VK_CONTROL });
    EXPECT_EQ((std::vector<UINT> { 32837, 32839 }), editing->forwarded);
}

TEST_F(LayoutKeys, CtrlCCopiesTheSelectedObjectsWithTheirGroup)
{
    OpenWith(kThree);
    Layout().SetCurrentObject(0, 2);
    Press('C', { VK_CONTROL });
    std::string block;
    win::GetClipboardData(win::RegisterClipboardFormat("CF_ZMODP"), block);
    EXPECT_NE(std::string::npos, block.find("[CLIPCOPY]\r\nMax=2\r\n"));
    EXPECT_NE(std::string::npos, block.find("DrawRect=201,39,257,141"));
    EXPECT_EQ(std::string::npos, block.find("DrawRect=13,27,111,93"));
    EXPECT_EQ(3, Page().GetObjectCount()) << "a copy changes nothing";
    EXPECT_EQ(0, view->GetChangeCount());
}

TEST_F(LayoutKeys, OnlyTheModesKeysAreTaken)
{
    OpenWith(kThree);
    Select({ 0 });
    struct Case {
        UINT key;
        int held;
        BOOL taken;
    };
    const Case cases[] = {
        { 'A', kNone, FALSE },
        { 'B', kCtrl, FALSE },
        { VK_DELETE, kCtrl, FALSE },
        { VK_RIGHT, kCtrl, FALSE },
        { VK_DOWN, kCtrl | kShift, FALSE },
        { VK_OEM_4, kShift, FALSE },
        { VK_OEM_4, kCtrl, FALSE },
        { 'C', kCtrl, TRUE },
        { VK_OEM_6, kCtrl | kShift, TRUE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.taken, KeyDownWith(c.key, c.held)) << "key " << c.key;
    view->LeaveLayoutMode();
    EXPECT_FALSE(KeyDown(VK_TAB)) << "outside the mode";
}

} // namespace
