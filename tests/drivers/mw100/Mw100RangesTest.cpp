#include "acquisition/engine/CAllLogger.h"
#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using namespace Mw100Models;

// A universal module in slot 0, a DI module in slot 1, a pulse module in
// slot 2 and a DO module in slot 3.
class Ranges : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        driver.SetModuleType(0, kUniversalM10);
        driver.SetModuleType(1, kDigital);
        driver.SetModuleType(2, kPulse);
        driver.SetModuleType(3, kDoModule);
    }
    CMw100RangeInfo& Channel(int index) { return *static_cast<CMw100RangeInfo*>(driver.GetRangeInfo(index)); }
    void SetVolt(int index)
    {
        CMw100RangeInfo& r = Channel(index);
        r.Mode = "VOLT";
        r.Range = "2V";
        r.RangeMin = -20000;
        r.RangeMax = 20000;
        r.RangeFlp = 4;
    }
    void SetAlarm(int index, int level, int kind, int value, const std::string& relay = "")
    {
        CMw100RangeInfo& r = Channel(index);
        r.AlarmType[level - 1] = kind;
        r.AlarmValue[level - 1] = value;
        r.AlarmRelayNo[level - 1] = relay;
    }
    std::string SentLine(int index)
    {
        Mark();
        EXPECT_TRUE(driver.SendRangeInfo(index)) << driver.GetErrorText();
        const Lines sent = Sent();
        return sent.empty() ? std::string() : sent.back();
    }
};

TEST_F(Ranges, AnInputChannelGoesOutAsOneLineOfItsPieces)
{
    SetVolt(0);
    SetAlarm(0, 1, 1, 15000);
    SetAlarm(0, 2, 2, -15000);
    OpenUnit();
    EXPECT_EQ("SR001,VOLT,2V,-20000,20000,OFF;SA001,1,H,15000,OFF;SA001,2,L,-15000,OFF;SA001,3,OFF;SA001,4,OFF;"
              "VA001,1,0;VA001,2,0;SF001,0",
        SentLine(0));
    EXPECT_EQ("SR001,VOLT,2V,-20000,20000,OFF;SA001,1,H,15000,OFF;SA001,2,L,-15000,OFF;SA001,3,OFF;SA001,4,OFF;"
              "VA001,1,0;VA001,2,0;SF001,0",
        simulator.Received().back());
}

TEST_F(Ranges, LinesByTypeAndRelay)
{
    CMw100DoInfo com;
    com.Reset(CMw100DoInfo::kCom);
    driver.SetDoInfo(32, com);
    CMw100RangeInfo& rrjc = Channel(1);
    rrjc.Mode = "RRJC";
    rrjc.Range = "TYPE K";
    rrjc.RangeMin = -2000;
    rrjc.RangeMax = 13700;
    CMw100RangeInfo& skip = Channel(2);
    skip.Mode = "SKIP";
    SetAlarm(2, 2, 1, 5);
    skip.AlarmHist[1] = 3;
    skip.RangeFlp = 1;
    SetVolt(3);
    SetAlarm(3, 1, 1, 10, "0105");
    SetAlarm(3, 2, 1, 10, "0005");
    SetAlarm(3, 3, 1, 10, "0032");
    CMw100RangeInfo& pulse = Channel(20);
    pulse.Mode = "PULSE";
    pulse.Range = "LEVEL";
    pulse.RangeMin = 0;
    pulse.RangeMax = 30000;
    pulse.ChatFilter = 1;
    pulse.Filter = 7;
    OpenUnit();
    EXPECT_EQ("SR002,RRJC,K,-2000,13700,001;SA002,1,OFF;SA002,2,OFF;SA002,3,OFF;SA002,4,OFF;SF002,0;XB002,OFF;XJ002,INT",
        SentLine(1));
    EXPECT_EQ(1, rrjc.RRJCChannel) << "reference 0 is stored as 1";
    EXPECT_EQ("SR003,SKIP;SA003,1,OFF;SA003,2,OFF;SA003,3,OFF;SA003,4,OFF;VA003,2,30;SF003,0", SentLine(2));
    EXPECT_EQ("SR004,VOLT,2V,-20000,20000,OFF;SA004,1,H,10,OFF;SA004,2,H,10,05;SA004,3,H,10,OFF;SA004,4,OFF;"
              "VA004,1,0;VA004,2,0;VA004,3,0;SF004,0",
        SentLine(3))
        << "another unit's relay and a COM output go out OFF";
    EXPECT_EQ("SR011,DI,LEVEL,0,1,OFF;SA011,1,OFF;SA011,2,OFF;SA011,3,OFF;SA011,4,OFF", SentLine(10))
        << "no filter on a DI module";
    EXPECT_EQ("SR021,PULSE,LEVEL,0,30000,OFF;SA021,1,OFF;SA021,2,OFF;SA021,3,OFF;SA021,4,OFF;SF021,100;PF021,ON",
        SentLine(20));
    driver.SetModbusServerMode(1);
    EXPECT_EQ("SR004,VOLT,2V,-20000,20000,OFF;SA004,1,H,10,OFF;SA004,2,H,10,OFF;SA004,3,H,10,OFF;SA004,4,OFF;"
              "VA004,1,0;VA004,2,0;VA004,3,0;SF004,0",
        SentLine(3));
}

TEST_F(Ranges, SettingsComeBackAsTheyWereSent)
{
    CMw100RangeInfo& scaled = Channel(0);
    SetVolt(0);
    scaled.Scale = 1;
    scaled.ScaleMin = -500;
    scaled.ScaleMax = 1500;
    scaled.ScalePoint = 1;
    scaled.Unit = "℃";
    scaled.Filter = 3;
    SetAlarm(0, 1, 1, 1200, "0005");
    SetAlarm(0, 4, 8, -100);
    scaled.AlarmHist[0] = 2;
    CMw100RangeInfo& tc = Channel(1);
    tc.Mode = "TC";
    tc.Range = "TYPE K";
    tc.RangeMin = -2000;
    tc.RangeMax = 13700;
    tc.RangeFlp = 1;
    tc.Unit = "℃";
    tc.ScaleMin = -2000;
    tc.ScaleMax = 13700;
    tc.ScalePoint = 1;
    tc.Burnout = 1;
    tc.RjcType = 1;
    tc.RjcValue = -150;
    CMw100RangeInfo& rrjc = Channel(2);
    rrjc = tc;
    rrjc.LoggerChannel = 3;
    rrjc.Mode = "RRJC";
    rrjc.RRJCFlag = 1;
    rrjc.RRJCChannel = 2;
    rrjc.Burnout = 2;
    rrjc.RjcType = 0;
    rrjc.RjcValue = 0;
    CMw100RangeInfo& delta = Channel(3);
    SetVolt(3);
    delta.ScaleMin = -20000;
    delta.ScaleMax = 20000;
    delta.ScalePoint = 4;
    delta.Unit = "V";
    delta.DeltaFlag = 1;
    delta.DeltaChannel = 1;
    CMw100RangeInfo& pulse = Channel(20);
    pulse.Mode = "PULSE";
    pulse.Range = "LEVEL";
    pulse.RangeMin = 0;
    pulse.RangeMax = 30000;
    pulse.ScaleMax = 30000;
    pulse.ChatFilter = 1;
    OpenUnit();
    const std::vector<int> channels { 0, 1, 2, 3, 20 };
    std::vector<CMw100RangeInfo> sent;
    for (const int k : channels) {
        ASSERT_TRUE(driver.SendRangeInfo(k)) << driver.GetErrorText();
        sent.push_back(Channel(k));
        CMw100RangeInfo blank;
        blank.LoggerChannel = Channel(k).LoggerChannel;
        blank.ModuleType = Channel(k).ModuleType;
        blank.Unit = k == 0 ? "" : "x";
        Channel(k).Assign(blank);
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        SCOPED_TRACE(channels[i]);
        ASSERT_TRUE(driver.ReceiveRangeInfo(channels[i])) << driver.GetErrorText();
        EXPECT_TRUE(sent[i].IsEqualFull(Channel(channels[i])));
        EXPECT_EQ(sent[i].Unit, Channel(channels[i]).Unit);
        EXPECT_EQ(sent[i].Filter, Channel(channels[i]).Filter);
        EXPECT_EQ(sent[i].RjcValue, Channel(channels[i]).RjcValue);
        EXPECT_EQ(sent[i].AlarmHist[0], Channel(channels[i]).AlarmHist[0]);
    }
}

TEST_F(Ranges, AComputationChannelSendsItsSpanAndAlarmsAndComesBack)
{
    driver.SetCalcEnable(1);
    Unit().CalcChannels[4].On = true;
    CMw100MathSettings math;
    math.Channels[4].Mode = 1;
    math.Channels[4].Formula = "A001*2";
    driver.SetMathSettings(math);
    const int index = driver.GetChannelMax();
    CMw100RangeInfo& r = Channel(index);
    r.RangeMin = 29;
    r.RangeMax = 1000;
    r.RangeFlp = 2;
    r.Unit = "μV";
    SetAlarm(index, 1, 2, 50, "0005");
    SetAlarm(index, 3, 1, 900);
    OpenUnit();
    ASSERT_TRUE(driver.SendRangeInfo(index)) << driver.GetErrorText();
    EXPECT_EQ((Lines { "SOA005,ON,A001*2,29,1000,2,uV", "SAA005,1,L,50,05;SAA005,2,OFF;SAA005,3,H,900,OFF;SAA005,4,OFF" }),
        Sent());
    const CMw100RangeInfo sent = r;
    r.AlarmType[0] = 0;
    r.RangeMin = 0;
    r.Unit.clear();
    ASSERT_TRUE(driver.ReceiveRangeInfo(index)) << driver.GetErrorText();
    EXPECT_TRUE(sent.IsEqualFull(r));
    EXPECT_EQ("μV", r.Unit);
    EXPECT_DOUBLE_EQ(0.29, driver.Context().MathSettings.Channels[4].Min);

    driver.Context().CalcChannelNo[0] = -1;
    Mark();
    EXPECT_TRUE(driver.SendRangeInfo(index));
    EXPECT_TRUE(driver.ReceiveRangeInfo(index));
    EXPECT_EQ(Lines {}, Sent()) << "no unit channel, no command";
}

TEST_F(Ranges, RepliesReadAsThePartsOfTheRecord)
{
    OpenUnit();
    struct Case {
        const char* query;
        std::string reply;
    };
    simulator.ReplyNext("SR001?", "EA\r\nSR001,SKIP\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveRangeInfo(0)) << driver.GetErrorText();
    EXPECT_EQ("SKIP", Channel(0).Mode);
    EXPECT_EQ("", Channel(0).Range);

    CMw100RangeInfo& tc = Channel(1);
    tc.Mode = "TC";
    for (const auto& [reply, value] : { std::pair { "XJ002,EXT,30000", 20000 }, { "XJ002,ext,-25000", -20000 },
             { "XJ002,EXT", 0 }, { "XJ002,INT,500", 0 } }) {
        SCOPED_TRACE(reply);
        simulator.ReplyNext("SR002?", "EA\r\nSR002,TC,K,-2000,13700,OFF\r\nEN\r\n");
        simulator.ReplyNext("XJ002?", std::string("EA\r\n") + reply + "\r\nEN\r\n");
        ASSERT_TRUE(driver.ReceiveRangeInfo(1)) << driver.GetErrorText();
        EXPECT_EQ(value, tc.RjcValue);
        EXPECT_EQ("TYPE K", tc.Range);
        EXPECT_EQ(1, tc.RangeFlp);
    }

    simulator.ReplyNext("SR002?", "EA\r\nSR002,TC,K,-2000,13700,SCALE,1\r\nEN\r\n");
    EXPECT_FALSE(driver.ReceiveRangeInfo(1)) << "a SCALE reply lacking its fields";
    EXPECT_EQ("CH2 SR002,TC,K,-2000,13700,SCALE,1", driver.GetErrorText());
    simulator.ReplyNext("SR002?", "E1 404\r\n");
    EXPECT_FALSE(driver.ReceiveRangeInfo(1));
    EXPECT_EQ("CH2 E1 404", driver.GetErrorText());
}

TEST_F(Ranges, AServingUnitKeepsItsAlarmKindsWhenTheUnitReportsOff)
{
    SetVolt(0);
    SetAlarm(0, 1, 1, 70, "0005");
    SetAlarm(0, 2, 2, 80, "0007");
    OpenUnit();
    ASSERT_TRUE(driver.SendRangeInfo(0)) << driver.GetErrorText();
    simulator.ReplyNext("SA001?", "EA\r\nSA001,1,OFF\r\nSA001,2,H,5,OFF\r\nSA001,5,H,1,OFF\r\nSA001,3\r\nEN\r\n");
    driver.SetModbusServerMode(1);
    ASSERT_TRUE(driver.ReceiveRangeInfo(0)) << driver.GetErrorText();
    EXPECT_EQ(1, Channel(0).AlarmType[0]);
    EXPECT_EQ(70, Channel(0).AlarmValue[0]);
    EXPECT_EQ(1, Channel(0).AlarmType[1]);
    EXPECT_EQ(80, Channel(0).AlarmValue[1]) << "a server takes no values";

    driver.SetModbusServerMode(0);
    simulator.ReplyNext("SA001?", "EA\r\nSA001,1,OFF\r\nSA001,2,DL,5,OFF\r\nSA001,3,TH,6,09\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveRangeInfo(0)) << driver.GetErrorText();
    EXPECT_EQ(0, Channel(0).AlarmType[0]);
    EXPECT_EQ(4, Channel(0).AlarmType[1]);
    EXPECT_EQ("", Channel(0).AlarmRelayNo[1]) << "this unit's relay cleared by OFF";
    EXPECT_EQ(7, Channel(0).AlarmType[2]);
    EXPECT_EQ("0009", Channel(0).AlarmRelayNo[2]) << "read back in the program's form";
}

TEST_F(Ranges, NothingGoesOutWhenTheUnitCannotOrNeedNotTakeIt)
{
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.SendRangeInfo(-1));
    EXPECT_TRUE(driver.ReceiveRangeInfo(-1));
    EXPECT_EQ(0, simulator.Connections());
    driver.SetEnabled(true);
    EXPECT_FALSE(driver.SendRangeInfo(0)) << "line closed";

    Unit().Status = 0x4;
    OpenUnit();
    driver.Context().Prepared = 1;
    EXPECT_TRUE(driver.SendRangeInfo(-1));
    EXPECT_EQ(Lines {}, Sent()) << "a running unit keeps its settings";

    driver.Context().Prepared = 0;
    Channel(0).Scale = 1;
    Channel(0).Unit = "m;DS0";
    EXPECT_FALSE(driver.SendRangeInfo(0));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ(Lines {}, Sent()) << "a unit text that would chain a command";
}

TEST_F(Ranges, AllChannelsInOrderAndARefusalNamesTheChannel)
{
    OpenUnit();
    simulator.ReplyNext("SR003", "E1 112\r\n");
    EXPECT_FALSE(driver.SendRangeInfo(-1));
    EXPECT_EQ("CH3 " + CMw100::ParseErrorReply("E1 112"), driver.GetErrorText());
    EXPECT_EQ(3U, Sent().size());
    EXPECT_TRUE(driver.IsConnected()) << "the line stays open";
    Mark();
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    EXPECT_EQ(static_cast<std::size_t>(driver.GetChannelMax()), Sent().size());
    ASSERT_TRUE(driver.ReceiveRangeInfo(-1)) << driver.GetErrorText();
}

} // namespace
} // namespace zmotest

namespace zmotest {
namespace {

// A second unit served by the first one over Modbus.
TEST(Mw100ServedUnit, ASentChannelIsMirroredIntoTheServingUnit)
{
    Mw100TestHost host;
    zmosim::Mw100Simulator first;
    zmosim::Mw100Simulator second;
    ASSERT_TRUE(first.StartTcp());
    ASSERT_TRUE(second.StartTcp());
    CAllLogger devices;
    auto* serving = new CMw100;
    auto* served = new CMw100;
    serving->SetIPAddress("127.0.0.1");
    serving->SetPort(first.Port());
    served->SetIPAddress("127.0.0.1");
    served->SetPort(second.Port());
    devices.AddLogger(serving);
    devices.AddLogger(served);
    served->SetModuleType(0, Mw100Models::kUniversalM10);
    served->SetModbusServerMode(1);
    served->SetSequenceChannel(0, 7);
    CMw100RangeInfo& r = *static_cast<CMw100RangeInfo*>(served->GetRangeInfo(0));
    ASSERT_TRUE(served->Open());
    r.AlarmType[0] = 1;
    r.AlarmValue[0] = 1234;
    ASSERT_TRUE(served->SendRangeInfo(0)) << served->GetErrorText();
    const CMw100RangeInfo& copied = *static_cast<CMw100RangeInfo*>(serving->GetRangeInfo(7));
    EXPECT_EQ(1, copied.AlarmType[0]);
    EXPECT_EQ(1234, copied.AlarmValue[0]);
    EXPECT_EQ(1, first.Connections()) << "the serving unit is reached for its Modbus alarms";
    EXPECT_FALSE(serving->IsConnected());
    served->Close();
    first.Stop();
    second.Stop();
}

} // namespace
} // namespace zmotest
