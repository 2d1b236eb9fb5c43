#include "MeasurementFixture.h"

#include "acquisition/files/DataFileUpkeep.h"
#include "app/SharedMemoryLayout.h"
#include "calc/CCalc.h"
#include "model/CHisMsgDat.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TimerMessages.h"

#include <fcntl.h>
#include <sys/stat.h>

using zmotest::MeasurementTest;
using zmotest::SteppedClock;

namespace {

using MeasurementFiles = MeasurementTest;

// A recording on 15 December with "X:" as its backup drive, which stands in the
// test folder; the backup drive's folder.
class MeasurementBackup : public MeasurementTest {
protected:
    std::string RecordWithBackupDrive(INT64 now)
    {
        WriteCondition("Line", 2, 1000, 1000);
        OpenFrame();
        app.Settings().BackupDrive = 'X';
        StartWithFile("Line", "run");
        HandOver(now * 1000, 1, 1000);
        const std::string drive = zmotest::TestFolder() + "/drive";
        win::CreateFolders(drive);
        frame->driveFolder = drive;
        return drive;
    }
};

void SetModified(const std::string& path, INT64 seconds)
{
    const struct timespec times[2] = { { static_cast<time_t>(seconds), 0 }, { static_cast<time_t>(seconds), 0 } };
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0)) << path;
}

TEST_F(MeasurementFiles, AFileOfTheSameChannelsIsAppendedToAndGivesTheCalculatorItsLastValues)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000, 2);
    OpenFrame();
    RecordFile("Line", "run", now * 1000, 3, 1000);
    const std::string path = dataFolder + "/run.SBD";
    ASSERT_EQ(3, RecordsIn(path));

    clock.Set(now + 60);
    win::testing::AnswerNextMessageBox(IDOK);
    StartWithFile("Line", "run");
    ASSERT_TRUE(app.IsMeasuring());
    EXPECT_TRUE(frame->IsAppendMode());
    EXPECT_EQ(1, engine->marked) << "an append starts at once";
    EXPECT_DOUBLE_EQ(3.0, frame->GetCalculator()->GetVariable("CH1"));
    EXPECT_DOUBLE_EQ(3.0, frame->GetCalculator()->GetVariable("CH2"));
    HandOver((now + 60) * 1000, 2, 1000);
    frame->StopMeasurement();
    EXPECT_EQ(5, RecordsIn(path));
}

TEST_F(MeasurementFiles, AnAppendContinuesTheNumberingOfBothKindsOfAlarmLog)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    RecordFile("Line", "run", now * 1000, 1, 1000);
    const struct {
        const char* log;
        int number;
    } cases[] = { { "/runALM-004.csv", 4 }, { "/run-7.ALM", 7 }, { "/runALM-012.csv", 12 } };
    for (const auto& c : cases) {
        WriteFileBytes(dataFolder + c.log, "x");
        win::testing::AnswerNextMessageBox(IDOK);
        StartWithFile("Line", "run");
        ASSERT_TRUE(app.IsMeasuring());
        EXPECT_EQ(c.number, app.GetAlarmFileNumber()) << c.log;
        frame->StopMeasurement();
    }
}

TEST_F(MeasurementFiles, AFileOfOtherChannelsIsMovedAsideUnderTheNextFreeNumber)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Wide", 3, 1000, 1000);
    WriteCondition("Narrow", 2, 1000, 1000);
    OpenFrame();
    const struct {
        const char* existing; // a numbered file already there, or none
        const char* aside;
    } cases[] = { { nullptr, "/RUN(1).SBD" }, { "/OLD(3).SBD", "/RUN(4).SBD" } };
    int step = 0;
    for (const auto& c : cases) {
        for (const win::FileEntry& entry : win::FindFiles(dataFolder + "/*"))
            win::DeleteFile(dataFolder + "/" + entry.name);
        if (c.existing != nullptr)
            WriteFileBytes(dataFolder + c.existing, "x");
        clock.Set(now + 100 * step++);
        RecordFile("Wide", "run", clock.NowSeconds() * 1000, 2, 1000);

        win::testing::Reset();
        win::testing::AnswerNextMessageBox(IDOK);
        StartWithFile("Narrow", "run");
        ASSERT_TRUE(app.IsMeasuring()) << c.aside;
        EXPECT_FALSE(frame->IsAppendMode());
        EXPECT_EQ(2, RecordsIn(dataFolder + c.aside)) << c.aside;
        EXPECT_EQ(0, RecordsIn(dataFolder + "/run.SBD"));
        frame->StopMeasurement();
        EXPECT_NE(std::string::npos, Log().find("チャネル数が違うためファイルを切り替えました\r\n"));
    }
}

TEST_F(MeasurementFiles, TheAsideNameUpperCasesOnlyTheFileNameAndKeepsMultibyteCharacters)
{
    WriteFileBytes(dataFolder + "/a(7).SBD", "x");
    WriteFileBytes(dataFolder + "/b(x).SBD", "x");
    // "ゃ" (0x82E1) has a trail byte in the range of the small letters.
    EXPECT_EQ(dataFolder + "/sub/RUNゃ(8).SBD", MakeAsideDataFilePath(dataFolder + "/sub/runゃ.sbd", dataFolder));
    EXPECT_EQ(dataFolder + "/.SBD(8).SBD", MakeAsideDataFilePath(dataFolder + "/.sbd", dataFolder));
}

TEST_F(MeasurementFiles, WhenTheMoveFailsTheOpenFailsAndTheOldFileStaysWhole)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Wide", 3, 1000, 1000);
    WriteCondition("Narrow", 2, 1000, 1000);
    OpenFrame();
    RecordFile("Wide", "run", now * 1000, 2, 1000);
    // A folder under the aside name makes the move fail.
    ASSERT_TRUE(win::CreateFolders(dataFolder + "/RUN(1).SBD"));

    win::testing::Reset();
    win::testing::AnswerNextMessageBox(IDOK);
    StartWithFile("Narrow", "run");

    EXPECT_FALSE(app.IsMeasuring());
    const std::vector<std::string> texts = MessageTexts();
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(FormatText("ファイルがオープンできません [%s]", (dataFolder + "/run.SBD").c_str()), texts[1]);
    EXPECT_EQ(2, RecordsIn(dataFolder + "/run.SBD"));
}

TEST_F(MeasurementFiles, AFileWithItsSettingsBehindTheRecordsIsNormalisedBeforeTheAppend)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartWithFile("Line", "run");
    HandOver(now * 1000, 3, 1000);
    // Settings changed while measuring go behind the records at the close.
    app.GetCurrentCondition()->GetCondition()->Comment = "changed";
    app.GetCurrentCondition()->GetCondition()->SetChanged(1);
    frame->StopMeasurement();
    const std::string path = dataFolder + "/run.SBD";
    {
        CZmDataFile file;
        ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
        ASSERT_TRUE(file.IsSettingsAfterRecords());
    }
    WriteFileBytes(path + ".tmp", "in the way");

    EXPECT_EQ(1, frame->NormaliseDataFile(path));

    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_FALSE(file.IsSettingsAfterRecords());
    EXPECT_EQ(3, file.GetRecordCount());
    EXPECT_EQ(now + 2, file.GetRecordTime(2));
    EXPECT_EQ("changed", file.GetComment());
    EXPECT_EQ(now, file.GetStartTime()) << "the copy keeps the old file's start";
    file.Close();
    EXPECT_EQ("in the way", ReadFileBytes(path + ".tmp"));
    EXPECT_FALSE(win::FileExists(path + ".tmp.tmp")) << "the temporary file took the next name and went";
}

void AddRunningMessage(CVexa95App& app, INT64 milliseconds, const std::string& text)
{
    CConditionInfo& header = *app.GetCurrentCondition()->GetCondition();
    CHisMsgDat message;
    message.TimeMil = milliseconds;
    message.Message = text;
    header.HisMsg.AddCopy(message);
    header.SetChanged(1);
}

std::vector<std::string> MessagesIn(const std::string& path)
{
    CZmDataFile file;
    std::vector<std::string> texts;
    if (!file.Open(path, CZmDataFile::kModeRead))
        return texts;
    const CHisMsgInfo& messages = file.GetCondition()->HisMsg;
    for (int i = 0; i < messages.GetCount(); ++i)
        texts.push_back(messages.GetAt(i)->Message);
    return texts;
}

// Each restart appends to the file the last one left (its settings behind its records after a message, or in
// front after a run without one): the messages of every earlier run, all dated before the real clock's now,
// stay beside the new ones.
TEST_F(MeasurementFiles, RestartingIntoTheSameFileKeepsEveryEarlierMessage)
{
    const INT64 now = At(2021, 3, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    const std::string path = dataFolder + "/run.SBD";
    StartWithFile("Line", "run");
    HandOver(now * 1000, 3, 1000);
    AddRunningMessage(app, now * 1000 + 500, "一回目 A");
    AddRunningMessage(app, now * 1000 + 1500, "一回目 B");
    frame->StopMeasurement();
    ASSERT_EQ((std::vector<std::string> { "一回目 A", "一回目 B" }), MessagesIn(path));

    struct Run {
        INT64 at;
        const char* message;
        std::vector<std::string> expected;
    } runs[] = {
        { now + 60, "二回目", { "一回目 A", "一回目 B", "二回目" } },
        { now + 120, nullptr, { "一回目 A", "一回目 B", "二回目" } },
        { now + 180, "四回目", { "一回目 A", "一回目 B", "二回目", "四回目" } },
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at - now);
        clock.Set(run.at);
        win::testing::AnswerNextMessageBox(IDOK);
        StartWithFile("Line", "run");
        ASSERT_TRUE(frame->IsAppendMode());
        HandOver(run.at * 1000, 2, 1000);
        if (run.message != nullptr)
            AddRunningMessage(app, run.at * 1000 + 500, run.message);
        frame->StopMeasurement();
        EXPECT_EQ(run.expected, MessagesIn(path));
    }
    EXPECT_EQ(9, RecordsIn(path));
}

TEST_F(MeasurementFiles, AFailedNormalisationLeavesTheOldFileAsItWas)
{
    const std::string path = dataFolder + "/none.SBD";
    EXPECT_EQ(-1, NormaliseDataFileForAppend(path));
    WriteFileBytes(path, "not a data file");
    EXPECT_EQ(-1, NormaliseDataFileForAppend(path));
    EXPECT_EQ("not a data file", ReadFileBytes(path));
}

TEST_F(MeasurementFiles, OldFilesGoWithTheirAlarmLogsAfterTheSetDays)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartWithFile("Line", "live");
    ASSERT_TRUE(app.IsMeasuring());
    win::CreateFolders(dataFolder + "/2026");
    const std::vector<std::string> old = { "/old.sbd", "/old.ALM", "/oldALM-001.csv", "/2026/older.sbd" };
    for (const std::string& name : old) {
        WriteFileBytes(dataFolder + name, "x");
        SetModified(dataFolder + name, now - 3 * 86400);
    }
    WriteFileBytes(dataFolder + "/yesterday.sbd", "x");
    SetModified(dataFolder + "/yesterday.sbd", now - 86400);

    CEnvironmentSettings& settings = app.Settings();
    settings.FileDeleteFlag = 1;
    settings.FileDeleteDays = 0;
    EXPECT_EQ(0, frame->DeleteOldDataFiles(TRUE));
    frame->DeleteOldDataFiles(FALSE);
    EXPECT_TRUE(win::FileExists(dataFolder + "/old.sbd")) << "0 days deletes nothing";

    settings.FileDeleteDays = 2;
    EXPECT_EQ(1, frame->DeleteOldDataFiles(TRUE));
    EXPECT_TRUE(win::FileExists(dataFolder + "/old.sbd")) << "a test deletes nothing";
    EXPECT_EQ(0, frame->DeleteOldFilesWorker());
    for (const std::string& name : old)
        EXPECT_FALSE(win::FileExists(dataFolder + name)) << name;
    EXPECT_TRUE(win::FileExists(dataFolder + "/yesterday.sbd"));
    EXPECT_TRUE(win::FileExists(app.GetDataFilePath()));
    EXPECT_FALSE(frame->IsDeletionRunning());
}

TEST_F(MeasurementFiles, BelowFiveHundredMebibytesTheStatusTextAlternatesOnEveryWrittenScan)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    WriteCondition("Line", 2, 1000, 1000);
    OpenFrame();
    StartWithFile("Line", "run");
    frame->freeMiB = 499;

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        HandOver((now + i) * 1000, 1, 1000);
        shown.push_back(frame->GetModePaneText());
    }
    EXPECT_EQ((std::vector<std::string> {
                  "ディスク残量が残り499MBです。", "計測を終了してください。", "ディスク残量が残り499MBです。" }),
        shown);

    frame->freeMiB = 500;
    HandOver((now + 3) * 1000, 1, 1000);
    EXPECT_EQ("    ", frame->GetModePaneText());
}

TEST_F(MeasurementBackup, ABackupDriveWithoutRoomAndCancelStopsTheBackupUntilTheNextRun)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    const std::string drive = RecordWithBackupDrive(now);
    WriteFileBytes(dataFolder + "/20261214080000.SBD", "yesterday");
    frame->freeMiB = 10;

    win::testing::AnswerNextMessageBox(IDCANCEL);
    frame->SendMessage(WM_TIMER, CMainFrameExt::kBackupTimer);
    EXPECT_TRUE(frame->IsBackupRunning());
    EXPECT_EQ(
        std::vector<std::string> {
            "バックアップ用ディスクの容量が足りません。ディスクを交換してＯＫボタンを押して下さい" },
        MessageTexts());

    frame->freeMiB = 100000;
    frame->SendMessage(WM_TIMER, CMainFrameExt::kBackupTimer);
    EXPECT_FALSE(win::FileExists(drive + "/202612/20261214080000.SBD"));
    EXPECT_EQ(1u, win::testing::MessageBoxes().size());
}

TEST_F(MeasurementBackup, TheBackupCopiesYesterdaysFilesAndKeepsAnExistingCopy)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    const std::string drive = RecordWithBackupDrive(now);
    win::CreateFolders(drive + "/202612");
    WriteFileBytes(dataFolder + "/20261214080000.SBD", "first");
    WriteFileBytes(dataFolder + "/20261214090000.SBD", "second");
    WriteFileBytes(drive + "/202612/20261214090000.SBD", "copied before");

    frame->SendMessage(WM_TIMER, CMainFrameExt::kBackupTimer);

    EXPECT_EQ("first", ReadFileBytes(drive + "/202612/20261214080000.SBD"));
    EXPECT_EQ("copied before", ReadFileBytes(drive + "/202612/20261214090000.SBD"));
    EXPECT_EQ(15, app.MeasurementRun().LastBackupDay);
    EXPECT_FALSE(frame->IsBackupRunning());
}

TEST_F(MeasurementBackup, AnUnattendedNoticeAnswersTheBackupQuestionAsCancel)
{
    const INT64 now = At(2026, 12, 15, 10, 0, 0);
    SteppedClock clock(now);
    RecordWithBackupDrive(now);
    frame->freeMiB = 10;
    SetUnattendedMode(TRUE);

    frame->SendMessage(WM_TIMER, CMainFrameExt::kBackupTimer);

    EXPECT_TRUE(frame->IsBackupRunning()) << "no loop: the notice's 0 ends the question";
    EXPECT_NE(std::string::npos, Log().find("バックアップ用ディスクの容量が足りません。"));
    SetUnattendedMode(FALSE);
}

} // namespace
