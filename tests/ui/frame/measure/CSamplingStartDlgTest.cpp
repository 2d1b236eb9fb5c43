#include "ui/frame/measure/CSamplingStartDlg.h"
#include "MeasurementFixture.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"

#include <cstdlib>
#include <map>

namespace zmotest {
namespace {

using win::testing::AnswerNextMessageBox;
using win::testing::Click;
using win::testing::MessageBoxes;
using win::testing::ScriptNextDialog;
using win::testing::SetText;

class SamplingStartDialog : public MeasurementTest {
protected:
    void SetUp() override
    {
        MeasurementTest::SetUp();
        InitSamplingStartDefaults(record);
    }

    void WriteConditionWithComment(const std::string& name, int interval, const std::string& comment)
    {
        WriteCondition(name, 1, interval, interval);
        CConditionInfoAll set;
        ASSERT_TRUE(set.Load(name, true, nullptr));
        set.GetCondition()->Comment = comment;
        ASSERT_TRUE(set.Save(name, nullptr));
    }

    std::string CommentOf(const std::string& name)
    {
        CConditionInfoAll set;
        EXPECT_TRUE(set.Load(name, true, nullptr));
        return set.GetCondition() != nullptr ? set.GetCondition()->Comment : std::string();
    }

    std::string ConditionFile(const std::string& name) const { return TestFolder() + "/" + name + ".chn"; }

    // Runs the dialog with the script; the refusals the script meets are answered.
    INT_PTR Run(const std::vector<std::string>& names, std::function<void(win::CDialog&)> script)
    {
        CSamplingStartDlg dialog(names, &record, callerName);
        ScriptNextDialog(std::move(script));
        const INT_PTR result = dialog.DoModal();
        dialog.GetSamplingInfo(given);
        chosen = dialog.GetConditionName();
        return result;
    }

    static bool Focused(win::CDialog& shown, int id) { return win::CWnd::GetFocus() == shown.GetDlgItem(id); }

    SteppedClock clock { At(2026, 12, 15, 10, 0, 30) };
    SAMPLING_START_INFO record {};
    SAMPLING_START_INFO given {};
    std::string callerName;
    std::string chosen;
};

TEST_F(SamplingStartDialog, AnEmptyConditionListWarnsAndEndsAsCancelled)
{
    CSamplingStartDlg dialog({}, nullptr, callerName);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].text, "計測条件が登録されていません。");
    EXPECT_EQ(MessageBoxes()[0].caption, "警告");
    EXPECT_EQ(MessageBoxes()[0].type & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(SamplingStartDialog, OpensOnTheCallersConditionWithTheProposedStartAndTheConditionsRemarks)
{
    WriteConditionWithComment("Alpha", 100, "first");
    WriteConditionWithComment("Beta", 100, "line one\r\nline two");
    callerName = "BETA";
    record.Type = CSamplingStartDlg::kDayCycle;
    record.Type3Width = 2.5;
    record.Type4Width = 3;
    record.FileSeparateHour = 5;
    std::map<int, std::string> texts;
    int condition = -1;
    int cycleHours = 0;
    const INT_PTR result = Run({ "Alpha", "Beta" }, [&](win::CDialog& shown) {
        for (int id : { IDC_SAMPLING_YEAR, IDC_SAMPLING_MONTH, IDC_SAMPLING_DAY, IDC_SAMPLING_HOUR, IDC_SAMPLING_MINUTE,
                 IDC_SAMPLING_SET_HOURS, IDC_SAMPLING_CYCLE_DAYS, IDC_SAMPLING_FILE_NAME, IDC_SAMPLING_REMARKS })
            texts[id] = win::testing::GetText(shown, id);
        auto* conditions = static_cast<win::CComboBox*>(shown.GetDlgItem(IDC_SAMPLING_CONDITION));
        condition = conditions->GetCurSel();
        auto* hours = static_cast<win::CComboBox*>(shown.GetDlgItem(IDC_SAMPLING_CYCLE_HOURS));
        cycleHours = static_cast<int>(hours->GetItemData(hours->GetCurSel()));
        EXPECT_EQ(hours->GetCount(), 7);
        EXPECT_TRUE(shown.IsDlgButtonChecked(IDC_SAMPLING_DAY_CYCLE));
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(condition, 1) << "the caller's name matches ignoring case";
    EXPECT_EQ(chosen, "Beta");
    EXPECT_EQ(callerName, "BETA") << "cancel leaves the caller's text";
    // Now + 75 s is 10:01:45.
    EXPECT_EQ(texts[IDC_SAMPLING_YEAR], "2026");
    EXPECT_EQ(texts[IDC_SAMPLING_MONTH], "12");
    EXPECT_EQ(texts[IDC_SAMPLING_DAY], "15");
    EXPECT_EQ(texts[IDC_SAMPLING_HOUR], "10");
    EXPECT_EQ(texts[IDC_SAMPLING_MINUTE], "1");
    EXPECT_EQ(texts[IDC_SAMPLING_SET_HOURS], "2.5");
    EXPECT_EQ(texts[IDC_SAMPLING_CYCLE_DAYS], "3");
    EXPECT_EQ(texts[IDC_SAMPLING_FILE_NAME], app.MakeDataFileName(At(2026, 12, 15, 10, 1, 45)));
    EXPECT_EQ(texts[IDC_SAMPLING_REMARKS], "line one\r\nline two");
    EXPECT_EQ(cycleHours, 4) << "hours not in the list fall back to 4";
}

TEST_F(SamplingStartDialog, TheHourCycleIsOnlyForIntervalsUpToOneSecond)
{
    WriteConditionWithComment("Fast", 1000, "");
    WriteConditionWithComment("Slow", 2000, "");
    struct Case {
        const char* condition;
        bool enabled;
        int checked;
    } cases[] = {
        { "Fast", true, IDC_SAMPLING_HOUR_CYCLE },
        { "Slow", false, IDC_SAMPLING_DAILY },
    };
    for (const Case& c : cases) {
        record.Type = CSamplingStartDlg::kHourCycle;
        callerName = c.condition;
        bool radioEnabled = !c.enabled;
        bool comboEnabled = !c.enabled;
        bool checked = false;
        Run({ "Fast", "Slow" }, [&](win::CDialog& shown) {
            radioEnabled = shown.GetDlgItem(IDC_SAMPLING_HOUR_CYCLE)->IsWindowEnabled();
            comboEnabled = shown.GetDlgItem(IDC_SAMPLING_CYCLE_HOURS)->IsWindowEnabled();
            checked = shown.IsDlgButtonChecked(c.checked) == BST_CHECKED;
            Click(shown, IDCANCEL);
        });
        EXPECT_EQ(radioEnabled, c.enabled) << c.condition;
        EXPECT_EQ(comboEnabled, c.enabled) << c.condition;
        EXPECT_TRUE(checked) << c.condition;
    }
}

TEST_F(SamplingStartDialog, ChoosingAnotherConditionTakesItsRemarksAndItsIntervalRule)
{
    WriteConditionWithComment("Fast", 500, "fast one");
    WriteConditionWithComment("Slow", 5000, "slow one");
    record.Type = CSamplingStartDlg::kHourCycle;
    callerName = "Fast";
    std::string remarks;
    bool enabledAfter = true;
    bool dailyAfter = false;
    Run({ "Fast", "Slow" }, [&](win::CDialog& shown) {
        win::testing::ChooseComboItem(shown, IDC_SAMPLING_CONDITION, 1);
        remarks = win::testing::GetText(shown, IDC_SAMPLING_REMARKS);
        enabledAfter = shown.GetDlgItem(IDC_SAMPLING_HOUR_CYCLE)->IsWindowEnabled();
        dailyAfter = shown.IsDlgButtonChecked(IDC_SAMPLING_DAILY) == BST_CHECKED;
        Click(shown, IDCANCEL);
    });
    EXPECT_EQ(chosen, "Slow");
    EXPECT_EQ(remarks, "slow one");
    EXPECT_FALSE(enabledAfter);
    EXPECT_TRUE(dailyAfter);
}

TEST_F(SamplingStartDialog, TheDailyWindowIsCheckedFieldByFieldAndMayNotEndBeforeItStarts)
{
    WriteConditionWithComment("Line", 100, "");
    struct Case {
        const char* from[2];
        const char* to[2];
        const char* message; // null: accepted
        int focus;
    } cases[] = {
        { { "8", "0" }, { "8", "0" }, nullptr, 0 },
        { { "0", "0" }, { "23", "59" }, nullptr, 0 },
        { { "9", "0" }, { "8", "59" }, "終了時刻は開始時刻以降を入力してください。", IDC_SAMPLING_DAILY_END_HOUR },
        { { "24", "0" }, { "8", "0" }, "開始時は 0 ～ 23 で入力してください。", IDC_SAMPLING_DAILY_START_HOUR },
        { { "8", "60" }, { "9", "0" }, "開始分は 0 ～ 59 で入力してください。", IDC_SAMPLING_DAILY_START_MINUTE },
        { { "8", "0" }, { "24", "0" }, "終了時は 0 ～ 23 で入力してください。", IDC_SAMPLING_DAILY_END_HOUR },
        { { "8", "0" }, { "9", "75" }, "終了分は 0 ～ 59 で入力してください。", IDC_SAMPLING_DAILY_END_MINUTE },
        // Beyond the record's 16 bits: refused, not wrapped into range.
        { { "8", "0" }, { "65545", "0" }, "終了時は 0 ～ 23 で入力してください。", IDC_SAMPLING_DAILY_END_HOUR },
        { { "8", "0" }, { "9", "99999999999" }, "終了分は 0 ～ 59 で入力してください。",
            IDC_SAMPLING_DAILY_END_MINUTE },
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.from[0]) + ":" + c.from[1] + "-" + c.to[0] + ":" + c.to[1];
        win::testing::Reset();
        record.Type = CSamplingStartDlg::kDaily;
        bool focused = false;
        if (c.message != nullptr)
            AnswerNextMessageBox(IDOK);
        const INT_PTR result = Run({ "Line" }, [&](win::CDialog& shown) {
            SetText(shown, IDC_SAMPLING_DAILY_START_HOUR, c.from[0]);
            SetText(shown, IDC_SAMPLING_DAILY_START_MINUTE, c.from[1]);
            SetText(shown, IDC_SAMPLING_DAILY_END_HOUR, c.to[0]);
            SetText(shown, IDC_SAMPLING_DAILY_END_MINUTE, c.to[1]);
            Click(shown, IDOK);
            if (c.message == nullptr)
                return;
            focused = Focused(shown, c.focus);
            Click(shown, IDCANCEL);
        });
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK) << what;
            EXPECT_TRUE(MessageBoxes().empty()) << what;
            EXPECT_EQ(given.Type2StartHour, std::atoi(c.from[0])) << what;
            EXPECT_EQ(given.Type2EndMinute, std::atoi(c.to[1])) << what;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << what;
        ASSERT_EQ(MessageBoxes().size(), 1u) << what;
        EXPECT_EQ(MessageBoxes()[0].text, c.message) << what;
        EXPECT_EQ(MessageBoxes()[0].caption, "警告") << what;
        EXPECT_TRUE(focused) << what;
    }
}

TEST_F(SamplingStartDialog, RefusesAStartTimeAndDivisionValuesThatCannotBeUsed)
{
    WriteConditionWithComment("Line", 100, "");
    struct Case {
        int mode;
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        { CSamplingStartDlg::kNoDivision, IDC_SAMPLING_MONTH, "13", "計測開始時間の指定が不正です。" },
        { CSamplingStartDlg::kNoDivision, IDC_SAMPLING_DAY, "31x", nullptr },
        { CSamplingStartDlg::kNoDivision, IDC_SAMPLING_DAY, "32", "計測開始時間の指定が不正です。" },
        { CSamplingStartDlg::kSetTime, IDC_SAMPLING_SET_HOURS, "0", "計測時間を入力してください" },
        { CSamplingStartDlg::kSetTime, IDC_SAMPLING_SET_HOURS, "", "計測時間を入力してください" },
        { CSamplingStartDlg::kDayCycle, IDC_SAMPLING_CYCLE_DAYS, "0", "周期日数を入力してください" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        record.Type = static_cast<std::int16_t>(c.mode);
        if (c.message != nullptr)
            AnswerNextMessageBox(IDOK);
        const INT_PTR result = Run({ "Line" }, [&](win::CDialog& shown) {
            SetText(shown, c.id, c.text);
            Click(shown, IDOK);
            if (c.message != nullptr)
                Click(shown, IDCANCEL);
        });
        if (c.message == nullptr) {
            // December 31 is a valid day; the digits before the letters count.
            EXPECT_EQ(result, IDOK) << c.text;
            EXPECT_EQ(given.StartDay, 31) << c.text;
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << c.text;
        ASSERT_EQ(MessageBoxes().size(), 1u) << c.text;
        EXPECT_EQ(MessageBoxes()[0].text, c.message) << c.text;
    }
}

TEST_F(SamplingStartDialog, FileNamesWithForbiddenCharactersAnywhereAreRefused)
{
    WriteConditionWithComment("Line", 100, "");
    const std::string refusal = "ファイル名に不正な文字が使用されています。 \\ : / \" ' ? *";
    struct Case {
        const char* name;
        std::string message;
    } cases[] = {
        { "data*", refusal },
        { "da?ta", refusal },
        { "sub/data", refusal },
        { "C:data", refusal },
        { "it's", refusal },
        { "", "ファイル名を入力してください。" },
        { "20261215.SBD", "" },
    };
    for (const Case& c : cases) {
        win::testing::Reset();
        if (!c.message.empty())
            AnswerNextMessageBox(IDOK);
        bool focused = false;
        const INT_PTR result = Run({ "Line" }, [&](win::CDialog& shown) {
            SetText(shown, IDC_SAMPLING_FILE_NAME, c.name);
            Click(shown, IDOK);
            if (c.message.empty())
                return;
            focused = Focused(shown, IDC_SAMPLING_FILE_NAME);
            Click(shown, IDCANCEL);
        });
        if (c.message.empty()) {
            EXPECT_EQ(result, IDOK) << c.name;
            EXPECT_STREQ(given.FileName, c.name);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL) << c.name;
        ASSERT_EQ(MessageBoxes().size(), 1u) << c.name;
        EXPECT_EQ(MessageBoxes()[0].text, c.message) << c.name;
        EXPECT_TRUE(focused) << c.name;
    }
}

TEST_F(SamplingStartDialog, MonitorModeNeedsNoFileName)
{
    WriteConditionWithComment("Line", 100, "");
    const INT_PTR result = Run({ "Line" }, [&](win::CDialog& shown) {
        SetText(shown, IDC_SAMPLING_FILE_NAME, "bad*");
        win::testing::SetCheck(shown, IDC_SAMPLING_MONITOR, true);
        Click(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(given.MonitorOnly, 1);
    EXPECT_STREQ(given.FileName, "");
}

TEST_F(SamplingStartDialog, ChangedRemarksAreSavedIntoTheConditionAndCaseOnlyChangesAreNot)
{
    WriteConditionWithComment("Line", 100, "hello");
    const std::string before = ReadFileBytes(ConditionFile("Line"));
    EXPECT_EQ(Run({ "Line" },
                  [](win::CDialog& shown) {
                      SetText(shown, IDC_SAMPLING_REMARKS, "HELLO");
                      Click(shown, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(ReadFileBytes(ConditionFile("Line")), before) << "the same remarks ignoring case";
    EXPECT_STREQ(given.Bikou, "HELLO");

    EXPECT_EQ(Run({ "Line" },
                  [](win::CDialog& shown) {
                      SetText(shown, IDC_SAMPLING_REMARKS, "new\nlines");
                      Click(shown, IDOK);
                  }),
        IDOK);
    EXPECT_STREQ(given.Bikou, "new\r\nlines");
    EXPECT_EQ(CommentOf("Line"), "new\r\nlines");
}

TEST_F(SamplingStartDialog, LongRemarksAreCutAtWholeCharacters)
{
    WriteConditionWithComment("Line", 100, "");
    // 1022 single bytes and a double-byte character would need 1024 bytes.
    const std::string typed = std::string(1022, 'a') + "あ" + "tail";
    EXPECT_EQ(Run({ "Line" },
                  [&](win::CDialog& shown) {
                      SetText(shown, IDC_SAMPLING_REMARKS, typed);
                      Click(shown, IDOK);
                  }),
        IDOK);
    EXPECT_EQ(std::string(given.Bikou), std::string(1022, 'a'));
    EXPECT_EQ(given.Bikou[sizeof given.Bikou - 1], '\0');
}

TEST_F(SamplingStartDialog, OkGivesTheChosenValuesAndTheConditionNameSeparately)
{
    WriteConditionWithComment("Alpha", 100, "");
    WriteConditionWithComment("Beta", 100, "");
    callerName = "Alpha";
    std::snprintf(record.ConditionName, sizeof record.ConditionName, "%s", "from a request");
    const INT_PTR result = Run({ "Alpha", "Beta" }, [](win::CDialog& shown) {
        win::testing::ChooseComboItem(shown, IDC_SAMPLING_CONDITION, 1);
        Click(shown, IDC_SAMPLING_HOUR_CYCLE);
        win::testing::ChooseComboItem(shown, IDC_SAMPLING_CYCLE_HOURS, 6);
        SetText(shown, IDC_SAMPLING_YEAR, "2027");
        SetText(shown, IDC_SAMPLING_MONTH, "2");
        SetText(shown, IDC_SAMPLING_DAY, "28");
        SetText(shown, IDC_SAMPLING_HOUR, "23");
        SetText(shown, IDC_SAMPLING_MINUTE, "59");
        SetText(shown, IDC_SAMPLING_FILE_NAME, "run1");
        Click(shown, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(chosen, "Beta");
    EXPECT_EQ(callerName, "Beta");
    EXPECT_STREQ(given.ConditionName, "from a request") << "the dialog leaves the record's name";
    EXPECT_EQ(given.Type, CSamplingStartDlg::kHourCycle);
    EXPECT_EQ(given.FileSeparateHour, 12);
    EXPECT_EQ(given.StartYear, 2027);
    EXPECT_EQ(given.StartMonth, 2);
    EXPECT_EQ(given.StartDay, 28);
    EXPECT_EQ(given.StartHour, 23);
    EXPECT_EQ(given.StartMinute, 59);
    EXPECT_STREQ(given.FileName, "run1");
    EXPECT_EQ(given.MonitorOnly, 0);
}

// The frame's own start dialog is this one.
class DialogFrame : public HandFrame {
public:
    BOOL RunOwnDialog(const std::vector<std::string>& names, SAMPLING_START_INFO& info, const std::string& name)
    {
        return CMainFrameExt::ShowStartDialog(names, info, name);
    }
};

TEST_F(SamplingStartDialog, TheMeasurementStartRunsThisDialogAndTakesTheChosenCondition)
{
    WriteConditionWithComment("Alpha", 100, "");
    WriteConditionWithComment("Beta", 100, "");
    app.Settings().ActiveTitle = "Alpha";
    DialogFrame frame;
    ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ(shown.GetTemplate().id, IDD_SAMPLING_START);
        win::testing::ChooseComboItem(shown, IDC_SAMPLING_CONDITION, 1);
        SetText(shown, IDC_SAMPLING_FILE_NAME, "chosen");
        Click(shown, IDOK);
    });
    EXPECT_TRUE(frame.RunOwnDialog({ "Alpha", "Beta" }, record, app.Settings().ActiveTitle));
    EXPECT_STREQ(record.FileName, "chosen");
    EXPECT_EQ(app.Settings().ActiveTitle, "Beta");
}

} // namespace
} // namespace zmotest
