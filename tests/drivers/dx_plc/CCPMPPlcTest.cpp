#include "ControllerLoopbackFixture.h"

#include "acquisition/record/LOGGER_SAMPLE.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/CPMPPlcProtocol.h"
#include "sim/dx_plc/MpPlcSimulator.h"
#include "support/LogText.h"
#include "support/StoredCountCases.h"
#include "support/TestFolderFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zmotest {
namespace {

int WordAt(const std::string& bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// (start, count) of every request the controller was sent.
std::vector<std::pair<int, int>> Reads(const std::vector<std::string>& requests)
{
    std::vector<std::pair<int, int>> reads;
    for (const std::string& r : requests)
        reads.emplace_back(WordAt(r, 18), WordAt(r, 20));
    return reads;
}

WORD Value(const LOGGER_SAMPLE& sample, int channel)
{
    WORD value = 0;
    std::memcpy(&value, sample.values + 2 * channel, sizeof value);
    return value;
}

class MpPlcControllerTest : public ControllerLoopbackTest<CCPMPPlc, zmosim::MpPlcSimulator> {
protected:
    void Counts(int words, int bits)
    {
        driver.Context().GetWordNum = words;
        driver.Context().GetWordNum2 = bits;
    }
    int Read()
    {
        std::memset(&sample, 0, sizeof sample);
        return driver.ReadSample(sample);
    }

    LOGGER_SAMPLE sample {};
};

TEST(MpPlcProtocol, TheReadRequestIsTheTwentyTwoByteFrame)
{
    BYTE request[CPMPPlcProtocol::kRequestBytes];
    CPMPPlcProtocol::BuildRegisterReadRequest(request, 29500, 12);
    const BYTE expected[] = { 0x11, 0, 0, 0, 0, 0, 22, 0, 0, 0, 0, 0, 10, 0, 0x20, 0x09, 0x10, 0, 0x3C, 0x73, 12, 0 };
    EXPECT_EQ(0, std::memcmp(expected, request, sizeof expected));
    EXPECT_EQ(44, CPMPPlcProtocol::ReplyBytes(12));
}

TEST_F(MpPlcControllerTest, BlocksAreSplitIntoRequestsOfTheDriversSize)
{
    Counts(512, 512);
    Connect();
    ASSERT_EQ(512 + 512, Read());
    const std::vector<std::pair<int, int>> expected = { { 29000, 500 }, { 29500, 12 }, { 29600, 32 } };
    EXPECT_EQ(expected, Reads(simulator.Requests()));
    EXPECT_EQ(1024, driver.GetChannelMax());
}

TEST_F(MpPlcControllerTest, BitsComeLowestFirstAndFillTheirLastRegister)
{
    Counts(2, 20);
    OnController([](zmosim::MpPlcSimController& c) {
        c.SetRegister(29000, 7);
        c.SetRegister(29600, 0x8005);
        c.SetRegister(29601, 0x0002);
    });
    Connect();
    ASSERT_EQ(2 + 32, Read());
    const std::vector<std::pair<int, int>> expected = { { 29000, 2 }, { 29600, 2 } };
    EXPECT_EQ(expected, Reads(simulator.Requests()));
    EXPECT_EQ(7, Value(sample, 0));
    const int on[] = { 0, 2, 15, 17 };
    for (int bit = 0; bit < 32; ++bit) {
        const bool expectedOn = std::find(std::begin(on), std::end(on), bit) != std::end(on);
        EXPECT_EQ(expectedOn ? 1 : 0, Value(sample, 2 + bit)) << bit;
    }
}

TEST_F(MpPlcControllerTest, WordsAreScaledRoundedAndMarkedWhenTheyDoNotFit)
{
    struct Case {
        WORD raw;
        int scalePoint;
        int rangeMin, rangeMax, scaleMin, scaleMax;
        WORD expected;
    };
    const Case cases[] = {
        { 0xFFFF, 0, -20000, 20000, -20000, 20000, 0xFFFF },
        { 400, 2, -20000, 20000, -20000, 20000, 400 },
        { 400, 0, 0, 1, 0, 100, 0x7FFF },
        { 5, 0, 0, 10, 0, 1, 1 },
        { static_cast<WORD>(-5), 0, 0, 10, 0, 1, 0xFFFF },
        { 3, 1, 0, 100, 0, 100, 3 },
    };
    Counts(1, 0);
    Connect();
    for (const Case& c : cases) {
        CRangeInfo& r = *driver.GetRangeInfo(0);
        r.ScalePoint = c.scalePoint;
        r.RangeMin = c.rangeMin;
        r.RangeMax = c.rangeMax;
        r.ScaleMin = c.scaleMin;
        r.ScaleMax = c.scaleMax;
        OnController([&](zmosim::MpPlcSimController& s) { s.SetRegister(29000, c.raw); });
        ASSERT_EQ(1, Read());
        EXPECT_EQ(c.expected, Value(sample, 0)) << c.raw << " at " << c.scalePoint;
    }
}

TEST_F(MpPlcControllerTest, AShortReplyOrALostLineFailsTheScan)
{
    Counts(12, 0);
    Connect();
    driver.Context().Socket.SetTimeout(1);
    simulator.CutNext(43);
    EXPECT_EQ(-1, Read());
    driver.Close();
    Connect();
    simulator.CloseNext();
    EXPECT_EQ(-1, Read());
    driver.Close();
    EXPECT_EQ(0, Read()) << "no scan without a connection";
}

// A register-read reply head as the controller sends it: the serial of its
// request, the whole length, the function codes.
std::string ReplyHeadFor(BYTE serial, int count)
{
    BYTE request[CPMPPlcProtocol::kRequestBytes];
    CPMPPlcProtocol::BuildRegisterReadRequest(request, 29000, count, serial);
    std::string head(reinterpret_cast<const char*>(request), CPMPPlcProtocol::kReplyHeadBytes);
    const int length = CPMPPlcProtocol::ReplyBytes(count);
    head[6] = static_cast<char>(length & 0xFF);
    head[7] = static_cast<char>(length >> 8);
    return head;
}

// Replies that answer another request, junk, or a length past the frame are
// never taken as the registers: a late reply or two is passed over, anything
// else fails the scan, and the scan after the reconnection reads true values.
TEST_F(MpPlcControllerTest, OnlyTheReplyToItsOwnRequestGivesTheScansValues)
{
    Counts(3, 0);
    {
        std::lock_guard<std::mutex> unit(simulator.UnitLock());
        for (int n = 0; n < 3; ++n)
            simulator.Controller().SetRegister(29000 + n, static_cast<std::uint16_t>(100 + n));
    }
    driver.Context().Socket.SetTimeout(1);
    const std::string late = ReplyHeadFor(77, 3) + std::string(6, '\x55');
    struct Case {
        const char* name;
        std::string before;
        int result;
    };
    const Case cases[] = {
        { "a late reply to another request", late, 3 },
        { "two late replies", late + late, 3 },
        { "three late replies", late + late + late, -1 },
        { "junk", std::string(26, 'x'), -1 },
        { "a length past the frame", ReplyHeadFor(77, 30000), -1 },
        { "another count under the serial asked for", ReplyHeadFor(0, 4) + std::string(8, '\x55'), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect();
        driver.Context().NextSerial = 0;
        simulator.PrecedeNext(c.before);
        EXPECT_EQ(c.result, Read());
        if (c.result > 0) {
            for (int n = 0; n < 3; ++n)
                EXPECT_EQ(100 + n, Value(sample, n)) << n;
        }
        driver.Close();
        Connect();
        ASSERT_EQ(3, Read()) << "the scan after a new connection";
        EXPECT_EQ(102, Value(sample, 2));
        driver.Close();
    }
}

// A controller whose replies never end or trickle in: the scan fails within
// the line's time-out, with no more taken off the line than a few replies,
// and the scan after a new connection reads true values.
TEST_F(MpPlcControllerTest, EndlessOrTricklingRepliesFailTheScanWithinTheTimeOut)
{
    Counts(3, 0);
    {
        std::lock_guard<std::mutex> unit(simulator.UnitLock());
        for (int n = 0; n < 3; ++n)
            simulator.Controller().SetRegister(29000 + n, static_cast<std::uint16_t>(200 + n));
    }
    driver.Context().Socket.SetTimeout(1);
    const std::string late = ReplyHeadFor(77, 3) + std::string(6, '\x55');
    struct Case {
        const char* name;
        std::function<void(zmosim::MpPlcSimulator&)> fault;
    };
    const Case cases[] = {
        { "replies to other requests without end", [&](zmosim::MpPlcSimulator& s) { s.FloodNext(late, late); } },
        { "junk without end", [](zmosim::MpPlcSimulator& s) { s.FloodNext("", std::string(64, 'x')); } },
        { "its own reply, a byte every 200 ms", [](zmosim::MpPlcSimulator& s) { s.TrickleNext(200); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connect();
        c.fault(simulator);
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(-1, Read());
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
        driver.Close();
        Connect();
        ASSERT_EQ(3, Read()) << "the scan after a new connection";
        EXPECT_EQ(202, Value(sample, 2));
        driver.Close();
    }
}

TEST_F(MpPlcControllerTest, AStartPastTheLastRegisterFailsTheReadWithALogLine)
{
    Counts(10, 0);
    driver.Context().StartRegName = "65530";
    Connect();
    EXPECT_EQ(-1, Read());
    EXPECT_TRUE(simulator.Requests().empty());
    EXPECT_NE(std::string::npos, zmotest::LogText().find("65530 to 65539"));
}

TEST_F(MpPlcControllerTest, AFailedOpenReturnsFalse)
{
    simulator.Stop();
    driver.Context().Socket.SetTimeout(1);
    driver.SetPort(1);
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
}

TEST(MpPlcChannels, LabelsKindsAndBitDefaultsFollowTheCounts)
{
    CCPMPPlc driver;
    driver.Context().GetWordNum = 10;
    driver.Context().GetWordNum2 = 20;
    driver.Context().Records[12].ScalePoint = 3;
    driver.RebuildChannels();
    EXPECT_EQ(30, driver.GetChannelMax());
    EXPECT_EQ("MW29002", driver.GetChannelLabel(2));
    EXPECT_EQ("MB296000", driver.GetChannelLabel(10));
    EXPECT_EQ("MB296011", driver.GetChannelLabel(27));
    EXPECT_EQ(0, driver.GetChannelKind(9));
    EXPECT_EQ(6, driver.GetChannelKind(10));
    EXPECT_FALSE(driver.IsChannelScaled(12));
    EXPECT_EQ(0, driver.GetChannelScaleDecimals(12));
    EXPECT_EQ(1, driver.GetChannelRangeMax(12));
    EXPECT_TRUE(driver.IsChannelScaled(0));
    EXPECT_EQ(13, driver.GetChannelNumber(12));
    EXPECT_EQ("YASUKAWA PLC", driver.GetModelName());
    EXPECT_EQ("TC", driver.GetChannelMode(0));
    EXPECT_EQ("TYPE-K", driver.GetChannelRange(0));
}

TEST(MpPlcChannels, RowsApplyOnlyWhenTheWholeRowPasses)
{
    CCPMPPlc driver;
    driver.Context().GetWordNum = 2;
    driver.Context().GetWordNum2 = 0;
    driver.RebuildChannels();
    CRangeInfo& r = *driver.GetRangeInfo(0);
    r.AlarmType[0] = 1;
    const std::vector<int> kinds = { 6, 7, 9, 10, 11, 12, 13, 30 };
    ASSERT_TRUE(driver.CheckChannelSettings(&r, 0, { "0", "1000", "0", "10", "kPa", "", "5", "1" }, {}, kinds));
    EXPECT_EQ(1000, r.RangeMax);
    EXPECT_EQ(1, r.ScalePoint);
    EXPECT_DOUBLE_EQ(10.0, r.GetScaleMax());
    EXPECT_EQ(1, r.AlarmType[0]) << "an empty kind keeps the kind";
    EXPECT_DOUBLE_EQ(5.0, r.GetAlarmValue(0));
    EXPECT_EQ("kPa", r.Unit);
    EXPECT_FALSE(driver.CheckChannelSettings(&r, 0, { "-5", "", "", "", "", "MIDDLE" }, {}, kinds));
    EXPECT_EQ("警報の設定に誤りがあります。[MIDDLE]", driver.GetErrorText());
    EXPECT_EQ(0, r.RangeMin) << "a refused row changes nothing";
    EXPECT_FALSE(driver.CheckChannelSettings(&r, 7, { "x" }, {}, kinds));
    EXPECT_EQ("小数点以下の桁数の設定に誤りがあります。[x]", driver.GetErrorText());
}

TEST(MpPlcFile, TheDriversKeysStandInTheLastChannelsSection)
{
    CCPMPPlc driver;
    driver.Context().GetWordNum = 2;
    driver.Context().GetWordNum2 = 1;
    driver.SetPort(2100);
    driver.Context().Records[1].Unit = "kPa";
    driver.RebuildChannels();
    const std::string path = zmotest::TestFolderFile("mp3.ini");
    ASSERT_TRUE(driver.SaveSettingsToFile(path));
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(2100, ini.GetInt("ChannelInfo03", "PortNo"));
    EXPECT_EQ(0, ini.GetInt("BasicSetting", "PortNo", 0));
    EXPECT_EQ("kPa", ini.GetString("ChannelInfo02", "Unit"));

    CCPMPPlc loaded;
    ASSERT_TRUE(loaded.LoadSettingsFromFile(path));
    EXPECT_EQ(2100, loaded.GetPort());
    EXPECT_EQ(3, loaded.GetChannelMax());
    EXPECT_EQ("kPa", loaded.GetChannelUnit(1));

    CCPMPPlc empty;
    empty.Context().GetWordNum = 0;
    empty.Context().GetWordNum2 = 0;
    empty.SetPort(2200);
    empty.RebuildChannels();
    const std::string emptyPath = zmotest::TestFolderFile("mp0.ini");
    ASSERT_TRUE(empty.SaveSettingsToFile(emptyPath));
    IniFile emptyIni;
    ASSERT_TRUE(emptyIni.Load(emptyPath));
    EXPECT_EQ(2200, emptyIni.GetInt("BasicSetting", "PortNo"));
}

TEST(MpPlcFile, MissingKeysLoadTheDefaultsOfTheFile)
{
    IniFile ini;
    ini.SetInt("BasicSetting", "ChannelMax", 1);
    ini.SetInt("ChannelInfo01", "Scale", 0);
    ini.SetString("ChannelInfo01", "AlarmRelayNo", "R1,R002,,");
    ini.SetString("ChannelInfo01", "AlarmColor", "0,0,7,7");
    const std::string path = zmotest::TestFolderFile("mpdefaults.ini");
    ASSERT_TRUE(ini.Save(path));
    CCPMPPlc driver;
    ASSERT_TRUE(driver.LoadSettingsFromFile(path));
    const CRangeInfo& r = *driver.GetRangeInfo(0);
    EXPECT_EQ(1, r.Scale);
    EXPECT_EQ(-200, r.RangeMin);
    EXPECT_EQ(1370, r.RangeMax);
    EXPECT_EQ("", r.AlarmRelayNo[0]);
    EXPECT_EQ("R002", r.AlarmRelayNo[1]);
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(255u, r.AlarmColor[level]) << level;
    EXPECT_EQ(2002, driver.GetPort());
    EXPECT_EQ(500, driver.GetMinimumInterval());
    EXPECT_EQ(500, driver.GetChannelMax()) << "500 words, no bits";
    EXPECT_EQ("MW29000", driver.GetChannelLabel(0));
}

TEST(MpPlcFile, ARequestSizeBelowOneReadsAsFiveHundredWithALogLine)
{
    IniFile ini;
    ini.SetInt("BasicSetting", "CPMPPlcWORDMAX", 0);
    const std::string path = zmotest::TestFolderFile("mpwordmax.ini");
    ASSERT_TRUE(ini.Save(path));
    CCPMPPlc driver;
    ASSERT_TRUE(driver.LoadSettingsFromFile(path));
    EXPECT_EQ(500, driver.Context().WordMax);
    EXPECT_NE(std::string::npos, zmotest::LogText().find("MP: request size 0 read as 500"));
}

TEST_F(MpPlcControllerTest, TwoDriversKeepTheirOwnRequestSizes)
{
    auto save = [](int wordMax, const char* name) {
        CCPMPPlc d;
        d.Context().GetWordNum = 200;
        d.Context().GetWordNum2 = 0;
        d.Context().WordMax = wordMax;
        d.RebuildChannels();
        const std::string path = zmotest::TestFolderFile(name);
        EXPECT_TRUE(d.SaveSettingsToFile(path));
        return path;
    };
    const std::string small = save(100, "mp100.ini");
    const std::string large = save(500, "mp500.ini");
    ASSERT_TRUE(driver.LoadSettingsFromFile(small));
    CCPMPPlc second;
    ASSERT_TRUE(second.LoadSettingsFromFile(large));
    driver.SetIPAddress("127.0.0.1");
    driver.SetPort(simulator.Port());
    Connect();
    ASSERT_EQ(200, Read());
    const std::vector<std::pair<int, int>> expected = { { 29000, 100 }, { 29100, 100 } };
    EXPECT_EQ(expected, Reads(simulator.Requests()));
    EXPECT_EQ(500, second.Context().WordMax);
}

TEST(MpPlcCopy, TheOwnCopyTakesEveryRecordAndSetting)
{
    CCPMPPlc driver;
    driver.Context().GetWordNum = 20;
    driver.Context().GetWordNum2 = 16;
    driver.Context().StartRegName = "1000";
    driver.Context().Records[15].Unit = "kPa";
    driver.Context().WordMax = 100;
    driver.SetPort(2300);
    CCPMPPlc copy;
    static_cast<CV4Logger&>(copy).CopyFrom(driver);
    EXPECT_EQ("kPa", copy.Context().Records[15].Unit);
    EXPECT_EQ(100, copy.Context().WordMax);
    EXPECT_EQ(2300, copy.GetPort());
    copy.RebuildChannels();
    EXPECT_EQ(36, copy.GetChannelMax());
    EXPECT_EQ("MW01015", copy.GetChannelLabel(15));
}

// The controller has neither math nor communication channels; its channels are the words it reads.
TEST(MpPlcFile, ChannelAndWordCountsAreCutToTheRecordsAndLogged)
{
    ExpectStoredCountsHeld<CCPMPPlc>(
        {
            { "ChannelMax=-1\r\nCalcChannelMax=2147483647\r\nGetWordNum=4\r\n", 4, 0, 0,
                "MP の CalcChannelMax 2147483647 を 0 に制限しました" },
            { "ChannelMax=-1\r\nGetWordNum=4\r\n", 4, 0, 0, "MP の ChannelMax -1 を 0 に制限しました" },
            { "GetWordNum=2147483647\r\nGetWordNum2=5\r\nComChannelMax=1\r\n", CPMPPlcContext::kRecords, 0, 0,
                "MP の GetWordNum2 5 を 0 に制限しました" },
            { "GetWordNum=4\r\nComChannelMax=1\r\n", 4, 0, 0, "MP の ComChannelMax 1 を 0 に制限しました" },
        },
        CPMPPlcContext::kRecords);
}

} // namespace
} // namespace zmotest
