#include "MeasurementFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/COperatorLock.h"
#include "app/SAMPLING_START_INFO.h"
#include "calc/CCalc.h"
#include "model/CAlarmInfo.h"
#include "support/ChildProcess.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/system/Clipboard.h"

using zmotest::ChildProcess;
using zmotest::MeasurementTest;
using zmotest::Pipe;
using zmotest::SteppedClock;

namespace {

using FrameRequests = MeasurementTest;

LPARAM TextParam(const char* text)
{
    return reinterpret_cast<LPARAM>(text);
}

// Runs the loop, serving the peer's sends, until the pipe signals.
bool PumpUntil(Pipe& signal)
{
    return win::WaitServingSentMessages(
        [&] {
            win::ProcessPendingMessages();
            return signal.AwaitSignal(0);
        },
        DWORD(10000));
}

void PutStartParameters(const std::string& condition, int type, int fileSeparateHour)
{
    SAMPLING_START_INFO block {};
    block.Type = static_cast<std::int16_t>(type);
    block.FileSeparateHour = static_cast<std::int16_t>(fileSeparateHour);
    block.Type4Width = 3;
    block.MonitorOnly = 1;
    std::snprintf(block.FileName, sizeof block.FileName, "%s", "FromPeer");
    std::snprintf(block.ConditionName, sizeof block.ConditionName, "%s", condition.c_str());
    ASSERT_TRUE(win::OpenClipboard());
    win::EmptyClipboard();
    win::SetClipboardData(win::RegisterClipboardFormat(CMainFrameExt::kStartParameterFormat),
        std::string(reinterpret_cast<const char*>(&block), sizeof block));
    win::CloseClipboard();
}

void PutShortBlock()
{
    ASSERT_TRUE(win::OpenClipboard());
    win::EmptyClipboard();
    win::SetClipboardData(win::RegisterClipboardFormat(CMainFrameExt::kStartParameterFormat), std::string(1000, '\1'));
    win::CloseClipboard();
}

// Each call of the driver, in order, and how many drivers live.
struct DriverScript {
    std::vector<std::string> calls;
    int alive = 0;
    int failOpenOf = -1;
    int made = 0;
};
DriverScript* g_script = nullptr;
// A kind of its own, beside the plain drivers of the fixture.
constexpr int kScriptedKind = 17;

class ScriptedDriver : public CV4Logger {
public:
    ScriptedDriver()
        : m_number(g_script->made++)
    {
        SetLoggerType(kScriptedKind);
        ++g_script->alive;
    }
    ~ScriptedDriver() override { --g_script->alive; }
    bool Open() override
    {
        Note("open");
        return m_number != g_script->failOpenOf;
    }
    bool SendRangeInfo(int channel) override
    {
        Note("ranges" + std::to_string(channel));
        return true;
    }
    int GetCalcEnable() override { return m_number == 1 ? 1 : 0; }
    bool SendMathSettings() override
    {
        Note("math");
        return true;
    }
    bool SendSettings() override
    {
        Note("settings");
        return true;
    }
    void Close() override { Note("close"); }

private:
    void Note(const std::string& call) { g_script->calls.push_back(std::to_string(m_number) + call); }
    int m_number;
};

CV4Logger* CreateScriptedDriver()
{
    return new ScriptedDriver;
}

} // namespace

TEST_F(FrameRequests, WordWritesBecomeControllerCommandsForTheDriverOfTheHighWord)
{
    OpenFrame();
    struct Case {
        int kind;
        const char* text;
        const char* queued; // null: nothing queued
    } cases[] = {
        { 1, "D100,10,11", "WW,D00100,10,11" },
        { 1, "D100,1,16,-1", "WW,D00100,1,16,65535" },
        { 1, "w1a0,5", "WW,W001A0,5" },
        { 0, "X01F,1", "BW,X0001F,1" },
        { 3, "D200,1.5", "FW,D00200,3FC00000" },
        { 0, "M100,1", "BW,M00100,1" },
        { 0, "m120,\"on,off\"", "BW,M00120,\"on,off\"" },
        { 1, "D100,70000", nullptr }, // a word cannot hold it: refused, never wrapped
        { 1, "D100,65535,-32768", "WW,D00100,65535,32768" },
        { 1, "D100,1,-32769", nullptr },
        { 2, "D300,-1,16", "LW,D00300,FFFFFFFF,00000010" },
        { 3, "R500,1.5,-2", "FW,R00500,3FC00000,C0000000" },
        { 3, "R5,1.5", nullptr },
        { 1, "D1,5", nullptr },
        { 1, "D100", nullptr },
        { 4, "D100,1", nullptr },
    };
    for (const Case& c : cases) {
        engine->commands.clear();
        frame->SendMessage(CMainFrameExt::kWordWriteMessage, MAKEWPARAM(c.kind, 2), TextParam(c.text));
        if (c.queued == nullptr) {
            EXPECT_TRUE(engine->commands.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(1u, engine->commands.size()) << c.text;
        EXPECT_EQ(2, engine->commands[0].first);
        EXPECT_EQ(c.queued, engine->commands[0].second) << c.text;
    }
}

TEST_F(FrameRequests, DigitalOutputWritesPadTheNameAndReadTheStateWithoutCase)
{
    OpenFrame();
    frame->SendMessage(CMainFrameExt::kDoWriteMessage, 1, TextParam("1,ON"));
    frame->SendMessage(CMainFrameExt::kDoWriteMessage, 0, TextParam("1,off"));
    frame->SendMessage(CMainFrameExt::kDoWriteMessage, 3, TextParam("I012"));
    frame->SendMessage(CMainFrameExt::kDoWriteMessage, 3, TextParam("5,yes"));
    frame->SendMessage(CMainFrameExt::kDoWriteMessage, 3, 0);
    ASSERT_EQ(4u, engine->doWrites.size());
    EXPECT_EQ(1, engine->doWrites[0].index);
    EXPECT_EQ("   1", engine->doWrites[0].channel);
    EXPECT_TRUE(engine->doWrites[0].on);
    EXPECT_EQ(0, engine->doWrites[1].index);
    EXPECT_FALSE(engine->doWrites[1].on);
    EXPECT_EQ("I012", engine->doWrites[2].channel);
    EXPECT_TRUE(engine->doWrites[2].on) << "one field writes 1";
    EXPECT_EQ("   5", engine->doWrites[3].channel);
    EXPECT_FALSE(engine->doWrites[3].on);
}

TEST_F(FrameRequests, TheAnalogueOutputDialogGetsTheUnitAndAtMostFiveNumbers)
{
    OpenFrame();
    frame->SendMessage(CMainFrameExt::kAoOutputDialogMessage, 2, TextParam("1,-20,3,4,5,6"));
    ASSERT_EQ(1u, frame->aoDialogs.size());
    EXPECT_EQ(2, frame->aoDialogs[0].first);
    EXPECT_EQ((std::vector<int> { 1, -20, 3, 4, 5 }), frame->aoDialogs[0].second);
}

TEST_F(FrameRequests, AChannelUnitChangesOnlyForAChannelOfTheCondition)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 1);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    const std::string before = condition.GetDispUnit(0);

    frame->SendMessage(CMainFrameExt::kSetChannelUnitMessage, 2, TextParam("kPa"));
    frame->SendMessage(CMainFrameExt::kSetChannelUnitMessage, 3, TextParam("bar"));
    frame->SendMessage(CMainFrameExt::kSetChannelUnitMessage, static_cast<WPARAM>(-1), TextParam("bar"));

    EXPECT_EQ("kPa", condition.GetDispUnit(2)) << "the calculation channel after the measured ones";
    EXPECT_EQ(before, condition.GetDispUnit(0));
    EXPECT_EQ(before, condition.GetDispUnit(1));
}

TEST_F(FrameRequests, TheSaveIntervalFollowsRequestsWhileMeasuringAndNeverFallsBelowTheScanInterval)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kSetSaveIntervalMessage, 0, 5000)) << "stopped";
    StartUnattended("Line");
    HandOver(now * 1000, 3, 1000);
    CConditionInfo& header = *app.GetCurrentCondition()->GetCondition();

    EXPECT_EQ(1, frame->SendMessage(CMainFrameExt::kSetSaveIntervalMessage, 0, 500));
    EXPECT_EQ(1000, header.SaveInterval);
    EXPECT_EQ(1, frame->SendMessage(CMainFrameExt::kSetSaveIntervalMessage, 0, 5000));
    EXPECT_EQ(5000, header.SaveInterval);
    EXPECT_EQ((now + 2) * 1000, frame->GetSaveClock()) << "restarts at the display scan";

    clock.Set(now + 40);
    frame->SendMessage(CMainFrameExt::kRemoteSaveIntervalMessage, 0, 3000);
    EXPECT_EQ(5000, header.SaveInterval) << "wParam 1 only";
    frame->SendMessage(CMainFrameExt::kRemoteSaveIntervalMessage, 1, 3000);
    EXPECT_EQ(3000, header.SaveInterval);
    EXPECT_EQ((now + 40) * 1000, frame->GetSaveClock()) << "restarts at the wall clock";
    frame->SendMessage(CMainFrameExt::kRemoteSaveIntervalMessage, 1, 10);
    EXPECT_EQ(1000, header.SaveInterval);
}

TEST_F(FrameRequests, RecordingStartsAFileAtTheNextWrittenScanAndStopsItWhileMeasuringGoesOn)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.Settings().SamplingStart.MonitorOnly = 1;
    StartUnattended("Line");
    app.Settings().SamplingStart.MonitorOnly = 1;
    HandOver(now * 1000, 2, 1000);
    ASSERT_FALSE(app.GetDataFile()->IsOpen());

    frame->SendMessage(CMainFrameExt::kRemoteRecordStartMessage);
    EXPECT_EQ(0, app.Settings().SamplingStart.MonitorOnly);
    HandOver((now + 5) * 1000, 3, 1000);
    ASSERT_TRUE(app.GetDataFile()->IsOpen());
    const std::string path = app.GetDataFile()->GetPath();
    EXPECT_NE(std::string::npos, path.find(app.MakeDataFileName(now + 5))) << path;
    EXPECT_EQ(3, app.MeasurementRun().WrittenRecordCount);

    frame->SendMessage(CMainFrameExt::kRemoteRecordStopMessage);
    EXPECT_FALSE(app.GetDataFile()->IsOpen());
    EXPECT_EQ(1, app.Settings().SamplingStart.MonitorOnly);
    EXPECT_EQ(0, app.MeasurementRun().WrittenRecordCount);
    HandOver((now + 8) * 1000, 2, 1000);
    EXPECT_TRUE(app.IsMeasuring());
    EXPECT_FALSE(app.GetDataFile()->IsOpen());
    EXPECT_EQ(3, RecordsIn(path));
}

TEST_F(FrameRequests, ThePasswordOfTheSharedBlockBecomesTheOperatorPasswordAndIsNotLogged)
{
    CreateSharedBlock();
    OpenFrame();
    app.SharedMemory().SetOperatorPassword("s3cret-word");
    EXPECT_EQ(1, frame->SendMessage(CMainFrameExt::kTakeOperatorPasswordMessage));
    EXPECT_EQ("s3cret-word", app.OperatorLock().GetPassword());
    EXPECT_EQ(std::string::npos, Log().find("s3cret"));
}

TEST_F(FrameRequests, AStoredConditionIsSentToEachInstrumentInTurnAndEveryDriverIsDeleted)
{
    DriverScript script;
    g_script = &script;
    app.RegisterDeviceType(kScriptedKind, "Scripted", CreateScriptedDriver);
    WriteCondition("Line", 2, 1000, 1000);
    {
        CConditionInfoAll set;
        ASSERT_TRUE(set.Load("Line", false, nullptr));
        CConditionInfo& header = *set.GetCondition();
        header.RecorderType = { kScriptedKind, kScriptedKind };
        header.RecorderChannelMax = { 1, 1 };
        header.RecorderMax = 2;
        ASSERT_TRUE(set.Save("Line", nullptr));
    }
    OpenFrame();

    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kSendConditionMessage, 0));
    EXPECT_EQ((std::vector<std::string> {
                  "0open", "0ranges-1", "0settings", "0close", "1open", "1ranges-1", "1math", "1settings", "1close" }),
        script.calls);
    EXPECT_EQ(0, script.alive);

    script.calls.clear();
    script.failOpenOf = script.made + 1;
    EXPECT_EQ(-1, frame->SendMessage(CMainFrameExt::kSendConditionMessage, 0));
    EXPECT_EQ((std::vector<std::string> { "2open", "2ranges-1", "2settings", "2close", "3open" }), script.calls);
    EXPECT_EQ(0, script.alive);

    script.calls.clear();
    EXPECT_EQ(-1, frame->SendMessage(CMainFrameExt::kSendConditionMessage, 1)) << "past the stored conditions";
    app.SetMeasuring(TRUE);
    EXPECT_EQ(-1, frame->SendMessage(CMainFrameExt::kSendConditionMessage, 0));
    app.SetMeasuring(FALSE);
    EXPECT_TRUE(script.calls.empty());
    g_script = nullptr;
}

TEST_F(FrameRequests, AShortStartBlockOrAConditionNameWithAPathChangesNothing)
{
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.Settings().SamplingStart.Type = 0;
    PutShortBlock();
    EXPECT_EQ(-4, frame->SendMessage(CMainFrameExt::kStartFromParametersMessage));
    EXPECT_EQ(0, app.Settings().SamplingStart.Type);
    for (const char* name : { "../Line", "..", "sub\\Line" }) {
        PutStartParameters(name, 0, 0);
        EXPECT_EQ(-3, frame->SendMessage(CMainFrameExt::kStartFromParametersMessage)) << name;
    }
    EXPECT_FALSE(app.IsMeasuring());
}

// A peer process finds the frame by its class and drives the measurement by
// the numbered messages; the frame answers while its loop serves the sends.
TEST_F(FrameRequests, APeerProcessStartsAndStopsTheMeasurementAndGetsTheResults)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    const std::string className = app.GetWindowClassName() + "-" + std::to_string(getpid());
    Pipe go;
    Pipe done;
    ChildProcess peer([&] {
        int step = 0;
        // Each step's results, in order; the frame's state is the parent's.
        const std::vector<std::vector<std::pair<UINT, LRESULT>>> steps = {
            { { CMainFrameExt::kStartFromParametersMessage, -2 }, { CMainFrameExt::kSetSaveIntervalMessage, 1 },
                { CMainFrameExt::kWordWriteMessage, 0 }, { CMainFrameExt::kStopAtNextHandOverMessage, 0 } },
            { { CMainFrameExt::kStartFromParametersMessage, -5 }, { CMainFrameExt::kRemoteStopMessage, -2 } },
            { { CMainFrameExt::kStartFromParametersMessage, -4 }, { CMainFrameExt::kRemoteStopMessage, -1 },
                { CMainFrameExt::kSetSaveIntervalMessage, 0 } },
            { { CMainFrameExt::kStartFromParametersMessage, -3 } },
            { { CMainFrameExt::kStartFromParametersMessage, 0 }, { CMainFrameExt::kRemoteStopMessage, 0 } },
        };
        for (const auto& messages : steps) {
            ++step;
            if (!go.AwaitSignal(10000))
                return 100 + step;
            const win::RemoteWindow window = win::FindWindow(className.c_str(), nullptr);
            if (!window)
                return 110 + step;
            int index = 0;
            for (const auto& [message, expected] : messages) {
                ++index;
                // A text request's pointer would mean nothing here: it is refused.
                const LPARAM lParam = message == CMainFrameExt::kSetSaveIntervalMessage ? 500
                    : message == CMainFrameExt::kWordWriteMessage                       ? 0x10
                                                                                        : 0;
                if (win::SendMessage(window, message, 0, lParam) != expected)
                    return step * 10 + index;
            }
            done.Signal();
        }
        return 0;
    });

    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    go.Signal();
    ASSERT_TRUE(PumpUntil(done));
    EXPECT_EQ(1000, app.GetCurrentCondition()->GetCondition()->SaveInterval);
    EXPECT_TRUE(engine->commands.empty());
    HandOver(now * 1000, 1, 1000);
    EXPECT_FALSE(app.IsMeasuring()) << "stopped at the hand-over";

    app.MeasurementRun().RemeasureCount = 1;
    go.Signal();
    ASSERT_TRUE(PumpUntil(done));
    app.MeasurementRun().RemeasureCount = 0;

    ASSERT_TRUE(win::OpenClipboard());
    win::EmptyClipboard();
    win::CloseClipboard();
    go.Signal();
    ASSERT_TRUE(PumpUntil(done));

    app.Settings().ActiveTitle = "Line";
    app.Settings().SamplingStart.FileSeparateHour = 0;
    PutStartParameters("Missing", 4, 6);
    go.Signal();
    ASSERT_TRUE(PumpUntil(done));
    EXPECT_EQ(4, app.Settings().SamplingStart.Type);
    EXPECT_EQ(6, app.Settings().SamplingStart.FileSeparateHour);
    EXPECT_EQ(0, app.Settings().SamplingStart.MonitorOnly) << "the monitor-only flag stays";
    EXPECT_EQ("Line", app.Settings().ActiveTitle);
    EXPECT_FALSE(app.IsMeasuring());

    PutStartParameters("Line", 0, 0);
    go.Signal();
    ASSERT_TRUE(PumpUntil(done));
    EXPECT_EQ(0, peer.Wait());
    EXPECT_FALSE(app.IsMeasuring()) << "started, then stopped by the peer";
    EXPECT_EQ(2, engine->started);
    EXPECT_NE(std::string::npos, Log().find("計測開始(通信)\r\n"));
}

TEST_F(FrameRequests, ACalculatorVariableIsSetUpperCasedWhileMeasuring)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 1);
    OpenFrame();
    CCalc* calc = frame->GetCalculator();
    ASSERT_NE(nullptr, calc);
    frame->SendMessage(CMainFrameExt::kSetCalcVariableMessage, 5, TextParam("level"));
    EXPECT_EQ(0.0, calc->GetVariable("LEVEL")) << "stopped";
    StartUnattended("Line");
    frame->SendMessage(CMainFrameExt::kSetCalcVariableMessage, 7, TextParam("level"));
    frame->SendMessage(CMainFrameExt::kSetCalcVariableMessage, 0xFFFFFFFF, TextParam("Top"));
    frame->SendMessage(CMainFrameExt::kSetCalcVariableMessage, 1, 0);
    EXPECT_EQ(7.0, calc->GetVariable("LEVEL"));
    EXPECT_EQ(4294967295.0, calc->GetVariable("TOP")) << "unsigned";
}

TEST_F(FrameRequests, AConditionNameWithATrailByteLikeABackslashStarts)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    const std::string name = "表示";
    ASSERT_EQ('\\', name[1]);
    WriteCondition(name, 2, 1000, 1000);
    OpenFrame();
    PutStartParameters(name, 0, 0);
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kStartFromParametersMessage));
    EXPECT_TRUE(app.IsMeasuring());
    EXPECT_EQ(name, app.Settings().ActiveTitle);
}

TEST_F(FrameRequests, TheAlarmResetAndTheBuzzerOffOfOtherProgramsActOnTheAlarmTable)
{
    OpenFrame();
    CAlarmInfo& alarms = *app.GetAlarmTable();
    alarms.StartAlarmSound();
    ASSERT_TRUE(alarms.IsSounding());
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kRemoteBuzzerOffMessage));
    EXPECT_FALSE(alarms.IsSounding());
    EXPECT_EQ(0, engine->alarmAcks) << "the buzzer off acknowledges nothing";

    alarms.StartAlarmSound();
    EXPECT_EQ(0, frame->SendMessage(CMainFrameExt::kRemoteAlarmResetMessage));
    EXPECT_FALSE(alarms.IsSounding());
    EXPECT_EQ(1, engine->alarmAcks);
}

TEST_F(FrameRequests, AFailedStartByRequestLeavesTheNextStartByHandItsDialog)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    engine->prepareResult = -1;
    PutStartParameters("Line", 0, 0);
    EXPECT_EQ(-1, frame->SendMessage(CMainFrameExt::kStartFromParametersMessage));
    EXPECT_FALSE(app.MeasurementRun().UnattendedStart);
    bool asked = false;
    frame->startDialog = [&](SAMPLING_START_INFO&) {
        asked = true;
        return FALSE;
    };
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kStartCommand);
    EXPECT_TRUE(asked);
}
