/*
 * Checks the commands with which the driver hands alarm levels, acknowledgement and Modbus
 * computation channels to the unit. Each sending test fills driver records, runs a send against
 * the simulated unit and compares the exact lines it received, with Mark() starting a fresh list.
 * The AlarmChanged flag ties setting to sending: a changed channel is sent once and then counts as
 * done.
 */
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using namespace Mw100Models;

// A universal module in slot 0 and a DO module in slot 1 (DO 11 to 20).
class Alarms : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        driver.SetModuleType(0, kUniversalM10);
        driver.SetModuleType(1, kDoModule);
    }
    // The cast is unchecked and the result dereferenced, so the index must belong to an existing
    // channel.
    CMw100RangeInfo& Channel(int index) { return *static_cast<CMw100RangeInfo*>(driver.GetRangeInfo(index)); }
    void SetComDo(int number, bool usedByAlarms)
    {
        CMw100DoInfo record;
        record.Reset(CMw100DoInfo::kCom);
        record.DoComUseAlarm = usedByAlarms ? 1 : 0;
        driver.SetDoInfo(number, record);
    }
};

TEST_F(Alarms, ChangedLevelsGoOutWithTheirHysteresisAndTheFlagsClear)
{
    SetComDo(12, false);
    OpenUnit();
    CMw100RangeInfo& r = Channel(0);
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 100;
    r.AlarmRelayNo[0] = "0011";
    r.AlarmType[1] = 2;
    // Relay 11 goes out by number, but 12, a COM output, and 111, outside DO 11 to 20, both become
    // OFF.
    r.AlarmRelayNo[1] = "0012";
    r.AlarmType[2] = 1;
    r.AlarmRelayNo[2] = "0111";
    // Level 4 has kind 0, so its SA part is a bare OFF, yet its hysteresis still goes out in the
    // VA line.
    driver.SetChannelAlarm(0, 3, 0, 0.0, 0.5);
    EXPECT_EQ(1, driver.Context().AlarmChanged[0]);
    driver.SetModbusServerMode(1);
    simulator.ReplyNext("SA001", "E1 112\r\n");
    driver.SendAlarmSettings();
    EXPECT_EQ((Lines { "SA001,1,H,100,11;SA001,2,L,0,OFF;SA001,3,H,0,OFF;SA001,4,OFF",
                  "VA001,1,0;VA001,2,0;VA001,3,0;VA001,4,50000000" }),
        Sent())
        << "the server mode does not force OFF here; a refusal is not reported; the stored count at its decimals";
    EXPECT_EQ(0, driver.Context().AlarmChanged[0]);
    Mark();
    // The flag was cleared although SA001 was refused, so the refused line is not repeated.
    driver.SendAlarmSettings();
    EXPECT_EQ(Lines {}, Sent());
}

TEST_F(Alarms, AComputationChannelWithoutUnitChannelSendsNothing)
{
    driver.SetCalcEnable(1);
    CMw100MathSettings math;
    math.Channels[0].Mode = 1;
    driver.SetMathSettings(math);
    OpenUnit();
    // Computation channels follow the measured ones, so this is the first. The unit has not
    // switched it on: nothing is sent, but the flag still clears.
    const int index = driver.GetChannelMax();
    driver.SetChannelAlarm(index, 0, 1, 1.0, 0.0);
    driver.SendAlarmSettings();
    EXPECT_EQ(Lines {}, Sent());
    EXPECT_EQ(0, driver.Context().AlarmChanged[static_cast<std::size_t>(index)]);
}

TEST_F(Alarms, TheAcknowledgeSwitchesOffTheComOutputsUsedByAlarms)
{
    SetComDo(12, true);
    SetComDo(13, false);
    OpenUnit();
    simulator.ReplyNext("AK0", "E1 001\r\n");
    EXPECT_FALSE(driver.AlarmAck());
    // DoPending counts from 0, so 11 is DO 12. A refused acknowledge must queue nothing.
    EXPECT_EQ(0, driver.Context().DoPending[11]);
    ASSERT_TRUE(driver.AlarmAck());
    Mark();
    driver.ExecuteDoOutput();
    EXPECT_EQ(Lines { "VD 12,OFF" }, Sent());
}

TEST_F(Alarms, ModbusComputationChannelsSendTheirSpanAndAlarms)
{
    driver.SetCalcEnable(1);
    driver.Context().ModbusSettings.ModbusClientMode = 1;
    driver.Context().ModbusSettings.TopCalcChannel = 1;
    Unit().CalcChannels[0].On = true;
    Unit().CalcChannels[1].On = true;
    CMw100MathSettings math;
    math.Channels[0].Mode = 1;
    math.Channels[1].Mode = 1;
    math.Channels[1].Formula = "C001";
    driver.SetMathSettings(math);
    EXPECT_TRUE(driver.SendModbusAlarmSettings(0));
    EXPECT_EQ(Lines {}, SentWhileOpen()) << "a measured channel sends nothing";
    Mark();

    ASSERT_EQ(1, driver.GetExtraChannelMax());
    // Extra channels come after the measured and computation channels in the index.
    const int modbus = driver.GetChannelMax() + driver.GetCalcChannelMax();
    CMw100RangeInfo& r = Channel(modbus);
    r.RangeMin = 0;
    r.RangeMax = 1000;
    r.RangeFlp = 1;
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 900;
    // With -1 the driver finds the Modbus channel itself: the second computation channel, hence
    // A002 and its formula C001.
    ASSERT_TRUE(driver.SendModbusAlarmSettings(-1)) << driver.GetErrorText();
    EXPECT_EQ((Lines { "SOA002,ON,C001,0,1000,1,", "SAA002,1,H,900,OFF;SAA002,2,OFF;SAA002,3,OFF;SAA002,4,OFF" }),
        SentWhileOpen());
    EXPECT_FALSE(driver.IsConnected()) << "opened and closed around the send";
}

TEST_F(Alarms, KindsOfferedByChannel)
{
    EXPECT_EQ("High", driver.GetAlarmKindText(1));
    EXPECT_EQ("tL", driver.GetAlarmKindText(8));
    EXPECT_EQ("", driver.GetAlarmKindText(9));
    CMw100RangeInfo input;
    std::vector<int> types;
    driver.GetValueTypes(types, &input);
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 5, 6, 7, 8 }), types);
    CMw100RangeInfo math;
    math.Mode = "MATH";
    math.DeltaFlag = 1;
    // A delta computation offers kinds 3 and 4 in place of 5 and 6. The reused vector shows that
    // old entries are dropped.
    driver.GetValueTypes(types, &math);
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 7, 8 }), types);
}

} // namespace
} // namespace zmotest
