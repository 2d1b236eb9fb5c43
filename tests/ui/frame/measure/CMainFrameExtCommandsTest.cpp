#include "MeasurementFixture.h"

#include "app/COperatorLock.h"
#include "app/services/CEnvSetGetDlg.h"
#include "ui/frame/measure/CIntervalSetDlg.h"
#include "win/frame/CCmdUI.h"
#include "win/kernel/DialogResults.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;
using zmotest::TestFolder;

namespace {

using FrameCommands = MeasurementTest;

constexpr UINT kIds[] = { CMainFrameExt::kStartCommand, CMainFrameExt::kStopCommand,
    CMainFrameExt::kConditionSettingsCommand, CMainFrameExt::kSaveIntervalCommand, CMainFrameExt::kEnvironmentCommand,
    CMainFrameExt::kSampleInfoCommand, CMainFrameExt::kAlarmChangeCommand, CMainFrameExt::kAutoPageChangeCommand,
    CMainFrameExt::kRecordStartCommand, CMainFrameExt::kRecordStopCommand };

std::string EnabledIds(win::CFrameWnd& frame)
{
    std::string enabled;
    for (UINT id : kIds) {
        win::CCmdUI ui(id);
        frame.UpdateCommandUI(ui);
        EXPECT_TRUE(ui.IsAnswered()) << id;
        enabled += ui.IsEnabled() ? '1' : '0';
    }
    return enabled;
}

} // namespace

TEST_F(FrameCommands, EachCommandIsEnabledByTheProgramStateAndTheOperatorRights)
{
    OpenFrame();
    struct Case {
        const char* state;
        bool measuring;
        bool monitorInstance;
        bool monitorOnly;
        bool layoutMode;
        bool remeasure;
        bool locked;
        // start, stop, condition, save interval, environment, information,
        // alarm change, page change, record start, record stop
        const char* enabled;
    } cases[] = {
        { "stopped", false, false, false, false, false, false, "1010100000" },
        { "recording", true, false, false, false, false, false, "0111111101" },
        { "measuring without recording", true, false, true, false, false, false, "0111111110" },
        { "monitor instance", true, true, true, false, false, false, "0110111100" },
        { "layout change while stopped", false, false, false, true, false, false, "1000100100" },
        { "layout change while measuring", true, false, false, true, false, false, "0101111101" },
        { "re-measure counting", false, false, false, false, true, false, "1000000000" },
        { "locked while recording", true, false, false, false, false, true, "0110110001" },
        { "locked while stopped", false, false, false, false, false, true, "1010100000" },
    };
    for (const Case& c : cases) {
        app.SetMeasuring(c.measuring ? TRUE : FALSE);
        app.SetMonitorInstance(c.monitorInstance ? TRUE : FALSE);
        app.Settings().SamplingStart.MonitorOnly = c.monitorOnly ? 1 : 0;
        app.SetLayoutChangeMode(c.layoutMode ? TRUE : FALSE);
        app.MeasurementRun().RemeasureCount = c.remeasure ? 1 : 0;
        app.OperatorLock().SetPassword(c.locked ? "pw" : "");
        EXPECT_EQ(c.enabled, EnabledIds(*frame)) << c.state;
    }
    app.SetMeasuring(FALSE);
    app.SetMonitorInstance(FALSE);
    app.MeasurementRun().RemeasureCount = 0;
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << "the rights are only queried";

    // A command that no window of the program answers.
    win::CCmdUI other(32767);
    frame->UpdateCommandUI(other);
    EXPECT_FALSE(other.IsAnswered());
}

TEST_F(FrameCommands, StoppingTheRecordingKeepsTheDisplayAndRecordingAgainStartsANewFile)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    HandOver(now * 1000, 2, 1000);
    const std::string first = app.GetDataFile()->GetPath();

    win::testing::AnswerNextMessageBox(IDNO);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kRecordStopCommand);
    EXPECT_TRUE(app.GetDataFile()->IsOpen()) << "No keeps recording";

    win::testing::AnswerNextMessageBox(IDYES);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kRecordStopCommand);
    ASSERT_EQ(2u, win::testing::MessageBoxes().size());
    EXPECT_EQ("記録を停止します。よろしいですか？(y/n)", win::testing::MessageBoxes()[1].text);
    EXPECT_FALSE(app.GetDataFile()->IsOpen());
    HandOver((now + 2) * 1000, 3, 1000);
    EXPECT_TRUE(app.IsMeasuring());
    EXPECT_EQ(5, app.GetDataStore()->GetRecordCount()) << "the display goes on";
    EXPECT_FALSE(app.GetDataFile()->IsOpen());
    EXPECT_EQ(2, RecordsIn(first));

    frame->SendMessage(WM_COMMAND, CMainFrameExt::kRecordStartCommand);
    HandOver((now + 9) * 1000, 2, 1000);
    ASSERT_TRUE(app.GetDataFile()->IsOpen());
    EXPECT_NE(first, app.GetDataFile()->GetPath());
    EXPECT_NE(std::string::npos, app.GetDataFile()->GetPath().find(app.MakeDataFileName(now + 9)));
    EXPECT_EQ(2, app.MeasurementRun().WrittenRecordCount);
}

TEST_F(FrameCommands, ACommandThatIsNotEnabledDoesNothing)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    HandOver(now * 1000, 1, 1000);
    app.OperatorLock().SetPassword("pw");
    bool shown = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shown = true;
        win::testing::Click(dialog, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kRecordStartCommand);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kSaveIntervalCommand);
    EXPECT_TRUE(app.GetDataFile()->IsOpen());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    EXPECT_FALSE(shown);
}

TEST_F(FrameCommands, TheSaveIntervalDialogSetsTheIntervalAndRestartsTheClock)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    HandOver(now * 1000, 4, 1000);
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        win::testing::SetText(shown, IDC_INTERVAL_MULTIPLE, "3");
        win::testing::Click(shown, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kSaveIntervalCommand);
    EXPECT_EQ(3000, app.GetCurrentCondition()->GetCondition()->SaveInterval);
    EXPECT_EQ((now + 3) * 1000, frame->GetSaveClock());
}

TEST_F(FrameCommands, ThePageChangeSettingsLandInTheConditionFileOnlyWhenItLoads)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    int shownFirstPage = -1;
    frame->autoPageChangeDialog = [&](AUTO_PAGE_CHANGE& settings) {
        shownFirstPage = settings.APCAutoFirstPage;
        settings.APCAutoFirstPage = 3;
        settings.APCAutoChangeEnable = 1;
        return TRUE;
    };
    app.GetCurrentCondition()->GetCondition()->AutoPageChange.APCAutoFirstPage = 2;
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kAutoPageChangeCommand);
    EXPECT_EQ(2, shownFirstPage) << "the running settings are offered";
    EXPECT_EQ(2, app.GetCurrentCondition()->GetCondition()->AutoPageChange.APCAutoFirstPage);
    CConditionInfoAll stored;
    ASSERT_TRUE(stored.Load("Line", false, nullptr));
    EXPECT_EQ(3, stored.GetCondition()->AutoPageChange.APCAutoFirstPage);
    EXPECT_EQ(1, stored.GetCondition()->AutoPageChange.APCAutoChangeEnable);

    const std::string path = TestFolder() + "/Line.chn";
    win::DeleteFile(path);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kAutoPageChangeCommand);
    EXPECT_FALSE(win::FileExists(path)) << "no empty condition is left behind";
    EXPECT_NE(std::string::npos, Log().find("自動画面切替設定を保存できません。")) << Log();
}

TEST_F(FrameCommands, ConfirmedEnvironmentSettingsReachTheSharedBlockAndTheSettingsFile)
{
    CreateSharedBlock();
    app.LoadSettings();
    app.Settings().DataPath = dataFolder;
    OpenFrame();
    const std::string other = TestFolder() + "/other";
    win::CreateFolders(other);
    bool dataPathEnabled = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        dataPathEnabled = dialog.GetDlgItem(IDC_ENV_DATA_PATH)->IsWindowEnabled();
        win::testing::SetText(dialog, IDC_ENV_DATA_PATH, other + "\\");
        win::testing::SetText(dialog, IDC_ENV_SIMULATION_INTERVAL, "5");
        win::testing::Click(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kEnvironmentCommand);
    EXPECT_TRUE(dataPathEnabled) << "stopped";
    EXPECT_EQ(other, app.SharedMemory().GetDataFolder());
    const std::string stored = ReadFileBytes(app.EnvironmentFilePath());
    EXPECT_NE(std::string::npos, stored.find("DATAPATH=" + other + "\r\n")) << stored;
    EXPECT_NE(std::string::npos, stored.find("SimulationInterval=10\r\n")) << stored;

    app.MeasurementRun().RemeasureCount = 1;
    bool shown = false;
    win::testing::ScriptNextDialog([&](win::CDialog& dialog) {
        shown = true;
        win::testing::Click(dialog, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kEnvironmentCommand);
    app.MeasurementRun().RemeasureCount = 0;
    EXPECT_FALSE(shown) << "disabled while re-measuring";
}

TEST_F(FrameCommands, TheConditionCommandOpensTheConditionSelectionUnlessItIsDisabled)
{
    OpenFrame();
    std::vector<std::string> shown;
    const auto closeIt = [&](win::CDialog& dialog) {
        shown.push_back(dialog.GetWindowText());
        win::testing::Click(dialog, IDOK);
    };
    win::testing::ScriptNextDialog(closeIt);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kConditionSettingsCommand);
    EXPECT_EQ(shown, std::vector<std::string> { "計測条件選択" });

    app.SetLayoutChangeMode(TRUE);
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kConditionSettingsCommand);
    app.SetLayoutChangeMode(FALSE);
    EXPECT_EQ(shown.size(), 1u) << "disabled in layout-change mode";
    EXPECT_TRUE(win::testing::Unanswered().empty());
}
