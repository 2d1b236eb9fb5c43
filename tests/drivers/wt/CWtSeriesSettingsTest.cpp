#include "WtTestHost.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtSeriesContext.h"
#include "support/StoredCountCases.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// A WT1800 with three elements, two harmonic channels and both option records
// changed from their defaults.
void MakeWt1800Unit(CWtSeries& driver)
{
    driver.SetLoggerID("WT01");
    driver.SetIPAddress("192.168.1.20");
    driver.SetSubnetMask("255.255.255.0");
    driver.SetGateway("0.0.0.0");
    driver.SetComment("line 2");
    WtSeriesContext& c = driver.Context();
    c.CommType = WtSeriesContext::kEthernet;
    c.UsbSerial = "91K000001";
    c.EtherUserName = "meter";
    c.Equipment = "WT1800";
    c.NumOfElement = 3;
    c.UpdateRate = "0.50E+00";
    c.Wiring = "P3W4";
    c.StartIntegrator = 1;
    c.MtrPmScal = 1.2345678;
    for (std::size_t e = 0; e < 3; ++e) {
        c.ElementModel[e] = "50A";
        c.MeasRangeVolt[e] = "300.0E+00";
        c.MeasRangeCurr[e] = "5.0E+00";
    }
    c.ScalingFlg[1] = "ON";
    c.Motor.Enable = 1;
    c.Motor.SpeScal = 2.5;
    c.Motor.Pole = 4;
    c.Harmonics.Enable = true;
    c.Harmonics.Dual = true;
    c.Harmonics.GrpE3 = 2;
    c.Harmonics.H1Omax = 50;
    CWtSeriesRangeInfo& first = c.RangeInfo[0];
    first.Function = "UK";
    first.Element = "1";
    first.Order = "3";
    first.SetItemName("電圧(Uk)", "1", "3");
    first.Unit = "V";
    first.WtRangeMax = 150.0;
    first.WtRangeMin = 0.0;
    first.AlarmType[0] = 1;
    first.WtAlarmVal[0] = 120.5;
    first.AlarmRelayNo[0] = "0101";
    CWtSeriesRangeInfo& second = c.RangeInfo[1];
    second.Function = "IK";
    second.Element = "SIGMA";
    second.Order = "TOT";
    second.UnitPrefix = "m";
    second.SetItemName("電流(Ik)", "ΣA", "Total");
    second.Unit = "A";
    second.WtRangeMax = 5.0;
    second.WtRangeMin = -5.0;
    second.WtAlarmHis[2] = 0.1;
    driver.SetNumOfItem(2);
}

class WtSettings : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }
    static std::string PathOf(const char* name) { return zmotest::TestFolder() + "/" + name; }
    static std::string Log() { return ReadFileBytes(zmotest::TestFolder() + "/Log.txt"); }
    // The driver loaded from the file with the given text.
    static std::unique_ptr<CWtSeries> Loaded(const std::string& text, void (*before)(CWtSeries&) = nullptr)
    {
        WriteFileBytes(PathOf("in.ini"), text);
        auto driver = std::make_unique<CWtSeries>();
        if (before)
            before(*driver);
        driver->LoadSettingsFromFile(PathOf("in.ini"));
        return driver;
    }
    static IniFile Saved(CWtSeries& driver)
    {
        driver.SaveSettingsToFile(PathOf("out.ini"));
        IniFile ini;
        ini.Load(PathOf("out.ini"));
        return ini;
    }

    wttest::WtTestHost host;
};

TEST_F(WtSettings, AWt1800UnitIsWrittenAsTheFixtureSays)
{
    CWtSeries driver;
    MakeWt1800Unit(driver);
    ASSERT_TRUE(driver.SaveSettingsToFile(PathOf("unit.ini")));
    EXPECT_EQ(ReadFileBytes(FixturePath("wt/Wt1800Unit.ini")), ReadFileBytes(PathOf("unit.ini")));
}

TEST_F(WtSettings, ALoadGivesBackEveryKeyedMember)
{
    CWtSeries driver;
    MakeWt1800Unit(driver);
    ASSERT_TRUE(driver.SaveSettingsToFile(PathOf("first.ini")));
    CWtSeries loaded;
    loaded.LoadSettingsFromFile(PathOf("first.ini"));
    ASSERT_TRUE(loaded.SaveSettingsToFile(PathOf("second.ini")));
    EXPECT_EQ(ReadFileBytes(PathOf("first.ini")), ReadFileBytes(PathOf("second.ini")));

    const WtSeriesContext& c = loaded.Context();
    EXPECT_EQ(1.23457, c.MtrPmScal) << "six digits";
    EXPECT_EQ("WT1800", loaded.GetModelName());
    EXPECT_EQ(3, c.NumOfElement);
    EXPECT_EQ("ON", c.ScalingFlg[1]);
    EXPECT_EQ(4, c.Motor.Pole);
    EXPECT_EQ(2, c.Harmonics.GrpE3);
    EXPECT_TRUE(c.Harmonics.Dual);
    EXPECT_EQ(2, loaded.GetChannelMax());
    EXPECT_EQ("電流(Ik):ΣA:Total", c.RangeInfo[1].Mode);
    EXPECT_EQ(0.1, c.RangeInfo[1].WtAlarmHis[2]) << "bit patterns come back exactly";
    EXPECT_EQ(120.5, c.RangeInfo[0].WtAlarmVal[0]);
    EXPECT_EQ("0101", c.RangeInfo[0].AlarmRelayNo[0]);
    EXPECT_EQ(3, c.RangeInfo[2].LoggerChannel) << "records beyond the count keep their values";

    IniFile ini = Saved(loaded);
    EXPECT_EQ("0", ini.GetString("ChannelInfo01", "WtRangeMin"));
    EXPECT_EQ("4062c00000000000", ini.GetString("ChannelInfo01", "WtRangeMax"));
    EXPECT_EQ("2.0", ini.GetString("BasicSetting", "Version"));
}

TEST_F(WtSettings, AFileWithoutVersionTakesTheRealLimitsFromTheScaledIntegers)
{
    const auto older = Loaded("[BasicSetting]\r\nChannelMax=1\r\nLoggerType=18\r\nClearIntegrator=5\r\n"
                              "[ChannelInfo01]\r\nRangeMax=12345\r\nRangeMin=-12345\r\nRangeFlp=2\r\n"
                              "AlarmValue=500,0,0,0\r\nAlarmRelayNo=12,12345,0101\r\nWtRangeMax=4062c00000000000\r\n",
        [](CWtSeries& d) { d.Context().Motor.Sync = 5; });
    const CWtSeriesRangeInfo& r = older->Context().RangeInfo[0];
    EXPECT_DOUBLE_EQ(123.45, r.WtRangeMax) << "its WtRangeMax ignored";
    EXPECT_DOUBLE_EQ(-123.45, r.WtRangeMin);
    EXPECT_DOUBLE_EQ(5.0, r.WtAlarmVal[0]);
    EXPECT_EQ("", r.AlarmRelayNo[0]);
    EXPECT_EQ("", r.AlarmRelayNo[1]);
    EXPECT_EQ("0101", r.AlarmRelayNo[2]);
    EXPECT_EQ(12, older->GetLoggerType());
    EXPECT_EQ(5, older->Context().Motor.Sync) << "no motor section keeps the record";
    EXPECT_EQ(1, older->Context().ClearIntegrator);
    EXPECT_EQ("1", Saved(*older).GetString("BasicSetting", "ClearIntegrator"));

    const auto newer = Loaded("[BasicSetting]\r\nChannelMax=1\r\nVersion=2.0\r\n[ChannelInfo01]\r\nRangeMax=12345\r\n",
        [](CWtSeries& d) { d.Context().RangeInfo[0].WtRangeMax = 77.0; });
    EXPECT_EQ(77.0, newer->Context().RangeInfo[0].WtRangeMax);
}

TEST_F(WtSettings, AFileWithoutKeysGivesTheLoadDefaults)
{
    // A file of no bytes at all counts as unreadable and changes nothing.
    const auto driver = Loaded("#\r\n");
    const WtSeriesContext& c = driver->Context();
    EXPECT_EQ("100MS", c.UpdateRate);
    EXPECT_EQ("", c.Equipment);
    EXPECT_EQ(0, c.NumOfElement);
    EXPECT_EQ("", c.Wiring);
    EXPECT_EQ("", c.ScalingFlg[0]);
    EXPECT_EQ("", c.ScalingVtRatio[5]);
    EXPECT_EQ("3", c.CrestFactor);
    EXPECT_EQ(200, c.TmctlTimeout);
    EXPECT_EQ(13, c.MtrSync);
}

TEST_F(WtSettings, EveryModelWritesAllSectionsButOnlyTheChannelsInUse)
{
    CWtSeries driver;
    driver.Context().Equipment = "WT210";
    std::vector<std::string> sections;
    Saved(driver).GetSectionNames(sections);
    const std::vector<std::string> expected = { "BasicSetting", "ElementSetting01", "ElementSetting02",
        "ElementSetting03", "ElementSetting04", "ElementSetting05", "ElementSetting06", "WT1800_HARMONICS",
        "WT1800_MOTOR" };
    EXPECT_EQ(expected, sections) << "no channel in use";

    const auto reloaded = Loaded("[BasicSetting]\r\nChannelMax=0\r\n[ChannelInfo01]\r\nFunction=P\r\n");
    EXPECT_EQ("NONE", reloaded->Context().RangeInfo[0].Function);
}

TEST_F(WtSettings, CountsOutsideTheRecordsAreKeptWithinThemAndLogged)
{
    const auto driver = Loaded("[BasicSetting]\r\nChannelMax=5000\r\nNumOfElement=9\r\nNumOfItem=-3\r\n");
    EXPECT_EQ(1000, driver->GetChannelMax());
    EXPECT_EQ(6, driver->Context().NumOfElement);
    EXPECT_EQ(0, driver->Context().NumOfItem);
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("[ChannelMax=5000]"));
    EXPECT_NE(std::string::npos, log.find("[NumOfElement=9]"));
    EXPECT_NE(std::string::npos, log.find("[NumOfItem=-3]"));
    EXPECT_EQ(0, driver->Context().RangeInfo[999].LoggerChannel) << "the last record was read";
}

TEST_F(WtSettings, ThePasswordIsStoredProtectedAndAnOlderClearOneIsTakenOver)
{
    CWtSeries driver;
    driver.Context().EtherPassword = "Qz7#pw";
    Saved(driver);
    const std::string written = ReadFileBytes(PathOf("out.ini"));
    EXPECT_NE(std::string::npos, written.find("EtherPassword=ZPS1:"));
    EXPECT_EQ(std::string::npos, written.find("Qz7#pw"));
    CWtSeries loaded;
    loaded.LoadSettingsFromFile(PathOf("out.ini"));
    EXPECT_EQ("Qz7#pw", loaded.GetEtherPassword());

    const auto older = Loaded("[BasicSetting]\r\nEtherPassword=clear-1\r\n");
    EXPECT_EQ("clear-1", older->GetEtherPassword());
    Saved(*older);
    const std::string resaved = ReadFileBytes(PathOf("out.ini"));
    EXPECT_EQ(std::string::npos, resaved.find("clear-1"));
    EXPECT_NE(std::string::npos, resaved.find("EtherPassword=ZPS1:"));
}

TEST_F(WtSettings, APasswordProtectedUnderAnotherKeyLoadsEmptyAndIsLoggedByItsKey)
{
    CWtSeries driver;
    driver.Context().EtherPassword = "Qz7#pw";
    ASSERT_TRUE(driver.SaveSettingsToFile(PathOf("other.ini")));
    std::filesystem::remove(win::SecretKeyPath());
    CWtSeries loaded;
    loaded.LoadSettingsFromFile(PathOf("other.ini"));
    EXPECT_EQ("", loaded.GetEtherPassword());
    EXPECT_NE(std::string::npos, Log().find("EtherPassword"));
    EXPECT_EQ(std::string::npos, Log().find("Qz7#pw"));
}

TEST_F(WtSettings, AssignCopiesEveryRecordButNeverTheRunTimeState)
{
    CWtSeries source;
    MakeWt1800Unit(source);
    source.Context().RangeInfo[999].Function = "P";
    source.Context().OptionText = "MTR,G6";
    source.Context().ReadMode = 2;
    source.Context().ItemMultipliers = { { 1, 0.001f } };
    CWtSeries target;
    target.Context().OptionText = "G5";
    target.Assign(source);
    const WtSeriesContext& c = target.Context();
    EXPECT_EQ("P", c.RangeInfo[999].Function) << "records beyond the count too";
    EXPECT_EQ("UK", c.RangeInfo[0].Function);
    EXPECT_EQ(150.0, c.RangeInfo[0].WtRangeMax);
    EXPECT_EQ(4, c.Motor.Pole);
    EXPECT_EQ(50, c.Harmonics.H1Omax);
    EXPECT_EQ("300.0E+00", c.MeasRangeVolt[2]);
    EXPECT_EQ("WT1800", target.GetModelName());
    EXPECT_EQ("WT01", target.GetLoggerID());
    EXPECT_EQ("G5", c.OptionText);
    EXPECT_EQ(0, c.ReadMode);
    EXPECT_TRUE(c.ItemMultipliers.empty());

    CV4Logger other;
    other.SetComment("from another kind");
    target.CopyFrom(other);
    EXPECT_EQ("from another kind", target.GetComment());
    EXPECT_EQ("WT1800", target.GetModelName()) << "only the base part";
}

// The meter has neither math nor communication channels.
TEST(CWtSeriesSettings, MathAndCommunicationChannelCountsAreCutToTheNoneTheMeterHas)
{
    zmotest::ExpectStoredCountsHeld<CWtSeries>(
        {
            { "ChannelMax=2\r\nCalcChannelMax=2147483647\r\nComChannelMax=4\r\n", 2, 0, 0,
                "WT の CalcChannelMax 2147483647 を 0 に制限しました" },
            { "ChannelMax=2\r\nComChannelMax=5\r\n", 2, 0, 0, "WT の ComChannelMax 5 を 0 に制限しました" },
        },
        WtSeriesContext::kRecords);
}

} // namespace
