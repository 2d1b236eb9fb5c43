// The XY graph's channel-scale and X-scale dialogs, run by script.
#include "objects/xy/CXyXScaleSetDlg.h"
#include "objects/xy/CXyYScaleSetDlg.h"

#include "XyPageHost.h"
#include "XyPaintHost.h"
#include "objects/xy/CXyObject.h"
#include "support/DialogControls.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using win::testing::Click;
using win::testing::GetText;
using win::testing::MessageBoxes;
using win::testing::SetText;
using xytest::XyPageHost;

namespace {

constexpr UINT kPreviousValues = 0x10;
constexpr char kDivisionRefused[] = "任意目盛りは、割り切れる値を指定してください。";

std::string Warning()
{
    return MessageBoxes().empty() ? std::string() : MessageBoxes()[0].text;
}

// Presses OK after the script; a refused OK is followed by Cancel.
template <class Dialog> INT_PTR RunWithOk(Dialog& dialog, const std::function<void(Dialog&)>& act)
{
    win::testing::AnswerNextMessageBox(IDOK);
    return dialogtest::RunScripted<Dialog>(dialog, [&](Dialog& shown) {
        act(shown);
        Click(shown, IDOK);
        if (!MessageBoxes().empty())
            Click(shown, IDCANCEL);
    });
}

class YScaleDialog : public ::testing::Test {
protected:
    YScaleDialog() { MakeApp(kPreviousValues); }

    void MakeApp(UINT options)
    {
        app.reset();
        app = std::make_unique<XyPageHost>(std::vector<std::string> { "X", "Y" }, options);
        app->condition.GetChannel(1)->SetDecimals(1);
        entry = CXySCaleInfo();
        entry.ChIdx = 1;
        entry.YScaleMax = 100;
        entry.LinePattern = 3;
        entry.GlidFlag = 6;
        entry.BasePattern = 2;
    }
    INT_PTR Run(const std::function<void(CXyYScaleSetDlg&)>& act, BYTE several = 0, int yMode = 1)
    {
        win::testing::Reset();
        CXyYScaleSetDlg dialog(1, &entry, several, yMode);
        return RunWithOk<CXyYScaleSetDlg>(dialog, act);
    }

    std::unique_ptr<XyPageHost> app;
    CXySCaleInfo entry;
};

TEST_F(YScaleDialog, OpensOnTheEntryWithTheChannelsNameDecimalsAndBand)
{
    entry.YScaleMin = -2.25;
    std::string name, upper, lower, positionUpper;
    Run([&](CXyYScaleSetDlg& shown) {
        name = GetText(shown, IDC_XY_YSCALE_CHANNEL);
        upper = GetText(shown, IDC_XY_YSCALE_UPPER);
        lower = GetText(shown, IDC_XY_YSCALE_LOWER);
        positionUpper = GetText(shown, IDC_XY_YSCALE_POS_UPPER);
        EXPECT_FALSE(dialogtest::IsEnabled(shown, IDC_XY_YSCALE_STEP)) << "automatic divisions";
        Click(shown, IDC_XY_YSCALE_FIXED);
        EXPECT_EQ("10", GetText(shown, IDC_XY_YSCALE_STEP)) << "no stored width";
        Click(shown, IDC_XY_YSCALE_DEFAULT);
        EXPECT_EQ("200.0", GetText(shown, IDC_XY_YSCALE_UPPER)) << "the channel's range";
        EXPECT_EQ("10.0", GetText(shown, IDC_XY_YSCALE_LOWER));
        SetText(shown, IDC_XY_YSCALE_STEP, "19");
    });
    EXPECT_EQ(app->condition.GetChannelLabel(1) + ":" + app->condition.GetTitle(1), name);
    EXPECT_EQ("100.0", upper);
    EXPECT_EQ("-2.2", lower.substr(0, 4));
    EXPECT_EQ("100", positionUpper) << "positions 0/0 read as 100/0";
    EXPECT_EQ(1, entry.ScaleAutoDiv);
    EXPECT_EQ(19, entry.ScaleWidth);

    Run(
        [&](CXyYScaleSetDlg& shown) {
            for (int id : { IDC_XY_YSCALE_POS_UPPER, IDC_XY_YSCALE_POS_LOWER, IDC_XY_YSCALE_COLUMN }) {
                EXPECT_EQ("", GetText(shown, id)) << "percent mode " << id;
                EXPECT_FALSE(dialogtest::IsEnabled(shown, id)) << "percent mode " << id;
            }
        },
        0, 0);
}

TEST_F(YScaleDialog, OkChecksTheRangeTheBandAndTheDivisions)
{
    struct Case {
        const char* lower;
        const char* upper;
        const char* positionUpper;
        const char* positionLower;
        const char* step;
        const char* refusal;
    };
    const Case cases[] = {
        { "50", "50", "100", "0", nullptr, "スケールの上下限の設定が正しくありません" },
        { "0", "100", "80", "20", nullptr, nullptr },
        { "0", "100", "20", "80", nullptr, "表示位置の設定が正しくありません" },
        { "0", "100", "0", "0", nullptr, nullptr },
        { "0", "100", "90", "-5", nullptr, nullptr },
        { "0", "100", "100", "0", "12.5", nullptr },
        { "0", "100", "100", "0", "30", kDivisionRefused },
        { "0", "100", "100", "0", "0", kDivisionRefused },
        { "0", "0.07", "100", "0", "0.01", nullptr },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.lower) + ".." + c.upper + " " + c.positionUpper + "/"
            + c.positionLower + " " + (c.step != nullptr ? c.step : "auto");
        MakeApp(kPreviousValues);
        const INT_PTR result = Run([&](CXyYScaleSetDlg& shown) {
            SetText(shown, IDC_XY_YSCALE_LOWER, c.lower);
            SetText(shown, IDC_XY_YSCALE_UPPER, c.upper);
            SetText(shown, IDC_XY_YSCALE_POS_UPPER, c.positionUpper);
            SetText(shown, IDC_XY_YSCALE_POS_LOWER, c.positionLower);
            if (c.step != nullptr) {
                Click(shown, IDC_XY_YSCALE_FIXED);
                SetText(shown, IDC_XY_YSCALE_STEP, c.step);
            }
        });
        EXPECT_EQ(c.refusal == nullptr ? IDOK : IDCANCEL, result) << label;
        EXPECT_EQ(c.refusal == nullptr ? "" : c.refusal, Warning()) << label;
        if (c.refusal != nullptr) {
            EXPECT_EQ("警告", MessageBoxes()[0].caption);
            continue;
        }
        EXPECT_EQ(std::atoi(c.positionUpper), entry.YPosMax) << label;
        EXPECT_EQ(std::max(std::atoi(c.positionLower), 0), entry.YPosMin) << label;
        EXPECT_EQ(c.step != nullptr ? std::atof(c.step) : 0.0, entry.ScaleWidth) << label;
    }

    std::string reopened;
    Run([&](CXyYScaleSetDlg& shown) { reopened = GetText(shown, IDC_XY_YSCALE_POS_UPPER); });
    EXPECT_EQ("100", reopened) << "0/0 reopens as 100/0";
}

TEST_F(YScaleDialog, SeveralChannelsKeepTheirLinesAndWithoutPreviousValuesItsTypeIsZero)
{
    const INT_PTR several = Run(
        [](CXyYScaleSetDlg& shown) {
            for (int id : { IDC_XY_YSCALE_GRID_TO_ALL, IDC_XY_YSCALE_GRID_TYPE, IDC_XY_YSCALE_GRID_COLOR,
                     IDC_XY_YSCALE_LINE_TYPE, IDC_XY_YSCALE_LINE_COLOR, IDC_XY_YSCALE_BASE_TYPE,
                     IDC_XY_YSCALE_BASE_COLOR })
                EXPECT_FALSE(dialogtest::IsEnabled(shown, id)) << id;
            EXPECT_TRUE(dialogtest::IsEnabled(shown, IDC_XY_YSCALE_UPPER));
        },
        1);
    EXPECT_EQ(IDOK, several);
    EXPECT_EQ(3, entry.LinePattern);
    EXPECT_EQ(6, entry.GlidFlag);
    EXPECT_EQ(2, entry.BasePattern);

    LONG fullHeight = 0;
    Run([&](CXyYScaleSetDlg& shown) {
        RECT window {};
        shown.GetWindowRect(&window);
        fullHeight = window.bottom - window.top;
    });
    MakeApp(0);
    EXPECT_EQ(IDOK, Run([&](CXyYScaleSetDlg& shown) {
        EXPECT_FALSE(shown.GetDlgItem(IDC_XY_YSCALE_BASE_TYPE)->IsWindowVisible());
        EXPECT_FALSE(shown.GetDlgItem(IDC_XY_YSCALE_BASE_LABEL)->IsWindowVisible());
        RECT box {};
        RECT window {};
        shown.GetDlgItem(IDC_XY_YSCALE_BASE_TYPE)->GetWindowRect(&box);
        shown.GetWindowRect(&window);
        EXPECT_EQ(box.top + 15, window.bottom) << "shortened below the hidden box";
        EXPECT_LT(window.bottom - window.top, fullHeight);
    }));
    EXPECT_EQ(0, entry.BasePattern);
    EXPECT_EQ(3, entry.LinePattern);
}

class XScaleDialog : public ::testing::Test {
protected:
    XScaleDialog()
        : app({ "X", "Y", "Z" })
    {
        graph.SetTypeName(xytest::kTypeName);
        graph.XScaleChIdx = 1;
        graph.XScaleTagNo = "Y";
    }

    XyPageHost app;
    CXyObject graph;
};

TEST_F(XScaleDialog, AFixedDivisionMustSplitTheRangeInTheChannelsDecimals)
{
    struct Case {
        int decimals;
        const char* lower;
        const char* upper;
        const char* step;
        const char* refusal;
    };
    const char* notDividing = "任意目盛りは、時間幅を割り切れる時刻を指定してください。";
    const Case cases[] = {
        { 0, "0", "100", "30", notDividing },
        { 0, "0", "100", "25", nullptr },
        { 0, "0", "100", "0", "任意目盛りを設定してください。" },
        { 1, "0.0", "10.0", "2.5", nullptr },
        { 1, "0.0", "10.0", "3.0", notDividing },
        { 2, "0", "0.57", "0.03", nullptr },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.upper) + " by " + c.step;
        win::testing::Reset();
        app.condition.GetChannel(1)->SetDecimals(c.decimals);
        CXyXScaleSetDlg dialog(graph);
        const INT_PTR result = RunWithOk<CXyXScaleSetDlg>(dialog, [&](CXyXScaleSetDlg& shown) {
            SetText(shown, IDC_XY_XSCALE_LOWER, c.lower);
            SetText(shown, IDC_XY_XSCALE_UPPER, c.upper);
            Click(shown, IDC_XY_XSCALE_FIXED);
            EXPECT_TRUE(dialogtest::IsEnabled(shown, IDC_XY_XSCALE_STEP));
            SetText(shown, IDC_XY_XSCALE_STEP, c.step);
        });
        EXPECT_EQ(c.refusal == nullptr ? IDOK : IDCANCEL, result) << label;
        EXPECT_EQ(c.refusal == nullptr ? "" : c.refusal, Warning()) << label;
        if (c.refusal != nullptr)
            continue;
        const CXyObject& copy = *dialog.GetWorkingCopy();
        EXPECT_EQ(0, copy.XAutoScale) << label;
        EXPECT_EQ(std::atof(c.step), copy.XGridWidth) << label;
        EXPECT_EQ(std::atof(c.upper), copy.XScaleMax) << label;
        EXPECT_EQ(1, copy.XScaleChIdx);
        EXPECT_EQ("Y", copy.XScaleTagNo);
    }
    EXPECT_EQ(0, graph.XGridWidth) << "the dialog edits only its copy";
}

TEST_F(XScaleDialog, AGraphWhoseXChannelIsGoneSelectsTheFirstChannel)
{
    graph.XScaleChIdx = 7;
    graph.XScaleTagNo = "gone";
    app.condition.GetChannel(2)->SetDecimals(0);
    CXyXScaleSetDlg dialog(graph);
    int selected = -2;
    std::string upper;
    dialogtest::RunScripted<CXyXScaleSetDlg>(dialog, [&](CXyXScaleSetDlg& shown) {
        selected = dialogtest::SelectedData(shown, IDC_XY_XSCALE_CHANNEL);
        dialogtest::ComboOf(shown, IDC_XY_XSCALE_CHANNEL).SetCurSel(2);
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_XY_XSCALE_CHANNEL, CBN_SELCHANGE),
            LPARAM(shown.GetDlgItem(IDC_XY_XSCALE_CHANNEL)->GetSafeHwnd()));
        upper = GetText(shown, IDC_XY_XSCALE_UPPER);
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(0, selected);
    EXPECT_EQ(0, dialog.GetWorkingCopy()->XScaleChIdx);
    EXPECT_EQ("X", dialog.GetWorkingCopy()->XScaleTagNo);
    EXPECT_EQ("300", upper) << "the chosen channel's range";
    EXPECT_EQ(7, graph.XScaleChIdx);
}

} // namespace
