#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using Modes = Mw100UnitTest;

TEST_F(Modes, ARunningUnitIsStoppedInOrderBeforeItsSettingsChange)
{
    struct Case {
        int status;
        Lines sent;
    };
    const Case cases[] = {
        { 0x2, { "PS1", "EX1", "DS1" } },
        { 0x6, { "PS1", "EX1", "DS1" } },
        { 0x4, { "EX1", "DS1" } },
        { 0x1, {} },
        { 0x8, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Unit().Status = c.status;
        OpenUnit();
        EXPECT_TRUE(driver.EnterSettingMode());
        EXPECT_EQ(c.sent, Sent());
        EXPECT_EQ(0, driver.Context().UnitRunning);
        EXPECT_EQ(10, driver.Context().Socket.GetTimeout());
        driver.Close();
    }
}

TEST_F(Modes, ARefusalLeavesTheUnitRunningForTheNextTry)
{
    Unit().Status = 0x6;
    OpenUnit();
    simulator.ReplyNext("PS1", "E1 227\r\n");
    EXPECT_FALSE(driver.EnterSettingMode());
    EXPECT_EQ(-1, driver.CheckConfiguration());
    EXPECT_EQ("227 記録開始/ 停止は実行できません。", driver.GetErrorText());
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout()) << "back after the refusal";
    simulator.ReplyNext("EX1", "E1 205\r\n");
    EXPECT_FALSE(driver.EnterSettingMode());
    EXPECT_EQ(1, driver.Context().UnitRunning);
    EXPECT_TRUE(driver.EnterSettingMode());
    EXPECT_EQ((Lines { "PS1", "PS1", "EX1", "PS1", "EX1", "DS1" }), Sent());
}

TEST_F(Modes, StatusReadsAsStartAndStopIndexes)
{
    struct Case {
        int status;
        int measurement;
        int computation;
        int recording;
    };
    const Case cases[] = { { 5, 1, 0, 1 }, { 1, 1, 1, 1 }, { 2, 0, 1, 0 }, { 6, 0, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Unit().Status = c.status;
        int m = -1;
        int k = -1;
        int r = -1;
        ASSERT_TRUE(driver.ReadOperationState(m, k, r));
        EXPECT_EQ(c.measurement, m);
        EXPECT_EQ(c.computation, k);
        EXPECT_EQ(c.recording, r);
        EXPECT_FALSE(driver.IsConnected());
        EXPECT_EQ(c.status, Unit().Status) << "a status open changes no mode";
    }
    simulator.ReplyNext("IS0", "EA\r\n0.0.0.0.1\r\nEN\r\n");
    simulator.ReplyNext("IS0", "EA\r\nEN\r\n");
    int m = -1;
    int k = -1;
    int r = -1;
    ASSERT_TRUE(driver.ReadOperationState(m, k, r));
    EXPECT_EQ(0, m);
    EXPECT_EQ(1, k);
    EXPECT_EQ(1, r);
}

TEST_F(Modes, SwitchingSendsTheBranchOfTheMeasurementMode)
{
    struct Case {
        int m;
        int c;
        int r;
        Lines sent;
    };
    const Case cases[] = {
        { 1, -1, -1, { "DS1" } },
        { 1, 1, 1, { "PS1", "EX1", "DS1" } },
        { 0, 2, 0, { "DS0", "EX2", "PS0" } },
        { 0, -1, 5, { "DS0" } },
        { -1, 3, 1, { "EX3", "PS1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.m << "," << c.c << "," << c.r);
        Unit().Status = 0x1;
        Mark();
        ASSERT_TRUE(driver.SetOperationModes(c.m, c.c, c.r)) << driver.GetErrorText();
        EXPECT_EQ(c.sent, SentWhileOpen());
        EXPECT_FALSE(driver.IsConnected());
    }
}

TEST_F(Modes, ASwitchRefusalNamesTheModeAndRestoresTheTimeOut)
{
    Unit().Status = 0x1;
    simulator.ReplyNext("EX2", "E1 226\r\n");
    EXPECT_FALSE(driver.SetOperationModes(0, 2, 0));
    EXPECT_EQ(-1, driver.CheckConfiguration());
    EXPECT_EQ("演算モード設定　226 演算の開始/ 停止は実行できません。", driver.GetErrorText());
    EXPECT_EQ(10, driver.Context().Socket.GetTimeout());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(Modes, AnUnreachableUnitFailsWithTheConnectionError)
{
    simulator.Stop();
    CMw100 away;
    away.SetIPAddress("127.0.0.1");
    away.SetPort(simulator.Port());
    int m = 0;
    EXPECT_FALSE(away.SetOperationModes(1, -1, -1));
    EXPECT_EQ("MW100の接続に失敗しました。", away.GetErrorText());
    EXPECT_FALSE(away.ReadOperationState(m, m, m));
}

TEST_F(Modes, IdleWorkIsAnEmptyLine)
{
    OpenUnit();
    driver.DoIdleWork();
    simulator.ReplyNext("", "E1 504\r\n");
    driver.DoIdleWork();
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ((Lines { "", "" }), Sent());
}

} // namespace
} // namespace zmotest
