#include "core/OperationLog.h"
#include "support/AdvancingClock.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zmotest {
namespace {

class Setup : public SmartDacUnitTest {
protected:
    void OpenUnit(zmosim::SmartDacSimConfig config = StandardUnit())
    {
        StartUnit(config);
        driver.SetModuleType(0, 1);
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        sentBefore = simulator->Received().size();
    }
    std::vector<std::string> SentSinceOpen()
    {
        const auto lines = simulator->Received();
        return std::vector<std::string>(lines.begin() + static_cast<long>(sentBefore), lines.end());
    }
    std::size_t Count(const std::string& line)
    {
        const auto lines = SentSinceOpen();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    AdvancingClock clock;
    std::size_t sentBefore = 0;
};

TEST_F(Setup, IntervalSettingsAreSentOnlyWhenTheUnitDiffers)
{
    struct Case {
        int interval;
        int unitInterval;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        { 1500, 100, { "FStat,0", "SScan,1?", "SScan,1,1s" } },
        { 999, 100, { "FStat,0", "SScan,1?", "SScan,1,999ms" } },
        { 2000, 2000, { "FStat,0", "SScan,1?" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        auto config = StandardUnit();
        config.IntervalMs = c.unitInterval;
        OpenUnit(config);
        driver.SetInterval(c.interval);
        ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
        EXPECT_EQ(c.sent, SentSinceOpen());
        driver.Close();
        simulator->Stop();
    }
}

TEST_F(Setup, KeptIntervalIsAcceptedAndOtherRefusalsStopComputationAndRecordingUntilTaken)
{
    OpenUnit();
    driver.SetInterval(1000);
    simulator->ReplyNext("SScan,1,1s", "E1,258:0\r\n");
    ASSERT_TRUE(driver.PrepareMeasurement());
    EXPECT_EQ(1u, Count("SScan,1,1s"));
    EXPECT_EQ(0u, Count("OMath,1"));

    sentBefore = simulator->Received().size();
    for (int n = 0; n < 3; ++n)
        simulator->ReplyNext("SScan,1,1s", "E1,100:1\r\n");
    const INT64 before = clock.Elapsed();
    ASSERT_TRUE(driver.PrepareMeasurement()) << driver.GetErrorText();
    EXPECT_EQ(4u, Count("SScan,1,1s"));
    EXPECT_EQ(1u, Count("OMath,1"));
    EXPECT_EQ(1u, Count("ORec,1"));
    EXPECT_EQ(3000, clock.Elapsed() - before) << "a second between the tries";
    const auto sent = SentSinceOpen();
    const auto math = std::find(sent.begin(), sent.end(), "OMath,0");
    const auto record = std::find(sent.begin(), sent.end(), "ORec,0");
    EXPECT_NE(sent.end(), math) << "what the change stopped runs again";
    EXPECT_NE(sent.end(), record);
    EXPECT_TRUE(simulator->Unit().Config().Computing);
}

TEST_F(Setup, IntervalNeverTakenFailsAfterTwentySeconds)
{
    OpenUnit();
    driver.SetInterval(5000);
    for (int n = 0; n < 40; ++n)
        simulator->ReplyNext("SScan,1,5s", "E1,100:1\r\n");
    const INT64 before = clock.Elapsed();
    EXPECT_FALSE(driver.PrepareMeasurement());
    EXPECT_EQ(20000, clock.Elapsed() - before);
    EXPECT_EQ(21u, Count("SScan,1,5s"));
}

TEST_F(Setup, RetransmissionOutputsAreSwitchedOnTogether)
{
    OpenUnit();
    driver.SetModuleType(2, 10);
    driver.SetInterval(100);
    driver.Context().RangeInfo[26].Mode = "Trans";
    driver.Context().RangeInfo[28].Mode = "Trans";
    ASSERT_TRUE(driver.PrepareMeasurement());
    EXPECT_EQ(1u, Count("OTransChAO,0201-On:0203-On"));
}

TEST_F(Setup, StatusRepliesOfTheWrongFormFail)
{
    OpenUnit();
    BYTE status[4] = {};
    struct Case {
        const char* reply;
        const char* message;
    };
    const Case cases[] = { { "EA\r\nEN\r\n", "FStat,0 Param zero." },
        { "EA\r\n6.0.0\r\nEN\r\n", "FStat,0 Param error." }, { "E1,1:0\r\n", "FStat,0 E1,1:0.[FStat,0]" } };
    for (const Case& c : cases) {
        simulator->ReplyNext("FStat,0", c.reply);
        EXPECT_FALSE(driver.ReadStatus(status));
        EXPECT_EQ(c.message, driver.GetErrorText());
    }
    ASSERT_TRUE(driver.ReadStatus(status));
    EXPECT_EQ(6, status[0]);
}

TEST_F(Setup, ChannelCheckCountsTheReportedChannelsAndFillsTheirDecimals)
{
    OpenUnit();
    driver.SetModuleType(1, 5);
    int decimals[27] = {};
    decimals[10] = 7;
    decimals[26] = 99;
    EXPECT_EQ(26, driver.CheckChannels(decimals));
    EXPECT_EQ(4, decimals[0]);
    EXPECT_EQ(0, decimals[10]) << "the digital inputs' own";
    EXPECT_EQ(99, decimals[26]) << "no more than the driver's channels";

    driver.Context().RangeInfo[3].Mode = "Skip";
    EXPECT_EQ(-2, driver.CheckChannels(decimals));
    EXPECT_NE(
        std::string::npos, ReadFileBytes(GetLogFilePath()).find("チャネル数不一致 測定チャネル[26] 演算チャネル[0]"));

    driver.Close();
    driver.SetEnabled(false);
    EXPECT_EQ(25, driver.CheckChannels(decimals)) << "a disabled unit counts its channels not skipped";
}

TEST_F(Setup, ClockIsSetToTheGivenTimeOrNowAndRetriedUntilTaken)
{
    OpenUnit();
    const INT64 time = MakeTime64(2026, 12, 24, 18, 5, 9);
    driver.SetClock(static_cast<int>(time), 0);
    EXPECT_EQ(1u, Count("OSetTime,2026/12/24 18:05:09"));
    simulator->ReplyNext("OSetTime", "E1,281:0\r\n");
    driver.SetClock(static_cast<int>(time), 0);
    EXPECT_EQ(2u, Count("OSetTime,2026/12/24 18:05:09")) << "281 ends the tries";
    simulator->ReplyNext("OSetTime", "E1,5:0\r\n");
    const INT64 before = clock.Elapsed();
    driver.SetClock(0, 0);
    EXPECT_EQ(1000, clock.Elapsed() - before);
    EXPECT_EQ(1u, Count("OSetTime,2026/04/01 09:00:00"));
    EXPECT_EQ(1u, Count("OSetTime,2026/04/01 09:00:01"));
}

TEST_F(Setup, MathAndRecordingStopAndAreAwaited)
{
    OpenUnit();
    BYTE status[4] = {};
    simulator->ReplyNext("OMath?", "EA\r\nOMath,0\r\nEN\r\n");
    const INT64 before = clock.Elapsed();
    ASSERT_TRUE(driver.SetMathRecordMode(status));
    EXPECT_EQ(6, status[0]);
    EXPECT_EQ(1000, clock.Elapsed() - before);
    EXPECT_EQ(2u, Count("OMath?"));
    EXPECT_FALSE(simulator->Unit().Config().Recording);
    EXPECT_TRUE(driver.SetMathRecordMode(nullptr));
}

} // namespace
} // namespace zmotest
