#include "support/TestEnvironment.h"

#include "acquisition/engine/CSimulatedSource.h"
#include "acquisition/record/ScanValues.h"
#include "model/CConditionInfoAll.h"
#include "win/io/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A source over a condition of float channels shown from 0 to 100.
struct Source {
    explicit Source(int channels)
    {
        condition.EnsureCondition();
        condition.SetChannelCounts(channels, 0);
        for (int position = 0; position < channels; ++position) {
            CDispChannelInfo* channel = condition.GetChannel(position);
            channel->DataType = kScanFloat;
            channel->SetDecimals(1);
            channel->Min = 0;
            channel->Max = 100;
        }
    }
    // The value the source gives the channel at position in the numbered scan.
    float ValueAt(INT64 scan, int position)
    {
        LOGGER_SAMPLE sample;
        sample.Clear();
        source.WriteValues(sample, scan, position, 1, false);
        float value = 0;
        sample.ReadValue(0, value);
        return value;
    }

    CConditionInfoAll condition;
    CSimulatedSource source { &condition };
    std::vector<int> decimals;
};

void WriteText(const std::string& path, const std::string& text)
{
    win::File file;
    ASSERT_TRUE(file.Open(path, win::FileAccess::Write, win::FileShare::DenyNone, win::FileCreation::OpenAlways));
    ASSERT_TRUE(file.Write(text));
    file.Close();
}

} // namespace

TEST(CSimulatedSource, SineValuesSpanNineTenthsOfTheLimitsWithAPeriodOf360Scans)
{
    Source s(2);
    EXPECT_EQ(s.source.Open(1000, s.decimals), 2);
    EXPECT_EQ(s.decimals, (std::vector<int> { 1, 1 }));
    std::vector<float> first;
    std::vector<float> second;
    for (int scan = 0; scan < 720; ++scan) {
        LOGGER_SAMPLE sample;
        sample.Clear();
        s.source.WriteValues(sample, scan, 0, 2, false);
        float value = 0;
        sample.ReadValue(0, value);
        first.push_back(value);
        sample.ReadValue(4, value);
        second.push_back(value);
    }
    EXPECT_FLOAT_EQ(first[0], static_cast<float>(45 + 45 * std::sin(2 * M_PI / 360)));
    EXPECT_FLOAT_EQ(first[89], 90.0f);
    EXPECT_NEAR(first[269], 0.0f, 1e-4);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 90.0f);
    EXPECT_GE(*std::min_element(first.begin(), first.end()), -1e-4f);
    for (int scan = 0; scan < 360; ++scan) {
        EXPECT_EQ(first[scan + 360], first[scan]) << scan;
        EXPECT_EQ(second[scan], first[scan + 12]) << scan;
    }
}

TEST(CSimulatedSource, ATextDummyFileGivesOneRecordPerLineAfterTheDateHeaderAndRepeats)
{
    Source s(2);
    const std::string path = zmotest::TestFolder() + "/dummy.csv";
    WriteText(path,
        "title line\r\ndate,time,CH1,CH2\r\n"
        "2026/12/15,12:00:00,1.5,-2\r\n"
        "2026/12/15,12:00:01,2.5\t-3\r\n"
        "2026/12/15,12:00:02,3.5,-4\r\n");
    s.source.SetPath(path);
    ASSERT_EQ(s.source.Open(1000, s.decimals), 2);
    EXPECT_EQ(s.source.GetRecordCount(), 3);
    EXPECT_TRUE(s.source.GetPath().empty()) << "the next measurement looks for its source again";
    std::vector<float> first;
    std::vector<float> second;
    for (int scan = 0; scan < 4; ++scan) {
        first.push_back(s.ValueAt(scan, 0));
        second.push_back(s.ValueAt(scan, 1));
    }
    EXPECT_EQ(first, (std::vector<float> { 1.5f, 2.5f, 3.5f, 1.5f }));
    EXPECT_EQ(second, (std::vector<float> { -2.0f, -3.0f, -4.0f, -2.0f }));
}

TEST(CSimulatedSource, AMissingOrHeaderlessDummyFileGivesSineValues)
{
    const std::string headerless = zmotest::TestFolder() + "/plain.csv";
    WriteText(headerless, "2026/12/15,12:00:00,7\r\n");
    for (const std::string& path : { zmotest::TestFolder() + "/none.csv", headerless }) {
        Source s(1);
        s.source.SetPath(path);
        ASSERT_EQ(s.source.Open(1000, s.decimals), 1);
        EXPECT_EQ(s.source.GetRecordCount(), 0) << path;
        EXPECT_FLOAT_EQ(s.ValueAt(0, 0), static_cast<float>(45 + 45 * std::sin(2 * M_PI / 360))) << path;
    }
}

TEST(CSimulatedSource, FreeingTheStoreReturnsToSineValues)
{
    Source s(1);
    const std::string path = zmotest::TestFolder() + "/dummy.csv";
    WriteText(path, "DATE,TIME,CH1\n2026/12/15,12:00:00,7\n");
    s.source.SetPath(path);
    s.source.Open(1000, s.decimals);
    EXPECT_EQ(s.ValueAt(5, 0), 7.0f);
    s.source.Free();
    EXPECT_EQ(s.source.GetRecordCount(), 0);
    EXPECT_FLOAT_EQ(s.ValueAt(5, 0), static_cast<float>(45 + 45 * std::sin(2 * M_PI / 360)));
}
