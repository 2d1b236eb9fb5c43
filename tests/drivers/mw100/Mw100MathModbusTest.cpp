#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100UnitFixture.h"

#include <algorithm>

namespace zmotest {
namespace {

TEST(Mw100UnitTexts, ConvertedCharacterByCharacterBothWays)
{
    struct Case {
        std::string program;
        std::string unit;
        std::string back;
    };
    const std::string halfDegree(1, static_cast<char>(0xDF));
    const Case cases[] = {
        { "℃", "^C", "℃" },
        { "kΩ", "kohm", "kΩ" },
        { "μSTR", "uSTR", "μSTR" },
        { halfDegree + "F", "^F", halfDegree + "F" },
        { "ＡＢ１", "AB1", "AB1" },
        { "m/s", "m/s", "m/s" },
        // Trail bytes 0x5E, 0x75 and 0xDF inside double-byte characters.
        { "運疫衣", "運疫衣", "運疫衣" },
        { "", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(c.unit, Mw100Protocol::UnitForDevice(c.program));
        EXPECT_EQ(c.back, Mw100Protocol::UnitFromDevice(c.unit));
    }
    EXPECT_EQ("μm/μs", Mw100Protocol::UnitFromDevice("um/us")) << "every u";
}

class MathSettings : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        driver.SetCalcEnable(1);
    }
    CalcChannelRecord& Channel(int number)
    {
        return driver.Context().MathSettings.Channels[static_cast<std::size_t>(number - 1)];
    }
    void SetChannel(int number, const std::string& formula, double min, double max, int decimals, const std::string& unit)
    {
        CalcChannelRecord& r = Channel(number);
        r.Mode = 1;
        r.Formula = formula;
        r.Min = min;
        r.Max = max;
        r.Flp = decimals;
        r.Unit = unit;
    }
    std::vector<std::string> SentWith(const std::string& prefix)
    {
        std::vector<std::string> lines = Received();
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                        [&prefix](const std::string& l) { return !Mw100Protocol::BeginsWith(l, prefix); }),
            lines.end());
        return lines;
    }
};

TEST_F(MathSettings, ChannelsGoOutAsCountsWithTheUnitsTextAndComeBack)
{
    SetChannel(3, "(A001+A002)/2", -1.5, 99.9, 1, "℃");
    SetChannel(4, "A003*K01", 2.3, 0.29, 1, "μm");
    SetChannel(5, "A001", 0.29, -0.29, 2, "");
    driver.Context().MathSettings.Constants[1] = "1.5";
    Unit().Status = 0x4;
    ASSERT_TRUE(driver.SendMathSettings(5)) << driver.GetErrorText();
    const Lines sent = SentWhileOpen();
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ((Lines { "EX1", "DS1" }), Lines(sent.begin(), sent.begin() + 2)) << "a computing unit is stopped first";
    EXPECT_EQ(Lines { "SKK02,1.5" }, SentWith("SKK"));
    EXPECT_EQ((Lines { "SOA001,OFF", "SOA002,OFF", "SOA003,ON,(A001+A002)/2,-15,999,1,^C", "SOA004,ON,A003*K01,23,3,1,um",
                  "SOA005,ON,A001,29,-29,2," }),
        SentWith("SOA"));
    EXPECT_FALSE(driver.IsConnected()) << "opened and closed by the send";

    const CMw100MathSettings stored = driver.Context().MathSettings;
    Channel(3) = CalcChannelRecord();
    driver.Context().MathSettings.Constants[1].clear();
    ASSERT_TRUE(driver.ReceiveMathSettings(5)) << driver.GetErrorText();
    EXPECT_EQ(stored.Channels[2], Channel(3));
    EXPECT_EQ("μm", Channel(4).Unit);
    EXPECT_DOUBLE_EQ(2.3, Channel(4).Min);
    EXPECT_EQ(Channel(1), CalcChannelRecord());
    EXPECT_EQ("1.5", driver.Context().MathSettings.Constants[1]);
}

TEST_F(MathSettings, ReadBackTakesOffLinesAndWholeLinesOfTheFirstChannels)
{
    SetChannel(2, "A002", 0, 1, 0, "V");
    SetChannel(3, "A003", 0, 1, 0, "V");
    const CalcChannelRecord partial = Channel(3);
    OpenUnit();
    simulator.ReplyNext("SO?",
        "EA\r\nSOA001,ON,A009*2,-1000,1000,2,um/s\r\nSOA002,OFF\r\nSOA003,ON,A004,1,2\r\n"
        "SOA004,ON,A001,1,2,0,V\r\nSO\r\nEN\r\n");
    simulator.ReplyNext("SK?", "EA\r\nSKK01,2.5  \r\nSKK61,1\r\nSKK02\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveMathSettings(3)) << driver.GetErrorText();
    EXPECT_EQ(1, Channel(1).Mode);
    EXPECT_EQ("A009*2", Channel(1).Formula);
    EXPECT_DOUBLE_EQ(-10.0, Channel(1).Min);
    EXPECT_DOUBLE_EQ(10.0, Channel(1).Max);
    EXPECT_EQ(2, Channel(1).Flp);
    EXPECT_EQ("μm/s", Channel(1).Unit);
    EXPECT_EQ(CalcChannelRecord(), Channel(2)) << "OFF";
    EXPECT_EQ(partial, Channel(3)) << "a line of five fields leaves its channel";
    EXPECT_EQ(0, Channel(4).Mode) << "beyond the channels asked for";
    EXPECT_EQ("2.5", driver.Context().MathSettings.Constants[0]);
    EXPECT_EQ("", driver.Context().MathSettings.Constants[1]);
}

TEST_F(MathSettings, WithoutComputationNothingIsSentAndEveryChannelReadsOff)
{
    SetChannel(2, "A002", 0, 1, 0, "V");
    driver.SetCalcEnable(0);
    EXPECT_TRUE(driver.SendMathSettings(60));
    EXPECT_TRUE(driver.ReceiveMathSettings(60));
    EXPECT_EQ(0, Channel(2).Mode);
    EXPECT_EQ("", Channel(2).Formula);
    EXPECT_EQ(0, simulator.Connections());
}

TEST_F(MathSettings, AFieldThatWouldEndOrChainTheCommandIsRefusedBeforeSending)
{
    struct Case {
        std::string formula;
        std::string unit;
        std::string constant;
        std::string field;
    };
    const Case cases[] = {
        { "A001;DS0", "V", "", "A001 演算式" },
        { "A001", "V\r\nDS0", "", "A001 単位" },
        { "A001", "V", "1\nDS0", "K03" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SetChannel(1, c.formula, 0, 1, 0, c.unit);
        driver.Context().MathSettings.Constants[2] = c.constant;
        EXPECT_FALSE(driver.SendMathSettings(60));
        EXPECT_EQ(-8, driver.CheckConfiguration());
        EXPECT_NE(std::string::npos, driver.GetErrorText().find(c.field)) << driver.GetErrorText();
        EXPECT_FALSE(driver.SendModbusSettings());
    }
    EXPECT_EQ(0, simulator.Connections());
}

TEST_F(MathSettings, ARefusedLineEndsTheSendOnAnOpenLineLeftOpen)
{
    SetChannel(2, "A002", 0, 1, 0, "V");
    OpenUnit();
    simulator.ReplyNext("SOA002", "E1 301\r\n");
    EXPECT_FALSE(driver.SendMathSettings(10));
    EXPECT_EQ("E1 301", driver.GetErrorText());
    EXPECT_EQ((Lines { "SOA001,OFF", "SOA002,ON,A002,0,1,0,V" }), SentWith("SOA"));
    EXPECT_TRUE(driver.IsConnected());
}

class ModbusSettings : public MathSettings {
protected:
    void SetUp() override
    {
        MathSettings::SetUp();
        CMw100ModbusSettings& s = Settings();
        s.Master = 1;
        s.Client = 1;
        s.MasterInterval = "100mS";
        s.MasterTimeOut = "1S";
        s.MasterRetry = "2";
        s.MasterRecoverTime = "5";
        s.MasterWait = "10mS";
        s.ClientInterval = "500mS";
        s.ClientRecoverTime = "3";
        s.ClientKeepTime = "FOREVER";
        s.MasterCommands[0].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
        s.ClientCommands[4].Fields = { "WRITE", "2", "40001", "FLOAT_B", "C010", "C011" };
        s.Servers[1].Fields = { "192.168.1.20", "502", "1" };
    }
    CMw100ModbusSettings& Settings() { return driver.Context().ModbusSettings; }
};

TEST_F(ModbusSettings, MasterAndClientTablesGoOutAndComeBackThenTheComputation)
{
    SetChannel(61, "C001*2", 0, 10, 1, "V");
    driver.SetCalcEnable(0);
    ASSERT_TRUE(driver.SendModbusSettings()) << driver.GetErrorText();
    const Lines sent = SentWhileOpen();
    ASSERT_GE(sent.size(), 4U);
    EXPECT_EQ("WC?", sent[0]);
    EXPECT_EQ("WCMODBUS_M,ON", sent[1]);
    EXPECT_EQ("WA100mS,1S,2,5,10mS", sent[2]);
    const Lines wb = SentWith("WB");
    ASSERT_EQ(100U, wb.size());
    EXPECT_EQ("WB001,ON,READ,1,30001,INT16,C001,C002", wb[0]);
    EXPECT_EQ("WB002,OFF", wb[1]);
    EXPECT_EQ(Lines { "WD500mS,3,FOREVER" }, SentWith("WD"));
    EXPECT_EQ(Lines { "WE02,192.168.1.20,502,1" }, SentWith("WE"));
    EXPECT_EQ("WF005,ON,WRITE,2,40001,FLOAT_B,C010,C011", SentWith("WF")[4]);
    EXPECT_EQ(1, driver.GetCalcEnable()) << "switched on by the tables";
    EXPECT_EQ(Lines { "SOA061,ON,C001*2,0,100,1,V" }, SentWith("SOA061"));
    EXPECT_TRUE(Unit().MasterOn);
    EXPECT_TRUE(Unit().ClientOn);

    const CMw100ModbusSettings expected = Settings();
    Settings() = CMw100ModbusSettings();
    Channel(61) = CalcChannelRecord();
    driver.SetCalcEnable(0);
    ASSERT_TRUE(driver.ReceiveModbusSettings()) << driver.GetErrorText();
    EXPECT_EQ(expected.MasterCommands, Settings().MasterCommands);
    EXPECT_EQ(expected.ClientCommands, Settings().ClientCommands);
    EXPECT_EQ(expected.Servers, Settings().Servers);
    EXPECT_EQ("100mS", Settings().MasterInterval);
    EXPECT_EQ("10mS", Settings().MasterWait);
    EXPECT_EQ("FOREVER", Settings().ClientKeepTime);
    EXPECT_EQ(1, Settings().Master);
    EXPECT_EQ(1, Settings().Client);
    EXPECT_EQ(1, driver.GetCalcEnable());
    EXPECT_EQ("C001*2", Channel(61).Formula);
}

TEST_F(ModbusSettings, AFunctionTheUnitLacksGetsNoLinesAndOffFunctionsOneLine)
{
    Unit().HasClient = false;
    Settings().Master = 0;
    ASSERT_TRUE(driver.SendModbusSettings()) << driver.GetErrorText();
    EXPECT_EQ(Lines { "WCMODBUS_M,OFF" }, SentWith("WCMODBUS"));
    EXPECT_EQ(Lines {}, SentWith("WA"));
    EXPECT_EQ(Lines {}, SentWith("WB"));
    EXPECT_EQ(Lines {}, SentWith("WD"));
    EXPECT_EQ(Lines {}, SentWith("WE"));
    EXPECT_EQ(Lines {}, SentWith("WF"));
}

TEST_F(ModbusSettings, ARefusedCommandEndsTheTransferWithTheReply)
{
    simulator.ReplyNext("WB003", "E1 402\r\n");
    EXPECT_FALSE(driver.SendModbusSettings());
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("E1 402", driver.GetErrorText());
    EXPECT_EQ(3U, SentWith("WB").size());
    EXPECT_EQ(Lines {}, SentWith("WD"));
    EXPECT_EQ(Lines {}, SentWith("SOA"));
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(ModbusSettings, ReadBackSkipsCommandNumbersOutsideTheTable)
{
    OpenUnit();
    Unit().MasterOn = true;
    Unit().ClientOn = false;
    Unit().Stored["WA"] = "WA1S,2S,3,4,5mS";
    simulator.ReplyNext("WB?", "EA\r\nWB000,ON,READ,1,2,INT16,C001,C001\r\nWB101,ON,READ,1,2,INT16,C001,C001\r\n"
                               "WB002,ON,READ,7,8,UINT16,C003,C004\r\nWB001,ON,READ\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveModbusSettings()) << driver.GetErrorText();
    EXPECT_EQ(ModbusCommandRecord(), Settings().MasterCommands[0]) << "too few fields read as OFF";
    EXPECT_EQ((std::array<std::string, 6> { "READ", "7", "8", "UINT16", "C003", "C004" }),
        Settings().MasterCommands[1].Fields);
    EXPECT_EQ("2S", Settings().MasterTimeOut);
    EXPECT_EQ(0, Settings().Client);
    EXPECT_EQ("500mS", Settings().ClientInterval) << "client tables not read";
    EXPECT_TRUE(driver.IsConnected());
}

TEST_F(ModbusSettings, ServersReadBackWithUnit255ByDefault)
{
    Unit().MasterOn = false;
    Unit().ClientOn = true;
    Unit().Stored["WD"] = "WD1S,2,10";
    simulator.ReplyNext("WE?", "EA\r\nWE01,10.0.0.1,502\r\nWE03,10.0.0.3,503,7\r\nWE04,x\r\nWE11,10.0.0.11,1,1\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveModbusSettings()) << driver.GetErrorText();
    EXPECT_EQ((std::array<std::string, 3> { "10.0.0.1", "502", "255" }), Settings().Servers[0].Fields);
    EXPECT_EQ((std::array<std::string, 3> { "10.0.0.3", "503", "7" }), Settings().Servers[2].Fields);
    EXPECT_EQ(ModbusServerRecord(), Settings().Servers[3]);
    EXPECT_EQ("10", Settings().ClientKeepTime);
}

TEST_F(ModbusSettings, UnreachableOrSilentUnitsFailTheReadBack)
{
    simulator.ReplyNext("WA?", "EA\r\nEN\r\n");
    Unit().MasterOn = true;
    EXPECT_FALSE(driver.ReceiveModbusSettings());
    EXPECT_FALSE(driver.IsConnected());
    simulator.Stop();
    EXPECT_FALSE(driver.ReceiveModbusSettings());
    EXPECT_FALSE(driver.SendModbusSettings());
}

TEST_F(ModbusSettings, TheServerSettingBeforeAMeasurement)
{
    struct Case {
        int mode;
        std::string refusal;
        bool result;
        std::string line;
    };
    const Case cases[] = {
        { 1, "", true, "WSMODBUS,ON,5020" },
        { 0, "", true, "WSMODBUS,OFF" },
        { 0, "E1 404\r\n", true, "WSMODBUS,OFF" },
        { 1, "E1 404\r\n", false, "WSMODBUS,ON,5020" },
    };
    Settings().ServerPortNo = 5020;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + c.refusal);
        Mark();
        driver.SetModbusServerMode(c.mode);
        EXPECT_EQ(c.mode, driver.GetModbusServerMode());
        if (!c.refusal.empty())
            simulator.ReplyNext("WSMODBUS", c.refusal);
        EXPECT_EQ(c.result, driver.SendModbusServerSetting());
        EXPECT_EQ(Lines { c.line }, SentWith("WS"));
        EXPECT_FALSE(driver.IsConnected());
    }
    OpenUnit();
    driver.Context().UnitRunning = 1;
    EXPECT_TRUE(driver.SendModbusServerSetting());
    EXPECT_EQ(Lines {}, SentWith("WS"));
    EXPECT_TRUE(driver.IsConnected());
    driver.Close();
    simulator.Stop();
    EXPECT_TRUE(driver.SendModbusServerSetting()) << "no line, no setting";
}

} // namespace
} // namespace zmotest
