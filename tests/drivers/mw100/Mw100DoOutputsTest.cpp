#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using Mw100Models::kDoModule;

class DoOutputs : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        for (const int slot : slots) {
            driver.SetModuleType(slot, kDoModule);
            Unit().Models[static_cast<std::size_t>(slot)] = "MX125-MKC-M10";
        }
    }
    void SetType(int number, int type)
    {
        CMw100DoInfo record;
        record.Reset(type);
        driver.SetDoInfo(number, record);
    }
    Lines List(int filter)
    {
        Lines names;
        driver.GetDoChannelList(names, filter);
        return names;
    }
    std::vector<int> slots { 0, 1, 2 };
};

class DoOnSlot3 : public DoOutputs {
protected:
    DoOnSlot3() { slots = { 3 }; }
};

TEST_F(DoOnSlot3, ListsTheRelaysOfItsModuleByTheirRecordsType)
{
    SetType(32, CMw100DoInfo::kCom);
    SetType(33, CMw100DoInfo::kFail);
    SetType(34, CMw100DoInfo::kError);
    SetType(35, CMw100DoInfo::kMedia);
    const Lines alarms { "31", "36", "37", "38", "39", "40" };
    struct Case {
        int clientMode;
        int filter;
        Lines listed;
    };
    const Case cases[] = {
        { 0, 0, { "31", "32", "33", "34", "35", "36", "37", "38", "39", "40" } },
        { 0, 1, alarms },
        { 0, 2, { "32" } },
        { 0, 3, { "31", "32", "36", "37", "38", "39", "40" } },
        { 0, 4, { "33" } },
        { 0, 8, { "34" } },
        { 1, 2, { "31", "32", "36", "37", "38", "39", "40" } },
        { 1, 0x102, { "32" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        driver.Context().ModbusSettings.ModbusClientMode = c.clientMode;
        EXPECT_EQ(c.listed, List(c.filter));
    }
    EXPECT_TRUE(driver.IsComDo(32));
    EXPECT_FALSE(driver.IsComDo(31));
    EXPECT_FALSE(driver.IsComDo(61));
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.GetDoInfo(0).Type);
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.GetDoInfo(61).Type);
}

TEST_F(DoOutputs, SettingsGoOutByTypeAndComeBackTheSame)
{
    CMw100DoInfo held;
    held.Reset(CMw100DoInfo::kAlarm);
    held.Deenergize = 1;
    held.Hold = 1;
    held.Mode = 0;
    driver.SetDoInfo(12, held);
    CMw100DoInfo reAlarm;
    reAlarm.ReAlm = 1;
    driver.SetDoInfo(2, reAlarm);
    SetType(13, CMw100DoInfo::kCom);
    SetType(21, CMw100DoInfo::kFail);
    SetType(22, CMw100DoInfo::kError);
    SetType(23, CMw100DoInfo::kMedia);
    OpenUnit();
    ASSERT_TRUE(driver.SendDoSettings()) << driver.GetErrorText();
    const Lines sent = Sent();
    ASSERT_EQ(30U, sent.size());
    EXPECT_EQ("XD001,ALARM,ENERG,OFF,OR,OFF", sent[0]);
    EXPECT_EQ("XD002,ALARM,ENERG,OFF,OR,ON", sent[1]);
    EXPECT_EQ("XD012,ALARM,DE_EN,ON,AND", sent[11]);
    EXPECT_EQ("XD013,COM,ENERG", sent[12]);
    EXPECT_EQ("XD021,FAIL", sent[20]);
    EXPECT_EQ("XD022,ERROR", sent[21]);
    EXPECT_EQ("XD023,MEDIA", sent[22]);

    std::array<CMw100DoInfo, 60> expected = driver.Context().DoInfo;
    for (CMw100DoInfo& record : driver.Context().DoInfo)
        record.Reset(CMw100DoInfo::kCom);
    ASSERT_TRUE(driver.ReceiveDoSettings()) << driver.GetErrorText();
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(expected[static_cast<std::size_t>(k)], driver.GetDoInfo(k + 1)) << k + 1;
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.GetDoInfo(31).Type) << "types not read back are alarms";
}

TEST_F(DoOutputs, ARefusedLineStopsTheSendAndARunningUnitGetsNone)
{
    OpenUnit();
    simulator.ReplyNext("XD002", "E1 212\r\n");
    EXPECT_FALSE(driver.SendDoSettings());
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("E1 212", driver.GetErrorText());
    EXPECT_EQ((Lines { "XD001,ALARM,ENERG,OFF,OR,OFF", "XD002,ALARM,ENERG,OFF,OR,OFF" }), Sent());

    Mark();
    driver.Context().UnitRunning = 1;
    EXPECT_TRUE(driver.SendDoSettings());
    EXPECT_EQ(Lines {}, Sent());
}

TEST_F(DoOutputs, ReadBackResetsEachLineByItsTypeWordInAnyCase)
{
    SetType(7, CMw100DoInfo::kCom);
    SetType(9, CMw100DoInfo::kFail);
    OpenUnit();
    simulator.ReplyNext("XD?",
        "EA\r\nXD005,ALARM,DE_EN,OFF,OR,ON\r\nXD006,alarm,energ,on,and\r\nXD007,XYZ\r\nXD008,com,de_en\r\n"
        "XD000,FAIL\r\nXD061,FAIL\r\nXD010\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveDoSettings()) << driver.GetErrorText();
    const CMw100DoInfo five = driver.GetDoInfo(5);
    EXPECT_EQ((std::array<int, 5> { 64, 1, 0, 1, 1 }),
        (std::array<int, 5> { five.Type, five.Deenergize, five.Hold, five.Mode, five.ReAlm }));
    const CMw100DoInfo six = driver.GetDoInfo(6);
    EXPECT_EQ((std::array<int, 5> { 64, 0, 1, 0, 0 }),
        (std::array<int, 5> { six.Type, six.Deenergize, six.Hold, six.Mode, six.ReAlm }));
    EXPECT_EQ(CMw100DoInfo(), driver.GetDoInfo(7)) << "an unknown word keeps the alarm type of the reset";
    EXPECT_EQ(CMw100DoInfo::kCom, driver.GetDoInfo(8).Type);
    EXPECT_EQ(1, driver.GetDoInfo(8).Deenergize);
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.GetDoInfo(9).Type);

    SetType(9, CMw100DoInfo::kFail);
    simulator.ReplyNext("XD?", "E1 404\r\n");
    EXPECT_FALSE(driver.ReceiveDoSettings());
    EXPECT_EQ("E1 404", driver.GetErrorText());
    EXPECT_EQ(CMw100DoInfo::kFail, driver.GetDoInfo(9).Type) << "nothing reset";
}

TEST_F(DoOutputs, ComOutputsAreQueuedAndSentOnceWithTheirLastState)
{
    SetType(12, CMw100DoInfo::kCom);
    SetType(14, CMw100DoInfo::kCom);
    SetType(21, CMw100DoInfo::kFail);
    OpenUnit();
    EXPECT_TRUE(driver.SetDoValue("21", true));
    EXPECT_EQ(0, driver.Context().DoPending[20]) << "a FAIL output is not switched";
    EXPECT_TRUE(driver.SetDoValue("12", false));
    EXPECT_TRUE(driver.SetDoValue("12", true));
    EXPECT_TRUE(driver.ExecuteDoOutput());
    EXPECT_EQ(Lines { "VD 12,ON" }, Sent());
    EXPECT_EQ(1, Unit().Relays[11]);

    Mark();
    EXPECT_TRUE(driver.SetDoValue("", false));
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(n == 12 || n == 14 ? 1 : 0, driver.Context().DoPending[static_cast<std::size_t>(n - 1)]) << n;
    simulator.ReplyNext("VD 12", "E1 011\r\n");
    EXPECT_TRUE(driver.ExecuteDoOutput()) << "a refusal is not acted on";
    EXPECT_EQ((Lines { "VD 12,OFF", "VD 14,OFF" }), Sent());
    EXPECT_EQ(0, driver.Context().DoPending[11]);
    EXPECT_EQ(0, driver.GetDoState("14"));

    driver.RequestDoState("14", 5);
    EXPECT_EQ(1, driver.GetDoState("14"));
    EXPECT_EQ(0, driver.GetDoState("61"));
}

TEST_F(DoOutputs, RelayStatesComeFromLinesOfTwelveCharacters)
{
    SetType(3, CMw100DoInfo::kCom);
    OpenUnit();
    driver.SetDoValue("3", true);
    driver.ExecuteDoOutput();
    driver.Context().DoValue.fill(0);
    ASSERT_TRUE(driver.ReadDoStates()) << driver.GetErrorText();
    EXPECT_EQ(1, driver.GetDoState("3"));
    EXPECT_EQ(0, driver.GetDoState("4"));

    driver.Context().DoValue.fill(0);
    simulator.ReplyNext("VF0",
        "EA\r\nE1 000\r\n1 0100000001\r\n2 010000000\r\n3 01000000011\r\n7 1111111111\r\n  \r\nEN\r\n");
    ASSERT_TRUE(driver.ReadDoStates());
    for (int n = 1; n <= 60; ++n)
        EXPECT_EQ(n == 12 || n == 20 ? 1 : 0, driver.GetDoState(std::to_string(n))) << n;
}

TEST_F(DoOutputs, DisabledUnitsSucceedAndClosedLinesFail)
{
    SetType(12, CMw100DoInfo::kCom);
    EXPECT_FALSE(driver.SendDoSettings());
    EXPECT_FALSE(driver.ReceiveDoSettings());
    EXPECT_FALSE(driver.SetDoValue("12", true));
    EXPECT_FALSE(driver.ExecuteDoOutput());
    EXPECT_FALSE(driver.ReadDoStates());
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.SendDoSettings());
    EXPECT_TRUE(driver.ReceiveDoSettings());
    EXPECT_TRUE(driver.SetDoValue("12", true));
    EXPECT_TRUE(driver.ExecuteDoOutput());
    EXPECT_TRUE(driver.ReadDoStates());
    EXPECT_EQ(0, driver.Context().DoPending[11]);
    EXPECT_EQ(0, simulator.Connections());
}

} // namespace
} // namespace zmotest
