#include "MeasurementFixture.h"

#include "ui/frame/FrameKeyPress.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing/InputScript.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

// The default assignments, the event-command table and a condition to start.
class FunctionKeys : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        app.LoadSettings();
        app.Settings().DataPath = dataFolder;
        app.BuildEventCommandTable();
        WriteCondition("Line", 2, 1000, 1000);
        app.Settings().ActiveTitle = "Line";
        OpenFrame();
        frame->startDialog = [](SAMPLING_START_INFO&) { return TRUE; };
    }

    // The key through the frame's pre-translation; TRUE when consumed.
    BOOL Press(UINT key, UINT message = WM_KEYDOWN, win::HWND target = nullptr)
    {
        return zmotest::PressThroughFrame(*frame, key, message, target);
    }
};

} // namespace

TEST_F(FunctionKeys, F5StartsAndWhileMeasuringMarksTheStartAndF4Stops)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    EXPECT_EQ(5, app.Settings().GetStartFunctionKey());
    win::testing::PressKey(*frame, VK_F5);
    ASSERT_TRUE(app.IsMeasuring()) << "the key's own road reaches the pre-translation";
    EXPECT_EQ(1, engine->started);

    EXPECT_TRUE(Press(VK_F5));
    EXPECT_EQ(1, engine->marked);
    frame->viewLive = FALSE;
    EXPECT_TRUE(Press(VK_F5)) << "consumed without a mark while a display point is fixed";
    EXPECT_EQ(1, engine->marked);
    EXPECT_EQ(1, engine->started);

    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_TRUE(Press(VK_F4));
    EXPECT_FALSE(app.IsMeasuring());
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    EXPECT_EQ("計測を終了しますか?", win::testing::MessageBoxes()[0].text);
}

TEST_F(FunctionKeys, ModifiersOtherNamesAndLayoutModeLeaveTheKeyAlone)
{
    app.Settings().FunctionKeyEvents[2] = "廃止コマンド";
    app.Settings().FunctionKeyEvents[3] = "なし";
    {
        win::testing::HeldKeys shift({ VK_SHIFT });
        EXPECT_FALSE(Press(VK_F5));
    }
    {
        win::testing::HeldKeys alt({ VK_MENU });
        EXPECT_FALSE(Press(VK_F5, WM_SYSKEYDOWN));
    }
    EXPECT_FALSE(Press(VK_F3));
    EXPECT_FALSE(Press(VK_F4));
    EXPECT_FALSE(Press(VK_F5, WM_KEYUP));
    app.SetLayoutChangeMode(TRUE);
    EXPECT_FALSE(Press(VK_F5));
    app.SetLayoutChangeMode(FALSE);
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(0, engine->started);
}

TEST_F(FunctionKeys, TwoStartKeysBothStartAndTheLowerIsOffered)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    app.Settings().FunctionKeyEvents[1] = "計測開始";
    EXPECT_EQ(2, app.Settings().GetStartFunctionKey());
    EXPECT_TRUE(Press(VK_F2));
    EXPECT_TRUE(app.IsMeasuring());
    frame->StopMeasurement();
    EXPECT_TRUE(Press(VK_F5));
    EXPECT_TRUE(app.IsMeasuring());
    EXPECT_EQ(2, engine->started);
}

TEST_F(FunctionKeys, CtrlF9SwitchesTheFullScreenWithShiftOrAltToo)
{
    {
        win::testing::HeldKeys ctrl({ VK_CONTROL });
        EXPECT_TRUE(Press(VK_F1 + 8));
        EXPECT_FALSE(Press(VK_F5)) << "Ctrl+F5 starts nothing";
    }
    {
        win::testing::HeldKeys keys({ VK_CONTROL, VK_SHIFT });
        EXPECT_TRUE(Press(VK_F1 + 8, WM_SYSKEYDOWN));
    }
    EXPECT_FALSE(Press(VK_F1 + 8)) << "F9 alone has no default";
    EXPECT_EQ(2, frame->fullScreenToggles);
    EXPECT_FALSE(app.IsMeasuring());
}

TEST_F(FunctionKeys, KeysOfAWindowOverTheFrameStayItsOwn)
{
    win::CWnd popup;
    ASSERT_TRUE(popup.Create("Over", WS_POPUP | WS_VISIBLE, RECT { 0, 0, 100, 100 }, frame));
    EXPECT_FALSE(Press(VK_F5, WM_KEYDOWN, popup.GetSafeHwnd()));
    EXPECT_FALSE(app.IsMeasuring());
    win::CWnd* view = frame->GetActiveView();
    ASSERT_NE(nullptr, view);
    EXPECT_TRUE(Press(VK_F5, WM_KEYDOWN, view->GetSafeHwnd())) << "the frame's own view";
    popup.DestroyWindow();
}
