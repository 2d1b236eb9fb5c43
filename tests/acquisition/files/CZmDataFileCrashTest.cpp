// Processes that die or fail while they append; the test main starts no
// thread, so forking here is safe.

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/ScanChannels.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include "support/ChildProcess.h"
#include "support/DataFileFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>

using namespace datafile_fixture;

namespace {

constexpr int kZmDataFileCrashStart = 1714532400;

struct Recording {
    std::unique_ptr<CConditionInfo> condition = MakeCondition(3, 0);
    DispChannelList channels = MakeChannels({ { 2 }, { 5 }, { 0 } });
    std::string path = zmotest::TestFolder() + "/crash.SBD";

    int Append(CZmDataFile& file, CGetBuffer& scan, int i)
    {
        scan.SetTime(kZmDataFileCrashStart + i, 0);
        scan.SetChannelValue(0, i);
        return file.AppendRecord(scan, CZmDataFile::kMarkReopened);
    }
};

} // namespace

TEST(DataFileCrash, KilledWhileAppendingLeavesEveryWholeRecordAndAppendingContinues)
{
    Recording recording;
    zmotest::Pipe started;
    zmotest::ChildProcess child([&] {
        CZmDataFile file;
        if (!file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels))
            return 1;
        CGetBuffer scan(ScanChannelsOf(recording.channels));
        for (int i = 0; i < 1000000; ++i) {
            if (recording.Append(file, scan, i) <= 0)
                return 2;
            if (i == 200)
                started.Signal();
        }
        return 3;
    });
    ASSERT_TRUE(started.AwaitSignal());
    child.Kill();
    ASSERT_EQ(child.Wait(), -SIGKILL);

    CZmDataFile file;
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeAppend, recording.condition.get(), &recording.channels));
    const int count = file.GetRecordCount();
    ASSERT_GT(count, 200);
    EXPECT_EQ(count, (file.GetFileSize() - file.GetDataOffset()) / file.GetRecordSize());
    CGetBuffer read;
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(file.ReadRecord(i, read), file.GetRecordSize());
        ASSERT_EQ(read.GetTime(), kZmDataFileCrashStart + i);
        ASSERT_EQ(read.GetChannelValue(0), i);
    }
    CGetBuffer scan(ScanChannelsOf(recording.channels));
    ASSERT_EQ(recording.Append(file, scan, count), file.GetRecordSize());
    file.Close();

    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead));
    ASSERT_EQ(file.GetRecordCount(), count + 1);
    ASSERT_EQ(file.ReadRecord(count, read), file.GetRecordSize());
    EXPECT_EQ(read.GetTime(), kZmDataFileCrashStart + count);
    EXPECT_EQ(read.GetStatusFlags(), 0x8000u);
}

TEST(DataFileCrash, FailedWriteIsNotCountedAndIsReported)
{
    Recording recording;
    zmotest::ChildProcess child([&] {
        CZmDataFile file;
        if (!file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels))
            return 1;
        const zmotest::FileSizeLimit limit(
            static_cast<rlim_t>(file.GetDataOffset() + 5 * static_cast<INT64>(file.GetRecordSize()) + 3));
        if (!limit.Applied())
            return 2;
        CGetBuffer scan(ScanChannelsOf(recording.channels));
        for (int i = 0; i < 5; ++i)
            if (recording.Append(file, scan, i) <= 0)
                return 3;
        if (recording.Append(file, scan, 5) != -1 || file.GetRecordCount() != 5)
            return 4;
        file.Close();
        return 0;
    });
    ASSERT_EQ(child.Wait(), 0);
    CZmDataFile file;
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetRecordCount(), 5);
    EXPECT_NE(ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("データファイル書き込みエラー (レコード)"),
        std::string::npos);
}

namespace {

// Titles of three lengths, so that rewrites alternate between the settings
// in front (a text of the front block's length) and behind the records, and
// a trailer also replaces a trailer. Each names the write that stored it.
std::string EditedTitle(int i)
{
    switch (i % 3) {
    case 0:
        return FormatText("%04d", i % 10000);
    case 1:
        return FormatText("%04d", i % 10000) + std::string(36, 'x');
    default:
        return FormatText("%03d", i % 1000);
    }
}

// The last write known to have finished, or one after it.
bool IsTitleFromWriteAtLeast(const std::string& title, int firstIndex)
{
    for (int i = firstIndex; i < firstIndex + 1000; ++i)
        if (title == EditedTitle(i))
            return true;
    return false;
}

} // namespace

TEST(DataFileCrash, KilledDuringSettingsRewritesLeavesEveryRecordAndWholeSettings)
{
    Recording recording;
    constexpr int kRecords = 2000;
    {
        CZmDataFile file;
        ASSERT_TRUE(
            file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels));
        CGetBuffer scan(ScanChannelsOf(recording.channels));
        for (int i = 0; i < kRecords; ++i)
            ASSERT_GT(recording.Append(file, scan, i), 0);
        file.Close();
    }
    for (int round = 0; round < 24; ++round) {
        zmotest::Pipe progress;
        zmotest::ChildProcess child([&] {
            CZmDataFile file;
            if (!file.Open(recording.path, 0))
                return 1;
            auto condition = MakeCondition(3, 0);
            condition->CopyFrom(*file.GetCondition());
            for (int i = round;; ++i) {
                condition->Title = EditedTitle(i);
                if (!file.UpdateSettings(condition.get(), nullptr, nullptr))
                    return 2;
                progress.Signal();
            }
        });
        const int lastFinished = round + round % 5;
        for (int done = 0; done <= round % 5; ++done)
            ASSERT_TRUE(progress.AwaitSignal()) << round;
        child.Kill();
        ASSERT_EQ(child.Wait(), -SIGKILL) << round;

        CZmDataFile file;
        ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead)) << round;
        ASSERT_EQ(file.GetRecordCount(), kRecords) << round;
        EXPECT_TRUE(IsTitleFromWriteAtLeast(file.GetCondition()->Title, lastFinished))
            << round << " " << file.GetCondition()->Title;
        ASSERT_EQ(file.GetChannelList().size(), 3u) << round;
        CGetBuffer read;
        for (int i : { 0, kRecords / 2, kRecords - 1 }) {
            ASSERT_EQ(file.ReadRecord(i, read), file.GetRecordSize()) << round;
            EXPECT_EQ(read.GetTime(), kZmDataFileCrashStart + i) << round;
            EXPECT_EQ(read.GetChannelValue(0), i) << round;
        }
    }
}

TEST(DataFileCrash, FailedSettingsWriteOnClosingIsReported)
{
    Recording recording;
    zmotest::ChildProcess child([&] {
        CZmDataFile file;
        if (!file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels))
            return 1;
        CGetBuffer scan(ScanChannelsOf(recording.channels));
        for (int i = 0; i < 5; ++i)
            if (recording.Append(file, scan, i) <= 0)
                return 2;
        const zmotest::FileSizeLimit limit(
            static_cast<rlim_t>(file.GetDataOffset() + 5 * static_cast<INT64>(file.GetRecordSize()) + 3));
        if (!limit.Applied())
            return 3;
        CDispChannelInfo renamed;
        renamed.CopyFrom(*file.GetChannel(0));
        renamed.Title = "Renamed";
        file.SetChannel(0, renamed);
        return file.Close() ? 4 : 0;
    });
    ASSERT_EQ(child.Wait(), 0);
    CZmDataFile file;
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetRecordCount(), 5);
    EXPECT_NE(ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("設定を書き込めません"), std::string::npos);
}

TEST(DataFileCrash, RewriteLeftOverByADeadProcessIsRemovedOnOpening)
{
    Recording recording;
    {
        CZmDataFile file;
        ASSERT_TRUE(
            file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels));
        file.Close();
    }
    const std::string leftover = CSbdFile::RewritePath(recording.path);
    EXPECT_EQ(leftover.find(zmotest::TestFolder() + "/."), 0u) << "hidden beside the file";
    WriteFileBytes(leftover, "partial");
    {
        win::File held;
        ASSERT_TRUE(held.Open(
            leftover, win::FileAccess::ReadWrite, win::FileShare::DenyReadWrite, win::FileCreation::OpenExisting));
        CZmDataFile file;
        ASSERT_TRUE(
            file.Open(recording.path, CZmDataFile::kModeAppend, recording.condition.get(), &recording.channels));
        file.Close();
        EXPECT_TRUE(win::FileExists(leftover)) << "a rewrite still held stays";
    }
    CZmDataFile reader;
    ASSERT_TRUE(reader.Open(recording.path, CZmDataFile::kModeRead));
    reader.Close();
    EXPECT_TRUE(win::FileExists(leftover)) << "reading removes nothing";
    CZmDataFile file;
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeAppend, recording.condition.get(), &recording.channels));
    EXPECT_FALSE(win::FileExists(leftover));
}

namespace {

class SteppedTicks : public CAcquisitionClock {
public:
    SteppedTicks() { CAcquisitionClock::Install(this); }
    ~SteppedTicks() override { CAcquisitionClock::Install(nullptr); }
    DWORD TickMilliseconds() override { return ticks; }

    DWORD ticks = 1000;
};

} // namespace

// Records written after the folder went would reach a file no one can open.
TEST(DataFileCrash, AFileRemovedWithItsFolderOrReplacedFailsTheNextHeaderCommit)
{
    const std::string folder = zmotest::TestFolder() + "/gone";
    const struct {
        const char* what;
        std::function<void(const std::string&)> change;
    } cases[] = {
        { "folder removed", [&](const std::string&) { std::filesystem::remove_all(folder); } },
        { "folder recreated", [&](const std::string& path) {
             std::filesystem::remove_all(folder);
             win::CreateFolders(folder);
             WriteFileBytes(path, "another");
         } },
    };
    for (const auto& c : cases) {
        SteppedTicks clock;
        Recording recording;
        recording.path = folder + "/run.SBD";
        ASSERT_TRUE(win::CreateFolders(folder));
        CZmDataFile file;
        ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels));
        CGetBuffer scan(ScanChannelsOf(recording.channels));
        ASSERT_GT(recording.Append(file, scan, 0), 0) << c.what;
        c.change(recording.path);
        EXPECT_GT(recording.Append(file, scan, 1), 0) << c.what << ": no commit due yet";
        clock.ticks += CZmDataFile::kHeaderCommitInterval + 1;
        EXPECT_EQ(recording.Append(file, scan, 2), -1) << c.what;
        file.Close();
        std::filesystem::remove_all(folder);
    }
    EXPECT_NE(ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("データファイル書き込みエラー (ヘッダーの確定)"),
        std::string::npos);
}

TEST(DataFileCrash, AFileStillAtItsPathPassesEveryHeaderCommit)
{
    SteppedTicks clock;
    Recording recording;
    CZmDataFile file;
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels));
    CGetBuffer scan(ScanChannelsOf(recording.channels));
    for (int i = 0; i < 4; ++i) {
        clock.ticks += CZmDataFile::kHeaderCommitInterval + 1;
        ASSERT_GT(recording.Append(file, scan, i), 0) << i;
    }
    EXPECT_TRUE(file.Close());
    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetRecordCount(), 4);
}
