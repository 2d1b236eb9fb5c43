#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using namespace Mw100Models;

TEST(Mw100IntervalTexts, TextsAndReplyLines)
{
    struct Case {
        const char* text;
        int milliseconds;
    };
    const Case texts[] = { { "OFF", 0 }, { "10mS", 10 }, { "500ms", 500 }, { "1s", 1000 }, { "60S", 60000 },
        { "7S", 0 }, { "", 0 }, { "1S ", 0 } };
    for (const Case& c : texts)
        EXPECT_EQ(c.milliseconds, Mw100Protocol::IntervalFromText(c.text)) << c.text;

    int group = 0;
    int ms = -1;
    EXPECT_TRUE(Mw100Protocol::ParseIntervalLine("XV2,500mS", group, ms));
    EXPECT_EQ(2, group);
    EXPECT_EQ(500, ms);
    EXPECT_TRUE(Mw100Protocol::ParseIntervalLine("XV3,OFF", group, ms));
    EXPECT_EQ(0, ms);
    EXPECT_FALSE(Mw100Protocol::ParseIntervalLine("XV4,1S", group, ms));
    EXPECT_FALSE(Mw100Protocol::ParseIntervalLine("XV1", group, ms));

    int slot = 0;
    EXPECT_TRUE(Mw100Protocol::ParseGroupLine("XI4,5,AUTO", slot, group));
    EXPECT_EQ(4, slot);
    EXPECT_EQ(1, group);
    EXPECT_TRUE(Mw100Protocol::ParseGroupLine("XI0,3,AUTO", slot, group));
    EXPECT_EQ(3, group);
    EXPECT_FALSE(Mw100Protocol::ParseGroupLine("XI6,2,AUTO", slot, group));
    EXPECT_FALSE(Mw100Protocol::ParseGroupLine("XI1,2", slot, group));

    EXPECT_EQ("XV1,500mS", Mw100Protocol::IntervalCommand(1, 500));
    EXPECT_EQ("XV2,OFF", Mw100Protocol::IntervalCommand(2, 0));
    EXPECT_EQ("XV3,60S", Mw100Protocol::IntervalCommand(3, 60000));
    EXPECT_EQ("XV1,999mS", Mw100Protocol::IntervalCommand(1, 999));
    EXPECT_EQ("XV1,1S", Mw100Protocol::IntervalCommand(1, 1500));
}

TEST(Mw100IntervalRules, ShortestIntervalAndNormalising)
{
    CMw100 driver;
    struct Case {
        std::array<int, 3> intervals;
        int minimum;
    };
    for (const Case& c : { Case { { 1000, 200, 0 }, 200 }, Case { { 0, 500, 0 }, 1000 }, Case { { 0, 0, 0 }, 1000 },
             Case { { 100, 100, 10 }, 10 } }) {
        driver.Context().SelInterval = c.intervals;
        EXPECT_EQ(c.minimum, driver.GetMinimumInterval());
    }

    driver.Context().SelInterval = { 5, 0, 50 };
    driver.SetModuleIntervalGroup(1, 2);
    driver.SetModuleIntervalGroup(2, 3);
    driver.SetModuleType(0, kUniversalH04);
    driver.SetModuleType(1, kDigital);
    driver.SetModuleType(2, kUniversalM10);
    EXPECT_EQ((std::array<int, 3> { 10, 0, 100 }), driver.Context().SelInterval);

    driver.SetModuleIntervalGroup(3, 2);
    driver.SetModuleIntervalGroup(4, 1);
    driver.SetModuleType(3, kVtd);
    EXPECT_EQ(2, driver.GetModuleIntervalGroup(4));
    EXPECT_EQ(2, driver.GetModuleIntervalGroup(5));

    driver.SetModuleIntervals(0);
    EXPECT_EQ(1000, driver.GetSelInterval(0));
    EXPECT_EQ(1, driver.GetModuleIntervalGroup(5));
}

using Intervals = Mw100UnitTest;

TEST_F(Intervals, IntervalsAndGroupsAreReadBack)
{
    Unit().Intervals = { "2S", "500mS", "OFF" };
    Unit().Groups = { 3, 2, 1, 7, 1, 2 };
    OpenUnit();
    ASSERT_TRUE(driver.ReadIntervals());
    ASSERT_TRUE(driver.ReadIntervalGroups());
    EXPECT_EQ((std::array<int, 3> { 2000, 500, 0 }), driver.Context().SelInterval);
    EXPECT_EQ((std::array<int, 6> { 3, 2, 1, 1, 1, 2 }), driver.Context().ModuleIntervalGroup);
    simulator.ReplyNext("XV?", "E1 404\r\n");
    EXPECT_FALSE(driver.ReadIntervals());
    EXPECT_EQ("E1 404", driver.GetErrorText());
}

TEST_F(Intervals, TheCardIsReadAsTheUnitReportsIt)
{
    using Card = zmosim::Mw100SimUnit::Card;
    struct Case {
        Card card;
        std::array<int, 5> values;
    };
    const Case cases[] = {
        { Card::Present, { 1, 1, 67890, 12345, 1 } },
        { Card::Absent, { 0, 0, 0, 0, 0 } },
        { Card::Missing, { 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        Unit().CardState = c.card;
        OpenUnit();
        std::array<int, 5> values {};
        driver.GetCardInfo(values.data());
        EXPECT_EQ(c.values, values);
        ASSERT_TRUE(driver.ReadCardInfo());
        driver.SendCommand("CE0\r\n");
        EXPECT_TRUE(driver.CheckReply()) << "the reply was read whole";
        EXPECT_EQ(c.card == Card::Present, driver.FormatCard());
        EXPECT_EQ(10, driver.Context().Socket.GetTimeout());
        driver.Close();
    }
}

} // namespace
} // namespace zmotest
