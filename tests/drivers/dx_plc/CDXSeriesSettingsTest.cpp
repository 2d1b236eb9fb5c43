#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/DXSeriesContext.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "support/SettingsFileLines.h"
#include "support/StoredCountCases.h"
#include "support/TestFiles.h"
#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string SavedText(CDXSeries& driver)
{
    EXPECT_TRUE(driver.SaveSettingsToFile(zmotest::kSettingsFile));
    return ReadFileBytes(zmotest::kSettingsFile);
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(DxSettings, AFileWithoutDxKeysLoadsTheRecordersDefaults)
{
    CDXSeries driver;
    driver.Context().RangeInfo[0].AlarmDelay = 3;
    driver.Context().RangeInfo[1].AlarmDelay = 3;
    driver.Context().Rs232cBaudRate = 9600;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPort=502\r\nChannelMax=0\r\n");
    const DXSeriesContext& c = driver.Context();
    EXPECT_EQ(0, driver.GetChannelMax()) << "a stored count is read";
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPort=502\r\n");
    EXPECT_EQ(2, driver.GetChannelMax());
    EXPECT_EQ(38400, c.Rs232cBaudRate);
    EXPECT_EQ(8, c.Rs232cDataLength);
    EXPECT_EQ(1000, c.DXInterval);
    EXPECT_EQ(10, c.RangeInfo[0].AlarmDelay);
    EXPECT_EQ(10, c.RangeInfo[1].AlarmDelay);
    EXPECT_EQ(13, c.RangeInfo[0].LoggerType);
    EXPECT_EQ(34260, driver.GetPort());
    EXPECT_EQ(13, driver.GetLoggerType());
    EXPECT_EQ("0", c.Texts.WHMeSetData);
}

TEST(DxSettings, TheRecordersPortIsItsOwnUnlessTheEnvironmentNamesAValidOne)
{
    struct Case {
        const char* named;
        int port;
    };
    const Case cases[]
        = { { nullptr, 34260 }, { "40001", 40001 }, { "0", 34260 }, { "65536", 34260 }, { "port", 34260 } };
    for (const Case& c : cases) {
        if (c.named == nullptr)
            unsetenv("ZMO_DX_PORT");
        else
            setenv("ZMO_DX_PORT", c.named, 1);
        CDXSeries driver;
        zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPort=502\r\n");
        EXPECT_EQ(c.port, driver.GetPort()) << (c.named ? c.named : "unset");
    }
    unsetenv("ZMO_DX_PORT");
}

TEST(DxSettings, AnIntervalOfASecondOrMoreReadsTheRecorderByPolling)
{
    struct Case {
        int interval;
        bool fifo;
    };
    for (const Case c : { Case { 500, true }, Case { 999, true }, Case { 1000, false }, Case { 2000, false } }) {
        CDXSeries driver;
        zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nDXInterval=" + std::to_string(c.interval) + "\r\n");
        EXPECT_EQ(c.fifo, driver.IsFifoMode()) << c.interval;
        EXPECT_EQ(c.interval, driver.GetMinimumInterval());
    }
}

TEST(DxSettings, MissingMathKeysReadZeroAndTheMathChannelsAreRebuilt)
{
    CDXSeries driver;
    zmotest::LoadSettingsLines(driver,
        "[BasicSetting]\r\nCalcEnable=1\r\nTargetLogger=15\r\nCalcChannelNo=7,7,7\r\n[MATH]\r\nK01=1.5\r\nMode05=1\r\n"
        "Formula05=01+02\r\nMin05=-1.5\r\nMode09=1\r\n");
    CalcChannelTable table;
    driver.GetCalcTable(table);
    EXPECT_DOUBLE_EQ(0.0, table.Records[4].Max) << "not the record's constructed 100";
    EXPECT_DOUBLE_EQ(-1.5, table.Records[4].Min);
    EXPECT_EQ(0, table.Records[4].Flp);
    EXPECT_EQ("1.5", table.Constants[0]);
    EXPECT_EQ(2, driver.GetCalcChannelMax());
    EXPECT_EQ(104, driver.Context().CalcChannelNo[0]);
    EXPECT_EQ(108, driver.Context().CalcChannelNo[1]);
    EXPECT_EQ(-1, driver.Context().CalcChannelNo[2]) << "the stored numbers are replaced";
}

TEST(DxSettings, APlainPasswordIsReadAndSavedProtected)
{
    CDXSeries driver;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nUserName=operator\r\nPassword=plain-secret\r\n");
    EXPECT_EQ("plain-secret", driver.GetPassword());
    const std::string saved = SavedText(driver);
    EXPECT_FALSE(Holds(saved, "plain-secret"));
    EXPECT_TRUE(Holds(saved, "Password=ZPS1:"));
    EXPECT_TRUE(Holds(saved, "UserName=operator"));
    CDXSeries read;
    ASSERT_TRUE(read.LoadSettingsFromFile(zmotest::kSettingsFile));
    EXPECT_EQ("plain-secret", read.GetPassword());
}

TEST(DxSettings, APasswordProtectedUnderAnotherKeyLoadsEmpty)
{
    std::string stored;
    ASSERT_TRUE(win::ProtectSecret("other-users-secret", stored));
    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    CDXSeries driver;
    driver.SetPassword("before");
    // The log leaves out a line that repeats the last one, which another test may have written.
    WriteLog("%s\n", testing::UnitTest::GetInstance()->current_test_info()->name());
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPassword=" + stored + "\r\n");
    EXPECT_EQ("", driver.GetPassword()) << "never the protected text itself";
    EXPECT_TRUE(driver.IsPasswordUnreadable());
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_TRUE(Holds(log, "DX のログインパスワードを復号できない"));
    EXPECT_FALSE(Holds(log, "other-users-secret"));
    EXPECT_FALSE(Holds(log, stored));
}

// Until a password is entered again the file keeps what it held, so a key that comes back still opens it.
TEST(DxSettings, AnUnreadablePasswordStaysSealedInTheFileUntilOneIsEnteredAgain)
{
    std::string stored;
    ASSERT_TRUE(win::ProtectSecret("other-users-secret", stored));
    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    CDXSeries driver;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPassword=" + stored + "\r\n");
    driver.SetPassword("");
    EXPECT_TRUE(driver.IsPasswordUnreadable()) << "an empty entry is no new password";
    EXPECT_TRUE(Holds(SavedText(driver), "Password=" + stored + "\r\n"));
    CDXSeries copy;
    copy.CopyFrom(driver);
    EXPECT_TRUE(copy.IsPasswordUnreadable()) << "the dialogs' working copy knows it too";

    driver.SetPassword("new-secret");
    EXPECT_FALSE(driver.IsPasswordUnreadable());
    const std::string saved = SavedText(driver);
    EXPECT_FALSE(Holds(saved, stored));
    CDXSeries read;
    ASSERT_TRUE(read.LoadSettingsFromFile(zmotest::kSettingsFile));
    EXPECT_EQ("new-secret", read.GetPassword());
    EXPECT_FALSE(read.IsPasswordUnreadable());
}

TEST(DxSettings, SectionsAndTextsFollowTheChannelCounts)
{
    CDXSeries driver;
    driver.SetTargetLogger(10);
    driver.SetCalcChannelMax(2);
    for (std::size_t k = 0; k < 5; ++k) {
        driver.Context().Texts.XBSetData[k] = FormatText("%02zu,UP", k + 1);
        driver.Context().Texts.XJSetData[k] = FormatText("%02zu,IN", k + 1);
    }
    const std::string saved = SavedText(driver);
    EXPECT_TRUE(Holds(saved, "[ChannelInfo06]"));
    EXPECT_FALSE(Holds(saved, "[ChannelInfo07]"));
    EXPECT_TRUE(Holds(saved, "XBSetData04=04,UP\r\n"));
    EXPECT_TRUE(Holds(saved, "XJSetData04=04,IN\r\n"));
    EXPECT_FALSE(Holds(saved, "XBSetData05"));
    EXPECT_FALSE(Holds(saved, "XJSetData05"));
    EXPECT_TRUE(Holds(saved, "Max60="));
    EXPECT_TRUE(Holds(saved, "AlarmColor=255,255,255,255"));
}

TEST(DxSettings, CountsBeyondTheDriversRecordsAreCut)
{
    struct Case {
        int channels;
        int math;
        int keptChannels;
        int readRecords;
    };
    for (const Case c : { Case { 70, 0, 60, 60 }, Case { 60, 100, 60, 120 }, Case { -3, 5, 0, 5 } }) {
        CDXSeries driver;
        std::string lines = "[BasicSetting]\r\nChannelMax=" + std::to_string(c.channels)
            + "\r\nCalcChannelMax=" + std::to_string(c.math) + "\r\n[ChannelInfo121]\r\nAlarmDelay=77\r\n";
        lines += FormatText("[ChannelInfo%02d]\r\nAlarmDelay=33\r\n", c.readRecords);
        zmotest::LoadSettingsLines(driver, lines);
        EXPECT_EQ(c.keptChannels, driver.GetChannelMax()) << c.channels;
        EXPECT_EQ(33, driver.Context().RangeInfo[static_cast<std::size_t>(c.readRecords - 1)].AlarmDelay) << c.channels;
        for (const CDXSeriesRangeInfo& record : driver.Context().RangeInfo)
            EXPECT_NE(77, record.AlarmDelay) << "section 121 is not read";
        EXPECT_TRUE(Holds(ReadFileBytes(GetLogFilePath()), "制限しました")) << c.channels;
    }
}

TEST(DxSettings, AModelOutsideTheTableLoadsTheFirstModel)
{
    for (const int model : { -1, 20, 1000000 }) {
        CDXSeries driver;
        zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nTargetLogger=" + std::to_string(model) + "\r\n");
        EXPECT_EQ(0, driver.GetTargetLogger()) << model;
        EXPECT_EQ(2, driver.GetModelChannels()) << model;
        EXPECT_TRUE(Holds(ReadFileBytes(GetLogFilePath()), "範囲外")) << model;
    }
}

void ExpectSameRecord(const CDXSeriesRangeInfo& a, const CDXSeriesRangeInfo& b, int i)
{
    EXPECT_EQ(a.LoggerType, b.LoggerType) << i;
    EXPECT_EQ(a.LoggerChannel, b.LoggerChannel) << i;
    EXPECT_EQ(a.Kind, b.Kind) << i;
    EXPECT_EQ(a.Mode, b.Mode) << i;
    EXPECT_EQ(a.Range, b.Range) << i;
    EXPECT_EQ(a.RangeMin, b.RangeMin) << i;
    EXPECT_EQ(a.RangeMax, b.RangeMax) << i;
    EXPECT_EQ(a.RangeFlp, b.RangeFlp) << i;
    EXPECT_EQ(a.Scale, b.Scale) << i;
    EXPECT_EQ(a.ScaleMin, b.ScaleMin) << i;
    EXPECT_EQ(a.ScaleMax, b.ScaleMax) << i;
    EXPECT_EQ(a.ScalePoint, b.ScalePoint) << i;
    EXPECT_EQ(a.Unit, b.Unit) << i;
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(a.AlarmType[level], b.AlarmType[level]) << i;
        EXPECT_EQ(a.AlarmValue[level], b.AlarmValue[level]) << i;
        EXPECT_EQ(a.AlarmHist[level], b.AlarmHist[level]) << i;
        EXPECT_EQ(a.AlarmRelayNo[level], b.AlarmRelayNo[level]) << i;
        EXPECT_EQ(a.AlarmColor[level], b.AlarmColor[level]) << i;
    }
    EXPECT_EQ(a.DeltaFlag, b.DeltaFlag) << i;
    EXPECT_EQ(a.DeltaChannel, b.DeltaChannel) << i;
    EXPECT_EQ(a.Filter, b.Filter) << i;
    EXPECT_EQ(a.Burnout, b.Burnout) << i;
    EXPECT_EQ(a.ChatFilter, b.ChatFilter) << i;
    EXPECT_EQ(a.AlarmDelay, b.AlarmDelay) << i;
}

void FillDriver(CDXSeries& driver)
{
    driver.SetTargetLogger(9);
    driver.SetCalcEnable(true);
    CalcChannelTable table;
    table.Constants[59] = "K60 value";
    table.Records[3] = { 1, "01-02", 1, -12.5, 250.25, "℃" };
    table.Records[7] = { 1, "01*K60", 3, 0.0, 1.0, "" };
    driver.SetCalcTable(table);
    DXSeriesContext& c = driver.Context();
    c.CommType = DXSeriesContext::kSerial;
    c.Rs232cPotrNo = 2;
    c.Rs232cBaudRate = 19200;
    c.Rs232cDataLength = 7;
    c.Rs232cStopBits = 1;
    c.Rs232cParity = 2;
    c.AlarmRHInterval = 12;
    c.AlarmRLInterval = 20;
    c.AlarmHold = 1;
    c.DXInterval = 500;
    driver.SetUserName("operator");
    driver.SetUserID("id-7");
    driver.SetPassword("secret pass");
    c.Texts.XVSetData = "125ms";
    c.Texts.XISetData = "AUTO";
    c.Texts.XASetData = "A0,B0,B1,B2,A2,A3,A1";
    c.Texts.WHMeSetData = "4";
    c.Texts.WHCaSetData = "2";
    c.Texts.XBSetData[1] = "02,UP";
    c.Texts.XJSetData[1] = "02,EXTERNAL";
    for (int i = 0; i < driver.GetChannelMax() + driver.GetCalcChannelMax(); ++i) {
        CDXSeriesRangeInfo& r = c.RangeInfo[static_cast<std::size_t>(i)];
        r.Mode = i % 2 ? "TC" : "VOLT";
        r.Range = i % 2 ? "TYPE K" : "2V";
        r.RangeMin = -100 * (i + 1);
        r.RangeMax = 1000 + i;
        r.RangeFlp = 1;
        r.Scale = i % 2;
        r.ScaleMin = -5;
        r.ScaleMax = 500;
        r.ScalePoint = 2;
        r.Unit = "℃";
        r.AlarmType[1] = 5;
        r.AlarmValue[1] = 25 + i;
        r.AlarmHist[1] = 3;
        r.AlarmRelayNo[1] = "I01";
        r.AlarmColor[1] = 0x00FF00;
        r.DeltaFlag = 1;
        r.DeltaChannel = 2;
        r.Filter = 3;
        r.Burnout = 1;
        r.ChatFilter = 1;
        r.AlarmDelay = 40 + i;
    }
}

void ExpectSameDriver(CDXSeries& a, CDXSeries& b)
{
    const DXSeriesContext& x = a.Context();
    const DXSeriesContext& y = b.Context();
    ASSERT_EQ(a.GetChannelMax(), b.GetChannelMax());
    ASSERT_EQ(a.GetCalcChannelMax(), b.GetCalcChannelMax());
    for (int i = 0; i < a.GetChannelMax() + a.GetCalcChannelMax(); ++i)
        ExpectSameRecord(x.RangeInfo[static_cast<std::size_t>(i)], y.RangeInfo[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(x.TargetLogger, y.TargetLogger);
    EXPECT_EQ(x.CommType, y.CommType);
    EXPECT_EQ(x.Rs232cPotrNo, y.Rs232cPotrNo);
    EXPECT_EQ(x.Rs232cBaudRate, y.Rs232cBaudRate);
    EXPECT_EQ(x.Rs232cDataLength, y.Rs232cDataLength);
    EXPECT_EQ(x.Rs232cStopBits, y.Rs232cStopBits);
    EXPECT_EQ(x.Rs232cParity, y.Rs232cParity);
    EXPECT_EQ(x.AlarmRHInterval, y.AlarmRHInterval);
    EXPECT_EQ(x.AlarmRLInterval, y.AlarmRLInterval);
    EXPECT_EQ(x.AlarmHold, y.AlarmHold);
    EXPECT_EQ(x.DXInterval, y.DXInterval);
    EXPECT_EQ(x.CalcTable.Constants, y.CalcTable.Constants);
    EXPECT_EQ(x.CalcTable.Records, y.CalcTable.Records);
    EXPECT_EQ(x.CalcChannelNo, y.CalcChannelNo);
    EXPECT_TRUE(x.Texts == y.Texts);
    EXPECT_EQ(a.GetUserName(), b.GetUserName());
    EXPECT_EQ(a.GetUserID(), b.GetUserID());
    EXPECT_EQ(a.GetPassword(), b.GetPassword());
    EXPECT_EQ(a.IsFifoMode(), b.IsFifoMode());
}

TEST(DxSettings, SavedAndLoadedOrCopiedTheDriverIsTheSame)
{
    CDXSeries written;
    FillDriver(written);
    ASSERT_TRUE(written.SaveSettingsToFile(zmotest::kSettingsFile));
    CDXSeries read;
    ASSERT_TRUE(read.LoadSettingsFromFile(zmotest::kSettingsFile));
    ExpectSameDriver(written, read);
    EXPECT_EQ(2, read.GetCalcChannelMax());
    EXPECT_EQ(103, read.Context().CalcChannelNo[0]);
    EXPECT_EQ(108, read.Context().LastMathChannel);

    CDXSeries copy;
    copy.CopySettings(written);
    ExpectSameDriver(written, copy);
    CDXSeries copiedAsBase;
    copiedAsBase.CopyFrom(static_cast<const CV4Logger&>(written));
    ExpectSameDriver(written, copiedAsBase);
}

// The recorder has no communication channels.
TEST(DxSettings, ACommunicationChannelCountIsCutToTheNoneTheRecorderHas)
{
    zmotest::ExpectStoredCountsHeld<CDXSeries>(
        {
            { "ChannelMax=4\r\nComChannelMax=3\r\n", 4, 0, 0, "DX の ComChannelMax 3 を 0 に制限しました" },
            { "ChannelMax=4\r\nComChannelMax=-2147483648\r\n", 4, 0, 0,
                "DX の ComChannelMax -2147483648 を 0 に制限しました" },
        },
        DXSeriesContext::kRecords);
}

} // namespace
