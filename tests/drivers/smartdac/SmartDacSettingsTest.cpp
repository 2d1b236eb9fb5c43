#include "acquisition/engine/CAllLogger.h"
#include "core/OperationLog.h"
#include "drivers/common/CommSettings.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacContext.h"
#include "support/SettingsFileLines.h"
#include "support/StoredCountCases.h"
#include "support/TestFiles.h"
#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

int BaudRateOf(CSmartDaq& driver)
{
    CommSettings settings;
    driver.GetCommSettings(settings);
    return settings.Rs232cBaudRate;
}

TEST(SmartDacSettings, PortMarkerDecidesWhetherTheFilesPortIsKept)
{
    struct Case {
        const char* basic;
        int port;
    };
    const Case cases[] = {
        { "Port=12345\r\n", 34434 },
        { "Port=12345\r\nPortNoVer=2.0\r\n", 12345 },
        { "Port=0\r\nPortNoVer=2.0\r\n", 34434 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basic);
        CSmartDaq driver;
        zmotest::LoadSettingsLines(driver, std::string("[BasicSetting]\r\n") + c.basic);
        EXPECT_EQ(c.port, driver.GetPort());
    }
}

TEST(SmartDacSettings, MissingOrEmptyKeysReadTheirFileDefaults)
{
    CSmartDaq driver;
    ASSERT_EQ(115200, BaudRateOf(driver));
    driver.Context().ModuleType[3] = 4;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nCommType=\r\nChannelMax=1\r\n[ChannelInfo01]\r\nMode=TC\r\n");
    EXPECT_EQ(38400, BaudRateOf(driver));
    EXPECT_EQ(0, driver.GetModuleType(3));
    const CSmartDaqRangeInfo& record = driver.Context().RangeInfo[0];
    EXPECT_EQ(2, record.AOType) << "a missing AOType reads manual output";
    EXPECT_EQ(18, record.LoggerType);
    EXPECT_EQ(0, record.RangeFlp);
}

TEST(SmartDacSettings, RelayNumbersKeepTheirLastFourCharacters)
{
    CSmartDaq driver;
    zmotest::LoadSettingsLines(
        driver, "[BasicSetting]\r\nChannelMax=1\r\n[ChannelInfo01]\r\nAlarmRelayNo=0,010203,12,abcde\r\n");
    const CSmartDaqRangeInfo& record = driver.Context().RangeInfo[0];
    EXPECT_EQ("0", record.AlarmRelayNo[0]);
    EXPECT_EQ("0203", record.AlarmRelayNo[1]);
    EXPECT_EQ("12", record.AlarmRelayNo[2]);
    EXPECT_EQ("bcde", record.AlarmRelayNo[3]);
}

TEST(SmartDacSettings, ShorterIntListsSetOnlyTheirLeadingEntries)
{
    CSmartDaq driver;
    driver.Context().CalcChannelNo[2] = 77;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nCalcChannelNo=5,6\r\n");
    EXPECT_EQ(5, driver.Context().CalcChannelNo[0]);
    EXPECT_EQ(6, driver.Context().CalcChannelNo[1]);
    EXPECT_EQ(77, driver.Context().CalcChannelNo[2]);
    EXPECT_EQ(0, driver.Context().ComChannelNo[0]);
}

TEST(SmartDacSettings, HundredthRecordAndEntryUseThreeDigitNames)
{
    CSmartDaq source;
    source.SetCalcChannelMax(100);
    source.Context().RangeInfo[99].Title = "hundred";
    MathChannelTable math;
    source.GetMathTable(math);
    math.Entries[99].Mode = 1;
    math.Entries[99].Formula = "K100*2";
    source.Context().MathTable = math;
    ASSERT_TRUE(source.SaveSettingsToFile(zmotest::kSettingsFile));
    const std::string text = ReadFileBytes(zmotest::kSettingsFile);
    EXPECT_NE(std::string::npos, text.find("[ChannelInfo100]"));
    EXPECT_EQ(std::string::npos, text.find("[ChannelInfo101]"));
    EXPECT_NE(std::string::npos, text.find("Mode100=1"));
    EXPECT_NE(std::string::npos, text.find("Formula100=K100*2"));

    CSmartDaq loaded;
    ASSERT_TRUE(loaded.LoadSettingsFromFile(zmotest::kSettingsFile));
    EXPECT_EQ("hundred", loaded.Context().RangeInfo[99].Title);
    EXPECT_EQ("K100*2", loaded.Context().MathTable.Entries[99].Formula);
}

TEST(SmartDacSettings, MathEntriesWithoutCountOrKeysTakeTheEntryDefaults)
{
    CSmartDaq driver;
    zmotest::LoadSettingsLines(driver,
        "[MATH]\r\nK100=9.8\r\nMode05=1\r\nFlp05=\r\nMin05=-1\r\nMode200=1\r\n[COM]\r\nChNum=3\r\n"
        "Mode03=1\r\nMax03=50\r\nMode04=1\r\n");
    const MathChannelTable& math = driver.Context().MathTable;
    EXPECT_EQ(200, math.ChNum);
    EXPECT_EQ("9.8", math.Constants[99]);
    EXPECT_EQ(1, math.Entries[4].Mode);
    EXPECT_EQ(2, math.Entries[4].Flp);
    EXPECT_DOUBLE_EQ(-1.0, math.Entries[4].Min);
    EXPECT_DOUBLE_EQ(100.0, math.Entries[4].Max);
    EXPECT_EQ(1, math.Entries[199].Mode);
    const ComChannelTable& com = driver.Context().ComTable;
    EXPECT_EQ(3, com.ChNum);
    EXPECT_DOUBLE_EQ(50.0, com.Entries[2].Max);
    EXPECT_EQ(0, com.Entries[3].Mode) << "entries beyond the count are not read";
}

TEST(SmartDacSettings, AbsentCredentialsKeepWhatTheDriverHolds)
{
    CSmartDaq driver;
    driver.SetUserName("operator");
    driver.SetPassword("held");
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nUserId=plainid\r\nPassword=\r\n");
    EXPECT_EQ("operator", driver.GetUserName());
    EXPECT_EQ("plainid", driver.GetUserId());
    EXPECT_EQ("held", driver.GetPassword());
}

TEST(SmartDacSettings, LoadingSetsTheKindAndRebuildsTheModuleChannels)
{
    CSmartDaq driver;
    zmotest::LoadSettingsLines(driver,
        "[BasicSetting]\r\nLoggerType=5\r\nChannelMax=2\r\nModuleType=1,5\r\n"
        "[ChannelInfo01]\r\nLoggerType=17\r\nLoggerChannel=999\r\nMode=TC\r\nRange=K\r\n");
    EXPECT_EQ(18, driver.GetLoggerType());
    EXPECT_EQ(26, driver.GetChannelMax());
    const CSmartDaqRangeInfo& first = driver.Context().RangeInfo[0];
    EXPECT_EQ(1, first.LoggerChannel);
    EXPECT_EQ("TC", first.Mode);
    EXPECT_EQ(17, first.LoggerType) << "a record keeps the kind of its section";
    EXPECT_EQ(101, driver.Context().RangeInfo[10].LoggerChannel);
    EXPECT_EQ("SM01", driver.GetLoggerID()) << "a file without an identifier gets the family's";

    CSmartDaq named;
    zmotest::LoadSettingsLines(named, "[BasicSetting]\r\nLoggerID=Boiler\r\n");
    EXPECT_EQ("Boiler", named.GetLoggerID());
    CSmartDaq untyped;
    zmotest::LoadSettingsLines(untyped, "[BasicSetting]\r\nChannelMax=2\r\n");
    EXPECT_EQ("SM01", untyped.GetLoggerID());
}

// A driver whose every kind of setting differs from a new one.
void Configure(CSmartDaq& driver)
{
    driver.SetIPAddress("10.0.0.7");
    driver.SetPort(12345);
    driver.SetModuleType(0, 1);
    driver.SetModuleType(10, 10);
    driver.SetCalcEnable(1);
    CommSettings line;
    line.Address = "10.0.0.7";
    line.CommType = 1;
    line.Rs232cPotrNo = 2;
    line.Rs232cBaudRate = 9600;
    line.Rs232cDataLength = 7;
    line.Rs232cStopBits = 2;
    line.Rs232cParity = 1;
    driver.SetCommSettings(line);
    driver.SetUserName("admin");
    driver.SetUserId("id7");
    driver.SetPassword("secret");
    driver.SetTagSync(1);
    MathChannelTable math;
    driver.GetMathTable(math);
    math.Constants[0] = "1.5";
    math.Entries[1] = { 1, "[0001]+1", 3, -5.5, 55.25, "kPa" };
    math.ChNum = 100;
    driver.SetMathTable(math);
    ComChannelTable com;
    driver.GetComTable(com);
    com.ChNum = 300;
    com.Entries[299] = { 1, 1, -1.0, 1.0, "m" };
    driver.SetComTable(com);
    driver.Context().ComChannelNo[4] = 299;
    for (int n = 0; n < 15; ++n) {
        CSmartDaqRangeInfo& r = driver.Context().RangeInfo[n];
        r.Mode = n < 10 ? "TC" : "Manual";
        r.Range = n < 10 ? "K" : "4-20mA";
        r.RangeFlp = 1;
        r.RangeMin = -n;
        r.Scale = 2;
        r.ScaleMax = 1000 + n;
        r.ScalePoint = 2;
        r.Unit = "℃";
        r.AlarmType[3] = 2;
        r.AlarmValue[1] = 250;
        r.AlarmHist[0] = 3;
        r.AlarmRelayNo[2] = "0102";
        r.AlarmColor[1] = 0x00FF00;
        r.DeltaChannel = 4;
        r.AverageNum = 3;
        r.Option = 1;
        r.AlarmDoType[0] = 1;
        r.AlarmDetect[3] = 1;
        r.LogAlarmValue[2] = 0.0025;
        r.Bias = -7;
        r.RjcType = 1;
        r.RjcTemp = 23.5;
        r.LowCutEnable = 1;
        r.LowCutTen = 1.5;
        r.LowCutOut = 1;
        r.BurnOut = 2;
        r.Filter = 1;
        r.LogMin = 1e-05;
        r.LogMax = 1000;
        r.DOP6 = "励磁";
        r.DOP7 = "Reflash";
        r.DOP8 = "500ms";
        r.DOP9 = "Reset";
        r.Title = "炉温";
        r.TagNo = "T-1";
        r.AOType = 1;
        r.AOPreset = 40;
        r.AORefChannelType = 1;
        r.AORefChannel = "A002";
        r.AOPresetBoot = 1;
        r.AOPresetError = 1;
        r.AOPresetStop = 1;
    }
}

TEST(SmartDacSettings, DeviceListFilesGiveTheSameDriverBack)
{
    CAllLogger saved;
    auto* source = new CSmartDaq();
    saved.AddLogger(source);
    Configure(*source);
    ASSERT_GT(source->GetCalcChannelMax(), 0);
    ASSERT_TRUE(saved.SaveLoggerFiles(".", "cond"));

    CAllLogger loaded;
    auto* copy = new CSmartDaq();
    loaded.AddLogger(copy);
    loaded.LoadLoggerFiles(".", "cond");

    EXPECT_EQ(12345, copy->GetPort());
    EXPECT_EQ("RS-232C(3)", copy->GetConnectionText());
    CommSettings a;
    CommSettings b;
    source->GetCommSettings(a);
    copy->GetCommSettings(b);
    EXPECT_EQ(a.Rs232cBaudRate, b.Rs232cBaudRate);
    EXPECT_EQ(a.Rs232cDataLength, b.Rs232cDataLength);
    EXPECT_EQ(a.Rs232cStopBits, b.Rs232cStopBits);
    EXPECT_EQ(a.Rs232cParity, b.Rs232cParity);
    EXPECT_EQ(a.Rs232cPotrNo, b.Rs232cPotrNo);
    EXPECT_EQ(a.CommType, b.CommType);
    EXPECT_EQ("10.0.0.7", b.Address);
    EXPECT_EQ("admin", copy->GetUserName());
    EXPECT_EQ("id7", copy->GetUserId());
    EXPECT_EQ("secret", copy->GetPassword());
    EXPECT_EQ(1, copy->GetTagSync());
    EXPECT_EQ(source->GetChannelMax(), copy->GetChannelMax());
    for (int m = 0; m < SmartDacModels::kModulePositions; ++m)
        EXPECT_EQ(source->GetModuleType(m), copy->GetModuleType(m)) << m;
    const SmartDacContext& from = source->Context();
    const SmartDacContext& to = copy->Context();
    for (int i = 0; i < SmartDacContext::kMathChannels; ++i)
        EXPECT_EQ(from.CalcChannelNo[i], to.CalcChannelNo[i]) << i;
    for (int i = 0; i < SmartDacContext::kComChannels; ++i)
        EXPECT_EQ(from.ComChannelNo[i], to.ComChannelNo[i]) << i;
    EXPECT_EQ("1.5", to.MathTable.Constants[0]);
    EXPECT_EQ(100, to.MathTable.ChNum);
    EXPECT_EQ("[0001]+1", to.MathTable.Entries[1].Formula);
    EXPECT_EQ(3, to.MathTable.Entries[1].Flp);
    EXPECT_DOUBLE_EQ(-5.5, to.MathTable.Entries[1].Min);
    EXPECT_DOUBLE_EQ(55.25, to.MathTable.Entries[1].Max);
    EXPECT_EQ("kPa", to.MathTable.Entries[1].Unit);
    EXPECT_EQ(300, to.ComTable.ChNum);
    EXPECT_EQ("m", to.ComTable.Entries[299].Unit);
    const int records = source->GetChannelMax() + source->GetCalcChannelMax();
    for (int n = 0; n < records; ++n) {
        SCOPED_TRACE(n);
        const CSmartDaqRangeInfo& x = from.RangeInfo[n];
        const CSmartDaqRangeInfo& y = to.RangeInfo[n];
        EXPECT_TRUE(x.IsEqualFull(y));
        EXPECT_EQ(x.LoggerChannel, y.LoggerChannel);
        EXPECT_EQ(x.Title, y.Title);
        EXPECT_EQ(x.TagNo, y.TagNo);
    }
}

TEST(SmartDacSettings, CredentialsAreStoredOnlyInTheProtectedForm)
{
    CSmartDaq driver;
    driver.SetUserName("admin");
    driver.SetUserId("id7");
    driver.SetPassword("s3cr3t-pw");
    ASSERT_TRUE(driver.SaveSettingsToFile(zmotest::kSettingsFile));
    std::string text = ReadFileBytes(zmotest::kSettingsFile);
    EXPECT_EQ(std::string::npos, text.find("s3cr3t-pw"));
    EXPECT_EQ(std::string::npos, text.find("id7"));
    EXPECT_NE(std::string::npos, text.find("Password=ZPS1:"));
    EXPECT_NE(std::string::npos, text.find("UserName=ZPS1:"));

    CSmartDaq plain;
    zmotest::LoadSettingsLines(plain, "[BasicSetting]\r\nUserName=old\r\nPassword=plain-pw\r\n");
    EXPECT_EQ("old", plain.GetUserName());
    EXPECT_EQ("plain-pw", plain.GetPassword());
    ASSERT_TRUE(plain.SaveSettingsToFile(zmotest::kSettingsFile));
    text = ReadFileBytes(zmotest::kSettingsFile);
    EXPECT_EQ(std::string::npos, text.find("plain-pw"));
    EXPECT_NE(std::string::npos, text.find("Password=ZPS1:"));

    CSmartDaq again;
    ASSERT_TRUE(again.LoadSettingsFromFile(zmotest::kSettingsFile));
    EXPECT_EQ("plain-pw", again.GetPassword());
    EXPECT_EQ("old", again.GetUserName());
}

TEST(SmartDacSettings, ACredentialProtectedUnderAnotherKeyLoadsEmpty)
{
    std::string stored;
    ASSERT_TRUE(win::ProtectSecret("other-users-secret", stored));
    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    CSmartDaq driver;
    driver.SetPassword("before");
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPassword=" + stored + "\r\n");
    EXPECT_EQ("", driver.GetPassword()) << "neither the protected text nor the one held before";
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("SMARTDAC+ のログイン情報(Password)を復号できない"));
    EXPECT_EQ(std::string::npos, log.find("other-users-secret"));
    EXPECT_EQ(std::string::npos, log.find(stored));
}

// Math and communication channels stand in the records after the inputs and are numbered through their tables.
TEST(SmartDacSettings, MathAndCommunicationChannelCountsAreCutToTheirTablesAndTheRecordsLeft)
{
    constexpr int kMath = SmartDacContext::kMathChannels;
    constexpr int kCom = SmartDacContext::kComChannels;
    zmotest::ExpectStoredCountsHeld<CSmartDaq>(
        {
            { "CalcChannelMax=2147483647\r\nComChannelMax=2147483647\r\n", 0, kMath + kCom, kCom,
                "SMARTDAC+ の CalcChannelMax 2147483647 を 200 に制限しました" },
            { "CalcChannelMax=-3\r\nComChannelMax=2147483647\r\n", 0, kCom, kCom,
                "SMARTDAC+ の ComChannelMax 2147483647 を 500 に制限しました" },
            { "CalcChannelMax=-3\r\nComChannelMax=2\r\n", 0, 2, 2, "SMARTDAC+ の CalcChannelMax -3 を 0 に制限しました" },
        },
        SmartDacContext::kRecords);
}

} // namespace
