#include "objects/meters/CBarGraphOneSetDlg.h"

#include "MeterTestApp.h"
#include "app/DisplayObjectFactory.h"
#include "core/DrawUtility.h"
#include "model/CDispChannelInfo.h"
#include "objects/meters/CBarGraphOneObject.h"
#include "objects/meters/MeterObjectTypes.h"
#include "support/DialogControls.h"
#include "ui/frame/DisplayObjectHook.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CFontDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/testing.h"
#include "win/testing/FontDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace metertest;
using namespace dialogtest;
using win::testing::Click;
using win::testing::GetText;
using win::testing::SetCheck;
using win::testing::SetText;

namespace {

constexpr int kOneSetDlgChannels = 12;
constexpr int kUpperUpper = 9;

class BarGraphOneDialog : public ::testing::Test {
protected:
    BarGraphOneDialog()
        : app(metertest::NumberedTags(kOneSetDlgChannels))
    {
        win::testing::Reset();
        RegisterMeterObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
        for (int i = 0; i < kOneSetDlgChannels; ++i) {
            CDispChannelInfo& channel = *app.condition.GetChannel(i);
            channel.Min = -i;
            channel.Max = 10.0 * (i + 1);
        }
        bar.SetTypeName("単一棒グラフ");
        bar.DrawRect = RECT { 0, 0, 120, 300 };
    }

    ~BarGraphOneDialog() override { SetDisplayObjectFactory(nullptr); }

    INT_PTR Run(const std::function<void(CBarGraphOneSetDlg&)>& script)
    {
        CBarGraphOneSetDlg dialog(bar);
        return RunScripted(dialog, script);
    }

    static int SelectedChannel(CBarGraphOneSetDlg& dialog) { return SelectedData(dialog, IDC_BAR_ONE_CHANNEL); }
    static std::vector<std::string> AlarmTexts(CBarGraphOneSetDlg& dialog)
    {
        std::vector<std::string> texts;
        for (int level = 0; level < CBarGraphOneSetDlg::kShownLevels; ++level)
            texts.push_back(
                GetText(dialog, IDC_BAR_ONE_KIND1 + level) + " " + GetText(dialog, IDC_BAR_ONE_VALUE1 + level));
        return texts;
    }
    static BOOL Typed(CBarGraphOneSetDlg& dialog, UINT message, WPARAM key)
    {
        return SendThroughFilter(dialog, IDC_BAR_ONE_CHANNEL, message, key);
    }

    MeterTestApp app;
    CBarGraphOneObject bar;
};

TEST_F(BarGraphOneDialog, OpensOnTheGraphsChannelOrElseTheFirst)
{
    const struct {
        int channel;
        int selected;
    } cases[] = { { 3, 3 }, { -2, 0 }, { 40, 0 } };
    for (const auto& c : cases) {
        bar.Channel = c.channel;
        Run([&](CBarGraphOneSetDlg& dialog) {
            EXPECT_EQ(kOneSetDlgChannels, ComboOf(dialog, IDC_BAR_ONE_CHANNEL).GetCount());
            EXPECT_EQ(c.selected, SelectedChannel(dialog)) << c.channel;
            Click(dialog, IDCANCEL);
        });
    }
}

TEST_F(BarGraphOneDialog, OpensWithTheGraphsSettingsFontsAndEnablingRules)
{
    bar.Channel = 1;
    bar.BarColor = RGB(1, 2, 3);
    bar.BackColor = RGB(4, 5, 6);
    bar.PanelColor = RGB(7, 8, 9);
    bar.Min = -5;
    bar.Max = 25;
    bar.DigitalLogFont.lfHeight = -32;
    ASSERT_EQ(IDCANCEL, Run([](CBarGraphOneSetDlg& dialog) {
        EXPECT_EQ("チャネル単位バーグラフ", dialog.GetWindowText());
        EXPECT_EQ("-5", GetText(dialog, IDC_BAR_ONE_MIN));
        EXPECT_EQ("25", GetText(dialog, IDC_BAR_ONE_MAX));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BAR_ONE_NUMBER));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_BAR_ONE_COLOUR_KEPT));
        EXPECT_EQ(RGB(1, 2, 3), SwatchColour(dialog, IDC_BAR_ONE_BAR_COLOR));
        EXPECT_EQ(RGB(4, 5, 6), SwatchColour(dialog, IDC_BAR_ONE_BACK_COLOR));
        EXPECT_EQ(RGB(7, 8, 9), SwatchColour(dialog, IDC_BAR_ONE_PANEL_COLOR));
        EXPECT_EQ("ＭＳ ゴシック", GetText(dialog, IDC_BAR_ONE_NAME_FACE));
        EXPECT_EQ("11", GetText(dialog, IDC_BAR_ONE_NAME_SIZE)) << "14 pixels at 96 per inch, rounded";
        EXPECT_EQ("24", GetText(dialog, IDC_BAR_ONE_DIGITAL_SIZE));

        const struct {
            int check;
            int control;
            bool enabledWhenTicked;
        } rules[] = {
            { IDC_BAR_ONE_LAMPS, IDC_BAR_ONE_LAMP_SIZE, true },
            { IDC_BAR_ONE_FIXED_STEP, IDC_BAR_ONE_STEP, true },
            { IDC_BAR_ONE_NO_DIGITAL, IDC_BAR_ONE_DIGITAL_FONT, false },
            { IDC_BAR_ONE_MINOR_TICKS, IDC_BAR_ONE_MINOR_STEP, true },
        };
        for (const auto& rule : rules) {
            EXPECT_EQ(!rule.enabledWhenTicked, IsEnabled(dialog, rule.control)) << rule.check << " unticked";
            SetCheck(dialog, rule.check, true);
            EXPECT_EQ(rule.enabledWhenTicked, IsEnabled(dialog, rule.control)) << rule.check << " ticked";
        }
        Click(dialog, IDCANCEL);
    }));
}

TEST_F(BarGraphOneDialog, TheAlarmLevelsOfTheChannelAreShownWithItsDecimals)
{
    CDispChannelInfo& alarmed = *app.condition.GetChannel(2);
    alarmed.AlarmKind[0] = 1;
    alarmed.AlarmValue[0] = 80.5;
    alarmed.AlarmKind[2] = kUpperUpper;
    alarmed.AlarmValue[2] = 95;
    bar.Channel = 2;
    Run([](CBarGraphOneSetDlg& dialog) {
        EXPECT_EQ((std::vector<std::string> { "High 80.50", " ", "Low 95.00", " " }), AlarmTexts(dialog));
        EXPECT_TRUE(IsEnabled(dialog, IDC_BAR_ONE_LEVEL1 + 3));
        EXPECT_TRUE(IsEnabled(dialog, IDC_BAR_ONE_ALARM_ZONES));
        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 4);
        EXPECT_EQ((std::vector<std::string> { " ", " ", " ", " " }), AlarmTexts(dialog));
        EXPECT_FALSE(IsEnabled(dialog, IDC_BAR_ONE_LEVEL1));
        EXPECT_FALSE(IsEnabled(dialog, IDC_BAR_ONE_COLOUR_KEPT));
        EXPECT_FALSE(IsEnabled(dialog, IDC_BAR_ONE_ALARM_ZONES));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(BarGraphOneDialog, AnotherChannelBringsItsRangeTheSameChannelKeepsTheEditedOne)
{
    bar.Channel = 1;
    bar.Min = 3;
    bar.Max = 4;
    ASSERT_EQ(IDOK, Run([](CBarGraphOneSetDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 1);
        EXPECT_EQ("3", GetText(dialog, IDC_BAR_ONE_MIN)) << "the channel it had";
        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 5);
        EXPECT_EQ("-5", GetText(dialog, IDC_BAR_ONE_MIN));
        EXPECT_EQ("60", GetText(dialog, IDC_BAR_ONE_MAX));
        SetText(dialog, IDC_BAR_ONE_MAX, "55");
        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 5);
        EXPECT_EQ("55", GetText(dialog, IDC_BAR_ONE_MAX));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(5, bar.Channel);
    EXPECT_EQ("T6", bar.TagNo);
    EXPECT_DOUBLE_EQ(-5.0, bar.Min);
    EXPECT_DOUBLE_EQ(55.0, bar.Max);
}

TEST_F(BarGraphOneDialog, TypedCharactersSearchTogetherUntilAPauseAndLeaveTheAlarmsAndRange)
{
    app.condition.GetChannel(0)->AlarmKind[0] = 1;
    bar.Channel = 0;
    bar.Min = 1;
    bar.Max = 2;
    ASSERT_EQ(IDOK, Run([](CBarGraphOneSetDlg& dialog) {
        UINT64 now = 5000;
        dialog.SetTickSource([&now] { return now; });
        for (const char c : std::string("t12")) {
            EXPECT_TRUE(Typed(dialog, WM_CHAR, static_cast<unsigned char>(c))) << c;
            now += 999;
        }
        EXPECT_EQ(11, SelectedChannel(dialog)) << "T12";
        EXPECT_EQ("1", GetText(dialog, IDC_BAR_ONE_MIN)) << "a search's choice is no selection change";
        EXPECT_EQ("High", GetText(dialog, IDC_BAR_ONE_KIND1));

        now += 1001;
        EXPECT_TRUE(Typed(dialog, WM_CHAR, 'n'));
        EXPECT_EQ(0, SelectedChannel(dialog)) << "a new text: the title Name1";
        EXPECT_TRUE(Typed(dialog, WM_KEYDOWN, VK_F3));
        EXPECT_EQ(1, SelectedChannel(dialog)) << "F3 goes on after the selection";
        now += 500;
        EXPECT_FALSE(Typed(dialog, WM_CHAR, 'x')) << "nothing begins with nx";
        EXPECT_EQ(1, SelectedChannel(dialog));
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(1, bar.Channel) << "OK takes the searched channel";
    EXPECT_DOUBLE_EQ(1.0, bar.Min);
}

TEST_F(BarGraphOneDialog, OkWantsAChannelAndAWellFormedNumberAndCancelLeavesTheGraph)
{
    bar.Channel = 1;
    const std::string before = zmotest::SavedText(bar);
    ASSERT_EQ(IDCANCEL, Run([](CBarGraphOneSetDlg& dialog) {
        SetCheck(dialog, IDC_BAR_ONE_HORIZONTAL, true);
        ComboOf(dialog, IDC_BAR_ONE_CHANNEL).SetCurSel(-1);
        win::testing::AnswerNextMessageBox(IDOK);
        Click(dialog, IDOK);
        ASSERT_EQ(1u, win::testing::MessageBoxes().size());
        EXPECT_EQ("表示チャネルを選択してください。", win::testing::MessageBoxes()[0].text);
        EXPECT_EQ("警告", win::testing::MessageBoxes()[0].caption);
        EXPECT_EQ(UINT(MB_ICONWARNING), win::testing::MessageBoxes()[0].type & MB_ICONWARNING);
        EXPECT_TRUE(dialog.IsWindowVisible());

        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 2);
        SetText(dialog, IDC_BAR_ONE_MIN, "1x");
        Click(dialog, IDOK);
        EXPECT_EQ(2u, win::testing::MessageBoxes().size()) << "the refusal of the number";
        EXPECT_TRUE(dialog.IsWindowVisible());
        Click(dialog, IDCANCEL);
    }));
    EXPECT_EQ(before, zmotest::SavedText(bar));
}

TEST_F(BarGraphOneDialog, OkTakesEverySettingAndTheTagWithTheNameFallback)
{
    app.condition.GetChannel(3)->TagNo.clear();
    app.condition.GetChannel(3)->AlarmKind[1] = 2;
    app.condition.RebuildNameMap();
    LOGFONT chosen = DefaultFixedPitchFont(-20);
    ASSERT_EQ(IDOK, Run([&](CBarGraphOneSetDlg& dialog) {
        win::testing::ChooseComboItem(dialog, IDC_BAR_ONE_CHANNEL, 3);
        SetCheck(dialog, IDC_BAR_ONE_TITLE, false);
        SetCheck(dialog, IDC_BAR_ONE_TAG, true);
        SetCheck(dialog, IDC_BAR_ONE_NO_DIGITAL, true);
        SetCheck(dialog, IDC_BAR_ONE_TRANSPARENT, true);
        SetCheck(dialog, IDC_BAR_ONE_GRADIENT, false);
        SetCheck(dialog, IDC_BAR_ONE_SCALE_HIDDEN, true);
        SetCheck(dialog, IDC_BAR_ONE_LAMPS, true);
        SetText(dialog, IDC_BAR_ONE_LAMP_SIZE, "20");
        SetCheck(dialog, IDC_BAR_ONE_FIXED_STEP, true);
        SetText(dialog, IDC_BAR_ONE_STEP, "2.5");
        SetCheck(dialog, IDC_BAR_ONE_MINOR_TICKS, true);
        SetText(dialog, IDC_BAR_ONE_MINOR_STEP, "0.5");
        Click(dialog, IDC_BAR_ONE_WHOLE_BAR);
        win::testing::AnswerNextColorDialog(true, RGB(9, 9, 9));
        Click(dialog, IDC_BAR_ONE_BAR_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(8, 8, 8));
        Click(dialog, IDC_BAR_ONE_BACK_COLOR);
        win::testing::AnswerNextColorDialog(true, RGB(7, 7, 7));
        Click(dialog, IDC_BAR_ONE_PANEL_COLOR);
        win::testing::AnswerNextFontDialog(true, chosen, RGB(255, 0, 0));
        Click(dialog, IDC_BAR_ONE_SCALE_FONT);
        EXPECT_EQ("15", GetText(dialog, IDC_BAR_ONE_SCALE_SIZE));
        win::testing::AnswerNextFontDialog(false);
        Click(dialog, IDC_BAR_ONE_NAME_FONT);
        Click(dialog, IDOK);
    }));
    EXPECT_EQ(3, bar.Channel);
    EXPECT_EQ("CH4", bar.TagNo);
    EXPECT_EQ(0, bar.NameDisp);
    EXPECT_EQ(1, bar.TagDisp);
    EXPECT_EQ(1, bar.DisableDigitalDisp);
    EXPECT_EQ(1, bar.NoneDrawPanel);
    EXPECT_EQ(0, bar.Gradation);
    EXPECT_EQ(1, bar.ScaleNoneDisp);
    EXPECT_EQ(1, bar.LampOn);
    EXPECT_EQ(20, bar.LampSize);
    EXPECT_EQ(0, bar.AutoCheck);
    EXPECT_DOUBLE_EQ(2.5, bar.ScaleSpan);
    EXPECT_EQ(1, bar.HojyoDisp);
    EXPECT_DOUBLE_EQ(0.5, bar.HojyoSpan);
    EXPECT_EQ(1, bar.BarAlarmColorType);
    EXPECT_EQ(RGB(9, 9, 9), bar.BarColor);
    EXPECT_EQ(RGB(8, 8, 8), bar.BackColor);
    EXPECT_EQ(RGB(7, 7, 7), bar.PanelColor);
    EXPECT_EQ(-20, bar.SclLogFont.lfHeight);
    EXPECT_EQ(RGB(255, 0, 0), bar.SclColor);
    EXPECT_EQ(14, bar.ChnLogFont.lfHeight);
}

TEST_F(BarGraphOneDialog, EditSettingsLaysTheGraphOutAfterOkOnly)
{
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(IDD_BAR_GRAPH_ONE, shown.GetTemplate().id);
        SetText(shown, IDC_BAR_ONE_MAX, "50");
        Click(shown, IDCANCEL);
    });
    EXPECT_FALSE(bar.EditSettings(0));
    EXPECT_DOUBLE_EQ(100.0, bar.Max);
    EXPECT_EQ(0, bar.GetBarArea().right) << "never laid out";

    win::testing::ScriptNextDialog([](win::CDialog& shown) { Click(shown, IDOK); });
    EXPECT_TRUE(bar.EditSettings(0));
    EXPECT_LT(0, bar.GetBarArea().right);
}

} // namespace
