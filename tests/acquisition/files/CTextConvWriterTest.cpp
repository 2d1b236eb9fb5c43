#include "acquisition/files/CTextConvWriter.h"

#include "acquisition/files/CTextOutputFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/ScanChannels.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// One double channel with 1 decimal; scan i holds the value i.
class TextConvWriter : public testing::Test {
protected:
    void SetUp() override
    {
        condition.SetChannelCounts(1, 0);
        condition.GetChannel(0)->DataType = 5;
        condition.GetChannel(0)->SetDecimals(1);
        condition.GetChannel(0)->DispUnit = "V";
        condition.GetCondition()->Interval = 1000;
        options.Channels = { 0 };
        options.ChannelNameRow = FALSE;
        options.ElapsedTime = TRUE;
        options.StartTime = kStart;
        options.EndTime = kStart + 1000;
    }

    void AddMessage(INT64 milliseconds, const std::string& text)
    {
        auto message = std::make_unique<CHisMsgDat>();
        message->TimeMil = milliseconds;
        message->Message = text;
        condition.GetCondition()->HisMsg.Add(std::move(message));
    }

    // The rows of scans at the given seconds after kStart.
    std::string Rows(const std::vector<int>& seconds)
    {
        CTextConvWriter writer(condition, options, kStart);
        CGetBuffer scan(ScanChannelsOf(condition));
        std::string out;
        for (int second : seconds) {
            scan.SetTime(static_cast<int>(kStart + second), 0);
            scan.SetChannelValue(0, second);
            if (writer.AppendRecord(out, scan) < 0)
                break;
        }
        return out;
    }

    std::string Header() const
    {
        CTextConvWriter writer(condition, options, kStart);
        std::string out;
        writer.AppendHeader(out);
        return out;
    }

    static constexpr INT64 kStart = 1714526130;
    CConditionInfoAll condition;
    TEXTCONV_OPTIONS options;
};

TEST_F(TextConvWriter, WithoutCommentAndMessagesTheFileBeginsWithTheRows)
{
    EXPECT_EQ("TIME,\"V\"\n", Header());
    options.ChannelNameRow = TRUE;
    options.ElapsedTime = FALSE;
    EXPECT_EQ("名称, ,\"\"\nDATE,TIME,\"V\"\n", Header());
}

TEST_F(TextConvWriter, MillisecondsOnlyBelowASecondInterval)
{
    AddMessage(kStart * 1000 + 40, "m");
    for (const auto& c : { std::pair<int, const char*> { 999, "MESSAGE,0:0:0.040,m\nTIME,\"V\"\n0:0:1.000,1.0,m\n" },
             std::pair<int, const char*> { 1000, "MESSAGE,0:0:0,m\nTIME,\"V\"\n0:0:1,1.0,m\n" } }) {
        condition.GetCondition()->Interval = c.first;
        EXPECT_EQ(c.second, Header() + Rows({ 1 })) << c.first;
    }
}

TEST_F(TextConvWriter, ThinningWritesTheFirstRecordAndThenEachDueOne)
{
    options.ThinningSeconds = 10;
    std::vector<int> seconds;
    for (int s = 0; s < 35; ++s)
        seconds.push_back(s);
    EXPECT_EQ("0:0:0,0.0\n0:0:10,10.0\n0:0:20,20.0\n0:0:30,30.0\n", Rows(seconds));
    // A gap moves the due time with the record written after it.
    EXPECT_EQ("0:0:0,0.0\n0:0:13,13.0\n0:0:23,23.0\n", Rows({ 0, 5, 13, 22, 23, 24 }));
}

TEST_F(TextConvWriter, ThePeriodIsComparedInWholeSecondsAndEndsTheRows)
{
    options.StartTime = kStart + 2;
    options.EndTime = kStart + 4;
    EXPECT_EQ("0:0:2,2.0\n0:0:3,3.0\n0:0:4,4.0\n", Rows({ 0, 1, 2, 3, 4, 5, 3 }));
}

TEST_F(TextConvWriter, MessagesStandOnTheFirstWrittenRowAtOrAfterTheirTime)
{
    const INT64 start = kStart * 1000;
    AddMessage(start - 5000, "before");
    AddMessage(start + 1500, "between");
    AddMessage(start + 3000, "on");
    AddMessage(start + 4200, "skipped");
    AddMessage(start + 99000, "after");
    options.ThinningSeconds = 2;
    EXPECT_EQ("0:0:0,0.0,before\n0:0:2,2.0,between\n0:0:4,4.0,on\n0:0:6,6.0,skipped\n", Rows({ 0, 1, 2, 3, 4, 5, 6 }));
}

TEST_F(TextConvWriter, APeriodWithoutRecordsEndsAfterTheUnitRow)
{
    options.StartTime = kStart + 60;
    options.EndTime = kStart + 90;
    CTextOutputFile output;
    const std::string path = zmotest::TestFolder() + "/empty.csv";
    ASSERT_TRUE(output.Open(path));
    CTextConvWriter writer(condition, options, kStart);
    CGetBuffer scan(ScanChannelsOf(condition));
    int reads = 0;
    EXPECT_TRUE(writer.Write(output, 0, 9, scan, [&reads](INT64 index, CGetBuffer& record) {
        ++reads;
        record.SetTime(static_cast<int>(kStart + index * 50), 0);
        return TRUE;
    }));
    EXPECT_TRUE(output.Close());
    EXPECT_EQ("TIME,\"V\"\r\n", ReadFileBytes(path));
    // The record past the end stops the reading.
    EXPECT_EQ(3, reads);
}

TEST(TextOutputFile, LineFeedsBecomeCrLf)
{
    const std::string path = zmotest::TestFolder() + "/lines.csv";
    WriteFileBytes(path, "an older and longer content");
    CTextOutputFile output;
    ASSERT_TRUE(output.Open(path));
    EXPECT_TRUE(output.Write("a\nb"));
    EXPECT_TRUE(output.Write("\n\nc\r\n"));
    EXPECT_TRUE(output.Close());
    EXPECT_EQ("a\r\nb\r\n\r\nc\r\r\n", ReadFileBytes(path));
}

TEST(TextOutputFile, AFailedWriteIsReported)
{
    const std::string path = zmotest::TestFolder() + "/limited.csv";
    const std::string block(CTextOutputFile::kBufferSize, 'x');
    const zmotest::FileSizeLimit limit(1000);
    ASSERT_TRUE(limit.Applied());
    CTextOutputFile output;
    ASSERT_TRUE(output.Open(path));
    EXPECT_FALSE(output.Write(block));
    EXPECT_FALSE(output.Write("more"));
    EXPECT_FALSE(output.Close());
    // A short text fails when the close writes it.
    CTextOutputFile small;
    ASSERT_TRUE(small.Open(path));
    EXPECT_TRUE(small.Write(std::string(2000, 'y')));
    EXPECT_FALSE(small.Close());
}

} // namespace
