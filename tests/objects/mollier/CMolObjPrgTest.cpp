#include "objects/mollier/CMolObjPrg.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr UINT kProbe = WM_USER + 5;

// Records the probe messages and the commands its procedure receives.
template <typename Base>
class Probed : public Base {
public:
    std::vector<WPARAM> probes;
    std::vector<WPARAM> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe)
            probes.push_back(wParam);
        if (message == WM_COMMAND)
            commands.push_back(wParam & 0xFFFF);
        return Base::WindowProc(message, wParam, lParam);
    }
};

class MolObjProgressWindow : public testing::Test {
protected:
    MolObjProgressWindow()
    {
        win::EnsureQtApplication();
        window.Create(nullptr);
    }

    Probed<CMolObjPrg> window;
};

TEST_F(MolObjProgressWindow, StartsHiddenAndShowsItsTextWithLineEndsAndItsBar)
{
    ASSERT_NE(nullptr, window.GetSafeHwnd());
    EXPECT_EQ("演算処理中...", window.GetWindowText());
    EXPECT_EQ(0, window.IsShown());
    EXPECT_FALSE(window.IsWindowVisible());

    window.Show(1);
    EXPECT_EQ(1, window.IsShown());
    EXPECT_TRUE(window.IsWindowVisible());
    window.SetText("モリエル線図作成中...\n42/100%");
    EXPECT_EQ("モリエル線図作成中...\r\n42/100%", win::testing::GetText(window, IDC_MOL_PROGRESS_TEXT));
    window.SetRange(0, 47);
    window.SetPos(20);
    auto* bar = dynamic_cast<win::CProgressCtrl*>(window.GetDlgItem(IDC_MOL_PROGRESS_BAR));
    ASSERT_NE(nullptr, bar);
    int lower = -1, upper = -1;
    bar->GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(47, upper);
    EXPECT_EQ(20, bar->GetPos());
    window.Show(0);
    EXPECT_FALSE(window.IsWindowVisible());
}

TEST_F(MolObjProgressWindow, EnterAndEscapeLeaveItOpen)
{
    window.Show(1);
    win::testing::PressKey(window, VK_RETURN);
    win::testing::PressKey(window, VK_ESCAPE);
    window.commands.clear();
    window.PostMessage(WM_KEYDOWN, VK_ESCAPE);
    window.PostMessage(WM_KEYDOWN, VK_RETURN);
    window.PumpMessages();
    EXPECT_EQ((std::vector<WPARAM> { IDCANCEL, IDOK }), window.commands) << "the pump lets the dialog take its keys";
    ASSERT_NE(nullptr, window.GetSafeHwnd());
    EXPECT_TRUE(window.IsWindowVisible());
    EXPECT_EQ(1, window.IsShown());
}

TEST_F(MolObjProgressWindow, PumpingHandlesItsOwnMessagesAndLeavesTheOthersQueued)
{
    Probed<win::CWnd> other;
    other.Create("other", WS_OVERLAPPED, RECT { 0, 0, 50, 50 }, nullptr);
    other.PostMessage(kProbe, 1);
    window.PostMessage(kProbe, 2);
    other.PostMessage(kProbe, 3);
    window.PostMessage(kProbe, 4);

    window.PumpMessages();
    EXPECT_EQ((std::vector<WPARAM> { 2, 4 }), window.probes);
    EXPECT_TRUE(other.probes.empty()) << "no other window runs during a build";

    win::testing::PumpMessages(20);
    EXPECT_EQ((std::vector<WPARAM> { 1, 3 }), other.probes) << "in the order they came";
}

} // namespace
