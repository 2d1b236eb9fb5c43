#include "MeasurementFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "app/SharedMemoryLayout.h"
#include "win/kernel/DialogResults.h"

using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

using MeasurementStart = MeasurementTest;

TEST_F(MeasurementStart, WithoutAnyConditionOnlyTheMessageIsShown)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    OpenFrame();

    frame->SendMessage(WM_COMMAND, CMainFrameExt::kStartCommand);

    EXPECT_EQ(std::vector<std::string> { "計測条件が登録されていません。" }, MessageTexts());
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(0, engine->prepared);
    EXPECT_EQ(0, app.GetDeviceList()->GetCount());
}

TEST_F(MeasurementStart, AnInteractiveStartWithoutDataFolderSaysSoAndMarksTheBlock)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 100, 100);
    CreateSharedBlock();
    OpenFrame();
    app.Settings().DataPath.clear();

    StartWithFile("Line", "never");

    EXPECT_EQ(std::vector<std::string> { "データ格納パスを指定してください" }, MessageTexts());
    EXPECT_EQ(kSharedStatusStartFailed, app.SharedMemory().GetStatusWord() & kSharedStatusStartFailed);
    EXPECT_EQ(0, app.GetDeviceList()->GetCount());
    EXPECT_EQ(0, engine->prepared);
    EXPECT_FALSE(app.IsMeasuring());
}

TEST_F(MeasurementStart, ANameThatIsNoPlainFileNameIsNotLookedFor)
{
    SteppedClock clock(At(2026, 12, 15, 10, 0, 0));
    WriteCondition("Line", 2, 100, 100);
    WriteFileBytes(dataFolder + "/Other.chn", ReadFileBytes(zmotest::TestFolder() + "/Line.chn"));
    OpenFrame();
    for (const std::string name : { "../data/Other", "data/Other", "..", "." }) {
        win::testing::Reset();
        StartWithFile(name, "x");
        const std::string path = zmotest::TestFolder() + "/" + name + ".chn";
        EXPECT_EQ(
            std::vector<std::string> { FormatText("計測条件が見つかりません。(%s)", path.c_str()) }, MessageTexts())
            << name;
        EXPECT_FALSE(app.IsMeasuring());
    }
}

// Start times by the file-division mode, on a stepped clock: what the engine
// is told and where the window or period ends.
TEST_F(MeasurementStart, TheStartTimeFollowsTheDivisionMode)
{
    const struct {
        const char* what;
        INT64 now;
        short type;
        INT64 chosen; // 0: none
        short from[2];
        short to[2];
        INT64 start;
        INT64 windowEnd; // 0: not looked at
    } cases[] = {
        { "mode 0, a start time that passed", At(2026, 12, 15, 10, 0, 30), 0, At(2026, 12, 15, 9, 0, 0), {}, {},
            At(2026, 12, 15, 10, 1, 0), 0 },
        { "mode 0, a start time ahead", At(2026, 12, 15, 10, 0, 30), 0, At(2026, 12, 15, 12, 0, 0), {}, {},
            At(2026, 12, 15, 12, 0, 0), 0 },
        { "mode 1 after the window", At(2026, 12, 15, 18, 0, 0), 1, 0, { 8, 0 }, { 17, 0 }, At(2026, 12, 16, 8, 0, 0),
            At(2026, 12, 16, 17, 0, 0) },
        { "mode 1 inside, a later start time", At(2026, 12, 15, 10, 0, 30), 1, At(2026, 12, 15, 11, 0, 0), { 8, 0 },
            { 17, 0 }, At(2026, 12, 15, 11, 0, 0), At(2026, 12, 15, 17, 0, 0) },
        { "mode 1 inside, an earlier start time", At(2026, 12, 15, 10, 0, 30), 1, At(2026, 12, 15, 9, 0, 0), { 8, 0 },
            { 17, 0 }, At(2026, 12, 15, 10, 1, 0), At(2026, 12, 15, 17, 0, 0) },
        { "mode 1, a 24-hour window", At(2026, 12, 15, 10, 0, 0), 1, 0, { 8, 0 }, { 8, 0 }, At(2026, 12, 15, 10, 0, 0),
            At(2026, 12, 16, 8, 0, 0) },
        { "mode 3 from midnight", At(2026, 12, 15, 10, 0, 30), 3, 0, {}, {}, At(2026, 12, 15, 10, 1, 0),
            At(2026, 12, 16, 0, 0, 0) },
    };
    WriteCondition("Line", 2, 100, 100);
    OpenFrame();
    for (const auto& c : cases) {
        SteppedClock clock(c.now);
        SAMPLING_START_INFO& info = app.Settings().SamplingStart;
        InitSamplingStartDefaults(info);
        info.Type = c.type;
        info.Type2StartHour = c.from[0];
        info.Type2StartMinute = c.from[1];
        info.Type2EndHour = c.to[0];
        info.Type2EndMinute = c.to[1];
        const INT64 chosen = c.chosen;
        app.Settings().ActiveTitle = "Line";
        frame->startDialog = [chosen](SAMPLING_START_INFO& dialog) {
            if (chosen != 0) {
                const std::time_t seconds = static_cast<std::time_t>(chosen);
                std::tm local {};
                localtime_r(&seconds, &local);
                dialog.StartYear = static_cast<short>(local.tm_year + 1900);
                dialog.StartMonth = static_cast<short>(local.tm_mon + 1);
                dialog.StartDay = static_cast<short>(local.tm_mday);
                dialog.StartHour = static_cast<short>(local.tm_hour);
                dialog.StartMinute = static_cast<short>(local.tm_min);
            }
            dialog.MonitorOnly = 1;
            return TRUE;
        };
        frame->StartMeasurement();
        ASSERT_TRUE(app.IsMeasuring()) << c.what;
        EXPECT_EQ(c.start, engine->preparedStart) << c.what;
        if (c.windowEnd != 0) {
            EXPECT_EQ(c.windowEnd, frame->GetWindowEnd()) << c.what;
        }
        frame->StopMeasurement();
    }
}

TEST_F(MeasurementStart, AnUnattendedStartRecordsUnderThePatternAndTellsTheBlock)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 3, 100, 100, 1);
    CreateSharedBlock();
    OpenFrame();

    StartUnattended("Line");

    ASSERT_TRUE(app.IsMeasuring());
    EXPECT_TRUE(frame->IsHandOverTimerArmed());
    EXPECT_EQ(1, engine->started);
    EXPECT_TRUE(engine->waitCursorWhilePreparing);
    EXPECT_FALSE(win::CWaitCursor::IsShown()) << "only for the preparation";
    EXPECT_EQ(1, app.GetDeviceList()->GetCount());
    EXPECT_EQ(18, app.GetDeviceList()->GetLogger(0)->GetLoggerType());
    const std::string path = dataFolder + "/" + app.MakeDataFileName(now);
    EXPECT_EQ(path, app.GetDataFilePath());
    EXPECT_TRUE(win::FileExists(path));
    CSharedMemoryBlock& block = app.SharedMemory();
    const int recordSize = app.DisplayScan().GetScanRecordSize();
    EXPECT_EQ(now, block.GetStartTime());
    EXPECT_EQ(3, block.GetMeasuredChannelCount());
    EXPECT_EQ(1, block.GetCalculationChannelCount());
    EXPECT_EQ(recordSize, block.GetRecordSize());
    EXPECT_EQ(5000000 / recordSize, block.GetRingCapacity());
    EXPECT_EQ(kSharedStatusBegun, block.GetStatusWord() & kSharedStatusBegun);
    EXPECT_EQ(1, block.GetStartedWord());
    EXPECT_EQ("Line", block.GetConditionName());
    EXPECT_EQ(app.MakeDataFileName(now), block.GetDataFileName());
    EXPECT_EQ(".SBD", app.MakeDataFileName(now).substr(14));
    EXPECT_NE(std::string::npos, Log().find("計測開始(手動)\r\n"));
    EXPECT_FALSE(app.MeasurementRun().UnattendedStart) << "the flag lives until the start succeeded";

    HandOver(now * 1000, 25, 100);
    EXPECT_EQ(25, app.MeasurementRun().WrittenRecordCount);
    EXPECT_EQ(25, app.GetDataStore()->GetRecordCount());
    EXPECT_EQ(25, block.GetWrittenRecordCount());
    frame->StopMeasurement();
    EXPECT_EQ(25, RecordsIn(path));
}

TEST_F(MeasurementStart, AFailedBeginDeletesOnlyAFileThisStartMade)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 100, 100);
    OpenFrame();
    RecordFile("Line", "kept", now * 1000, 5, 100);
    const std::string kept = dataFolder + "/kept.SBD";
    ASSERT_EQ(5, RecordsIn(kept));
    frame->beforeStart = FALSE;

    win::testing::Reset();
    StartWithFile("Line", "made");
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_FALSE(win::FileExists(dataFolder + "/made.SBD"));
    EXPECT_EQ(std::vector<std::string> { "計測開始に失敗しました。" }, MessageTexts());

    win::testing::Reset();
    win::testing::AnswerNextMessageBox(IDOK);
    StartWithFile("Line", "kept");
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ((std::vector<std::string> {
                  "同一のファイルが存在します。追加書き込みを行いますか？", "計測開始に失敗しました。" }),
        MessageTexts());
    EXPECT_EQ(5, RecordsIn(kept)) << "a file appended to is never removed";
    EXPECT_EQ(0, app.GetDeviceList()->GetCount());
}

} // namespace
