#include "app/services/CVexa95App.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CSetPointController.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceKind.h"
#include "app/CEnvironmentSettings.h"
#include "app/EventCommandInfo.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"

#include <gtest/gtest.h>

namespace {

class Vexa95App : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }
};

EventCommandInfo Command(UINT message, int command)
{
    EventCommandInfo entry;
    entry.Message = message;
    entry.Command = command;
    return entry;
}

TEST_F(Vexa95App, ProgramTitleCarriesTheInstanceNumberAndTheMonitorMark)
{
    CVexa95App app;
    EXPECT_EQ("Zelmora", app.GetWindowTitle());
    app.ReadSwitches({ "-MW2" });
    app.SetMonitorInstance(TRUE);
    EXPECT_EQ("Zelmora2 (モニター)", app.GetProgramTitle());
    EXPECT_EQ("ZmoMeasure.ini", app.GetIniFileName());
    EXPECT_EQ("ZmoServer", app.GetServerProgramName());
    EXPECT_EQ("R134A", app.GetDefaultRefrigerant());
    EXPECT_EQ("", app.GetRefpropVersionText());
}

TEST_F(Vexa95App, RecordCommandsFollowTheMeasurementAndItsRecordingState)
{
    struct Case {
        bool measuring;
        int monitorOnly;
        bool monitorInstance;
        int command;
        BOOL allowed;
    };
    const Case cases[] = {
        { false, 1, false, 32883, FALSE },
        { true, 1, false, 32883, TRUE },
        { true, 0, false, 32883, FALSE },
        { true, 0, false, 32884, TRUE },
        { true, 1, false, 32884, FALSE },
        { true, 0, true, 32884, FALSE },
        { false, 0, false, 32771, TRUE },
    };
    for (const Case& c : cases) {
        CVexa95App app;
        app.SetMeasuring(c.measuring ? TRUE : FALSE);
        app.Settings().SamplingStart.MonitorOnly = c.monitorOnly;
        app.SetMonitorInstance(c.monitorInstance ? TRUE : FALSE);
        const EventCommandInfo entry = Command(WM_COMMAND, c.command);
        EXPECT_EQ(c.allowed, app.IsRecordCommandAllowed(&entry)) << c.command << " measuring " << c.measuring;
    }
    CVexa95App app;
    EXPECT_TRUE(app.IsRecordCommandAllowed(nullptr));
}

TEST_F(Vexa95App, MonitorInstanceBlocksExpressionVariableAndMessageCommands)
{
    CVexa95App app;
    const EventCommandInfo expression = Command(WM_COMMAND, 32848);
    const EventCommandInfo variable = Command(0x83F2, 0);
    const EventCommandInfo message = Command(0x83F9, 0);
    const EventCommandInfo start = Command(WM_COMMAND, 32771);
    EXPECT_FALSE(app.IsBlockedInMonitorMode(&expression));
    app.SetMonitorInstance(TRUE);
    EXPECT_TRUE(app.IsBlockedInMonitorMode(&expression));
    EXPECT_TRUE(app.IsBlockedInMonitorMode(&variable));
    EXPECT_TRUE(app.IsBlockedInMonitorMode(&message));
    EXPECT_FALSE(app.IsBlockedInMonitorMode(&start));
    EXPECT_FALSE(app.IsBlockedInMonitorMode(nullptr));
}

TEST_F(Vexa95App, DateFolderNamesBySplitType)
{
    CVexa95App app;
    const INT64 time = 1767225600 + 9 * 86400 + 3600; // 2026-01-10 10:00 JST
    EXPECT_EQ("", app.MakeDateFolderName(0, time));
    EXPECT_EQ("2026", app.MakeDateFolderName(1, time));
    EXPECT_EQ("202601", app.MakeDateFolderName(2, time));
    EXPECT_EQ("20260110", app.MakeDateFolderName(3, time));
    EXPECT_EQ("", app.MakeDateFolderName(4, time));
}

TEST_F(Vexa95App, ConditionInstrumentsOfUnknownKindsBecomeTheDefaultType)
{
    CVexa95App app;
    app.RegisterDeviceType(18, "SMARTDAC+", nullptr);
    app.RegisterDeviceType(10, "MW100", nullptr);
    CConditionInfoAll condition;
    CAllLogger loggers;
    ASSERT_TRUE(app.InitConditionLoggers(&condition, &loggers));
    EXPECT_EQ(std::vector<int> { 18 }, condition.GetCondition()->RecorderType) << "an empty list gets one default";
    EXPECT_EQ(1, condition.GetCondition()->RecorderMax);

    condition.GetCondition()->RecorderType = { 10, 6, 18 };
    app.InitConditionLoggers(&condition, &loggers);
    EXPECT_EQ((std::vector<int> { 10, 18, 18 }), condition.GetCondition()->RecorderType);
    EXPECT_EQ(1, app.GetDeviceTypeIndex(10));
    EXPECT_EQ(-1, app.GetDeviceTypeIndex(6));
}

TEST_F(Vexa95App, AlarmSoundBySettingAndInstance)
{
    CVexa95App app;
    app.Settings().AlarmBeepNone = 1;
    EXPECT_EQ(0, app.PlayAlarmSound());
    app.Settings().AlarmBeepNone = 0;
    EXPECT_EQ(2, app.PlayAlarmSound()) << "no sound file: one warning beep";
    app.SetMonitorInstance(TRUE);
    EXPECT_EQ(-1, app.PlayAlarmSound());
}

// Counts the start commands and close requests the idle pass sends.
class CountingWindow : public win::CWnd {
public:
    int starts = 0;
    int closeRequests = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && wParam == CVexa95App::kStartCommand)
            ++starts;
        if (message == CVexa95App::kMonitorCloseMessage)
            ++closeRequests;
        return win::CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Vexa95App, IdlePassRestartsADailyMeasurementOnlyWhileNoneRuns)
{
    CVexa95App app;
    CountingWindow window;
    ASSERT_TRUE(window.Create("main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    app.m_pMainWnd = &window;
    app.IdleWork();
    EXPECT_EQ(0, window.starts) << "nothing pending";

    app.Settings().SamplingStart.Type = 1;
    app.SetRestartPending(TRUE);
    app.IdleWork();
    EXPECT_EQ(1, window.starts);
    app.SetMeasuring(TRUE);
    app.IdleWork();
    EXPECT_EQ(1, window.starts) << "a running measurement is left alone";
    app.SetMeasuring(FALSE);
    app.Settings().SamplingStart.Type = 2;
    app.IdleWork();
    EXPECT_EQ(1, window.starts) << "only the daily window restarts";
    EXPECT_EQ(0, window.closeRequests);

    app.SetMonitorInstance(TRUE);
    app.IdleWork();
    EXPECT_EQ(1, window.closeRequests) << "a monitor without the first instance's block ends";
    app.m_pMainWnd = nullptr;
}

TEST_F(Vexa95App, TheLoopRestsAfterAnIdlePassAndTicksOnlyWhileTheIdleWorkWatches)
{
    struct Case {
        const char* what;
        bool monitor;
        bool measuring;
        BOOL restartPending;
        int division;
        UINT period;
    };
    const Case cases[] = {
        { "nothing to watch", false, false, FALSE, 1, 0 },
        { "a monitor watches the first instance", true, false, FALSE, 0, 10 },
        { "a daily restart waits", false, false, TRUE, 1, 10 },
        { "a restart of another division", false, false, TRUE, 2, 0 },
        { "a restart while measuring", false, true, TRUE, 1, 0 },
    };
    // Ticks need the toolkit, which the first window starts.
    CountingWindow window;
    ASSERT_TRUE(window.Create("main", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    for (const Case& c : cases) {
        CVexa95App app;
        app.SetMonitorInstance(c.monitor ? TRUE : FALSE);
        app.SetMeasuring(c.measuring ? TRUE : FALSE);
        app.SetRestartPending(c.restartPending);
        app.Settings().SamplingStart.Type = c.division;
        EXPECT_FALSE(app.OnIdle(0)) << c.what;
        EXPECT_EQ(c.period, app.GetIdleTickPeriod()) << c.what;
    }
}

// The first instance's block is not mapped: every idle pass and every tick of
// a monitor asks its main window to close. This window ends the loop at the
// third request, or when its time-out comes first.
TEST_F(Vexa95App, AMonitorsIdleWorkGoesOnByTicksWhileTheLoopRests)
{
    class ClosingWindow : public CountingWindow {
    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            const LRESULT result = CountingWindow::WindowProc(message, wParam, lParam);
            if ((message == CVexa95App::kMonitorCloseMessage && closeRequests == 3) || message == WM_TIMER)
                win::PostQuitMessage(0);
            return result;
        }
    };
    CVexa95App app;
    ClosingWindow window;
    ASSERT_TRUE(window.Create("monitor", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 100, 100 }, nullptr));
    window.SetTimer(1, 5000);
    app.SetMonitorInstance(TRUE);
    app.m_pMainWnd = &window;
    app.Run();
    EXPECT_EQ(3, window.closeRequests);
    app.m_pMainWnd = nullptr;
}

TEST_F(Vexa95App, QuitInsideTheMessagePumpShutsDownOnceAndIsPassedOn)
{
    CVexa95App app;
    EXPECT_EQ(0, app.PumpPendingMessages()) << "nothing waiting: one idle pass";
    win::PostQuitMessage(0);
    EXPECT_EQ(1, app.PumpPendingMessages());
    EXPECT_TRUE(win::IsQuitRequested()) << "the loop still sees the quit";
    const std::string log = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    EXPECT_NE(log.find("プログラム終了"), std::string::npos);
    app.ExitInstance();
    EXPECT_EQ(log, ReadFileBytes(zmotest::TestFolder() + "/Log.txt"));
}

// A set-point controller's driver: a table of two set points and what it was handed.
class SetPointDriver : public CV4Logger, public CSetPointController {
public:
    SetPointDriver() { LoggerType = DeviceKind::Ut; }
    int GetSetPointCount() const override { return 2; }
    std::string GetSetPointName(int index) const override { return index == 0 ? "温度" : "圧力"; }
    std::string GetSetPointSetting(int index) const override { return index == 0 ? "1" : ""; }
    void QueueCommandList(const std::vector<std::string>& commands) override
    {
        for (const std::string& command : commands)
            calls.push_back(command);
    }
    bool ExecuteCommands() override
    {
        calls.push_back("execute");
        return true;
    }
    std::vector<std::string> calls;
};

class DeviceListApp : public CVexa95App {
public:
    CAllLogger* GetDeviceList() override { return &loggers; }
    CAllLogger loggers;
};

TEST_F(Vexa95App, PanelsQueueOnTheEngineAndHandSetPointsToTheFirstControllerOfTheDeviceList)
{
    DeviceListApp app;
    EXPECT_FALSE(app.QueueDeviceCommand(0, "WR,D00100,1")) << "no engine";
    CSamplingThread engine;
    app.SetAcquisitionEngine(&engine);
    EXPECT_TRUE(app.QueueDeviceCommand(0, "WR,D00100,1"));
    EXPECT_EQ(1, engine.GetQueuedCommandCount());
    app.SetAcquisitionEngine(nullptr);

    std::vector<SetPointEntry> table;
    EXPECT_FALSE(app.GetSetPointTable(table));
    EXPECT_FALSE(app.SendSetPointCommands({ "SP,0,1" }));
    app.loggers.AddLogger(new CV4Logger);
    auto* first = new SetPointDriver;
    auto* second = new SetPointDriver;
    app.loggers.AddLogger(first);
    app.loggers.AddLogger(second);
    ASSERT_TRUE(app.GetSetPointTable(table));
    ASSERT_EQ(2u, table.size());
    EXPECT_EQ("温度", table[0].Name);
    EXPECT_EQ("1", table[0].Setting);
    EXPECT_EQ("", table[1].Setting);
    ASSERT_TRUE(app.SendSetPointCommands({ "SP,0,1", "SP,3,4" }));
    EXPECT_EQ((std::vector<std::string> { "SP,0,1", "SP,3,4", "execute" }), first->calls);
    EXPECT_TRUE(second->calls.empty());
}

} // namespace
