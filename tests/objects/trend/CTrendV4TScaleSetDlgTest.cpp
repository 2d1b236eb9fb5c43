// The time-axis dialog of a trend, run by script on its working copy.
#include "objects/trend/CTrendV4TScaleSetDlg.h"

#include "TrendTestApp.h"
#include "core/TextUtility.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendObjectTypes.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CDateTimeCtrl.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using trendtest::TrendTestApp;
using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetText;

namespace {

// 2026-03-04 05:06:07 in the local time zone.
INT64 LocalTime()
{
    return MakeTime64(2026, 3, 4, 5, 6, 7);
}

class TimeScaleDialog : public ::testing::Test {
protected:
    TimeScaleDialog()
        : app(0, { "T1" })
    {
        win::testing::Reset();
        RegisterTrendObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        trend.SetTypeName("トレンドグラフ");
        trend.XTimeWidth = 3725;
        trend.XAutoScale = 0;
        trend.XGridWidth = 25;
        trend.XSecNoDisp = 1;
        trend.ElapsedOrigin = LocalTime() - 3 * 3600 - 4 * 60 - 5;
        trend.ScrollTime = LocalTime();
    }
    ~TimeScaleDialog() override { SetDisplayObjectFactory(nullptr); }

    // The script runs in the shown dialog, which it ends.
    INT_PTR Run(const std::function<void(CTrendV4TScaleSetDlg&)>& script)
    {
        dialog = std::make_unique<CTrendV4TScaleSetDlg>(trend);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            ASSERT_TRUE(win::testing::ActivateWindow(shown));
            script(static_cast<CTrendV4TScaleSetDlg&>(shown));
        });
        return dialog->DoModal();
    }
    static std::string Width(CTrendV4TScaleSetDlg& shown)
    {
        return GetText(shown, IDC_TSCALE_SET_HOURS) + ":" + GetText(shown, IDC_TSCALE_SET_MINUTES) + ":"
            + GetText(shown, IDC_TSCALE_SET_SECONDS) + " = " + GetText(shown, IDC_TSCALE_SET_WIDTH_MINUTES);
    }
    static bool Focused(CTrendV4TScaleSetDlg& shown, int id) { return win::CWnd::GetFocus() == shown.GetDlgItem(id); }

    TrendTestApp app;
    CTrendV4Object trend;
    std::unique_ptr<CTrendV4TScaleSetDlg> dialog;
};

TEST_F(TimeScaleDialog, OpensWithTheTimeAxisAndEndsAboveTheStartPosition)
{
    ASSERT_EQ(IDCANCEL, Run([](CTrendV4TScaleSetDlg& shown) {
        EXPECT_EQ("時間軸設定", shown.GetWindowText());
        EXPECT_EQ("1:2:5 = 62", Width(shown));
        EXPECT_TRUE(shown.IsDlgButtonChecked(IDC_TSCALE_SET_TICK_FIXED));
        EXPECT_EQ("25", GetText(shown, IDC_TSCALE_SET_STEP));
        EXPECT_TRUE(shown.IsDlgButtonChecked(IDC_TSCALE_SET_SEC_NONE));
        EXPECT_EQ("2026/03/04 05:06:07", GetText(shown, IDC_TSCALE_SET_START_TIME));
        EXPECT_EQ("184", GetText(shown, IDC_TSCALE_SET_START_MINUTES));
        EXPECT_EQ("3", GetText(shown, IDC_TSCALE_SET_START_HOUR));
        EXPECT_EQ("4", GetText(shown, IDC_TSCALE_SET_START_MINUTE));
        EXPECT_EQ("5", GetText(shown, IDC_TSCALE_SET_START_SECOND));

        RECT window {};
        RECT group {};
        RECT ok {};
        shown.GetWindowRect(&window);
        shown.GetDlgItem(IDC_TSCALE_SET_START_GROUP)->GetWindowRect(&group);
        shown.GetDlgItem(IDOK)->GetWindowRect(&ok);
        EXPECT_EQ(window.bottom, group.top) << "the start position lies below the window";
        EXPECT_LE(ok.bottom, window.bottom) << "the buttons stay in it";
        Click(shown, IDCANCEL);
    }));
}

TEST_F(TimeScaleDialog, NinetyInTheMinutesFieldGivesOneHourAndAHalf)
{
    ASSERT_EQ(IDOK, Run([](CTrendV4TScaleSetDlg& shown) {
        win::CWnd& minutes = *shown.GetDlgItem(IDC_TSCALE_SET_WIDTH_MINUTES);
        minutes.SetFocus();
        SetText(shown, IDC_TSCALE_SET_WIDTH_MINUTES, "90");
        win::testing::PressKey(minutes, VK_RETURN);
        EXPECT_EQ("1:30:0 = 90", Width(shown)) << "the field keeps what was typed";
    }));
    EXPECT_EQ(5400, dialog->GetEditedObject()->XTimeWidth);
}

TEST_F(TimeScaleDialog, LeavingAFieldKeepsTheOthersInStep)
{
    Run([](CTrendV4TScaleSetDlg& shown) {
        shown.GetDlgItem(IDC_TSCALE_SET_WIDTH_MINUTES)->SetFocus();
        SetText(shown, IDC_TSCALE_SET_WIDTH_MINUTES, "135");
        shown.GetDlgItem(IDC_TSCALE_SET_SECONDS)->SetFocus();
        EXPECT_EQ("2:15:0 = 135", Width(shown));
        SetText(shown, IDC_TSCALE_SET_SECONDS, "170");
        shown.GetDlgItem(IDC_TSCALE_SET_MINUTES)->SetFocus();
        EXPECT_EQ("2:15:170 = 137", Width(shown)) << "seconds beyond a minute count";

        shown.GetDlgItem(IDC_TSCALE_SET_START_MINUTES)->SetFocus();
        SetText(shown, IDC_TSCALE_SET_START_MINUTES, "61");
        shown.GetDlgItem(IDC_TSCALE_SET_START_HOUR)->SetFocus();
        EXPECT_EQ("1", GetText(shown, IDC_TSCALE_SET_START_HOUR));
        EXPECT_EQ("1", GetText(shown, IDC_TSCALE_SET_START_MINUTE));
        EXPECT_EQ("0", GetText(shown, IDC_TSCALE_SET_START_SECOND));
        EXPECT_EQ("2026/03/04 03:03:02", GetText(shown, IDC_TSCALE_SET_START_TIME)) << "origin + 61 minutes";
        Click(shown, IDCANCEL);
    });
}

TEST_F(TimeScaleDialog, TypingInTheHourEditClearsMinutesAndSeconds)
{
    ASSERT_EQ(IDOK, Run([](CTrendV4TScaleSetDlg& shown) {
        shown.GetDlgItem(IDC_TSCALE_SET_HOURS)->SetFocus();
        SetText(shown, IDC_TSCALE_SET_MINUTES, "5");
        SetText(shown, IDC_TSCALE_SET_SECONDS, "7");
        EXPECT_EQ("1:5:7 = 62", Width(shown));
        win::testing::Type(shown, IDC_TSCALE_SET_HOURS, "2");
        EXPECT_EQ("12:0:0 = 720", Width(shown));
        Click(shown, IDC_TSCALE_SET_TICK_AUTO);
        Click(shown, IDOK);
    }));
    EXPECT_EQ(12 * 3600, dialog->GetEditedObject()->XTimeWidth);
    EXPECT_EQ(1, dialog->GetEditedObject()->XAutoScale);
}

TEST_F(TimeScaleDialog, OkRefusesAWidthOrStepThatCannotBeShown)
{
    struct Case {
        int interval;
        const char* width;
        bool fixedTicks;
        const char* step;
        int focus;
        const char* warning;
    };
    const Case cases[] = {
        { 1000, "0", true, "60", IDC_TSCALE_SET_HOURS, "時間幅を設定してください。" },
        { 1000, "-10", true, "60", IDC_TSCALE_SET_HOURS, "時間幅を設定してください。" },
        { 1000, "99999999999", true, "60", IDC_TSCALE_SET_HOURS, "時間幅を設定してください。" },
        { 10, "11", false, "0", IDC_TSCALE_SET_MINUTES, "10ms 計測の場合、最大時間幅は10分です。" },
        { 10, "10", false, "0", 0, nullptr },
        { 1000, "10", true, "0", IDC_TSCALE_SET_STEP, "任意目盛りを設定してください。" },
        { 1000, "10", true, "-60", IDC_TSCALE_SET_STEP, "任意目盛りを設定してください。" },
        { 1000, "10", true, "7", IDC_TSCALE_SET_STEP, "任意目盛りは、時間幅を割り切れる時刻を指定してください。" },
        { 1000, "10", true, "60", 0, nullptr },
        { 1000, "10", false, "7", 0, nullptr },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        app.Header().Interval = c.interval;
        bool focused = false;
        win::testing::AnswerNextMessageBox(IDOK);
        const INT_PTR result = Run([&](CTrendV4TScaleSetDlg& shown) {
            shown.GetDlgItem(IDC_TSCALE_SET_WIDTH_MINUTES)->SetFocus();
            SetText(shown, IDC_TSCALE_SET_WIDTH_MINUTES, c.width);
            Click(shown, c.fixedTicks ? IDC_TSCALE_SET_TICK_FIXED : IDC_TSCALE_SET_TICK_AUTO);
            SetText(shown, IDC_TSCALE_SET_STEP, c.step);
            Click(shown, IDOK);
            if (MessageBoxes().empty())
                return;
            focused = c.focus != 0 && Focused(shown, c.focus);
            Click(shown, IDCANCEL);
        });
        if (c.warning == nullptr) {
            EXPECT_EQ(IDOK, result) << c.width << " / " << c.step;
            EXPECT_TRUE(MessageBoxes().empty());
            EXPECT_EQ(600, dialog->GetEditedObject()->XTimeWidth);
            continue;
        }
        EXPECT_EQ(IDCANCEL, result) << c.width << " / " << c.step;
        ASSERT_EQ(1u, MessageBoxes().size()) << c.width << " / " << c.step;
        EXPECT_EQ(c.warning, MessageBoxes()[0].text);
        EXPECT_EQ("警告", MessageBoxes()[0].caption);
        EXPECT_EQ(UINT(MB_ICONWARNING), MessageBoxes()[0].type & MB_ICONMASK);
        EXPECT_TRUE(focused) << c.warning;
    }
}

TEST_F(TimeScaleDialog, OkStoresTheFieldsAndThePickedStartIntoTheCopyOnly)
{
    ASSERT_EQ(IDOK, Run([](CTrendV4TScaleSetDlg& shown) {
        shown.GetDlgItem(IDC_TSCALE_SET_MINUTES)->SetFocus();
        SetText(shown, IDC_TSCALE_SET_HOURS, "0");
        SetText(shown, IDC_TSCALE_SET_MINUTES, "20");
        SetText(shown, IDC_TSCALE_SET_STEP, "120");
        win::testing::SetCheck(shown, IDC_TSCALE_SET_SEC_NONE, false);
        SYSTEMTIME later {};
        auto& picker = dynamic_cast<win::CDateTimeCtrl&>(*shown.GetDlgItem(IDC_TSCALE_SET_START_TIME));
        picker.GetTime(later);
        later.wHour = 7;
        picker.SetTime(later);
        Click(shown, IDOK);
    }));
    const CTrendV4Object& edited = *dialog->GetEditedObject();
    EXPECT_NE(&trend, &edited);
    EXPECT_EQ(1200, edited.XTimeWidth);
    EXPECT_EQ(0, edited.XAutoScale);
    EXPECT_EQ(120, edited.XGridWidth);
    EXPECT_EQ(0, edited.XSecNoDisp);
    EXPECT_EQ(LocalTime() + 2 * 3600, edited.ScrollTime);
    EXPECT_EQ(3725, trend.XTimeWidth) << "the trend itself is the caller's to change";
    EXPECT_EQ(LocalTime(), trend.ScrollTime);
}

TEST_F(TimeScaleDialog, TheViewerKeepsTheStartPositionAndTakesAnHourAtTenMilliseconds)
{
    app.viewer = true;
    app.Header().Interval = 10;
    ASSERT_EQ(IDOK, Run([](CTrendV4TScaleSetDlg& shown) {
        RECT window {};
        RECT group {};
        shown.GetWindowRect(&window);
        shown.GetDlgItem(IDC_TSCALE_SET_START_GROUP)->GetWindowRect(&group);
        EXPECT_GT(window.bottom, group.bottom) << "the start position is shown";
        SetText(shown, IDC_TSCALE_SET_HOURS, "1");
        Click(shown, IDOK);
    }));
    EXPECT_EQ(3600, dialog->GetEditedObject()->XTimeWidth);
    EXPECT_TRUE(MessageBoxes().empty());
}

} // namespace
