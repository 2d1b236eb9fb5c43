#include "MainFrameFixture.h"

#include "win/frame/CCmdUI.h"
#include "win/frame/CMenu.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MouseMessages.h"

namespace {

class PageViewMenu : public zmotest::MainFrameFixture {
protected:
    // The items of the last tracked menu.
    std::vector<win::MenuItem> Tracked() const
    {
        const auto& menus = win::testing::PopupMenus();
        return menus.empty() ? std::vector<win::MenuItem>() : menus.back().items;
    }
    static int IndexOf(const std::vector<win::MenuItem>& items, UINT id)
    {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i].popup && !items[i].separator && items[i].id == id)
                return int(i);
        }
        return -1;
    }
    void RightClick()
    {
        view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), MAKELPARAM(40, 50));
    }
};

TEST_F(PageViewMenu, OutsideLayoutChangeModeTheMenuHasThePageSubmenuTheLayoutToggleAndNoObjectCommands)
{
    Open();
    RightClick();
    ASSERT_EQ(1u, win::testing::PopupMenus().size());
    const std::vector<win::MenuItem> items = Tracked();
    ASSERT_GE(items.size(), 2u);
    ASSERT_TRUE(items[0].popup != nullptr);
    EXPECT_EQ("画面切替(&P)", items[0].text);
    EXPECT_EQ(frame->GetPageMenu().get(), items[0].popup.get()) << "the frame's one page menu";
    EXPECT_EQ(32804u, items[1].id);
    EXPECT_EQ("レイアウト変更", items[1].text);
    EXPECT_FALSE(items[1].checked);
    EXPECT_GE(IndexOf(items, 32846), 0);
    for (const UINT id : { 32837u, 32833u, 32834u, 32835u, 32836u })
        EXPECT_EQ(-1, IndexOf(items, id)) << id;
    EXPECT_EQ(40, win::testing::PopupMenus().back().x);
    EXPECT_EQ(50, win::testing::PopupMenus().back().y);

    const int interval = IndexOf(items, CVexa95View::kSaveIntervalCommand);
    ASSERT_GE(interval, 0);
    EXPECT_FALSE(items[std::size_t(interval)].enabled) << "not measuring";
    app.SetMeasuring(TRUE);
    RightClick();
    EXPECT_TRUE(Tracked()[std::size_t(interval)].enabled);
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewMenu, InLayoutChangeModeTheOrderCommandsStandBeforePropertiesAndItemOneEndsTheMode)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    RightClick();
    std::vector<win::MenuItem> items = Tracked();
    const int properties = IndexOf(items, 32837);
    ASSERT_GE(properties, 2);
    EXPECT_EQ(32835u, items[std::size_t(properties - 2)].id);
    EXPECT_EQ("最背面に移動", items[std::size_t(properties - 2)].text);
    EXPECT_EQ(32836u, items[std::size_t(properties - 1)].id);
    EXPECT_FALSE(items[std::size_t(properties - 1)].enabled) << "no object is selected";
    EXPECT_GE(IndexOf(items, 32833), 0);
    EXPECT_EQ("レイアウト変更終了", items[1].text);

    app.RuntimeFlags().BootLayoutEdited = TRUE;
    RightClick();
    items = Tracked();
    EXPECT_EQ(32805u, items[1].id);
    EXPECT_EQ("起動画面変更終了", items[1].text);
    app.RuntimeFlags().BootLayoutEdited = FALSE;
    app.SetLayoutChangeMode(FALSE);
}

TEST_F(PageViewMenu, AnObjectsEntriesStandWhereTheyAskedAndAnEmptyOneIsASeparator)
{
    Open();
    view->AddContextMenuItem(40500, "追加", 2);
    view->AddContextMenuItem(0, "", -1);
    view->AddContextMenuItem(40501, "最後", -1);
    RightClick();
    const std::vector<win::MenuItem> items = Tracked();
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(40500u, items[2].id);
    EXPECT_EQ("追加", items[2].text);
    EXPECT_TRUE(items[items.size() - 2].separator);
    EXPECT_EQ(40501u, items.back().id);
}

TEST_F(PageViewMenu, FullScreenOffersNoMenuAndTheKeyboardOpensItOnlyInLayoutChangeMode)
{
    Open();
    app.Settings().WindowStyle = int(WS_OVERLAPPEDWINDOW);
    RightClick();
    EXPECT_TRUE(win::testing::PopupMenus().empty()) << "full screen";
    app.Settings().WindowStyle = 0;

    view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), LPARAM(-1));
    EXPECT_TRUE(win::testing::PopupMenus().empty()) << "the keyboard outside layout-change mode";
    view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame->GetSafeHwnd()), MAKELPARAM(1, 1));
    EXPECT_TRUE(win::testing::PopupMenus().empty()) << "a request for another window";
    app.SetLayoutChangeMode(TRUE);
    view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view->GetSafeHwnd()), LPARAM(-1));
    EXPECT_EQ(1u, win::testing::PopupMenus().size());
    app.SetLayoutChangeMode(FALSE);
}

TEST_F(PageViewMenu, TheSaveIntervalEntrySendsTheFramesCommandWhileMeasuring)
{
    Open();
    win::CCmdUI idle(CVexa95View::kSaveIntervalCommand);
    frame->UpdateCommandUI(idle);
    EXPECT_TRUE(idle.IsAnswered());
    EXPECT_FALSE(idle.IsEnabled());
    app.SetMeasuring(TRUE);
    win::CCmdUI measuring(CVexa95View::kSaveIntervalCommand);
    frame->UpdateCommandUI(measuring);
    EXPECT_TRUE(measuring.IsEnabled());
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewMenu, TheDataListEntryWaitsForAMeasurementAndAnObjectWithChannels)
{
    Open();
    const auto enabled = [this] {
        win::CCmdUI ui(CVexa95View::kShowDataListCommand);
        frame->UpdateCommandUI(ui);
        EXPECT_TRUE(ui.IsAnswered());
        return ui.IsEnabled();
    };
    EXPECT_FALSE(enabled()) << "stopped";
    app.SetMeasuring(TRUE);
    EXPECT_FALSE(enabled()) << "no current object";
    app.SetMeasuring(FALSE);
}

TEST_F(PageViewMenu, TheViewAnswersItsQueries)
{
    Open();
    EXPECT_EQ(-1, view->SendMessage(CVexa95View::kCurrentObjectQuery));
    EXPECT_EQ(0, view->SendMessage(CVexa95View::kZeroQuery));
    EXPECT_EQ(0, view->SendMessage(CVexa95View::kRedrawNow));
}

TEST_F(PageViewMenu, ClosingInLayoutChangeModeWithoutChangesLeavesTheModeAndClosesWithoutAQuestion)
{
    Open();
    app.SetLayoutChangeMode(TRUE);
    frame->SendMessage(WM_CLOSE);
    win::testing::PumpMessages(20);
    EXPECT_FALSE(app.IsLayoutChangeMode());
    EXPECT_EQ(nullptr, app.m_pMainWnd);
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no question";
}

} // namespace
