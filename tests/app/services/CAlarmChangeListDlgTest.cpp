/*
 * Drives the alarm change list and its value dialog against a fake running measurement and follows
 * an edit to the places it must reach: the running condition, the driver, the engine and the
 * stored condition. The fixture saves a four-channel condition as "Run" and makes it the active
 * one. Tests then change the dialog's working copy, or go through the nested value dialog, and
 * close with OK or Cancel. Afterwards they compare the driver's recorded calls, the engine's
 * request count and a condition freshly loaded from disk.
 */
#include "app/services/CAlarmChangeListDlg.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CRangeInfo.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/CEnvironmentSettings.h"
#include "app/services/CAlarmChangeValueDlg.h"
#include "app/services/CVexa95App.h"
#include "core/PathUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "win/controls/CComboBox.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One SetChannelAlarm call with its arguments in order. The defaulted comparison lets a test check
// a whole list of calls at once, including their sequence and the absence of extra ones.
struct AlarmCall {
    int channel;
    int level;
    int kind;
    double value;
    double hysteresis;
    bool operator==(const AlarmCall&) const = default;
};

// A driver whose alarm offer, level count and value limits the test sets.
class AlarmDriver : public CV4Logger {
public:
    AlarmDriver(int kind, int channels)
    {
        LoggerType = kind;
        ChannelMax = channels;
        records.resize(static_cast<std::size_t>(channels));
    }
    void SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis) override
    {
        calls.push_back({ channel, level, kind, value, hysteresis });
    }
    std::string GetAlarmKindText(int kind) override { return "K" + std::to_string(kind); }
    int GetAlarmLevelCount() override { return levels; }
    void GetValueTypes(std::vector<int>& types, const CRangeInfo*) override { types = offered; }
    double GetDisplayMin(int, const CRangeInfo&) override { return -10; }
    double GetDisplayMax(int, const CRangeInfo&) override { return 10; }
    CRangeInfo* GetRangeInfo(int c) override { return &records.at(static_cast<std::size_t>(c)); }

    std::vector<AlarmCall> calls;
    std::vector<int> offered { 0, 1, 2, 3 };
    int levels = 4;
    std::vector<CRangeInfo> records;
};

// Counts the requests instead of acting on them, which tells one request per OK from one per
// changed channel.
class CountingEngine : public CSamplingThread {
public:
    void RequestAlarmSettings() override { ++requests; }
    int requests = 0;
};

// The running measurement: its condition, devices and engine.
class RunningApp : public CVexa95App {
public:
    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CAllLogger* GetDeviceList() override { return &loggers; }
    CConditionInfoAll condition;
    CAllLogger loggers;
};

// The driver has three channels while the condition has four, so index 3 is a calculation channel
// that no driver serves. All four start with the same alarms; a difference found later therefore
// comes from the test's own edit.
class AlarmChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::testing::Reset();
        driver = new AlarmDriver(18, 3);
        app.loggers.AddLogger(driver);
        app.condition.SetFolder(GetProgramFolder());
        app.condition.SetChannelCounts(3, 1);
        app.loggers.NumberChannels(app.condition);
        for (int k = 0; k < 4; ++k) {
            CDispChannelInfo& channel = *app.condition.GetChannel(k);
            channel.Title = "ch" + std::to_string(k + 1);
            channel.SetDecimals(3);
            channel.LoggerNo = 0;
            channel.LoggerChannelNo = k;
            channel.AlarmKind[0] = 1;
            channel.AlarmValue[0] = 1.234;
            channel.AlarmHist[0] = 0.5;
            // The dialog edits levels 0 to 3. Level 5 lies beyond them and is filled so that a
            // test can see it survive both the apply and the save.
            channel.AlarmKind[5] = 2;
            channel.AlarmValue[5] = 7.5;
        }
        app.condition.GetCondition()->Title = "Run";
        app.Settings().ActiveTitle = "Run";
        // The stored copy must exist before a dialog runs: on OK a change is written into the
        // condition loaded from disk, and nothing is written when that load fails.
        ASSERT_TRUE(app.condition.Save("Run", nullptr));
        app.SetAcquisitionEngine(&engine);
    }
    // Members are destroyed in reverse order, so the engine goes before the app. Detaching it here
    // keeps the app from holding a pointer to a destroyed engine.
    void TearDown() override { app.SetAcquisitionEngine(nullptr); }

    // Shows the list modally, lets the script act on it, then presses the closing button, so the
    // script must not close the dialog itself. What the dialog applies on OK can be checked once
    // this returns, not inside the script.
    INT_PTR Run(const std::function<void(CAlarmChangeListDlg&)>& script, int close = IDOK)
    {
        CAlarmChangeListDlg dialog;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& list = static_cast<CAlarmChangeListDlg&>(shown);
            script(list);
            win::testing::Click(list, close);
        });
        return dialog.DoModal();
    }

    static CListCtrlEx& List(CAlarmChangeListDlg& shown)
    {
        return dynamic_cast<CListCtrlEx&>(*shown.GetDlgItem(IDC_ALARM_CHANGE_LIST));
    }

    // Loads into a new object, so the checks see what reached the disk and not the running
    // condition in memory.
    std::unique_ptr<CConditionInfoAll> Stored()
    {
        auto stored = std::make_unique<CConditionInfoAll>();
        stored->SetFolder(GetProgramFolder());
        EXPECT_TRUE(stored->Load("Run", false, nullptr));
        return stored;
    }

    RunningApp app;
    CountingEngine engine;
    AlarmDriver* driver = nullptr;
};

// The working copy is indexed by channel, then by level. Channel 0 goes from 1.234 to 1.2341,
// which is still "1.234" at three decimals, so the exact old value stays. Channel 1 changes its
// second level's hysteresis and channel 2 its first level's value, which makes two driver calls.
// Channel 3 changes too and is saved, but has no driver to call.
TEST_F(AlarmChange, OnlyLevelsThatDifferAtTheChannelsDecimalsAreAppliedSentAndSaved)
{
    std::vector<std::string> row;
    ASSERT_EQ(Run([&](CAlarmChangeListDlg& shown) {
        CListCtrlEx& list = List(shown);
        for (int column = 0; column < 9; ++column)
            row.push_back(list.GetItemText(0, column));
        auto& levels = shown.WorkingCopy();
        levels[0].value[0] = 1.2341;
        levels[1].kind[1] = 0;
        levels[1].hysteresis[1] = 0.25;
        levels[2].value[0] = 2.5;
        levels[3].value[0] = 3.5;
    }),
        IDOK);
    EXPECT_EQ(row[1], "ch1");
    EXPECT_EQ(row[7], "K1");
    EXPECT_EQ(row[8], "1.234");
    EXPECT_EQ(driver->calls, (std::vector<AlarmCall> { { 1, 1, 0, 0, 0.25 }, { 2, 0, 1, 2.5, 0.5 } }))
        << "1.2341 does not show at three decimals; the calculation channel has no driver";
    // One request covers the whole OK, although three channels changed.
    EXPECT_EQ(engine.requests, 1);
    EXPECT_EQ(app.condition.GetChannel(0)->AlarmValue[0], 1.234);
    EXPECT_EQ(app.condition.GetChannel(3)->AlarmValue[0], 3.5);
    const auto stored = Stored();
    EXPECT_EQ(stored->GetChannel(0)->AlarmValue[0], 1.234);
    EXPECT_EQ(stored->GetChannel(1)->AlarmHist[1], 0.25);
    EXPECT_EQ(stored->GetChannel(2)->AlarmValue[0], 2.5);
    EXPECT_EQ(stored->GetChannel(3)->AlarmValue[0], 3.5);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(app.condition.GetChannel(k)->AlarmValue[5], 7.5);
        EXPECT_EQ(stored->GetChannel(k)->AlarmValue[5], 7.5);
        EXPECT_EQ(stored->GetChannel(k)->AlarmKind[5], 2);
    }
    EXPECT_TRUE(win::FileExists(CAllLogger::GetLoggerFilePath(GetProgramFolder(), "Run", 1)));
}

TEST_F(AlarmChange, OkWithoutAChangeOnlyAsksTheEngineAndCancelAsksNothing)
{
    ASSERT_TRUE(win::DeleteFile(GetProgramFolder() + "/Run.chn"));
    Run([](CAlarmChangeListDlg& shown) { shown.WorkingCopy()[0].value[0] = 1.2344; });
    EXPECT_EQ(engine.requests, 1);
    EXPECT_TRUE(driver->calls.empty());
    EXPECT_FALSE(win::FileExists(GetProgramFolder() + "/Run.chn"));
    EXPECT_FALSE(win::FileExists(CAllLogger::GetLoggerFilePath(GetProgramFolder(), "Run", 1)));

    Run([](CAlarmChangeListDlg& shown) { shown.WorkingCopy()[0].value[0] = 5; }, IDCANCEL);
    EXPECT_EQ(engine.requests, 1);
    EXPECT_TRUE(driver->calls.empty());
    EXPECT_EQ(app.condition.GetChannel(0)->AlarmValue[0], 1.234);
}

// The load has to fail here because the file is gone. The edit must still reach the running
// condition and the driver; just the save is skipped.
TEST_F(AlarmChange, AStoredConditionThatDoesNotLoadIsNotOverwritten)
{
    ASSERT_TRUE(win::DeleteFile(GetProgramFolder() + "/Run.chn"));
    Run([](CAlarmChangeListDlg& shown) { shown.WorkingCopy()[0].value[0] = 4; });
    EXPECT_FALSE(win::FileExists(GetProgramFolder() + "/Run.chn")) << "no empty condition written";
    EXPECT_EQ(app.condition.GetChannel(0)->AlarmValue[0], 4) << "the running measurement keeps the change";
    EXPECT_EQ(driver->calls.size(), 1u);
}

TEST_F(AlarmChange, TheValueDialogEditsEverySelectedRowWithTheFirstRowsLevels)
{
    // The driver offers kinds 0 to 3, so 9 has no matching item in the value dialog's combo box.
    app.condition.GetChannel(1)->AlarmKind[1] = 9;
    driver->levels = 2;
    std::vector<bool> enabled;
    std::string firstKind;
    Run([&](CAlarmChangeListDlg& shown) {
        CListCtrlEx& list = List(shown);
        list.SetItemSelected(1, TRUE);
        list.SetItemSelected(2, TRUE);
        // A script serves one dialog, so the one for the value dialog is registered from inside
        // the running list script, before the click that opens it modally.
        win::testing::ScriptNextDialog([&](win::CDialog& values) {
            for (int level = 0; level < 4; ++level)
                enabled.push_back(values.GetDlgItem(IDC_ALARM_VALUE_VALUE_FIRST + level)->IsWindowEnabled() != FALSE);
            EXPECT_EQ(win::testing::GetText(values, IDC_ALARM_VALUE_TITLE), "ch2");
            auto& second = dynamic_cast<win::CComboBox&>(*values.GetDlgItem(IDC_ALARM_VALUE_KIND_FIRST + 1));
            firstKind = second.GetLBText(second.GetCurSel());
            win::testing::SetText(values, IDC_ALARM_VALUE_VALUE_FIRST, "25");
            win::testing::SetText(values, IDC_ALARM_VALUE_HYSTERESIS_FIRST, "0.12345");
            win::testing::Click(values, IDOK);
        });
        // Returns after the value dialog has closed. The list already shows the new value, 25 held
        // to the driver's maximum of 10, before the list itself is confirmed.
        win::testing::Click(shown, IDC_ALARM_CHANGE_EDIT);
        EXPECT_EQ(list.GetItemText(2, 8), "10.000");
    });
    EXPECT_EQ(enabled, (std::vector<bool> { true, true, false, false }));
    EXPECT_EQ(firstKind, "K0") << "a kind the driver does not offer selects the first item";
    // Row 1 supplied the levels shown, and both selected rows receive them. The hysteresis keeps
    // all five typed digits, since rounding to the channel's decimals serves the comparison and
    // not the storing.
    for (int k : { 1, 2 }) {
        const CDispChannelInfo& channel = *app.condition.GetChannel(k);
        EXPECT_EQ(channel.AlarmValue[0], 10) << "held to the driver's limit";
        EXPECT_DOUBLE_EQ(channel.AlarmHist[0], 0.12345);
        EXPECT_EQ(channel.AlarmKind[1], 0) << "written on OK";
    }
    EXPECT_EQ(app.condition.GetChannel(0)->AlarmValue[0], 1.234);
}

TEST_F(AlarmChange, WithoutADriverTheKindsArePlainAndDeviceKindSixHidesTheHysteresis)
{
    // No driver is registered under number 5, so the dialog falls back to its built-in kinds and
    // applies no value limits.
    app.condition.GetChannel(0)->LoggerNo = 5;
    double value[4] { 1, 0, 0, 0 };
    double hysteresis[4] { 0.5, 0, 0, 0 };
    short kind[4] { 2, 0, 0, 0 };
    {
        // The dialog works on the caller's arrays: OK writes the edited levels back into them,
        // which is why value[0] can be checked afterwards.
        CAlarmChangeValueDlg dialog(0, value, hysteresis, kind);
        EXPECT_EQ(dialog.KindCodes(), (std::vector<int> { 0, 1, 2 }));
        std::string text;
        win::testing::ScriptNextDialog([&](win::CDialog& shown) {
            auto& combo = dynamic_cast<win::CComboBox&>(*shown.GetDlgItem(IDC_ALARM_VALUE_KIND_FIRST));
            text = combo.GetLBText(combo.GetCurSel());
            win::testing::SetText(shown, IDC_ALARM_VALUE_VALUE_FIRST, "99");
            win::testing::Click(shown, IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(text, "Low");
        EXPECT_EQ(value[0], 99) << "no limits without a driver";
    }
    app.condition.GetChannel(0)->LoggerNo = 0;
    driver->SetLoggerType(6);
    CAlarmChangeValueDlg dialog(0, value, hysteresis, kind);
    bool hidden = false;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        hidden = !shown.GetDlgItem(IDC_ALARM_VALUE_HYSTERESIS_FIRST)->IsWindowVisible()
            && !shown.GetDlgItem(IDC_ALARM_VALUE_HYSTERESIS_LABEL)->IsWindowVisible();
        win::testing::Click(shown, IDOK);
    });
    // Set after construction but before DoModal, and still picked up, because the arrays are read
    // when the dialog opens. The hidden edit is filled with "0.123", and OK reads that text back,
    // so the extra digits are lost even though the user could not see the field.
    hysteresis[0] = 0.12345;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(hidden);
    EXPECT_DOUBLE_EQ(hysteresis[0], 0.123) << "the hidden edit's text, at the channel's decimals";
}

} // namespace
