#include "ButtonTestFixture.h"
#include "core/IniFile.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

#include <algorithm>

namespace {

using namespace buttontest;

using ButtonClicks = ButtonFixture;

const Received kRedrawn { kRedraw, 0, 0, {} };

TEST_F(ButtonClicks, EachEventGoesToItsWindowWithItsParametersThenTheViewRedraws)
{
    struct Case {
        const char* name;
        UINT param1;
        int param2;
        UINT comboIndex;
        const char* text;
        bool toMain;
        Received expected;
        bool startupPage = false;
    };
    const Case cases[] = {
        { "指定画面表示", 0, 2, 2, "", false, { kShowPage, 2, 2, {} } },
        { "前ページ", 0, 0, 0, "", false, { WM_COMMAND, 32781, 0, {} } },
        { "計測終了", 0, 0, 0, "", true, { WM_COMMAND, 32772, 0, {} } },
        { "ﾌﾟﾛｸﾞﾗﾑ終了", 0, 0, 0, "", true, { WM_CLOSE, 0, 0, {} }, true },
        { "ファイル実行", 0, 0, 0, "\"a b.sh\" -x", true, { kRunProgram, 0, 0, "\"a b.sh\" -x" }, true },
        { "ＤＯ出力", 3, 0, 0, "1,on", true, { kDoOutput, 3, 0, "1,on" } },
    };
    for (const Case& c : cases) {
        view->received.clear();
        mainWindow.received.clear();
        app.SetStartupPage(c.startupPage);
        std::unique_ptr<CButtonObject> button = Placed(c.name);
        app.SetStartupPage(FALSE);
        ASSERT_TRUE(button->IsValid()) << c.name;
        button->Param1 = c.param1;
        button->Param2 = c.param2;
        button->ComboIndex = c.comboIndex;
        button->StrData = c.text;
        EXPECT_EQ(0, Release(*button, 5, 5)) << c.name;

        std::vector<Received> atView = ViewReceived();
        std::vector<Received> atMain = MainReceived();
        ASSERT_FALSE(atView.empty()) << c.name;
        EXPECT_EQ(kRedrawn, atView.back()) << c.name;
        atView.pop_back();
        Received posted = c.toMain ? atMain.at(0) : atView.at(0);
        if (CarriesText(posted.message))
            posted.lParam = 0;
        EXPECT_EQ(c.expected, posted) << c.name;
        EXPECT_EQ(c.toMain ? 0u : 1u, atView.size()) << c.name;
        EXPECT_EQ(c.toMain ? 1u : 0u, atMain.size()) << c.name;
    }
}

// The user's own click on the button window, as the toolkit delivers it, reaches the button through the
// pre-translation of its view and raises the event.
TEST_F(ButtonClicks, AClickOfTheMouseOnTheButtonRaisesItsEvent)
{
    std::unique_ptr<CButtonObject> button = Placed("前ページ");
    ASSERT_NE(nullptr, button->GetButtonWindow());
    button->ShowChildWindows(TRUE);
    view->offerToObjects = [&button](win::MSG* msg) { return button->OnMessage(msg) != 0 ? TRUE : FALSE; };
    view->received.clear();
    win::testing::SendMouse(*button->GetButtonWindow(), WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    win::testing::SendMouse(*button->GetButtonWindow(), WM_LBUTTONUP, 5, 5);
    const std::vector<Received> atView = ViewReceived();
    view->offerToObjects = nullptr;
    ASSERT_FALSE(atView.empty());
    // The button's own notification (BN_CLICKED of its id) reaches the view as well; the event is what counts.
    EXPECT_EQ(1, std::count(atView.begin(), atView.end(), Received { WM_COMMAND, 32781, 0, {} }));
    EXPECT_EQ(kRedrawn, atView.back());
}

TEST_F(ButtonClicks, ALayoutNamingTheOldStopEventStopsTheMeasurement)
{
    IniFile store;
    store.SetString("Object", "ButtonTitle", "モニター終了");
    CButtonObject button;
    button.Load(store, "Object");
    button.Attach(view, &kPlace, 0);
    button.Prepare();
    Release(button, 1, 1);
    EXPECT_EQ((std::vector<Received> { { WM_COMMAND, 32772, 0, {} } }), MainReceived());
}

TEST_F(ButtonClicks, TheTextOfAnEventOutlivesTheButtonThatPostedIt)
{
    std::unique_ptr<CButtonObject> button = Placed("ＤＯ出力");
    button->Param1 = 1;
    button->StrData = "1,on";
    Release(*button, 5, 5);
    button.reset();
    const std::vector<Received> atMain = MainReceived();
    ASSERT_EQ(1u, atMain.size());
    EXPECT_EQ("1,on", atMain[0].text);
    EXPECT_EQ(0u, win::testing::PostedTextsWaiting());
}

TEST_F(ButtonClicks, OnlyAReleaseInsideOrSpaceOnTheButtonCounts)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    const Received next { WM_COMMAND, 32780, 0, {} };
    struct Case {
        UINT message;
        WPARAM wParam;
        int x;
        int y;
        bool counts;
    };
    const Case cases[] = {
        { WM_LBUTTONUP, 0, 0, 0, true },
        { WM_LBUTTONUP, 0, 99, 39, true },
        { WM_LBUTTONUP, 0, 100, 20, false },
        { WM_LBUTTONUP, 0, 20, -1, false },
        { WM_LBUTTONDOWN, 0, 5, 5, false },
        { WM_KEYDOWN, VK_SPACE, 0, 0, true },
        { WM_KEYDOWN, VK_RETURN, 0, 0, false },
    };
    for (const Case& c : cases) {
        view->received.clear();
        win::MSG msg = Message(*button, c.message, c.wParam, MAKELPARAM(c.x, c.y));
        EXPECT_EQ(0, button->OnMessage(&msg));
        const std::vector<Received> expected
            = c.counts ? std::vector<Received> { next, kRedrawn } : std::vector<Received> {};
        EXPECT_EQ(expected, ViewReceived()) << c.message << " at " << c.x << "," << c.y;
    }

    view->received.clear();
    win::MSG elsewhere = Message(*button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    elsewhere.hwnd = view->GetSafeHwnd();
    button->OnMessage(&elsewhere);
    EXPECT_TRUE(ViewReceived().empty()) << "a release on another window";
}

TEST_F(ButtonClicks, AClickWhileAnotherIsHandledIsIgnored)
{
    std::unique_ptr<CButtonObject> first = Placed("次ページ");
    std::unique_ptr<CButtonObject> second = Placed("前ページ");
    first->ShowChildWindows(TRUE);
    first->GetButtonWindow()->SetFocus();
    int nested = 0;
    view->onFocus = [&] {
        ++nested;
        Release(*second, 5, 5);
    };
    Release(*first, 5, 5);
    view->onFocus = nullptr;
    ASSERT_EQ(1, nested) << "the view takes the focus before the event goes";
    EXPECT_EQ((std::vector<Received> { { WM_COMMAND, 32780, 0, {} }, kRedrawn }), ViewReceived());

    view->received.clear();
    Release(*second, 5, 5);
    EXPECT_EQ((std::vector<Received> { { WM_COMMAND, 32781, 0, {} }, kRedrawn }), ViewReceived());
}

TEST_F(ButtonClicks, AButtonWithoutEventOnlyRedraws)
{
    std::unique_ptr<CButtonObject> button = Placed("次ページ");
    button->EventName = "無い名前";
    button->Prepare();
    EXPECT_FALSE(button->IsRuntimeVisible());
    Release(*button, 5, 5);
    EXPECT_EQ((std::vector<Received> { kRedrawn }), ViewReceived());
}

} // namespace
