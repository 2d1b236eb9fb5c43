#include "app/services/CLoggerSingleSetDlg.h"

#include "ConditionDialogFixture.h"
#include "app/shared/CHisMsgEnvDlg.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using condition_fixture::g_drivers;

class SingleConditionDialog : public condition_fixture::ConditionFiles {
protected:
    // The script ends the dialog or it is cancelled after it.
    // Unless the script ends the dialog (closes), it is cancelled after it.
    INT_PTR Run(const std::string& name, const std::function<void(CLoggerSingleSetDlg&)>& script, bool closes = false)
    {
        CLoggerSingleSetDlg dialog(name);
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& condition = static_cast<CLoggerSingleSetDlg&>(shown);
            script(condition);
            if (!closes)
                win::testing::Click(condition, IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        title = dialog.GetConditionTitle();
        return result;
    }

    static void Fill(CLoggerSingleSetDlg& shown, const std::string& name, const std::string& factor,
        const std::string& calculation = "0")
    {
        win::testing::SetText(shown, IDC_LOGGER_NAME, name);
        win::testing::SetText(shown, IDC_LOGGER_SAVE_FACTOR, factor);
        win::testing::SetText(shown, IDC_LOGGER_CALC_COUNT, calculation);
    }

    std::unique_ptr<CConditionInfoAll> Stored(const std::string& name)
    {
        auto set = std::make_unique<CConditionInfoAll>();
        set->SetFolder(Folder());
        EXPECT_TRUE(set->Load(name, false, nullptr)) << name;
        return set;
    }

    std::string title;
};

TEST_F(SingleConditionDialog, ANewConditionIsMatchedToTheDefaultInstrumentAndSavedUnderAFileName)
{
    int measuredOnOpening = 0;
    int calculationOnOpening = -1;
    const INT_PTR result = Run(
        "",
        [&](CLoggerSingleSetDlg& shown) {
            measuredOnOpening = shown.Condition().GetChannelCount(CConditionInfoAll::kMeasuredChannels);
            calculationOnOpening = shown.Condition().GetChannelCount(CConditionInfoAll::kCalculationChannels);
            EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_SAVE_FACTOR), "1");
            Fill(shown, "a/b.c  ", "3", "2");
            win::testing::Click(shown, IDOK);
        },
        true);
    ASSERT_EQ(result, IDOK) << ::testing::PrintToString(dialogtest::BoxTexts());
    EXPECT_EQ(measuredOnOpening, 10) << "60 new channels matched to the instrument's 10";
    EXPECT_EQ(calculationOnOpening, 0);
    EXPECT_EQ(title, "a／b．c");
    EXPECT_TRUE(Exists("a／b．c.chn"));
    EXPECT_TRUE(Exists("a／b．c_01.lif"));
    const auto stored = Stored("a／b．c");
    EXPECT_EQ(stored->GetChannelCount(CConditionInfoAll::kMeasuredChannels), 10);
    EXPECT_EQ(stored->GetChannelCount(CConditionInfoAll::kCalculationChannels), 2);
    EXPECT_EQ(stored->GetCondition()->Interval, 100);
    EXPECT_EQ(stored->GetCondition()->SaveInterval, 300);
}

TEST_F(SingleConditionDialog, InputsAreRefusedWithTheirMessagesAndTheDialogStaysOpen)
{
    WriteCondition("Alpha", { 10 }, 0);
    WriteCondition("Beta", { 10 }, 0);
    struct Case {
        const char* given;
        int channels;
        const char* name;
        const char* factor;
        const char* calculation;
        const char* message;
    } cases[] = {
        { "", 10, "", "1", "0", "計測条件名を入力して下さい\n" },
        { "", 10, "X", "0", "0", "保存周期には、1以上を入力してください。\n" },
        { "Beta", 10, "ALPHA", "1", "0", "同名の計測条件が存在します。別名に変更してください。\n\n計測条件名：ALPHA" },
        { "", 2990, "X", "1", "11", "計測/演算チャネルは 合計 3000 までです。\n" },
        { "", 0, "X", "1", "0", "計測チャネルを登録してください。\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        win::testing::Reset();
        g_drivers.channels = c.channels;
        Run(c.given, [&](CLoggerSingleSetDlg& shown) {
            Fill(shown, c.name, c.factor, c.calculation);
            win::testing::Click(shown, IDOK);
        });
        ASSERT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { c.message });
        EXPECT_EQ(win::testing::MessageBoxes()[0].caption, "警告");
        EXPECT_FALSE(Exists("X.chn"));
    }
}

TEST_F(SingleConditionDialog, TheLimitAndTheGivenNameInAnotherCaseAreAccepted)
{
    g_drivers.channels = 2990;
    EXPECT_EQ(Run(
                  "",
                  [](CLoggerSingleSetDlg& shown) {
                      Fill(shown, "Full", "1", "10");
                      win::testing::Click(shown, IDOK);
                  },
                  true),
        IDOK);
    EXPECT_EQ(Stored("Full")->GetChannelCount(CConditionInfoAll::kCalculationChannels), 10);

    g_drivers.channels = 10;
    WriteCondition("Alpha", { 10 }, 1);
    EXPECT_EQ(Run(
                  "Alpha",
                  [](CLoggerSingleSetDlg& shown) {
                      Fill(shown, "ALPHA", "1", "1");
                      win::testing::Click(shown, IDOK);
                  },
                  true),
        IDOK);
    EXPECT_TRUE(Exists("ALPHA.chn"));
    EXPECT_TRUE(Exists("ALPHA_01.lif"));
    EXPECT_FALSE(Exists("Alpha.chn")) << "renamed";
    EXPECT_FALSE(Exists("Alpha_01.lif"));
    EXPECT_EQ(Titles(*Stored("ALPHA")).back(), "c1");
}

TEST_F(SingleConditionDialog, TheInstrumentDialogChangesTheMeasuredChannelsAndKeepsTheCalculationChannels)
{
    WriteCondition("Grow", { 4 }, 2);
    struct Case {
        int after;
        std::vector<std::string> titles;
    } cases[] = {
        { 6, { "m1", "m2", "m3", "m4", "", "", "c1", "c2" } },
        { 2, { "m1", "m2", "c1", "c2" } },
        { -1, { "m1", "m2", "m3", "m4", "c1", "c2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        g_drivers.channelsAfterDialog = c.after;
        std::vector<std::string> titles;
        Run("Grow", [&](CLoggerSingleSetDlg& shown) {
            win::testing::Click(shown, IDC_LOGGER_EDIT);
            titles = Titles(shown.Condition());
            EXPECT_EQ(win::testing::GetText(shown, IDC_LOGGER_CALC_COUNT), "2");
        });
        EXPECT_EQ(titles, c.titles);
    }
    EXPECT_EQ(g_drivers.dialogs, 3);
}

// A save sets a channel's display span from its range only where the range changed in the dialog or the
// channel is new; the spans the user gave the others stay as they were stored.
TEST_F(SingleConditionDialog, SavingSetsTheDisplaySpanOnlyOfChannelsWhoseRangeChanged)
{
    g_drivers.rangeMin = -200;
    g_drivers.rangeMax = 1370;
    g_drivers.rangeChangedChannel = 2;
    g_drivers.rangeMaxAfterDialog = 500;
    struct Case {
        const char* name;
        bool editInstrument;
        int channelsAfterDialog;
        std::vector<std::pair<double, double>> spans;
    } cases[] = {
        { "Kept", false, 4, { { 0, 100 }, { 0, 100 }, { 0, 100 }, { 0, 100 } } },
        { "Ranged", true, 4, { { 0, 100 }, { 0, 100 }, { -200, 500 }, { 0, 100 } } },
        { "Grown", true, 5, { { 0, 100 }, { 0, 100 }, { -200, 500 }, { 0, 100 }, { -200, 1370 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteCondition(c.name, { 4 }, 1);
        g_drivers.channelsAfterDialog = c.channelsAfterDialog;
        EXPECT_EQ(IDOK,
            Run(
                c.name,
                [&](CLoggerSingleSetDlg& shown) {
                    if (c.editInstrument)
                        win::testing::Click(shown, IDC_LOGGER_EDIT);
                    win::testing::Click(shown, IDOK);
                },
                true));
        const std::unique_ptr<CConditionInfoAll> stored = Stored(c.name);
        ASSERT_EQ(stored->GetChannelCount(CConditionInfoAll::kMeasuredChannels), int(c.spans.size()));
        for (std::size_t k = 0; k < c.spans.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(stored->GetChannel(int(k))->Min, c.spans[k].first);
            EXPECT_EQ(stored->GetChannel(int(k))->Max, c.spans[k].second);
        }
    }
}

TEST_F(SingleConditionDialog, AFailedSaveNamesTheFileAndLeavesEveryOldFileInPlace)
{
    // A folder where a file should go cannot be replaced, not even by root.
    struct Case {
        const char* blocked;
    } cases[] = { { "New_01.lif" }, { "New.chn" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        win::testing::Reset();
        WriteCondition("Old", { 10 }, 0);
        ASSERT_TRUE(win::CreateFolders(PathOf(c.blocked)));
        Run("Old", [&](CLoggerSingleSetDlg& shown) {
            Fill(shown, "New", "1");
            win::testing::Click(shown, IDOK);
        });
        EXPECT_EQ(dialogtest::BoxTexts(),
            std::vector<std::string> { "ファイルの書き込みに失敗しました。\n\n" + PathOf(c.blocked) + "\n" });
        EXPECT_TRUE(Exists("Old.chn"));
        EXPECT_TRUE(Exists("Old_01.lif"));
        ASSERT_TRUE(win::RemoveFolder(PathOf(c.blocked)));
    }
}

TEST_F(SingleConditionDialog, OkRemovesOnlyTheInstrumentFilesPastTheConditionsInstruments)
{
    WriteCondition("Keep", { 10 }, 0);
    WriteFileBytes(PathOf("Keep_02.lif"), "[BasicSetting]\r\n");
    EXPECT_EQ(Run(
                  "Keep", [](CLoggerSingleSetDlg& shown) { win::testing::Click(shown, IDOK); }, true),
        IDOK);
    EXPECT_TRUE(Exists("Keep_01.lif"));
    EXPECT_FALSE(Exists("Keep_02.lif"));
}

TEST_F(SingleConditionDialog, ThePresetMessagesAreEditedIntoTheCondition)
{
    WriteCondition("Msg", { 10 }, 0);
    EXPECT_EQ(Run(
                  "Msg",
                  [](CLoggerSingleSetDlg& shown) {
                      win::testing::ScriptNextDialog([](win::CDialog& messages) {
                          EXPECT_EQ(messages.GetWindowText(), "メッセージ設定");
                          win::testing::SetText(messages, IDC_HIS_MSG_ENV_FIRST + 1, "二番");
                          win::testing::Click(messages, IDOK);
                      });
                      win::testing::Click(shown, IDC_LOGGER_MESSAGES);
                      win::testing::Click(shown, IDOK);
                  },
                  true),
        IDOK);
    EXPECT_EQ(Stored("Msg")->GetCondition()->PresetMessages[1], "二番");
}

TEST_F(SingleConditionDialog, WhileTheConditionIsInUseNothingIsSavedAndWhileMeasuringOkIsDisabled)
{
    WriteCondition("Run", { 10 }, 0);
    app.SetConditionInUse(TRUE);
    Run("Run", [&](CLoggerSingleSetDlg& shown) {
        EXPECT_TRUE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
        Fill(shown, "Other", "1");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_FALSE(Exists("Other.chn"));
    EXPECT_FALSE(Exists("Other_01.lif"));
    EXPECT_EQ(dialogtest::BoxTexts(), std::vector<std::string> { "測定中は、設定データを保存できません" });

    app.SetMeasuring(TRUE);
    bool okEnabled = true;
    Run("Run", [&](CLoggerSingleSetDlg& shown) { okEnabled = shown.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; });
    EXPECT_FALSE(okEnabled);
    app.SetMeasuring(FALSE);
}

TEST(PresetMessageDialog, FiveEditsOverTheFirstFiveTextsAndFurtherTextsPassThrough)
{
    win::testing::Reset();
    CHisMsgEnvDlg dialog({ "a", "b", "c", "d", "e", "six" });
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(win::testing::GetText(shown, IDC_HIS_MSG_ENV_FIRST + 4), "e");
        win::testing::SetText(shown, IDC_HIS_MSG_ENV_FIRST, "A");
        win::testing::Click(shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::string> texts;
    dialog.GetMessages(texts);
    EXPECT_EQ(texts, (std::vector<std::string> { "A", "b", "c", "d", "e", "six" }));

    CHisMsgEnvDlg shortList({ "x" });
    shortList.GetMessages(texts);
    EXPECT_EQ(texts, (std::vector<std::string> { "x", "", "", "", "" }));
}

} // namespace
