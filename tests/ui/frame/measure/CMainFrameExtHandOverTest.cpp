#include "MeasurementFixture.h"

#include "acquisition/files/CZmDataFile.h"
#include "app/SharedMemoryLayout.h"
#include "win/frame/CStatusBar.h"
#include "win/frame/ControlBarStyles.h"

#include <filesystem>
#include <set>

using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

using MeasurementHandOver = MeasurementTest;

// What the shared ring holds from slot 0 on: the status words of the records.
std::vector<DWORD> RingStatuses(CSharedMemoryBlock& block, const CGetBuffer& layout, int count)
{
    std::vector<DWORD> statuses;
    std::vector<BYTE> record(static_cast<std::size_t>(layout.GetScanRecordSize()));
    CGetBuffer scan(layout);
    int index = 0;
    for (int i = 0; i < count; ++i) {
        if (!block.ReadRingRecord(index, record.data(), static_cast<int>(record.size())))
            break;
        scan.ReadRecord(record.data(), record.size());
        statuses.push_back(scan.GetStatusFlags());
    }
    return statuses;
}

// A data file whose appends fail once told to, as on a full disk.
class FailingDataFile : public CZmDataFile {
public:
    static inline bool failing = false;
    int AppendRecord(CGetBuffer& scan, int flags) override
    {
        return failing ? -1 : CZmDataFile::AppendRecord(scan, flags);
    }
};

TEST_F(MeasurementHandOver, ASaveIntervalAboveTheScanIntervalRecordsEveryTenthScanAndPublishesAll)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 100, 1000);
    CreateSharedBlock();
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());

    HandOver(now * 1000, 30, 100);

    EXPECT_EQ(3, app.MeasurementRun().WrittenRecordCount);
    EXPECT_EQ(3, app.GetDataStore()->GetRecordCount());
    EXPECT_EQ(now * 1000 + 1000, app.GetDataStore()->GetRecordTimeMs(1));
    CSharedMemoryBlock& block = app.SharedMemory();
    EXPECT_EQ(30, block.GetRingWriteIndex());
    EXPECT_EQ(3, block.GetStoredRecordCount());
    EXPECT_EQ(3, block.GetWrittenRecordCount());
    const std::vector<DWORD> statuses = RingStatuses(block, app.DisplayScan(), 30);
    ASSERT_EQ(30u, statuses.size());
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(i % 10 == 0 ? 0u : CMainFrameExt::kNotSavedBit, statuses[i] & CMainFrameExt::kNotSavedBit) << i;
    EXPECT_EQ(0u, app.DisplayScan().GetStatusFlags() & CMainFrameExt::kNotSavedBit) << "only the ring's copy";
    const std::string path = app.GetDataFilePath();
    frame->StopMeasurement();
    EXPECT_EQ(4, RecordsIn(path)) << "the stop writes the last displayed scan";
}

TEST_F(MeasurementHandOver, AFixedDurationEndsAtTheFirstHandOverPastIt)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    app.Settings().SamplingStart.Type = 2;
    app.Settings().SamplingStart.Type3Width = 0.5;
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());

    HandOver(now * 1000, 1, 1000);
    HandOver((now + 1799) * 1000, 1, 1000);
    EXPECT_TRUE(app.IsMeasuring());
    HandOver((now + 1800) * 1000, 1, 1000);
    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(CMainFrame::kMeasurementEnded, frame->GetProgramState());
}

TEST_F(MeasurementHandOver, AnHourlySplitBeginsANewFileOnlyOnTheFullHour)
{
    const INT64 noon = At(2026, 12, 15, 12, 0, 0);
    SteppedClock clock(noon - 1);
    WriteCondition("Line", 2, 500, 500);
    OpenFrame();
    app.Settings().SamplingStart.Type = 4;
    app.Settings().SamplingStart.FileSeparateHour = 6;
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    const std::string first = app.GetDataFilePath();

    HandOver((noon - 1) * 1000, 2, 500);
    EXPECT_EQ(first, app.GetDataFilePath());
    HandOver(noon * 1000, 1, 500);
    const std::string second = app.GetDataFilePath();
    EXPECT_EQ(dataFolder + "/" + app.MakeDataFileName(noon), second);
    HandOver(noon * 1000 + 500, 1, 500);
    EXPECT_EQ(second, app.GetDataFilePath());
    frame->StopMeasurement();
    EXPECT_EQ(2, RecordsIn(first));
    EXPECT_EQ(2, RecordsIn(second));
}

TEST_F(MeasurementHandOver, NoSplitWithoutAnHourCount)
{
    const INT64 noon = At(2026, 12, 15, 12, 0, 0);
    SteppedClock clock(noon - 1);
    WriteCondition("Line", 2, 500, 500);
    OpenFrame();
    app.Settings().SamplingStart.Type = 4;
    app.Settings().SamplingStart.FileSeparateHour = 0;
    StartUnattended("Line");
    const std::string first = app.GetDataFilePath();
    HandOver((noon - 1) * 1000, 4, 500);
    EXPECT_TRUE(app.IsMeasuring());
    EXPECT_EQ(first, app.GetDataFilePath());
}

TEST_F(MeasurementHandOver, TheEndOfADailyWindowWritesItsLastScanStopsAndTheNextStartOpensANewFile)
{
    const INT64 end = At(2026, 12, 15, 17, 0, 0);
    SteppedClock clock(end - 2);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    SAMPLING_START_INFO& info = app.Settings().SamplingStart;
    info.Type = 1;
    info.Type2StartHour = 8;
    info.Type2EndHour = 17;
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    EXPECT_EQ(end, frame->GetWindowEnd());
    const std::string first = app.GetDataFilePath();

    HandOver((end - 2) * 1000, 3, 1000);

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_TRUE(app.MeasurementRun().RestartPending);
    EXPECT_EQ(3, RecordsIn(first)) << "the 17:00:00 scan is written";

    // The idle pass's restart: the condition stays, the start waits for tomorrow.
    frame->SendMessage(WM_COMMAND, CMainFrameExt::kStartCommand);
    ASSERT_TRUE(app.IsMeasuring());
    EXPECT_FALSE(app.MeasurementRun().RestartPending);
    EXPECT_EQ(At(2026, 12, 16, 8, 0, 0), engine->preparedStart);
    EXPECT_EQ(dataFolder + "/" + app.MakeDataFileName(At(2026, 12, 16, 8, 0, 0)), app.GetDataFilePath());
    EXPECT_NE(first, app.GetDataFilePath());
}

TEST_F(MeasurementHandOver, TheCalculationChannelsAreComputedOnEveryScan)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 1);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    ASSERT_NE(nullptr, frame->GetCalculator());

    HandOver(now * 1000, 3, 1000);

    CGetBuffer last(app.DisplayScan());
    ASSERT_TRUE(app.GetDataStore()->ReadRecord(2, last));
    EXPECT_DOUBLE_EQ(3.0, last.GetChannelValue(2)) << "CH1 counts up from 0";
}

// The status texts of a running measurement are the status bar's mode pane, shown
// (not greyed) and as wide as the text.
TEST_F(MeasurementHandOver, AFailingExpressionAndALowDiskReachTheStatusBar)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 1, { "IF 0 THEN", "X=1" });
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    win::CStatusBar& bar = *frame->GetStatusBar();
    const auto expectShown = [&bar](const std::string& text) {
        EXPECT_EQ(text, bar.GetPaneText(1));
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        bar.GetPaneInfo(1, id, style, width);
        EXPECT_EQ(0u, style & SBPS_DISABLED) << text;
        EXPECT_EQ(bar.MeasureText(text).cx, width) << text;
    };

    HandOver(now * 1000, 1, 1000);
    expectShown("演算エラー 1行目:IF 0 THEN");
    EXPECT_TRUE(app.IsMeasuring()) << "measuring goes on";

    // The warning's two lines take turns, one a written scan.
    frame->freeMiB = 499;
    std::set<std::string> warnings;
    for (int i = 1; i <= 2; ++i) {
        HandOver((now + i) * 1000, 1, 1000);
        warnings.insert(bar.GetPaneText(1));
        expectShown(bar.GetPaneText(1));
    }
    EXPECT_EQ((std::set<std::string> { "ディスク残量が残り499MBです。", "計測を終了してください。" }), warnings);
}

// A program that does not compile leaves its channels empty: the start says why, on the status bar and in the log.
TEST_F(MeasurementHandOver, AProgramThatDoesNotCompileIsShownAndLoggedAtTheStart)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 1, { "A=1", "B=FOO(2)" });
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());

    const std::string shown = "演算エラー 2行目:B=FOO(2)";
    EXPECT_EQ(shown, frame->GetStatusBar()->GetPaneText(1));
    EXPECT_NE(std::string::npos, Log().find(shown + "\r\n")) << Log();
    HandOver(now * 1000, 1, 1000);
    EXPECT_TRUE(app.IsMeasuring()) << "measuring goes on";
}

TEST_F(MeasurementHandOver, WithTheSecondMonitorSwitchAMonitorIsStartedOnlyWhileNoneRuns)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    app.ReadSwitches({ "-SW", FormatText("-MW%d", zmotest::TestInstanceNumber()) });
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    const std::string monitor = win::GetProgramFilePath() + FormatText(" -ME -MW%d", zmotest::TestInstanceNumber());

    HandOver(now * 1000, 2, 1000);
    HandOver((now + 2) * 1000, 1, 1000);
    EXPECT_EQ((std::vector<std::string> { monitor, monitor }), frame->startedPrograms) << "once per batch";

    // A window of the monitor's class: nothing more is started.
    class MonitorWindow : public win::CWnd { };
    MonitorWindow window;
    ASSERT_TRUE(window.Create("monitor", WS_OVERLAPPEDWINDOW, RECT { 0, 0, 10, 10 }, nullptr));
    const std::string frameClass = app.GetWindowClassName() + "-" + std::to_string(getpid());
    ASSERT_TRUE(window.PublishWindow(frameClass + "-2nd"));
    HandOver((now + 3) * 1000, 1, 1000);
    EXPECT_EQ(2u, frame->startedPrograms.size());
    window.DestroyWindow();
}

TEST_F(MeasurementHandOver, AMissingServerProgramInTheProgramFolderIsStartedAgainOncePerMinute)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    app.ReadSwitches({ FormatText("-MW%d", zmotest::TestInstanceNumber()) });
    OpenFrame();
    StartUnattended("Line");
    const std::string server = zmotest::TestFolder() + "/ZmoServer";
    frame->ProcessNewScans();
    EXPECT_TRUE(frame->startedPrograms.empty()) << "no server program beside it";

    WriteFileBytes(server, "#!/bin/sh\n");
    clock.Set(now + 60);
    frame->ProcessNewScans();
    frame->ProcessNewScans();
    EXPECT_EQ(std::vector<std::string> { server + FormatText(" -MW%d", zmotest::TestInstanceNumber()) },
        frame->startedPrograms);
    EXPECT_TRUE(IsUnattendedMode()) << "message boxes become notices beside the server";
    SetUnattendedMode(FALSE);
}

} // namespace

TEST_F(MeasurementHandOver, AFailedWriteEndsTheMeasurementAndSaysSo)
{
    SetDataFileFactory([]() -> CZmDataFile* { return new FailingDataFile; });
    app.CreateModelObjects();
    SetDataFileFactory(nullptr);
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 100, 100);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    HandOver(now * 1000, 2, 100);
    ASSERT_TRUE(app.IsMeasuring());

    FailingDataFile::failing = true;
    HandOver(now * 1000 + 200, 2, 100);
    FailingDataFile::failing = false;

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(2, app.MeasurementRun().WrittenRecordCount);
    EXPECT_EQ(std::vector<std::string> { "ファイルの書き込みに失敗しました。" }, MessageTexts());
}

TEST_F(MeasurementHandOver, ARemovedDataFolderEndsTheMeasurementAsAFailedWriteDoes)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartUnattended("Line");
    ASSERT_TRUE(app.IsMeasuring());
    HandOver(now * 1000, 2, 1000);
    ASSERT_TRUE(app.IsMeasuring());

    std::filesystem::remove_all(dataFolder);
    HandOver((now + 2) * 1000, 1, 1000);
    EXPECT_TRUE(app.IsMeasuring()) << "noticed at the header commit";
    clock.Set(now + 11);
    HandOver((now + 3) * 1000, 1, 1000);

    EXPECT_FALSE(app.IsMeasuring());
    EXPECT_EQ(std::vector<std::string> { "ファイルの書き込みに失敗しました。" }, MessageTexts());
    EXPECT_NE(std::string::npos, Log().find("データファイル書き込みエラー (ヘッダーの確定)"));
}
