#include "objects/shapes/CButtonTypeSetDlg.h"
#include "objects/shapes/CDigitUnderSetDlg.h"
#include "objects/shapes/CDigitalListAlmSetDlg.h"
#include "objects/shapes/CMeterZoneSetDlg.h"

#include "app/services/CVexa95App.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetCheck;
using win::testing::SetText;

class ShapeSubDialogs : public testing::Test {
protected:
    void SetUp() override { win::testing::Reset(); }

    static INT_PTR Run(win::CDialog& dialog, const std::function<void(win::CDialog&)>& script)
    {
        win::testing::ScriptNextDialog(script);
        return dialog.DoModal();
    }
    static bool Enabled(win::CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != 0; }
    static bool Checked(win::CDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) != 0; }

    CVexa95App app;
};

TEST_F(ShapeSubDialogs, TheShapeDialogOffersEightShapesAndKeepsAnUnshownOne)
{
    CButtonTypeSetDlg trial(8);
    ASSERT_EQ(IDOK, Run(trial, [](win::CDialog& dialog) {
        for (int code = 0; code < 8; ++code) {
            EXPECT_TRUE(dialog.GetDlgItem(IDC_BUTTON_TYPE_FIRST + code)->IsWindowVisible()) << code;
            EXPECT_FALSE(Checked(dialog, IDC_BUTTON_TYPE_FIRST + code)) << code;
        }
        EXPECT_FALSE(dialog.GetDlgItem(IDC_BUTTON_TYPE_HIDDEN)->IsWindowVisible());
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(8, trial.GetShape());

    CButtonTypeSetDlg rounded(1);
    ASSERT_EQ(IDOK, Run(rounded, [](win::CDialog& dialog) {
        EXPECT_TRUE(Checked(dialog, IDC_BUTTON_TYPE_FIRST + 1));
        SetCheck(dialog, IDC_BUTTON_TYPE_FIRST + 7, true);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(7, rounded.GetShape());
}

TEST_F(ShapeSubDialogs, ZonesAreWrittenOnlyOnOkAndAWidthOver100IsRefused)
{
    MeterZoneValues zones;
    zones.Zone1 = 1;
    zones.ZoneStartValue1 = 10;
    zones.ZoneEndValue1 = 20;
    zones.ZoneWidth1 = 30;
    zones.ZoneColor1 = RGB(255, 0, 0);
    zones.Zone2 = 0;
    zones.ZoneStartValue2 = 40.5;
    zones.ZoneEndValue2 = 60;
    zones.ZoneWidth2 = 15;
    zones.ZoneColor2 = RGB(0, 255, 0);

    CMeterZoneSetDlg cancelled(zones);
    EXPECT_EQ(IDCANCEL, Run(cancelled, [](win::CDialog& dialog) {
        SetText(dialog, IDC_METER_ZONE_START_FIRST, "99");
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(10.0, zones.ZoneStartValue1);

    win::testing::AnswerNextMessageBox(IDOK);
    win::testing::AnswerNextColorDialog(true, RGB(0, 0, 255));
    CMeterZoneSetDlg dialog(zones);
    ASSERT_EQ(IDOK, Run(dialog, [](win::CDialog& shown) {
        EXPECT_TRUE(Enabled(shown, IDC_METER_ZONE_WIDTH_FIRST));
        EXPECT_FALSE(Enabled(shown, IDC_METER_ZONE_START_FIRST + 1)) << "zone 2 is off";
        EXPECT_FALSE(Enabled(shown, IDC_METER_ZONE_COLOR_FIRST + 1));
        EXPECT_EQ("40.5", GetText(shown, IDC_METER_ZONE_START_FIRST + 1)) << "and keeps its values";
        SetText(shown, IDC_METER_ZONE_WIDTH_FIRST, "101");
        Click(shown, IDOK);
        ASSERT_EQ(1u, MessageBoxes().size());
        EXPECT_EQ("0 から 100 までの整数を入力してください。", MessageBoxes()[0].text);
        SetText(shown, IDC_METER_ZONE_WIDTH_FIRST, "100");
        SetCheck(shown, IDC_METER_ZONE_SWITCH_FIRST + 2, true);
        EXPECT_TRUE(Enabled(shown, IDC_METER_ZONE_END_FIRST + 2));
        SetText(shown, IDC_METER_ZONE_END_FIRST + 2, "-2.25");
        Click(shown, IDC_METER_ZONE_COLOR_FIRST + 2);
        Click(shown, IDOK);
    }));
    EXPECT_EQ(100u, zones.ZoneWidth1);
    EXPECT_EQ(0, zones.Zone2);
    EXPECT_EQ(40.5, zones.ZoneStartValue2);
    EXPECT_EQ(15u, zones.ZoneWidth2);
    EXPECT_EQ(RGB(0, 255, 0), zones.ZoneColor2);
    EXPECT_EQ(1, zones.Zone3);
    EXPECT_EQ(-2.25, zones.ZoneEndValue3);
    EXPECT_EQ(RGB(0, 0, 255), zones.ZoneColor3);
}

TEST_F(ShapeSubDialogs, DefaultAlarmColoursGreyTheOwnOnesWhichAreStillWrittenBack)
{
    DigitalListAlarmColors colours;
    colours.DataEnable = 1;
    colours.ColorNormal_1 = 1;
    colours.NowAlmStrColorEnable = 1;
    colours.NowAlmStrColor = RGB(1, 2, 3);
    colours.NowAlmBackColor = RGB(4, 5, 6);
    colours.BeforAlmBackColor = RGB(7, 8, 9);
    win::testing::AnswerNextColorDialog(true, RGB(10, 11, 12));
    CDigitalListAlmSetDlg dialog(colours);
    ASSERT_EQ(IDOK, Run(dialog, [](win::CDialog& shown) {
        for (int id : { IDC_ALARM_SET_NOW_STR_ENABLE, IDC_ALARM_SET_NOW_STR_COLOR, IDC_ALARM_SET_NOW_BACK_ENABLE,
                 IDC_ALARM_SET_NOW_BACK_COLOR })
            EXPECT_FALSE(Enabled(shown, id)) << id;
        EXPECT_TRUE(Enabled(shown, IDC_ALARM_SET_BEFORE_BACK_COLOR));
        EXPECT_TRUE(Checked(shown, IDC_ALARM_SET_DATA));
        SetCheck(shown, IDC_ALARM_SET_UNIT, true);
        Click(shown, IDC_ALARM_SET_BEFORE_BACK_COLOR);
        SetCheck(shown, IDC_ALARM_SET_BEFORE_DEFAULT, true);
        EXPECT_FALSE(Enabled(shown, IDC_ALARM_SET_BEFORE_BACK_COLOR));
        Click(shown, IDOK);
    }));
    EXPECT_EQ(1, colours.ColorNormal_1);
    EXPECT_EQ(1, colours.ColorNormal_2);
    EXPECT_EQ(1, colours.NowAlmStrColorEnable);
    EXPECT_EQ(1, colours.UnitEnable);
    EXPECT_EQ(RGB(1, 2, 3), colours.NowAlmStrColor);
    EXPECT_EQ(RGB(4, 5, 6), colours.NowAlmBackColor);
    EXPECT_EQ(RGB(10, 11, 12), colours.BeforAlmBackColor);
}

TEST_F(ShapeSubDialogs, TheUnderlineDialogAlwaysOpensTicked)
{
    CDigitUnderSetDlg dialog;
    ASSERT_EQ(IDOK, Run(dialog, [](win::CDialog& shown) {
        EXPECT_TRUE(Checked(shown, IDC_DIGIT_UNDER_LINE));
        SetCheck(shown, IDC_DIGIT_UNDER_LINE, false);
        Click(shown, IDOK);
    }));
    EXPECT_EQ(0, dialog.GetUnderLine());
    CDigitUnderSetDlg again;
    EXPECT_EQ(1, again.GetUnderLine());
}

} // namespace
