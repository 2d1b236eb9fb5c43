// The Y-scale dialog of a trend channel, run by script on a copy of a record.
#include "objects/trend/CTrendV4YScaleSetDlg.h"

#include "TrendTestApp.h"
#include "core/TextUtility.h"
#include "ui/controls/CScale.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using trendtest::TrendTestApp;
using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetText;

namespace {

// Previous-value and threshold lines.
constexpr UINT kBothLines = 0x30;

struct Opening {
    bool several = false;
    int scaleType = 1;
    bool positionLocked = false;
};

class YScaleDialog : public ::testing::Test {
protected:
    YScaleDialog()
    {
        MakeApp(kBothLines);
        record.YScaleMin = 0;
        record.YScaleMax = 100;
        record.LinePattern = 3;
        record.GlidFlag = 6;
        record.BasePattern = 2;
        record.ThrPattern = 7;
        record.ThrValue = 12.5;
        record.LineColor = RGB(1, 2, 3);
    }

    void MakeApp(UINT options)
    {
        app.reset();
        app = std::make_unique<TrendTestApp>(options, std::vector<std::string> { "T1", "T2" });
        CDispChannelInfo& channel = *app->condition.GetChannel(0);
        channel.Title = "入口温度";
        channel.SetDecimals(2);
        channel.Min = -10;
        channel.Max = 50;
        app->SetUnit(0, "℃");
    }

    // Runs the dialog: the script acts, then OK; a refused OK is followed by Cancel.
    INT_PTR Run(const std::function<void(win::CDialog&)>& act, Opening opening = {})
    {
        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        CTrendV4YScaleSetDlg dialog(0, &record, opening.several, opening.scaleType, opening.positionLocked);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            act(shown);
            Click(shown, IDOK);
            // A refusal keeps the dialog open.
            if (!MessageBoxes().empty())
                Click(shown, IDCANCEL);
        });
        return dialog.DoModal();
    }

    std::string Warning() const { return MessageBoxes().empty() ? std::string() : MessageBoxes()[0].text; }

    std::unique_ptr<TrendTestApp> app;
    CTrendV4ScaleInfo record;
};

TEST_F(YScaleDialog, AFixedStepMustDivideTheRange)
{
    struct Case {
        const char* lower;
        const char* upper;
        const char* step;
        bool accepted;
    };
    const Case cases[] = {
        { "0", "100", "0.5", true },
        { "0", "100", "30", false },
        { "0", "1", "0.3", false },
        { "0", "1", "0.25", true },
        { "100", "0", "25", true },
        { "0", "100", "", false },
        { "0", "100", "0", false },
    };
    for (const Case& c : cases) {
        record = CTrendV4ScaleInfo();
        const INT_PTR result = Run([&](win::CDialog& shown) {
            SetText(shown, IDC_YSCALE_SET_LOWER, c.lower);
            SetText(shown, IDC_YSCALE_SET_UPPER, c.upper);
            Click(shown, IDC_YSCALE_SET_TICK_FIXED);
            SetText(shown, IDC_YSCALE_SET_STEP, c.step);
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.upper << " / " << c.step;
        if (c.accepted) {
            EXPECT_EQ(record.ScaleAutoDiv, 1);
            EXPECT_EQ(record.ScaleWidth, std::atof(c.step));
            EXPECT_EQ(record.YScaleMin, std::atof(c.lower));
            continue;
        }
        EXPECT_EQ(Warning(), "任意目盛りは、割り切れる値を指定してください。") << c.step;
        EXPECT_EQ(MessageBoxes()[0].caption, "警告");
        EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(record.ScaleAutoDiv, 0) << "nothing written back";
    }
}

TEST_F(YScaleDialog, EqualLimitsAndCrossedPositionsAreRefused)
{
    struct Case {
        const char* lower;
        const char* upper;
        const char* posLower;
        const char* posUpper;
        const char* warning;
    };
    const Case cases[] = {
        { "5", "5", "0", "100", "スケールの上下限の設定が正しくありません" },
        { "abc", "", "0", "100", "スケールの上下限の設定が正しくありません" },
        { "0", "10", "80", "20", "表示位置の設定が正しくありません" },
        { "0", "10", "50", "50", "表示位置の設定が正しくありません" },
        { "0", "10", "0", "150", "" },
        { "0", "10", "-5", "-7", "" },
        { "0", "10", "0", "0", "" },
    };
    for (const Case& c : cases) {
        record = CTrendV4ScaleInfo();
        const INT_PTR result = Run([&](win::CDialog& shown) {
            SetText(shown, IDC_YSCALE_SET_LOWER, c.lower);
            SetText(shown, IDC_YSCALE_SET_UPPER, c.upper);
            SetText(shown, IDC_YSCALE_SET_POS_LOWER, c.posLower);
            SetText(shown, IDC_YSCALE_SET_POS_UPPER, c.posUpper);
        });
        EXPECT_EQ(result, *c.warning == '\0' ? IDOK : IDCANCEL) << c.posLower << " " << c.posUpper;
        EXPECT_EQ(Warning(), c.warning);
    }
    EXPECT_EQ(record.YPosMax, 0);
    EXPECT_EQ(record.YPosMin, 0);
}

TEST_F(YScaleDialog, PositionsZeroReopenAsTheWholeHeight)
{
    record.YPosMax = 0;
    record.YPosMin = 0;
    record.ScalePosition = 0;
    std::string upper;
    std::string lower;
    std::string column;
    std::string channel;
    std::string unit;
    std::string limits;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        upper = GetText(shown, IDC_YSCALE_SET_POS_UPPER);
        lower = GetText(shown, IDC_YSCALE_SET_POS_LOWER);
        column = GetText(shown, IDC_YSCALE_SET_COLUMN);
        channel = GetText(shown, IDC_YSCALE_SET_CHANNEL);
        unit = GetText(shown, IDC_YSCALE_SET_THR_UNIT);
        limits = GetText(shown, IDC_YSCALE_SET_LOWER) + "/" + GetText(shown, IDC_YSCALE_SET_UPPER);
    }),
        IDOK);
    EXPECT_EQ(upper, "100");
    EXPECT_EQ(lower, "0");
    EXPECT_EQ(column, "");
    EXPECT_EQ(channel, "001:入口温度");
    EXPECT_EQ(unit, "℃");
    EXPECT_EQ(limits, "0.00/100.00");
    EXPECT_EQ(record.YPosMax, 100);
    EXPECT_EQ(record.YPosMin, 0);
}

TEST_F(YScaleDialog, OtherScaleTypesEmptyAndDisableBandAndColumn)
{
    record.YPosMax = 70;
    record.YPosMin = 30;
    record.ScalePosition = 2;
    bool enabled = true;
    std::string upper = "?";
    EXPECT_EQ(Run(
                  [&](win::CDialog& shown) {
                      enabled = shown.GetDlgItem(IDC_YSCALE_SET_POS_UPPER)->IsWindowEnabled() != FALSE;
                      upper = GetText(shown, IDC_YSCALE_SET_POS_UPPER);
                  },
                  { false, 0, false }),
        IDOK);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(upper, "");
    EXPECT_EQ(record.YPosMax, 0);
    EXPECT_EQ(record.YPosMin, 0);
    EXPECT_EQ(record.ScalePosition, 0);
}

TEST_F(YScaleDialog, AFixedStepWithoutOneProposesTenDivisionsOfTheTypedRange)
{
    double lower = 0;
    double upper = 250;
    double step = 0;
    ASSERT_NE(CalcScaleDivisions(&lower, &upper, &step, CTrendV4YScaleSetDlg::kProposedDivisions), 0);
    std::string before;
    std::string proposed;
    std::string automatic = "?";
    Run([&](win::CDialog& shown) {
        before = GetText(shown, IDC_YSCALE_SET_STEP);
        SetText(shown, IDC_YSCALE_SET_UPPER, "250");
        Click(shown, IDC_YSCALE_SET_TICK_FIXED);
        proposed = GetText(shown, IDC_YSCALE_SET_STEP);
        Click(shown, IDC_YSCALE_SET_TICK_AUTO);
        automatic = GetText(shown, IDC_YSCALE_SET_STEP);
    });
    EXPECT_EQ(before, "");
    EXPECT_EQ(proposed, FormatText("%g", step));
    EXPECT_EQ(automatic, "");
    EXPECT_EQ(record.ScaleAutoDiv, 0);
    EXPECT_EQ(record.ScaleWidth, 0);
}

TEST_F(YScaleDialog, SeveralChannelsKeepTheirLinesAndAPositionLockKeepsTheBand)
{
    record.YPosMax = 90;
    record.YPosMin = 10;
    std::vector<int> disabled;
    EXPECT_EQ(Run(
                  [&](win::CDialog& shown) {
                      for (int id : { IDC_YSCALE_SET_LINE_TYPE, IDC_YSCALE_SET_LINE_COLOR, IDC_YSCALE_SET_GRID_TYPE,
                               IDC_YSCALE_SET_THR_VALUE, IDC_YSCALE_SET_POS_UPPER, IDC_YSCALE_SET_COLUMN,
                               IDC_YSCALE_SET_UPPER })
                          if (!shown.GetDlgItem(id)->IsWindowEnabled())
                              disabled.push_back(id);
                      SetText(shown, IDC_YSCALE_SET_UPPER, "80");
                  },
                  { true, 1, true }),
        IDOK);
    EXPECT_EQ(disabled,
        (std::vector<int> { IDC_YSCALE_SET_LINE_TYPE, IDC_YSCALE_SET_LINE_COLOR, IDC_YSCALE_SET_GRID_TYPE,
            IDC_YSCALE_SET_THR_VALUE, IDC_YSCALE_SET_POS_UPPER, IDC_YSCALE_SET_COLUMN }));
    EXPECT_EQ(record.YScaleMax, 80);
    EXPECT_EQ(record.LinePattern, 3);
    EXPECT_EQ(record.GlidFlag, 6);
    EXPECT_EQ(record.BasePattern, 2);
    EXPECT_EQ(record.ThrPattern, 7);
    EXPECT_EQ(record.ThrValue, 12.5);
    EXPECT_EQ(record.LineColor, RGB(1, 2, 3));
    EXPECT_EQ(record.YPosMax, 90);
}

TEST_F(YScaleDialog, LinesColoursAndTheDefaultRangeReachTheRecordOnlyOnOk)
{
    const CTrendV4ScaleInfo before = record;
    win::testing::Reset();
    CTrendV4YScaleSetDlg cancelled(0, &record, false, 1, false);
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        win::testing::AnswerNextColorDialog(true, RGB(200, 10, 20));
        Click(shown, IDC_YSCALE_SET_LINE_COLOR);
        Click(shown, IDC_YSCALE_SET_DEFAULT);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(record, before);

    std::string limits;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        win::testing::AnswerNextColorDialog(true, RGB(200, 10, 20));
        Click(shown, IDC_YSCALE_SET_LINE_COLOR);
        Click(shown, IDC_YSCALE_SET_DEFAULT);
        limits = GetText(shown, IDC_YSCALE_SET_LOWER) + "/" + GetText(shown, IDC_YSCALE_SET_UPPER);
        win::testing::ChooseComboItem(shown, IDC_YSCALE_SET_THR_TYPE, 9);
        SetText(shown, IDC_YSCALE_SET_THR_VALUE, "3.5");
        win::testing::SetCheck(shown, IDC_YSCALE_SET_GRID_TO_ALL, true);
    }),
        IDOK);
    EXPECT_EQ(limits, "-10.00/50.00");
    EXPECT_EQ(record.LineColor, RGB(200, 10, 20));
    EXPECT_EQ(record.YScaleMin, -10);
    EXPECT_EQ(record.YScaleMax, 50);
    EXPECT_EQ(record.ThrPattern, 9);
    EXPECT_EQ(record.ThrValue, 3.5);
    EXPECT_EQ(record.GridToAll, 1);
}

TEST_F(YScaleDialog, WithoutTheOptionsTheOptionalLinesAreHiddenAndCleared)
{
    MakeApp(0);
    bool baseShown = true;
    bool thresholdShown = true;
    EXPECT_EQ(Run([&](win::CDialog& shown) {
        baseShown = shown.GetDlgItem(IDC_YSCALE_SET_BASE_TYPE)->IsWindowVisible() != FALSE;
        thresholdShown = shown.GetDlgItem(IDC_YSCALE_SET_THR_UNIT)->IsWindowVisible() != FALSE;
    }),
        IDOK);
    EXPECT_FALSE(baseShown);
    EXPECT_FALSE(thresholdShown);
    EXPECT_EQ(record.BasePattern, 0);
    EXPECT_EQ(record.ThrPattern, 0);
    EXPECT_EQ(record.ThrValue, 0);
    EXPECT_EQ(record.LinePattern, 3);
}

TEST_F(YScaleDialog, AChannelOutsideTheConditionShowsNoName)
{
    win::testing::Reset();
    CTrendV4YScaleSetDlg dialog(7, &record, false, 1, false);
    std::string name = "?";
    std::string upper;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        name = GetText(shown, IDC_YSCALE_SET_CHANNEL);
        upper = GetText(shown, IDC_YSCALE_SET_UPPER);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(name, "");
    EXPECT_EQ(upper, "100.0");
}

} // namespace
