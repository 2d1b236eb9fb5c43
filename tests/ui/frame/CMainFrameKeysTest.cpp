#include "ui/frame/CMainFrame.h"

#include "FrameHostTestApp.h"
#include "FrameKeyPress.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kRunFileMessage = 0x840B;

struct SentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SentMessage&) const = default;
};

// Keeps the event commands' messages to itself instead of running them.
class RecordingFrame : public CMainFrame {
public:
    std::vector<SentMessage> sent;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == kRunFileMessage) {
            sent.push_back({ message, wParam, lParam });
            return 0;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

EventCommandInfo Row(const char* name, UINT message, int command)
{
    EventCommandInfo row;
    row.Name = name;
    row.Message = message;
    row.Command = command;
    return row;
}

class FunctionKeyDispatch : public testing::Test {
protected:
    void SetUp() override
    {
        SetLogFolder(zmotest::TestFolder());
        win::testing::Reset();
        app.EventsA = { Row("前ページ", WM_COMMAND, 32781), Row("次ページ", WM_COMMAND, 32780),
            Row("ファイル実行", kRunFileMessage, 0), Row("次ページ", WM_COMMAND, 1) };
        std::string* keys = app.Settings().FunctionKeyEvents;
        for (int i = 0; i < CEnvironmentSettings::kFunctionKeyCount; ++i)
            keys[i].clear();
        keys[0] = "ファイル実行";
        keys[5] = "前ページ";
        keys[6] = "次ページ";
        keys[11] = "廃止コマンド";
        frame = new RecordingFrame;
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::kFrameResource));
        app.m_pMainWnd = frame;
    }
    void TearDown() override
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }

    BOOL Press(UINT key, UINT message = WM_KEYDOWN, win::HWND target = nullptr)
    {
        return zmotest::PressThroughFrame(*frame, key, message, target);
    }

    FrameHostTestApp app;
    RecordingFrame* frame = nullptr;
};

TEST_F(FunctionKeyDispatch, AKeySendsTheFirstRowOfItsNameToTheFrame)
{
    EXPECT_TRUE(Press(VK_F1 + 6));
    EXPECT_TRUE(Press(VK_F1 + 5, WM_SYSKEYDOWN));
    EXPECT_TRUE(Press(VK_F1));
    EXPECT_EQ(
        (std::vector<SentMessage> { { WM_COMMAND, 32780, 0 }, { WM_COMMAND, 32781, 0 }, { kRunFileMessage, 0, 0 } }),
        frame->sent);
}

TEST_F(FunctionKeyDispatch, KeysWithoutARowModifiersAndOtherKeysAreLeftAlone)
{
    const struct {
        const char* what;
        UINT key;
        UINT message;
        std::initializer_list<UINT> held;
    } cases[] = {
        { "no name", VK_F1 + 1, WM_KEYDOWN, {} },
        { "a name no row has", VK_F12, WM_KEYDOWN, {} },
        { "shift", VK_F1 + 6, WM_KEYDOWN, { VK_SHIFT } },
        { "ctrl", VK_F1 + 6, WM_KEYDOWN, { VK_CONTROL } },
        { "alt", VK_F1 + 6, WM_SYSKEYDOWN, { VK_MENU } },
        { "key up", VK_F1 + 6, WM_KEYUP, {} },
        { "not a function key", 'A', WM_KEYDOWN, {} },
        { "past F12", VK_F12 + 1, WM_KEYDOWN, {} },
    };
    for (const auto& c : cases) {
        win::testing::HeldKeys held(c.held);
        EXPECT_FALSE(Press(c.key, c.message)) << c.what;
    }
    EXPECT_TRUE(frame->sent.empty());
}

TEST_F(FunctionKeyDispatch, KeysOfAWindowOverTheFrameStayItsOwn)
{
    win::CWnd popup;
    ASSERT_TRUE(popup.Create("Over", WS_POPUP | WS_VISIBLE, RECT { 0, 0, 100, 100 }, frame));
    EXPECT_FALSE(Press(VK_F1 + 6, WM_KEYDOWN, popup.GetSafeHwnd()));
    popup.DestroyWindow();
    EXPECT_TRUE(frame->sent.empty());
}

} // namespace
