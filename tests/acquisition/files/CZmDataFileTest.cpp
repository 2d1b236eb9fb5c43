#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"

#include "support/DataFileFixture.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <climits>

using namespace datafile_fixture;

namespace {

constexpr int kTen = 1714532400; // 2024-05-01 12:00:00 in JST

class DataFileTest : public ::testing::Test {
protected:
    DataFileTest()
        : condition(MakeCondition(2, 0))
        , channels(MakeChannels({ { 2, 0 }, { 0, 1 } }))
        , scan(ScanChannelsOf(channels))
        , path(zmotest::TestFolder() + "/data.SBD")
    {
    }

    BOOL Create(CZmDataFile& file) { return file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels); }

    int Append(CZmDataFile& file, int seconds, int ms, int value = 0, int flags = 0)
    {
        scan.SetTime(seconds, ms);
        scan.SetChannelValue(0, value);
        return file.AppendRecord(scan, flags);
    }

    int ValueAt(CZmDataFile& file, int index)
    {
        CGetBuffer read;
        return file.ReadRecord(index, read) > 0 ? static_cast<int>(read.GetChannelValue(0)) : -1;
    }

    std::unique_ptr<CConditionInfo> condition;
    DispChannelList channels;
    CGetBuffer scan;
    std::string path;
};

} // namespace

TEST_F(DataFileTest, AppendsInTimeOrderAndRefusesEarlierRecords)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    EXPECT_EQ(Append(file, kTen, 500, 1), 16);
    EXPECT_EQ(Append(file, kTen, 499, 2), 0) << "1 ms earlier in the same second";
    EXPECT_EQ(Append(file, kTen - 1, 900, 3), 0) << "an earlier second";
    EXPECT_EQ(Append(file, kTen, 500, 4), 16) << "the same time again";
    EXPECT_EQ(Append(file, kTen - 5, 0, 5, CZmDataFile::kSkipTimeCheck), 16);
    EXPECT_EQ(file.GetRecordCount(), 3);
    EXPECT_EQ(ValueAt(file, 1), 4);

    CGetBuffer untouched(ScanChannelsOf(channels));
    untouched.SetTime(7, 7);
    EXPECT_EQ(file.ReadRecord(3, untouched), 0) << "index equal to the count";
    EXPECT_EQ(untouched.GetTime(), 7);
    EXPECT_EQ(file.ReadRecord(-1, untouched), 16);
    EXPECT_EQ(untouched.GetTime(), kTen - 5);

    EXPECT_EQ(Append(file, kTen + 100, 0, 6, CZmDataFile::kSkipTimeCheck), 16);
    EXPECT_EQ(Append(file, kTen + 1, 0, 7), 16) << "an unchecked record sets no last time";
    EXPECT_EQ(Append(file, kTen + 1, 0, 8), 16);
    EXPECT_EQ(Append(file, kTen, 999, 9), 0);
}

TEST_F(DataFileTest, ReadingTheLastRecordOfAnEmptyFileLeavesTheScan)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    scan.SetTime(11, 22);
    EXPECT_EQ(file.ReadRecord(-1, scan), 0);
    EXPECT_EQ(scan.GetTime(), 11);
    EXPECT_EQ(file.GetRecordTime(-1), -1);
}

TEST_F(DataFileTest, ReopeningForAppendingMarksTheFirstRecordAndContinues)
{
    {
        CZmDataFile missing;
        ASSERT_TRUE(missing.Open(path, CZmDataFile::kModeAppend, condition.get(), &channels));
        EXPECT_FALSE(missing.IsAppendMode()) << "a missing file is created";
        EXPECT_EQ(Append(missing, kTen, 900, 1), 16);
        missing.Close();
    }
    CZmDataFile file;
    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeAppend, condition.get(), &channels));
    EXPECT_TRUE(file.IsAppendMode());
    scan.SetStatusFlags(0x3, CGetBuffer::kAssignFlags);
    EXPECT_EQ(Append(file, kTen, 100, 2, CZmDataFile::kMarkReopened), 16) << "same second, any milliseconds";
    EXPECT_EQ(scan.GetStatusFlags(), 0x3u) << "the caller's scan keeps its own bits";
    EXPECT_EQ(Append(file, kTen + 1, 0, 3, CZmDataFile::kMarkReopened), 16);
    file.Close();

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    const DWORD expected[] = { 0x0, 0x8003, 0x3 };
    for (int i = 0; i < 3; ++i) {
        CGetBuffer read;
        ASSERT_EQ(file.ReadRecord(i, read), 16);
        EXPECT_EQ(read.GetStatusFlags(), expected[i]) << i;
    }
}

TEST_F(DataFileTest, FindRecordByTimeFindsExactInBetweenAndEnds)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    EXPECT_EQ(file.FindRecordByTime(kTen, 0), 0) << "no records";
    Append(file, kTen, 0);
    EXPECT_EQ(file.FindRecordByTime(kTen + 50, 0), 0) << "one record";
    for (int i = 1; i < 5; ++i)
        Append(file, kTen + i, 0);
    struct Case {
        int seconds;
        int ms;
        int step;
        int expected;
    };
    const Case cases[]
        = { { kTen + 1, 0, 0, 1 }, { kTen + 1, 500, 0, 1 }, { kTen + 3, 999, 0, 3 }, { kTen + 2, 500, 1, 2 },
              { kTen - 100, 0, 0, 0 }, { kTen + 100, 0, 0, 4 }, { kTen + 9, 0, 1, -1 }, { kTen + 5, 0, 1, 4 } };
    for (const Case& c : cases)
        EXPECT_EQ(file.FindRecordByTime(c.seconds, c.ms, c.step), c.expected) << c.seconds - kTen << "." << c.ms;
}

// A damaged file may hold times at both ends of the 32-bit range: the step
// check must not wrap them to neighbours.
TEST_F(DataFileTest, FindRecordByTimeWithAStepKeepsTimesOfTheWholeRangeApart)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    Append(file, INT_MAX, 0, 0, CZmDataFile::kSkipTimeCheck);
    Append(file, INT_MAX, 500, 0, CZmDataFile::kSkipTimeCheck);
    EXPECT_EQ(file.FindRecordByTime(INT_MIN, 0, 1), -1);
    EXPECT_EQ(file.FindRecordByTime(INT_MIN, 0, 0), 0);
}

TEST_F(DataFileTest, ChangedSettingsGoBehindTheRecordsAndAppendingKeepsThemReadable)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    for (int i = 0; i < 3; ++i)
        Append(file, kTen + i, 0, i);
    CDispChannelInfo renamed;
    renamed.CopyFrom(*file.GetChannel(1));
    renamed.Title = "Renamed";
    ASSERT_TRUE(file.SetChannel(1, renamed));
    file.Close();

    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes[10], 1) << "settings location";
    std::int32_t dataOffset = 0;
    std::memcpy(&dataOffset, bytes.data() + 2, 4);
    EXPECT_EQ(bytes.substr(0, static_cast<std::size_t>(dataOffset)).find("Renamed"), std::string::npos);
    EXPECT_NE(bytes.find("Title=Renamed", static_cast<std::size_t>(dataOffset) + 3 * 16), std::string::npos);

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeAppend, condition.get(), &channels));
    EXPECT_EQ(file.GetChannel(1)->Title, "Renamed");
    EXPECT_EQ(Append(file, kTen + 3, 0, 3), 16);
    file.Close();

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_FALSE(file.IsSettingsAfterRecords());
    EXPECT_EQ(file.GetChannel(1)->Title, "Renamed");
    ASSERT_EQ(file.GetRecordCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ValueAt(file, i), i);
}

TEST_F(DataFileTest, UpdateSettingsNeverMovesTheRecords)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    for (int i = 0; i < 1000; ++i)
        Append(file, kTen + i, 0, i);
    const int offset = file.GetDataOffset();
    const INT64 recordEnd = offset + 1000LL * 16;

    auto edited = MakeCondition(2, 0);
    edited->CopyFrom(*file.GetCondition());
    const std::string title = edited->Title;
    struct Case {
        std::string title;
        bool behind;
    };
    const Case cases[]
        = { { title + std::string(40, 'L'), true }, { "T", true }, { std::string(title.size(), 'E'), false } };
    for (const Case& c : cases) {
        edited->Title = c.title;
        ASSERT_TRUE(file.UpdateSettings(edited.get(), nullptr, nullptr));
        EXPECT_EQ(file.GetDataOffset(), offset) << c.title;
        EXPECT_EQ(file.IsSettingsAfterRecords(), c.behind) << c.title;
        EXPECT_EQ(file.GetFileSize() > recordEnd, c.behind) << c.title;
        EXPECT_EQ(ValueAt(file, 999), 999);
    }
    file.Close();

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetCondition()->Title, cases[2].title);
    EXPECT_EQ(file.GetFileSize(), recordEnd);
    ASSERT_EQ(file.GetRecordCount(), 1000);
    for (int i : { 0, 500, 999 })
        EXPECT_EQ(ValueAt(file, i), i);
}

TEST_F(DataFileTest, ClosingAReadOnlyFileNeverWritesAndNoConditionNeverDeletes)
{
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    Append(file, kTen, 0, 1);
    file.Close();
    const std::string before = ReadFileBytes(path);

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    CDispChannelInfo renamed;
    renamed.Title = "x";
    file.SetChannel(0, renamed);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), before);

    EXPECT_FALSE(file.Open(path, CZmDataFile::kModeCreate)) << "creating needs a condition";
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(DataFileTest, OpeningDropsEarlierMessagesAndKeepsEveryAlarm)
{
    CHisMsgDat message;
    message.TimeMil = 1000;
    condition->HisMsg.AddCopy(message);
    CHisAlmDat alarm;
    alarm.TimeMil = 1000;
    condition->HisAlm.AddCopy(alarm);
    CZmDataFile file;
    ASSERT_TRUE(Create(file));
    EXPECT_EQ(file.GetCondition()->HisMsg.GetCount(), 0);
    EXPECT_EQ(file.GetCondition()->HisAlm.GetCount(), 1);
    file.Close();

    ASSERT_TRUE(file.Open(path, CZmDataFile::kModeRead));
    EXPECT_EQ(file.GetCondition()->HisAlm.GetCount(), 1);
}
