#include "acquisition/engine/CAllLogger.h"
#include "core/OperationLog.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/SettingsFileLines.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Mx100Models;

TEST(Mx100Settings, StoredValuesAsTheReadersTakeThem)
{
    struct Case {
        const char* what;
        const char* lines;
        std::function<void(const Mx100Context&, CMx100&)> check;
    };
    const Case cases[] = {
        { "no SelInterval", "[BasicSetting]\r\nLoggerType=3\r\n",
            [](const Mx100Context& c, CMx100& driver) {
                EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), c.SelInterval);
                EXPECT_EQ((std::array<int, 6> { 1000, 1000, 1000, 1000, 1000, 1000 }), c.ModuleInterval);
                EXPECT_EQ(9, driver.GetLoggerType());
                EXPECT_EQ(0x41, c.DoInfo[0].Type);
                EXPECT_EQ(0x21, c.AoPwmInfo[59].Type);
                EXPECT_EQ(10000, c.AoPwmInfo[59].Max);
                EXPECT_EQ(-10000, c.AoPwmInfo[59].Min);
                EXPECT_EQ(10, c.AoPwmInfo[59].Hz);
            } },
        { "a first interval 0", "[BasicSetting]\r\nSelInterval=0,300,400\r\n",
            [](const Mx100Context& c, CMx100&) { EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), c.SelInterval); } },
        { "module intervals", "[BasicSetting]\r\nSelInterval=10,300,400\r\nModuleInterval=5,100,0,2000,9,10\r\n",
            [](const Mx100Context& c, CMx100&) {
                EXPECT_EQ((std::array<int, 3> { 10, 300, 400 }), c.SelInterval);
                EXPECT_EQ((std::array<int, 6> { 1000, 100, 1000, 2000, 1000, 10 }), c.ModuleInterval);
            } },
        { "identity", "[BasicSetting]\r\nMacAddress=0,0,100,-127,35,69\r\nSerial=S5N1\r\nHostName=mx-a\r\n",
            [](const Mx100Context& c, CMx100&) {
                EXPECT_EQ((std::array<BYTE, 6> { 0, 0, 100, 0x81, 35, 69 }), c.MacAddress);
                EXPECT_EQ("S5N1", c.Serial);
                EXPECT_EQ("mx-a", c.HostName);
            } },
        { "relays", "[BasicSetting]\r\nChannelMax=1\r\n[ChannelInfo01]\r\nAlarmRelayNo=0105,105,,0203\r\nMode=TC\r\n",
            [](const Mx100Context& c, CMx100&) {
                const CMx100RangeInfo& r = c.RangeInfo[0];
                EXPECT_EQ("TC", r.Mode);
                EXPECT_EQ("0105", r.AlarmRelayNo[0]);
                EXPECT_EQ("", r.AlarmRelayNo[1]);
                EXPECT_EQ("", r.AlarmRelayNo[2]);
                EXPECT_EQ("0203", r.AlarmRelayNo[3]);
                EXPECT_EQ(9, r.LoggerType);
                EXPECT_EQ(0, r.LoggerChannel);
            } },
        { "outputs",
            "[DOInfo01]\r\nType=0\r\nHold=1\r\n[DOInfo02]\r\nType=66\r\n[AOPWMInfo01]\r\nMax=12.5\r\nPresetValue=1.2345\r\n"
            "Hz=12.9\r\nMin=-0.0019\r\n[AOPWMInfo02]\r\nType=97\r\nRefChannel=3\r\n",
            [](const Mx100Context& c, CMx100&) {
                EXPECT_EQ(0x41, c.DoInfo[0].Type);
                EXPECT_EQ(1, c.DoInfo[0].Hold);
                EXPECT_EQ(0x42, c.DoInfo[1].Type);
                EXPECT_EQ(12500, c.AoPwmInfo[0].Max);
                EXPECT_EQ(1234, c.AoPwmInfo[0].PresetValue);
                EXPECT_EQ(12, c.AoPwmInfo[0].Hz);
                EXPECT_EQ(-1, c.AoPwmInfo[0].Min) << "truncated toward zero";
                EXPECT_EQ(0x61, c.AoPwmInfo[1].Type);
                EXPECT_EQ(3, c.AoPwmInfo[1].RefChannel);
                EXPECT_EQ(10000, c.AoPwmInfo[1].Max);
                EXPECT_EQ(-10000, c.AoPwmInfo[1].Min);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMx100 driver;
        driver.Context().SelInterval = { 7, 7, 7 };
        zmotest::LoadSettingsLines(driver, c.lines);
        c.check(driver.Context(), driver);
    }
}

TEST(Mx100Settings, ChannelMaxBoundsTheSectionsReadAndIsLimitedToTheRecords)
{
    SetLogFolder(zmotest::TestFolder());
    CMx100 driver;
    for (CMx100RangeInfo& r : driver.Context().RangeInfo)
        r.Mode = "STRAIN";
    zmotest::LoadSettingsLines(driver,
        "[BasicSetting]\r\nChannelMax=3\r\nModuleType=-268428272,0,0,0,0,0\r\n"
        "[ChannelInfo01]\r\nMode=TC\r\n[ChannelInfo03]\r\nMode=DI\r\n[ChannelInfo04]\r\nMode=VOLT\r\n");
    EXPECT_EQ(3, driver.GetChannelMax());
    EXPECT_EQ(kUniversalM10, driver.GetModuleType(0));
    EXPECT_EQ("TC", driver.Context().RangeInfo[0].Mode);
    EXPECT_EQ("", driver.Context().RangeInfo[1].Mode) << "a missing section reads the defaults";
    EXPECT_EQ("DI", driver.Context().RangeInfo[2].Mode) << "nothing is rebuilt";
    EXPECT_EQ("STRAIN", driver.Context().RangeInfo[3].Mode);
    EXPECT_EQ("STRAIN", driver.Context().RangeInfo[59].Mode);

    zmotest::LoadSettingsLines(
        driver, "[BasicSetting]\r\nChannelMax=75\r\n[ChannelInfo60]\r\nMode=PULSE\r\n[ChannelInfo61]\r\nMode=TC\r\n");
    EXPECT_EQ(60, driver.GetChannelMax());
    EXPECT_EQ("PULSE", driver.Context().RangeInfo[59].Mode);
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("ChannelMax 75 を 60 に制限しました"));
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nChannelMax=-4\r\n");
    EXPECT_EQ(0, driver.GetChannelMax());
}

// The channels after the inputs are asked for by their record, as the inputs are.
TEST(Mx100Settings, MathAndCommunicationChannelsAreLimitedToTheRecordsLeftAfterTheInputs)
{
    SetLogFolder(zmotest::TestFolder());
    struct Case {
        const char* lines;
        int calc;
        int com;
    };
    const Case cases[] = {
        { "ChannelMax=60\r\nCalcChannelMax=2\r\nComChannelMax=1\r\n", 0, 0 },
        { "ChannelMax=50\r\nCalcChannelMax=8\r\nComChannelMax=4\r\n", 8, 2 },
        { "ChannelMax=10\r\nCalcChannelMax=-3\r\nComChannelMax=2147483647\r\n", 0, 50 },
        { "ChannelMax=10\r\nCalcChannelMax=2\r\nComChannelMax=3\r\n", 2, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CMx100 driver;
        zmotest::LoadSettingsLines(driver, std::string("[BasicSetting]\r\n") + c.lines);
        EXPECT_EQ(c.calc, driver.GetCalcChannelMax());
        EXPECT_EQ(c.com, driver.GetComChannelMax());
        const int channels = driver.GetChannelMax() + driver.GetCalcChannelMax() + driver.GetComChannelMax();
        EXPECT_LE(channels, static_cast<int>(driver.Context().RangeInfo.size()));
        for (int channel = 0; channel < channels; ++channel)
            driver.GetChannelKind(channel);
    }
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("MX100 の演算チャネル数 2 と通信チャネル数 1 を 0 と 0 に制限しました"));
}

void Configure(CMx100& driver)
{
    driver.SetLoggerID("MX01");
    driver.SetSubnetMask("255.255.255.0");
    driver.SetGateway("0.0.0.0");
    driver.SetModuleType(0, kUniversalM10);
    driver.SetModuleType(1, kDoModule);
    driver.SetModuleType(2, kAoModule);
    Mx100Context& c = driver.Context();
    c.SelInterval = { 100, 1000, 2000 };
    // Stored intervals below 10 read as 1000: these come back as written.
    c.ModuleInterval = { 100, 1000, 1000, 1000, 1000, 1000 };
    c.CFInfoOk = 1;
    c.CFInfoMaxSize = 2048;
    c.CFInfoWriteMode = 1;
    c.MacAddress = { 0, 0, 0x64, 0xE1, 0x23, 0x45 };
    c.Serial = "S5N912345";
    c.HostName = "ライン1";
    CMx100RangeInfo& r = c.RangeInfo[2];
    r.Mode = "TC";
    r.Range = "Type-K";
    r.RangeMin = -2000;
    r.RangeMax = 13700;
    r.RangeFlp = 1;
    r.Scale = 1;
    r.ScaleMin = -5;
    r.ScaleMax = 250;
    r.ScalePoint = 1;
    r.Unit = "℃";
    r.AlarmType[3] = 2;
    r.AlarmValue[3] = 100;
    r.AlarmHist[3] = 5;
    r.AlarmRelayNo[3] = "0112";
    r.AlarmColor[3] = 0x00FF00;
    r.RRJCChannel = 4;
    r.Filter = 2;
    r.Burnout = 1;
    r.RjcType = 1;
    r.RjcValue = -30;
    c.DoInfo[12].Init(CMx100DoInfo::kError);
    c.DoInfo[12].Hold = 1;
    c.AoPwmInfo[21].Init(CMx100AoPwmInfo::kAoTransmit);
    c.AoPwmInfo[21].Range = 1;
    c.AoPwmInfo[21].Max = 12500;
    c.AoPwmInfo[21].PresetValue = 1234;
    c.AoPwmInfo[21].RefChannel = 3;
}

void ExpectSameSettings(const Mx100Context& a, const Mx100Context& b)
{
    for (std::size_t i = 0; i < a.RangeInfo.size(); ++i) {
        const CMx100RangeInfo& x = a.RangeInfo[i];
        const CMx100RangeInfo& y = b.RangeInfo[i];
        ASSERT_TRUE(x.IsEqual(y)) << i;
        ASSERT_EQ(std::tie(x.RRJCFlag, x.RRJCChannel, x.Filter, x.Burnout, x.RjcType, x.RjcValue),
            std::tie(y.RRJCFlag, y.RRJCChannel, y.Filter, y.Burnout, y.RjcType, y.RjcValue))
            << i;
    }
    EXPECT_EQ(a.ModuleType, b.ModuleType);
    EXPECT_EQ(a.SelInterval, b.SelInterval);
    EXPECT_EQ(a.ModuleInterval, b.ModuleInterval);
    EXPECT_EQ(std::tie(a.CFInfoOk, a.CFInfoEnable, a.CFInfoMaxSize, a.CFInfoFreeSize, a.CFInfoWriteMode),
        std::tie(b.CFInfoOk, b.CFInfoEnable, b.CFInfoMaxSize, b.CFInfoFreeSize, b.CFInfoWriteMode));
    EXPECT_EQ(a.MacAddress, b.MacAddress);
    EXPECT_EQ(a.Serial, b.Serial);
    EXPECT_EQ(a.HostName, b.HostName);
    for (std::size_t n = 0; n < a.DoInfo.size(); ++n) {
        ASSERT_EQ(std::tie(a.DoInfo[n].Type, a.DoInfo[n].Deenergize, a.DoInfo[n].Hold),
            std::tie(b.DoInfo[n].Type, b.DoInfo[n].Deenergize, b.DoInfo[n].Hold))
            << n;
        const CMx100AoPwmInfo& p = a.AoPwmInfo[n];
        const CMx100AoPwmInfo& q = b.AoPwmInfo[n];
        ASSERT_EQ(std::tie(p.Type, p.RefChannel, p.Range, p.Min, p.Max, p.Hz, p.PresetValue, p.PowerOnMode, p.ErrMode),
            std::tie(q.Type, q.RefChannel, q.Range, q.Min, q.Max, q.Hz, q.PresetValue, q.PowerOnMode, q.ErrMode))
            << n;
    }
}

TEST(Mx100Settings, SaveLoadSaveGivesTheSameFileAndTheSameSettings)
{
    CMx100 written;
    Configure(written);
    ASSERT_TRUE(written.SaveSettingsToFile(zmotest::kSettingsFile));
    const std::string first = ReadFileBytes(zmotest::kSettingsFile);
    EXPECT_NE(std::string::npos, first.find("[AOPWMInfo60]")) << "every output section, whatever the slots hold";
    EXPECT_EQ(std::string::npos, first.find("[ChannelInfo11]"));

    CMx100 read;
    ASSERT_TRUE(read.LoadSettingsFromFile(zmotest::kSettingsFile));
    ASSERT_TRUE(read.SaveSettingsToFile("again.lif"));
    EXPECT_TRUE(first == ReadFileBytes("again.lif")) << "see " << zmotest::kSettingsFile << " and again.lif";
    EXPECT_EQ(10, read.GetChannelMax());
    ExpectSameSettings(written.Context(), read.Context());
}

TEST(Mx100Settings, CopiesTakeTheSettingsButNotTheUnitsRecordOrTheFifoState)
{
    CMx100 source;
    Configure(source);
    source.Context().ConfigData[100] = 7;
    source.Context().FifoCount = 3;
    CMx100 copy;
    copy.Context().ConfigData[100] = 9;
    copy.Context().FifoCount = 2;
    copy.Context().DeliveredScans = 5;

    copy.CopySettings(source);

    ExpectSameSettings(source.Context(), copy.Context());
    EXPECT_EQ(source.GetChannelMax(), copy.GetChannelMax());
    EXPECT_EQ(9, copy.Context().ConfigData[100]);
    EXPECT_EQ(2, copy.Context().FifoCount);
    EXPECT_EQ(5u, copy.Context().DeliveredScans);

    CMx100 viaBase;
    static_cast<CV4Logger&>(viaBase).CopyFrom(source);
    ExpectSameSettings(source.Context(), viaBase.Context());
}

TEST(Mx100Settings, TheDeviceListsInstrumentFileGivesTheSameDriverBack)
{
    const std::string folder = zmotest::TestFolder();
    CAllLogger list;
    CV4Logger* made = CreateMx100Driver();
    list.AddLogger(made);
    auto& original = dynamic_cast<CMx100&>(*made);
    Configure(original);
    ASSERT_TRUE(list.SaveLoggerFiles(folder, "Plant"));

    CAllLogger reloaded;
    reloaded.AddLogger(CreateMx100Driver());
    reloaded.LoadLoggerFiles(folder, "Plant");

    ASSERT_EQ(1, reloaded.GetCount());
    auto* back = dynamic_cast<CMx100*>(reloaded.GetLogger(0));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(original.GetChannelMax(), back->GetChannelMax());
    ExpectSameSettings(original.Context(), back->Context());
}

} // namespace
