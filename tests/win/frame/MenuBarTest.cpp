/*
 * Menus are built from a flat table and then used both alone and as the menu bar of a routed
 * frame. The first tests check the structure: nesting, lookup by command or position, and edits.
 * The fixture's tests then open popups, choose commands and point at items through the testing
 * helpers, and check that item states and commands pass through view, frame and application.
 * Trail() records who handled a command, and the frame's preparedPopups records which popups were
 * prepared and in what order.
 */
#include "RouteFixtures.h"

#include "win/frame/CMenu.h"
#include "win/frame/CStatusBar.h"
#include "win/testing.h"

#include <gtest/gtest.h>

using namespace zmotest;

namespace {

// MF_POPUP opens a level and MF_END closes the innermost open one, so the two ends in a row close
// the submenu and then the first popup. That leaves two entries on the bar, with three items in
// the first popup and three in the second.
const std::vector<win::MenuTableEntry> kTable {
    { MF_POPUP, 0, "ファイル(&F)" },
    { MF_STRING, kViewCommand, "ビュー" },
    { MF_SEPARATOR, 0, "" },
    { MF_POPUP, 0, "その他" },
    { MF_STRING, kAppCommand, "アプリ" },
    { MF_END, 0, "" },
    { MF_END, 0, "" },
    { MF_POPUP | MF_MENUBARBREAK, 0, "設定(&O)" },
    { MF_STRING, kFrameCommand, "フレーム" },
    { MF_STRING, kRenamedCommand, "古い名前" },
    { MF_STRING, kUnhandledCommand, "だれも" },
    { MF_END, 0, "" },
};

TEST(MenuTable, BuildsPopupsAndFindsItemsByCommandThroughSubmenusOrByPosition)
{
    win::CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kTable));
    ASSERT_EQ(2, menu.GetMenuItemCount());
    EXPECT_EQ(UINT(-1), menu.GetMenuItemID(0)) << "a popup has no id";
    EXPECT_NE(0u, menu.GetMenuState(1, MF_BYPOSITION) & MF_MENUBARBREAK);
    win::CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3, file->GetMenuItemCount());
    EXPECT_EQ(0u, file->GetMenuItemID(1)) << "a separator";
    ASSERT_NE(nullptr, file->GetSubMenu(2));

    std::string text;
    // The length counts the bytes of the string and not its characters.
    EXPECT_EQ(int(std::string("アプリ").size()), menu.GetMenuString(kAppCommand, text, MF_BYCOMMAND));
    EXPECT_EQ("アプリ", text);
    // The command sits two levels down, yet the call is made on the top menu. The new item goes in
    // front of it, which makes it position 0 of that submenu.
    EXPECT_TRUE(menu.InsertMenu(kAppCommand, MF_BYCOMMAND | MF_STRING, 40100, "前"));
    EXPECT_EQ(40100u, file->GetSubMenu(2)->GetMenuItemID(0));
    EXPECT_TRUE(menu.ModifyMenu(kFrameCommand, MF_BYCOMMAND | MF_STRING, kFrameCommand, "改名"));
    menu.GetSubMenu(1)->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ("改名", text);
    // The return value is the state before the change, so the first check mark reports
    // "unchecked". EnableMenuItem below likewise reports "enabled" while it greys the item.
    EXPECT_EQ(MF_UNCHECKED, menu.CheckMenuItem(kFrameCommand, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_EQ(MF_CHECKED, menu.GetMenuState(kFrameCommand, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(MF_ENABLED, menu.EnableMenuItem(kUnhandledCommand, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(menu.DeleteMenu(kViewCommand, MF_BYCOMMAND));
    // The second deletion finds nothing and fails. State queries and changes for the missing
    // command answer UINT(-1).
    EXPECT_FALSE(menu.DeleteMenu(kViewCommand, MF_BYCOMMAND));
    EXPECT_EQ(UINT(-1), menu.GetMenuState(kViewCommand, MF_BYCOMMAND));
    EXPECT_EQ(UINT(-1), menu.EnableMenuItem(kViewCommand, MF_BYCOMMAND | MF_ENABLED));
}

TEST(MenuTable, APopupLeftOpenOrClosedTwiceFailsTheTable)
{
    win::CMenu menu;
    // One MF_END is missing here, and the next table has one too many. Levels must balance
    // exactly.
    EXPECT_FALSE(menu.LoadMenu({ { MF_POPUP, 0, "A" }, { MF_STRING, 1, "x" } }));
    EXPECT_FALSE(menu.LoadMenu({ { MF_POPUP, 0, "A" }, { MF_END, 0, "" }, { MF_END, 0, "" } }));
}

class MenuBar : public testing::Test {
protected:
    void SetUp() override
    {
        Trail().clear();
        // Clears what earlier tests left in the testing layer before this test opens its window.
        win::testing::Reset();
        frame = OpenRouteFrame(app);
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(menu.LoadMenu(kTable));
        // The frame works on this very object, not on a copy, so edits to the member show up in
        // the menu bar.
        frame->SetMenu(&menu);
    }
    void TearDown() override
    {
        // Closes the window while the menu still exists. As the last member, the menu is destroyed
        // first, before the application. The null test covers a SetUp that failed early.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }

    static UINT State(win::CMenu* popup, UINT id) { return popup->GetMenuState(id, MF_BYCOMMAND); }

    RouteApp app;
    RouteFrame* frame = nullptr;
    win::CMenu menu;
};

TEST_F(MenuBar, APopupTakesItsStatesFromViewFrameAndApplicationBeforeItOpensAndGreysUnansweredItems)
{
    win::CMenu* settings = win::testing::OpenMenuBarPopup(*frame, 1);
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(std::vector<UINT> { 1 }, frame->preparedPopups);
    // The mask holds both bits, so equality means checked and also not greyed.
    EXPECT_EQ(MF_CHECKED, State(settings, kFrameCommand) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(MF_GRAYED, State(settings, kUnhandledCommand) & MF_GRAYED);
    std::string text;
    settings->GetMenuString(kRenamedCommand, text, MF_BYCOMMAND);
    EXPECT_EQ("新しい名前", text);

    // Names an item instead of a position; the popup that holds the item is the one opened.
    win::CMenu* file = win::testing::OpenMenuBarPopup(*frame, "ビュー");
    ASSERT_EQ(menu.GetSubMenu(0), file);
    EXPECT_EQ((std::vector<UINT> { 1, 0, 2 }), frame->preparedPopups) << "the submenu is prepared with its popup";
    // MF_ENABLED is zero, so the comparison says that the grey bit is clear.
    EXPECT_EQ(MF_ENABLED, State(file, kViewCommand) & MF_GRAYED);
    EXPECT_EQ(MF_ENABLED, State(file, kAppCommand) & MF_GRAYED);
}

TEST_F(MenuBar, ACommandGoesToTheViewThenTheFrameThenTheApplication)
{
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*frame, kViewCommand));
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*frame, kFrameCommand));
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*frame, kAppCommand));
    EXPECT_FALSE(win::testing::ChooseMenuCommand(*frame, kUnhandledCommand)) << "greyed";
    EXPECT_FALSE(win::testing::ChooseMenuCommand(*frame, 49999)) << "not in the menu";
    // The two refused choices leave no trace, so the trail holds just the three handled commands
    // in the order they were chosen.
    EXPECT_EQ((std::vector<std::string> { "view", "frame", "app" }), Trail());
}

TEST_F(MenuBar, ATrackedPopupIsPreparedByItsOwnerFrameSoAnUnansweredItemCannotBeChosen)
{
    win::CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, kUnhandledCommand, "だれも");
    popup.AppendMenu(MF_STRING, kFrameCommand, "フレーム");
    // The answer must be set before TrackPopupMenu, which takes it during the call.
    win::testing::AnswerNextPopupMenu(kUnhandledCommand);
    popup.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, frame);
    win::testing::AnswerNextPopupMenu(kFrameCommand);
    popup.TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, frame);
    // Both popups were shown, but only the second choice led to a command. The first named an item
    // that nobody answers for, so it was greyed before the choice was made.
    EXPECT_EQ(std::vector<std::string> { "frame" }, Trail());
    ASSERT_EQ(2u, win::testing::PopupMenus().size());
    EXPECT_FALSE(win::testing::PopupMenus()[0].items[0].enabled);
}

TEST_F(MenuBar, TheItemUnderThePointerShowsItsWordsInTheMessageLineUntilTheMenuCloses)
{
    win::CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    // The first pane, made with ID_SEPARATOR, is the message line that the checks below read as
    // pane 0.
    ASSERT_TRUE(status.SetIndicators({ ID_SEPARATOR, kFrameCommand }));
    frame->RecalcLayout();
    ASSERT_TRUE(menu.ModifyMenu(kFrameCommand, MF_BYCOMMAND | MF_STRING, kFrameCommand, "開始(&S)...\tCtrl+S"));

    ASSERT_TRUE(win::testing::PointAtMenuItem(*frame, kAppCommand));
    EXPECT_EQ("アプリ", status.GetPaneText(0));
    ASSERT_TRUE(win::testing::PointAtMenuItem(*frame, kFrameCommand));
    EXPECT_EQ("開始(S)", status.GetPaneText(0)) << "without the access key, the shortcut and the ellipsis";
    EXPECT_FALSE(win::testing::PointAtMenuItem(*frame, 49999));
    win::testing::CloseMenuBarPopups(*frame);
    EXPECT_EQ("", status.GetPaneText(0));
}

TEST_F(MenuBar, TheMenuBarCanBeTakenAwayAndPutBack)
{
    frame->SetMenu(nullptr);
    EXPECT_EQ(nullptr, frame->GetMenu());
    // The frame could still handle the command, but without a menu there is no item to choose.
    EXPECT_FALSE(win::testing::ChooseMenuCommand(*frame, kFrameCommand));
    // The same menu works again, so taking it off the frame did not destroy it.
    frame->SetMenu(&menu);
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*frame, kFrameCommand));
}

} // namespace
