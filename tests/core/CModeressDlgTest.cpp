/*
 * Opens real notice windows and drives them with key presses, clicks and pumped messages. Time
 * passes for a notice only while messages are pumped or Wait runs, so the tests pump for a set
 * time and then look at visibility, the window handle or IsClosed. Owner stands in for the parent
 * window and collects the close messages posted to it. The size test compares several notices with
 * one short notice as the base.
 */
#include "core/CModeressDlg.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kClosed = WM_APP + 5;

// The notice's owner, counting what the notice posts to it.
class Owner : public win::CWnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> closes;

    Owner() { Create("owner", WS_OVERLAPPED, RECT { 0, 0, 300, 200 }, nullptr); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kClosed) {
            closes.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

SIZE ClientSize(const win::CWnd& wnd)
{
    RECT client;
    wnd.GetClientRect(&client);
    return SIZE { client.right, client.bottom };
}

TEST(CModeressDlg, NoticeDestroyedBeforeItsShowDelayIsNeverShown)
{
    CModeressDlg notice;
    notice.SetShowDelay(1000);
    ASSERT_TRUE(notice.Open("作業中", "データファイル一覧を作成中です。お待ちください..."));
    bool seen = false;
    const DWORD start = win::GetTickCount();
    // Watches for 500 ms, half of the show delay, and remembers in seen whether the window was
    // visible after any of the short pumps.
    while (win::GetTickCount() - start < 500) {
        win::testing::PumpMessages(10);
        seen = seen || notice.IsWindowVisible();
    }
    notice.DestroyWindow();
    // 500 ms have gone by already, so these 600 carry the time past the 1000 ms delay. A show
    // timer that outlived the window would come due here.
    win::testing::PumpMessages(600);
    EXPECT_FALSE(seen);
    EXPECT_EQ(notice.GetSafeHwnd(), nullptr);

    CModeressDlg quick;
    quick.SetShowDelay(50);
    ASSERT_TRUE(quick.Open("作業中", "しばらくお待ちください"));
    EXPECT_FALSE(quick.IsWindowVisible());
    win::testing::PumpMessages(300);
    EXPECT_TRUE(quick.IsWindowVisible());
}

TEST(CModeressDlg, EnterNeverClosesAndEscapeClosesOnlyWithTheButton)
{
    CModeressDlg plain;
    ASSERT_TRUE(plain.Open("通知", "お待ちください"));
    win::testing::PressKey(plain, VK_RETURN);
    win::testing::PressKey(plain, VK_ESCAPE);
    EXPECT_NE(plain.GetSafeHwnd(), nullptr);

    CModeressDlg closable;
    ASSERT_TRUE(closable.Open("通知", "お待ちください", TRUE));
    win::testing::PressKey(closable, VK_RETURN);
    EXPECT_NE(closable.GetSafeHwnd(), nullptr);
    win::testing::PressKey(closable, VK_ESCAPE);
    EXPECT_EQ(closable.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(closable.IsClosed());
}

TEST(CModeressDlg, CloseButtonPostsItsMessageOnce)
{
    Owner owner;
    CModeressDlg notice("通知", "読み込み中です", TRUE, &owner);
    notice.SetCloseMessage(kClosed, 11, 22);
    // The texts and the owner went to the constructor, so Open gets null for both texts.
    ASSERT_TRUE(notice.Open(nullptr, nullptr, TRUE));
    const win::HWND handle = notice.GetSafeHwnd();
    win::testing::Click(notice, IDC_MODERESS_CLOSE);
    // A second click is sent straight to the saved handle, because the notice may have given up
    // its own handle after the first. Only one entry may reach the owner.
    win::SendMessage(handle, WM_COMMAND, MAKEWPARAM(IDC_MODERESS_CLOSE, BN_CLICKED), 0);
    win::testing::PumpMessages(50);
    ASSERT_EQ(owner.closes.size(), 1u);
    EXPECT_EQ(owner.closes[0], (std::pair<WPARAM, LPARAM> { 11, 22 }));
    EXPECT_FALSE(win::IsWindow(handle));

    // This notice has the same owner but no close message set, so the owner's count has to stay at
    // 1 from the first half.
    CModeressDlg silent("通知", "読み込み中です", TRUE, &owner);
    ASSERT_TRUE(silent.Open(nullptr, nullptr, TRUE));
    win::testing::Click(silent, IDC_MODERESS_CLOSE);
    win::testing::PumpMessages(50);
    EXPECT_EQ(owner.closes.size(), 1u);
    EXPECT_EQ(silent.GetSafeHwnd(), nullptr);
}

TEST(CModeressDlg, LongTextGrowsTheNoticeAndShortTextNeverShrinksIt)
{
    CModeressDlg shortNotice;
    ASSERT_TRUE(shortNotice.Open("通知", "短い", TRUE));
    const SIZE base = ClientSize(shortNotice);
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += "測定器の設定を読み込んでいます。";
    CModeressDlg longNotice;
    ASSERT_TRUE(longNotice.Open("通知", longText.c_str(), TRUE));
    const SIZE grown = ClientSize(longNotice);
    EXPECT_EQ(grown.cx, base.cx);
    EXPECT_GT(grown.cy, base.cy);
    RECT text;
    longNotice.GetDlgItem(IDC_MODERESS_TEXT)->GetWindowRect(&text);
    // The height needed depends on the line breaks, so the text is measured at the width the
    // control really has.
    const SIZE needed = longNotice.GetDlgItem(IDC_MODERESS_TEXT)->MeasureText(longText, text.right - text.left);
    EXPECT_GE(text.bottom - text.top, needed.cy);

    // Without the close button the notice ends where the button would start.
    CModeressDlg noButton;
    ASSERT_TRUE(noButton.Open("通知", "短い"));
    RECT button;
    noButton.GetDlgItem(IDC_MODERESS_CLOSE)->GetWindowRect(&button);
    // The button's rectangle comes in screen coordinates and must be converted before its top can
    // be compared with the client height.
    noButton.ScreenToClient(&button);
    EXPECT_EQ(ClientSize(noButton).cy, button.top);
    EXPECT_EQ(ClientSize(noButton).cx, base.cx);
}

TEST(CModeressDlg, WaitReturnsAtOnceWhenClosed)
{
    CModeressDlg notice;
    ASSERT_TRUE(notice.Open("通知", "お待ちください", TRUE));
    // The click is posted, not sent, so it is still waiting in the queue when Wait begins. Wait
    // has to handle it and then return long before its 5000 ms; the limit of 1000 leaves room for
    // a slow machine.
    notice.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_MODERESS_CLOSE, BN_CLICKED));
    const DWORD start = win::GetTickCount();
    notice.Wait(5000);
    EXPECT_LT(win::GetTickCount() - start, 1000u);
    EXPECT_TRUE(notice.IsClosed());
}

} // namespace
