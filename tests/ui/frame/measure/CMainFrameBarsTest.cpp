/*
 * Exercises the main frame's window furniture: menus, control bars, status panes, full screen,
 * page commands, and what is stored when the frame closes. Open creates the frame and its view,
 * after which the tests send messages or call the frame and read back visibility, geometry, menu
 * states and the messages the view recorded. Application state such as the measuring flag,
 * layout-change mode and the start-up layout flag decides much of the outcome, so tests set it
 * before the message that reads it. Option bits and the label setting have to be set before Open,
 * and closing and opening again within one test stands for a restart.
 */
#include "MainFrameFixture.h"

#include "app/CEnvironmentSettings.h"
#include "app/COperatorLock.h"
#include "app/CRegistryProfile.h"
#include "app/services/CVexa95App.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/SessionMessages.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <array>
#include <unistd.h>

namespace {

using MainFrameBars = zmotest::MainFrameFixture;

TEST_F(MainFrameBars, TheFrameShowsItsMenuToolBarAndStatusBarWhereTheDockLayoutPutsThem)
{
    Open();
    ASSERT_NE(nullptr, frame->GetMenu());
    // The popup is opened the way a user would do it, so its items are read after the frame has
    // had its chance to update them.
    win::CMenu* settings = win::testing::OpenMenuBarPopup(*frame, "計測条件設定");
    ASSERT_NE(nullptr, settings);
    std::string first;
    settings->GetMenuString(0, first, MF_BYPOSITION);
    EXPECT_EQ("計測条件設定(&J)...\tCtrl+J", first);
    EXPECT_EQ(32773u, settings->GetMenuItemID(0));
    EXPECT_EQ("ツール バー(&T)", MenuText(0xE800));
    EXPECT_EQ("ステータス バー(&S)", MenuText(59393));
    EXPECT_EQ("メッセージ バー(&M)", MenuText(32869));
    EXPECT_EQ("データ オブジェクト バー(&D)", MenuText(32870));
    EXPECT_EQ("ブート オブジェクト バー(&B)", MenuText(32871));
    EXPECT_EQ("レイアウト バー(&O)", MenuText(32872));
    EXPECT_EQ("テキスト変換(&T)...", MenuText(32778));
    EXPECT_EQ("演算式変更(&C)", MenuText(32848));
    EXPECT_NE(nullptr, win::testing::OpenMenuBarPopup(*frame, "画面切替"));

    EXPECT_TRUE(frame->GetToolBar()->IsVisible());
    EXPECT_TRUE(frame->GetStatusBar()->IsVisible());
    // Four bars exist from the start but stay hidden until a program state or a command shows
    // them.
    for (win::CControlBar* hidden : std::initializer_list<win::CControlBar*> {
             frame->GetMessageToolBar(), frame->GetLayoutBar(), frame->GetObjectBar(), frame->GetStartupObjectBar() })
        EXPECT_FALSE(hidden->IsVisible()) << hidden->GetWindowText();

    RECT client;
    frame->GetClientRect(&client);
    const RECT tools = InFrame(*frame->GetToolBar());
    const RECT status = InFrame(*frame->GetStatusBar());
    const RECT page = InFrame(*view);
    EXPECT_EQ(0, tools.left);
    EXPECT_GT(tools.top, 0) << "below the menu bar";
    // The page fills the space between the two visible bars with no gap: it begins at the tool
    // bar's bottom edge and ends at the status bar's top edge, which in turn reaches the bottom of
    // the client area.
    EXPECT_EQ(tools.bottom, page.top);
    EXPECT_EQ(status.top, page.bottom);
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, frame->GetDockSide(frame->GetToolBar()));
}

// Button order matters here as well as the set of commands, because the labels in the next but one
// test are matched to the buttons by position.
TEST_F(MainFrameBars, TheFiveBarsHaveTheirButtonsCaptionsAndDockingSides)
{
    Open();
    EXPECT_EQ((std::vector<UINT> {
                  32771, 32772, 32778, 57607, 57609, 32805, 32775, 32773, 32781, 32780, 32798, 32799, 32847, 32804 }),
        Buttons(frame->GetToolBar()));
    EXPECT_EQ((std::vector<UINT> { 32806, 32818, 32816, 32820, 32821, 32822, 32823, 32819, 32807 }),
        Buttons(frame->GetStartupObjectBar()));
    EXPECT_EQ(17, frame->GetObjectBar()->GetCount());
    // The 0 in fifth place is a separator. It takes an index like a button, which is why the label
    // list of this bar has an empty text there.
    EXPECT_EQ((std::vector<UINT> { 32824, 32825, 32826, 32827, 0, 32828, 32829, 32830, 32832, 32831 }),
        Buttons(frame->GetLayoutBar()));
    EXPECT_EQ((std::vector<UINT> { 32868, 111 }), Buttons(frame->GetMessageToolBar()));
    EXPECT_EQ("ﾂｰﾙ ﾊﾞｰ", frame->GetToolBar()->GetWindowText());
    EXPECT_EQ("ﾌﾞｰﾄ ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", frame->GetStartupObjectBar()->GetWindowText());
    EXPECT_EQ("ｵﾌﾞｼﾞｪｸﾄ ﾊﾞｰ", frame->GetObjectBar()->GetWindowText());
    EXPECT_EQ("ﾚｲｱｳﾄ ﾊﾞｰ", frame->GetLayoutBar()->GetWindowText());
    EXPECT_EQ("ﾒｯｾｰｼﾞ ﾊﾞｰ", frame->GetMessageToolBar()->GetWindowText());
    EXPECT_EQ(DWORD(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM), frame->GetMessageToolBar()->GetEnabledAlignment());
    EXPECT_EQ(DWORD(CBRS_ALIGN_ANY), frame->GetLayoutBar()->GetEnabledAlignment());
    EXPECT_TRUE(frame->GetToolBar()->GetControlStyle() & TBSTYLE_FLAT);
    // Fourteen empty strings, one for each button of the tool bar.
    EXPECT_EQ(std::vector<std::string>(14), Labels(frame->GetToolBar())) << "no labels unless the setting asks";

    // Item 1 of the message bar, with ID 111, is the place kept for the combo box, which carries
    // the same ID. Its width of 200 is the room the combo box gets.
    RECT placeholder;
    frame->GetMessageToolBar()->GetItemRect(1, &placeholder);
    EXPECT_EQ(200, placeholder.right - placeholder.left);
    EXPECT_EQ(111u, frame->GetMessageCombo()->GetDlgCtrlID());
    EXPECT_EQ(6, frame->GetMessageCombo()->GetCount());
    EXPECT_EQ(5u, frame->GetMessageCombo()->GetItemData(5));
    ASSERT_NE(nullptr, frame->GetMessageCombo()->GetFont());
    // A negative lfHeight asks for a character height, here 12, rather than a cell height.
    EXPECT_EQ(-12, frame->GetMessageCombo()->GetFont()->GetDescription().lfHeight);
}

TEST_F(MainFrameBars, OptionItemsAreGoneFromEveryMenuWithoutTheirBits)
{
    Open();
    // GetMenuState returns UINT(-1) for an item that does not exist, so this tells a removed item
    // from a grayed one.
    for (const UINT id : { 32875u, 32879u, 32880u })
        EXPECT_EQ(UINT(-1), frame->GetMenu()->GetMenuState(id, MF_BYCOMMAND)) << id;
}

TEST_F(MainFrameBars, WithTheOptionBitsAndLabelsTheRefrigerantButtonStandsBeforeDeleteAndEveryLabelAtItsPlace)
{
    // Both the bits and the label setting have to be in place before Open, which builds the menus
    // and bars from them.
    app.SetOptionBits(0x10 | 0x40 | 0x200);
    app.Settings().ToolBarStringEnable = 1;
    Open();
    for (const UINT id : { 32875u, 32879u, 32880u })
        EXPECT_NE(UINT(-1), frame->GetMenu()->GetMenuState(id, MF_BYCOMMAND)) << id;
    win::CToolBar* objects = frame->GetObjectBar();
    // One button more than the 17 without the bits. It is inserted at index 16, which moves the
    // delete button to 17; a label or image list still counted for 17 would be off by one from
    // there on.
    ASSERT_EQ(18, objects->GetCount());
    EXPECT_EQ(32880u, objects->GetItemID(16));
    EXPECT_EQ(32807u, objects->GetItemID(17));
    EXPECT_EQ((std::vector<std::string> { "新規", "折線", "棒複", "ＸＹ", "単値", "文字", "内情", "一覧", "単棒", "ﾒｰﾀ",
                  "画像", "動画", "線", "矩形", "円", "ﾎﾞﾀﾝ", "ﾓﾘｴﾙ", "削除" }),
        Labels(objects));
    EXPECT_EQ((std::vector<std::string> { "開始", "終了", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁",
                  "次頁", "音止", "警止", "表示", "画編" }),
        Labels(frame->GetToolBar()));
    EXPECT_EQ((std::vector<std::string> { "左揃", "右揃", "上揃", "下揃", "", "幅揃", "高揃", "同揃", "縦均", "横均" }),
        Labels(frame->GetLayoutBar()));
    // Labels are switched on, yet the start-up object bar and the message bar's button stay
    // without text.
    EXPECT_EQ(std::vector<std::string>(9), Labels(frame->GetStartupObjectBar()));
    EXPECT_EQ("", frame->GetMessageToolBar()->GetButtonText(0));
    RECT first;
    RECT last;
    objects->GetItemRect(0, &first);
    objects->GetItemRect(17, &last);
    // The delete button comes after the inserted one, so equal sizes show that the insertion did
    // not disturb the button layout.
    EXPECT_EQ(first.right - first.left, last.right - last.left);
    EXPECT_EQ(first.bottom - first.top, last.bottom - last.top);
    EXPECT_EQ(SIZE({ 16, 16 }).cx, objects->GetImageSize().cx);
    EXPECT_EQ(18, objects->GetImageList()->GetImageCount()) << "the refrigerant button's image comes from its bitmap";
}

// One program state message: the flags it meets, and the visibility of the four bars before and
// after it.
struct StateCase {
    int code;
    BOOL measuring;
    BOOL bootEdited;
    // Message, layout, start-up object and data object bar: before and after.
    std::array<bool, 4> before;
    std::array<bool, 4> after;
};

// Code 0 hides the message bar, shows the layout bar and one object bar: the start-up one if the
// start-up layout is edited, otherwise the data one. Code 1 hides the layout bar and that same
// object bar, and shows the message bar only while measuring. Codes 2 and 3 show and hide the
// message bar, 4 leaves it visible, and 5 hides it.
TEST_F(MainFrameBars, ProgramStatesSwitchTheBars)
{
    const StateCase cases[] = {
        { 0, FALSE, FALSE, { 1, 0, 0, 0 }, { 0, 1, 0, 1 } },
        { 0, TRUE, TRUE, { 1, 0, 0, 0 }, { 0, 1, 1, 0 } },
        { 1, TRUE, FALSE, { 0, 1, 1, 1 }, { 1, 0, 1, 0 } },
        { 1, FALSE, TRUE, { 0, 1, 1, 1 }, { 0, 0, 0, 1 } },
        { 2, TRUE, FALSE, { 0, 0, 0, 0 }, { 1, 0, 0, 0 } },
        { 3, FALSE, FALSE, { 1, 1, 1, 1 }, { 0, 1, 1, 1 } },
        { 4, TRUE, FALSE, { 1, 0, 0, 0 }, { 1, 0, 0, 0 } },
        { 5, TRUE, FALSE, { 1, 1, 1, 1 }, { 0, 1, 1, 1 } },
    };
    Open();
    const std::array<win::CControlBar*, 4> bars { frame->GetMessageToolBar(), frame->GetLayoutBar(),
        frame->GetStartupObjectBar(), frame->GetObjectBar() };
    for (const StateCase& c : cases) {
        // Every case sets all four bars first, so none depends on what the case before it left
        // visible.
        for (std::size_t i = 0; i < bars.size(); ++i)
            frame->ShowControlBar(bars[i], c.before[i] ? TRUE : FALSE, FALSE);
        app.SetMeasuring(c.measuring);
        app.RuntimeFlags().BootLayoutEdited = c.bootEdited;
        // The flags are read when the message arrives, so they are set before it is sent.
        EXPECT_EQ(0, frame->SendMessage(CMainFrame::kProgramState, WPARAM(c.code)));
        // Bars that a code does not concern are compared too. With code 1 and an unedited start-up
        // layout, the start-up object bar must stay visible.
        for (std::size_t i = 0; i < bars.size(); ++i)
            EXPECT_EQ(c.after[i], bool(bars[i]->IsVisible())) << "code " << c.code << ", bar " << i;
    }
    app.SetMeasuring(FALSE);
}

TEST_F(MainFrameBars, TheBarCommandsShowTheirCheckMarksAndEnableRules)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    frame->SendMessage(CMainFrame::kProgramState, CMainFrame::kLayoutModeOn);
    // Masking with both bits tests two things at once: MF_CHECKED alone means checked and not
    // grayed.
    EXPECT_EQ(MF_CHECKED, MenuState(0xE800) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(MF_CHECKED, MenuState(32870) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(MF_GRAYED, MenuState(32871) & (MF_CHECKED | MF_GRAYED)) << "the start-up layout is not edited";
    EXPECT_EQ(MF_CHECKED, MenuState(32872) & (MF_CHECKED | MF_GRAYED));
    EXPECT_EQ(MF_GRAYED, MenuState(32869) & MF_GRAYED) << "layout-change mode";
    EXPECT_EQ(MF_CHECKED, MenuState(59393) & (MF_CHECKED | MF_GRAYED));

    // The two object bar commands exclude each other. Setting this flag grays the data object bar
    // command and enables the start-up one.
    app.RuntimeFlags().BootLayoutEdited = TRUE;
    EXPECT_EQ(MF_GRAYED, MenuState(32870) & MF_GRAYED);
    EXPECT_EQ(MF_ENABLED, MenuState(32871) & MF_GRAYED);

    // Outside layout-change mode the layout bar command is grayed, and the message bar command
    // then depends on the measuring flag alone.
    app.SetLayoutChangeMode(FALSE);
    app.RuntimeFlags().BootLayoutEdited = FALSE;
    EXPECT_EQ(MF_GRAYED, MenuState(32872) & MF_GRAYED);
    EXPECT_EQ(MF_GRAYED, MenuState(32869) & MF_GRAYED) << "no measurement";
    app.SetMeasuring(TRUE);
    EXPECT_EQ(MF_ENABLED, MenuState(32869) & MF_GRAYED);
    app.SetMeasuring(FALSE);

    // The command toggles: the tool bar was visible, so it is hidden, and the check mark follows
    // its actual visibility.
    EXPECT_TRUE(win::testing::ChooseMenuCommand(*frame, 0xE800));
    EXPECT_FALSE(frame->GetToolBar()->IsVisible());
    EXPECT_EQ(MF_UNCHECKED, MenuState(0xE800) & MF_CHECKED);
    frame->SendMessage(WM_COMMAND, 32869);
    EXPECT_TRUE(frame->GetMessageToolBar()->IsVisible()) << "a bar command overrides the state until the next change";
}

// The side numbers are 1 for right, 2 for above, 3 for below and 4 for left of the reference bar.
TEST_F(MainFrameBars, ABarDocksBesideAnotherOnEachOfItsFourSides)
{
    Open();
    win::CToolBar* tools = frame->GetToolBar();
    win::CToolBar* layout = frame->GetLayoutBar();
    // The layout bar starts hidden, so it is shown first to take up room in the dock.
    frame->ShowControlBar(layout, TRUE, FALSE);
    // Taken before any docking. It serves for the first two placements, where the tool bar's own
    // position is the yardstick; for the other two the tool bar may have moved, so its rectangle
    // is read again.
    const RECT t = InFrame(*tools);
    frame->DockBarBeside(layout, tools, 1, TRUE);
    EXPECT_EQ(t.right, InFrame(*layout).left);
    EXPECT_EQ(t.top, InFrame(*layout).top);
    frame->DockBarBeside(layout, tools, 3, TRUE);
    EXPECT_EQ(InFrame(*tools).bottom, InFrame(*layout).top) << "below, a row of its own";
    EXPECT_EQ(t.left, InFrame(*layout).left);
    frame->DockBarBeside(layout, tools, 2, TRUE);
    EXPECT_EQ(InFrame(*layout).bottom, InFrame(*tools).top) << "above";
    frame->DockBarBeside(layout, tools, 4, TRUE);
    EXPECT_EQ(InFrame(*layout).right, InFrame(*tools).left) << "left, in the tool bar's row";
    EXPECT_EQ(InFrame(*layout).top, InFrame(*tools).top);
}

TEST_F(MainFrameBars, RefillingTheMessageBoxKeepsItsEditTextUnlessItIsReset)
{
    Open();
    // Stands for text the user has begun to type. A refill with FALSE must keep it and still leave
    // the six entries, not append a second set; TRUE clears it.
    frame->GetMessageCombo()->SetWindowText("打ちかけ");
    frame->FillMessageCombo(FALSE);
    EXPECT_EQ("打ちかけ", frame->GetMessageCombo()->GetWindowText());
    EXPECT_EQ(6, frame->GetMessageCombo()->GetCount());
    frame->FillMessageCombo(TRUE);
    EXPECT_EQ("", frame->GetMessageCombo()->GetWindowText());
}

TEST_F(MainFrameBars, TheDataLinkBarCommandChangesNothing)
{
    Open();
    std::vector<bool> before;
    for (win::CControlBar* bar : std::initializer_list<win::CControlBar*> { frame->GetToolBar(), frame->GetStatusBar(),
             frame->GetMessageToolBar(), frame->GetLayoutBar(), frame->GetObjectBar(), frame->GetStartupObjectBar() })
        before.push_back(bar->IsVisible() != FALSE);
    // The command is sent through the frame, and the visibility of all six bars is compared, so a
    // bar toggled by mistake would show up.
    frame->SendMessage(WM_COMMAND, CMainFrame::kDataLinkBarCommand);
    std::vector<bool> after;
    for (win::CControlBar* bar : std::initializer_list<win::CControlBar*> { frame->GetToolBar(), frame->GetStatusBar(),
             frame->GetMessageToolBar(), frame->GetLayoutBar(), frame->GetObjectBar(), frame->GetStartupObjectBar() })
        after.push_back(bar->IsVisible() != FALSE);
    EXPECT_EQ(before, after);
}

TEST_F(MainFrameBars, FullScreenTwiceRestoresRectangleStyleAndMenuAndShowsTheThreeBars)
{
    Open();
    frame->MoveWindow(30, 40, 640, 480);
    RECT before;
    frame->GetWindowRect(&before);
    const DWORD style = frame->GetStyle();
    win::CMenu* menu = frame->GetMenu();
    // Both bars are hidden beforehand. Their being visible at the end therefore shows that leaving
    // full screen shows them, rather than restoring what was there.
    frame->ShowControlBar(frame->GetToolBar(), FALSE, FALSE);
    frame->ShowControlBar(frame->GetStatusBar(), FALSE, FALSE);

    frame->ToggleFullScreen();
    EXPECT_NE(0, app.Settings().WindowStyle);
    EXPECT_EQ(nullptr, frame->GetMenu());
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together. Only the dialog frame part may remain, so
    // the title bar is gone while a frame is kept.
    EXPECT_EQ(WS_DLGFRAME, frame->GetStyle() & WS_CAPTION);
    EXPECT_EQ(0u, frame->GetStyle() & (WS_THICKFRAME | WS_SYSMENU));
    EXPECT_NE(0u, frame->GetStyle() & WS_CLIPCHILDREN);
    EXPECT_FALSE(frame->GetMessageToolBar()->IsVisible());

    frame->ToggleFullScreen();
    EXPECT_EQ(0, app.Settings().WindowStyle);
    // The very same menu object has to come back, not a newly loaded one, so the pointers are
    // compared.
    EXPECT_EQ(menu, frame->GetMenu());
    EXPECT_EQ(style, frame->GetStyle());
    RECT after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(before.right, after.right);
    EXPECT_EQ(before.bottom, after.bottom);
    EXPECT_TRUE(frame->GetToolBar()->IsVisible());
    EXPECT_TRUE(frame->GetStatusBar()->IsVisible());
    EXPECT_TRUE(frame->GetMessageToolBar()->IsVisible());
}

// The page is the command ID less 0xFE01: 0xFE01 is page 0 and 0xFEFF is page 254. Each command
// sends the view three messages: 0x83EB with 1 before the switch, 0x83E9 with the page, and 0x83EB
// with 2 after it.
TEST_F(MainFrameBars, PageCommandsSwitchTheViewBetweenTheTwoPageNotices)
{
    Open();
    const int shown = view->GetShownPage();
    EXPECT_EQ(1, frame->SendMessage(WM_COMMAND, 0xFE01));
    EXPECT_EQ(1, frame->SendMessage(WM_COMMAND, 0xFEFF));
    ASSERT_EQ(6u, view->seen.size());
    const std::pair<UINT, WPARAM> expected[] = { { 0x83EB, 1 }, { 0x83E9, 0 }, { 0x83EB, 2 } };
    // Two commands give six messages, and i % 3 picks the expected one of each group of three.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i % 3].first, view->seen[i].message) << i;
        EXPECT_EQ(expected[i % 3].second, view->seen[i].wParam) << i;
    }
    // The notice before the switch carries the page still shown, and the one after it carries the
    // page then shown. The page asked for travels in the middle message.
    EXPECT_EQ(shown, view->seen[0].lParam);
    EXPECT_EQ(0, view->seen[1].lParam);
    EXPECT_EQ(254, view->seen[4].lParam);
    EXPECT_EQ(view->GetShownPage(), view->seen[5].lParam);
}

TEST_F(MainFrameBars, PaletteAndReloadMessagesReachTheView)
{
    Open();
    // The palette message reaches the view as 0x83E8 with the view's own handle as wParam, whereas
    // 0x8403 is passed on with both parameters unchanged.
    EXPECT_EQ(TRUE, frame->SendMessage(WM_QUERYNEWPALETTE));
    frame->SendMessage(0x8403, 7, 8);
    ASSERT_EQ(2u, view->seen.size());
    EXPECT_EQ(0x83E8u, view->seen[0].message);
    EXPECT_EQ(reinterpret_cast<WPARAM>(view->GetSafeHwnd()), view->seen[0].wParam);
    EXPECT_EQ(0x8403u, view->seen[1].message);
    EXPECT_EQ(7u, view->seen[1].wParam);
    EXPECT_EQ(8, view->seen[1].lParam);
}

TEST_F(MainFrameBars, TheAdministratorItemFollowsThePasswordAndTheAdministratorMode)
{
    Open();
    // The item is missing altogether without a password, not merely grayed.
    EXPECT_EQ(UINT(-1), MenuState(32877)) << "without a password";
    app.OperatorLock().SetPassword("secret");
    // Opening the popup again is what brings the item in line with the new password; the same is
    // done below after the mode has changed.
    win::CMenu* settings = win::testing::OpenMenuBarPopup(*frame, "計測条件設定");
    ASSERT_NE(UINT(-1), settings->GetMenuState(32877, MF_BYCOMMAND));
    EXPECT_EQ("管理者モード...", MenuText(32877));
    EXPECT_EQ(MF_ENABLED, settings->GetMenuState(32877, MF_BYCOMMAND) & MF_GRAYED);
    // The question is answered by a callback, so entering administrator mode needs no dialog here.
    app.OperatorLock().SetPasswordQuestion([] { return TRUE; });
    ASSERT_TRUE(app.CheckAdminMode(FALSE));
    win::testing::OpenMenuBarPopup(*frame, "計測条件設定");
    EXPECT_EQ("管理者モード解除", MenuText(32877));
}

TEST_F(MainFrameBars, StatusPanesAreAsWideAsTheirTextsAndTheClockPanesFollowTheIdlePass)
{
    Open();
    win::CStatusBar* status = frame->GetStatusBar();
    ASSERT_EQ(5, status->GetCount());
    // The panes are not in the order of their IDs: mode is pane 1, state pane 2, date pane 3 and
    // time pane 4. The calls below use these indexes.
    EXPECT_EQ((std::vector<UINT> { 0, 104, 103, 101, 102 }),
        (std::vector<UINT> { status->GetItemID(0), status->GetItemID(1), status->GetItemID(2), status->GetItemID(3),
            status->GetItemID(4) }));
    frame->SetModePaneText("レイアウト変更中");
    frame->SetStatePaneText("計測中");
    EXPECT_EQ("レイアウト変更中", frame->GetModePaneText());
    EXPECT_EQ("計測中", status->GetPaneText(2));
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    status->GetPaneInfo(1, id, style, width);
    // Both panes are fitted to their text, but only the mode pane is drawn raised.
    EXPECT_EQ(SBPS_POPOUT, style & SBPS_POPOUT);
    EXPECT_EQ(status->MeasureText("レイアウト変更中").cx, width);
    status->GetPaneInfo(2, id, style, width);
    EXPECT_EQ(0u, style & SBPS_POPOUT);
    EXPECT_EQ(status->MeasureText("計測中").cx, width);

    // One idle pass, called directly, fills the date and time panes, so no waiting for a message
    // loop is needed.
    app.OnIdle(0);
    const std::string date = status->GetPaneText(3);
    const std::string time = status->GetPaneText(4);
    // Eight characters with a slash or colon at index 2 fit two-digit groups, as in 10/20/30. Only
    // the form is tested, since the value depends on the clock.
    ASSERT_EQ(8u, date.size()) << date;
    EXPECT_EQ('/', date[2]);
    ASSERT_EQ(8u, time.size()) << time;
    EXPECT_EQ(':', time[2]);
    status->GetPaneInfo(4, id, style, width);
    EXPECT_EQ(status->MeasureText(time).cx, width);
    EXPECT_EQ(0u, style & SBPS_DISABLED);
}

TEST_F(MainFrameBars, ClosingStoresTheBarStateAndTheNextStartDocksTheBarsAsSaved)
{
    Open();
    // Both changes differ from the state at a first start, where the tool bar is docked at the top
    // and the message bar is hidden.
    frame->DockControlBar(frame->GetToolBar(), AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowControlBar(frame->GetMessageToolBar(), TRUE, FALSE);
    frame->SendMessage(WM_CLOSE);
    // The close finishes through the message queue. The main window pointer becomes null only when
    // the frame is gone, and the profile is read after that.
    win::testing::PumpMessages(20);
    ASSERT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_FALSE(app.Profile().GetProfileString("BarState", "Bar504").empty());
    EXPECT_EQ("VEXA4.1", app.Profile().GetProfileString("Program", "Version"));

    // A second frame on the same application reads the profile that the first one wrote.
    Open();
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, frame->GetDockSide(frame->GetToolBar()));
    EXPECT_TRUE(frame->GetToolBar()->IsVisible());
    // The message bar was visible at closing, but a start hides it again; the dock side is
    // restored, this bar's visibility is not.
    EXPECT_FALSE(frame->GetMessageToolBar()->IsVisible()) << "whatever the state said";
}

// The four flags that decide the placement, and whether the running display's rectangle (true) or
// the start-up one (false) is to be stored.
struct PlacementCase {
    BOOL measuring;
    BOOL prepared;
    BOOL layoutMode;
    BOOL bootEdited;
    bool running;
};

// The view rectangle is chosen while measuring with a prepared display, or in layout-change mode
// when the start-up layout is not the one edited. In the other cases the main rectangle is stored.
TEST_F(MainFrameBars, ClosingStoresThePlacementThatTheStateChooses)
{
    const PlacementCase cases[] = {
        { TRUE, TRUE, FALSE, FALSE, true },
        { TRUE, FALSE, FALSE, FALSE, false },
        { FALSE, FALSE, TRUE, FALSE, true },
        { FALSE, FALSE, TRUE, TRUE, false },
        { FALSE, FALSE, FALSE, FALSE, false },
    };
    int n = 0;
    for (const PlacementCase& c : cases) {
        Open();
        // The left edge differs from case to case, 20, 21 and so on, so a rectangle left over from
        // an earlier case cannot match.
        frame->MoveWindow(20 + n, 30, 500, 400);
        // Both rectangles are emptied, so whichever has a width afterwards was written by this
        // close.
        app.Settings().MainWindowRect = RECT {};
        app.Settings().ViewWindowRect = RECT {};
        app.SetMeasuring(c.measuring);
        app.RuntimeFlags().DisplayPrepared = c.prepared;
        app.SetLayoutChangeMode(c.layoutMode);
        app.RuntimeFlags().BootLayoutEdited = c.bootEdited;
        // The placement is chosen before a running measurement's stop is asked (unanswered here: it keeps running).
        frame->SendMessage(WM_CLOSE);
        win::testing::PumpMessages(20);
        app.SetMeasuring(FALSE);
        app.SetLayoutChangeMode(FALSE);
        const RECT& stored = c.running ? app.Settings().ViewWindowRect : app.Settings().MainWindowRect;
        const RECT& other = c.running ? app.Settings().MainWindowRect : app.Settings().ViewWindowRect;
        EXPECT_EQ(20 + n, stored.left) << n;
        // Ending a shown measurement returns to the start-up placement, which is then applied.
        if (!c.measuring || !c.prepared) {
            EXPECT_EQ(0, other.right - other.left) << n;
        }
        // A frame whose close did not go through is destroyed here, so that the next case can open
        // its own.
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
        ++n;
    }
}

TEST_F(MainFrameBars, ALogOffWhileMeasuringEndsTheMeasurementAndLogsIt)
{
    Open();
    app.SetMeasuring(TRUE);
    // TRUE is the answer that lets the session end, and the measurement has to be ended and logged
    // by the time it is returned.
    EXPECT_EQ(TRUE, frame->SendMessage(WM_QUERYENDSESSION));
    EXPECT_EQ(CMainFrame::kMeasurementEnded, frame->GetProgramState());
    EXPECT_NE(std::string::npos, ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("計測終了(強制ログオフ)"));
    app.SetMeasuring(FALSE);
    // The state is moved away from kMeasurementEnded first. With the measuring flag off, a second
    // query must leave it as it is, which would not show if it were still the ended state.
    frame->SendMessage(CMainFrame::kProgramState, CMainFrame::kMeasurementStarted);
    EXPECT_EQ(TRUE, frame->SendMessage(WM_QUERYENDSESSION));
    EXPECT_EQ(CMainFrame::kMeasurementStarted, frame->GetProgramState()) << "nothing to stop";
}

} // namespace
