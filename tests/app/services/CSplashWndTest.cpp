#include "app/services/CSplashWnd.h"

#include "app/services/BuiltInImages.h"
#include "app/services/CVexa95App.h"
#include "ui/controls/Dib.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/Image.h"
#include "win/system/Resources.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The main window under the splash: it keeps the keys that reach it.
class MainWindow : public win::CWnd {
public:
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

class Splash : public testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        RegisterBuiltInImages();
        ASSERT_TRUE(main.Create("Main", WS_VISIBLE, RECT { 100, 100, 900, 700 }, nullptr));
        app.m_pMainWnd = &main;
        CSplashWnd::EnableSplash(TRUE);
    }
    void TearDown() override
    {
        CSplashWnd::HideSplash();
        CSplashWnd::EnableSplash(FALSE);
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
    }

    // The colour the splash picture has at (x, y) from its top, by its own colour table.
    static COLORREF PictureColour(int x, int y)
    {
        const win::ResourceBlock block = win::FindResource(RT_BITMAP, kSplashBitmap);
        const int width = static_cast<int>(DibWidth(block.bytes));
        const int height = static_cast<int>(DibHeight(block.bytes));
        const BYTE* table = block.bytes + 40;
        const BYTE* pixels = table + 256 * 4;
        const int stride = (width + 3) & ~3;
        const BYTE index = pixels[(height - 1 - y) * stride + x];
        return RGB(table[index * 4 + 2], table[index * 4 + 1], table[index * 4]);
    }

    CVexa95App app;
    MainWindow main;
};

} // namespace

TEST_F(Splash, TheFlagSuppressesIt)
{
    CSplashWnd::EnableSplash(FALSE);
    CSplashWnd::ShowSplash(&main);
    EXPECT_EQ(nullptr, CSplashWnd::GetSplash());
}

TEST_F(Splash, ItShowsThePictureCentredOverTheMainWindowOnce)
{
    CSplashWnd::ShowSplash(&main);
    CSplashWnd* splash = CSplashWnd::GetSplash();
    ASSERT_NE(nullptr, splash);
    CSplashWnd::ShowSplash(&main);
    EXPECT_EQ(splash, CSplashWnd::GetSplash());
    RECT client;
    splash->GetClientRect(&client);
    const win::ResourceBlock picture = win::FindResource(RT_BITMAP, kSplashBitmap);
    EXPECT_EQ(static_cast<LONG>(DibWidth(picture.bytes)), client.right);
    EXPECT_EQ(static_cast<LONG>(DibHeight(picture.bytes)), client.bottom);
    RECT outer;
    RECT under;
    splash->GetWindowRect(&outer);
    main.GetWindowRect(&under);
    EXPECT_NEAR((under.left + under.right) / 2, (outer.left + outer.right) / 2, 2);
    EXPECT_NEAR((under.top + under.bottom) / 2, (outer.top + outer.bottom) / 2, 2);
    const win::Image shown = win::testing::RenderWindow(*splash);
    for (const POINT at : { POINT { 1, 1 }, POINT { 40, 7 }, POINT { 200, 150 } })
        EXPECT_EQ(PictureColour(at.x, at.y), shown.GetPixel(at.x, at.y)) << at.x << "," << at.y;
}

TEST_F(Splash, AKeyPressClosesItAndStillReachesTheMainWindow)
{
    CSplashWnd::ShowSplash(&main);
    ASSERT_NE(nullptr, CSplashWnd::GetSplash());
    win::testing::PressKey(main, 'A');
    EXPECT_EQ(nullptr, CSplashWnd::GetSplash());
    EXPECT_EQ(std::vector<WPARAM> { 'A' }, main.keys);
}

TEST_F(Splash, ItClosesAtItsTimerAndAtAMousePress)
{
    CSplashWnd::ShowSplash(&main);
    ASSERT_NE(nullptr, CSplashWnd::GetSplash());
    win::MSG palette;
    palette.message = CSplashWnd::kPaletteMessage;
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&palette));
    EXPECT_NE(nullptr, CSplashWnd::GetSplash()) << "the palette message leaves it";
    CSplashWnd::GetSplash()->SendMessage(WM_TIMER, CSplashWnd::kHideTimer);
    EXPECT_EQ(nullptr, CSplashWnd::GetSplash());

    CSplashWnd::ShowSplash(&main);
    ASSERT_NE(nullptr, CSplashWnd::GetSplash());
    win::MSG press;
    press.message = WM_RBUTTONDOWN;
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&press)) << "the press goes on";
    EXPECT_EQ(nullptr, CSplashWnd::GetSplash());
}
