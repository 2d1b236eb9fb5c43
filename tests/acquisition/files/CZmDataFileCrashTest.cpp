// Processes that die or fail while they append; the test main starts no
// thread, so forking here is safe.

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"

#include "support/ChildProcess.h"
#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace datafile_fixture;

namespace {

constexpr int kStart = 1714532400;

struct Recording {
    std::unique_ptr<CConditionInfo> condition = MakeCondition(3, 0);
    DispChannelList channels = MakeChannels({ { 2 }, { 5 }, { 0 } });
    std::string path = zmotest::TestFolder() + "/crash.SBD";

    int Append(CZmDataFile& file, CGetBuffer& scan, int i)
    {
        scan.SetTime(kStart + i, 0);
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
        ASSERT_EQ(read.GetTime(), kStart + i);
        ASSERT_EQ(read.GetChannelValue(0), i);
    }
    CGetBuffer scan(ScanChannelsOf(recording.channels));
    ASSERT_EQ(recording.Append(file, scan, count), file.GetRecordSize());
    file.Close();

    ASSERT_TRUE(file.Open(recording.path, CZmDataFile::kModeRead));
    ASSERT_EQ(file.GetRecordCount(), count + 1);
    ASSERT_EQ(file.ReadRecord(count, read), file.GetRecordSize());
    EXPECT_EQ(read.GetTime(), kStart + count);
    EXPECT_EQ(read.GetStatusFlags(), 0x8000u);
}

TEST(DataFileCrash, FailedWriteIsNotCountedAndIsReported)
{
    Recording recording;
    zmotest::ChildProcess child([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        CZmDataFile file;
        if (!file.Open(recording.path, CZmDataFile::kModeCreate, recording.condition.get(), &recording.channels))
            return 1;
        const INT64 limit = file.GetDataOffset() + 5 * static_cast<INT64>(file.GetRecordSize()) + 3;
        const rlimit size { static_cast<rlim_t>(limit), static_cast<rlim_t>(limit) };
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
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
    EXPECT_NE(
        ReadFileBytes(zmotest::TestFolder() + "/Log.txt").find("Data file write failed (record)"), std::string::npos);
}
