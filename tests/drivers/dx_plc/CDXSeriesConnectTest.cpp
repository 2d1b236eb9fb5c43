#include "DxRecorderFixture.h"

#include "core/OperationLog.h"
#include "drivers/common/CommSettings.h"
#include "support/TestFiles.h"
#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using zmotest::DxRecorderTest;
using zmotest::Lines;

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Thirty "SO?" lines, the given ones on with their decimals.
std::vector<std::string> MathListing(const std::vector<std::pair<int, int>>& on)
{
    std::vector<std::string> lines;
    for (int line = 0; line < 30; ++line)
        lines.push_back("SO " + std::to_string(line + 31) + ",OFF");
    for (const auto& [line, decimals] : on)
        lines[static_cast<std::size_t>(line)]
            = "SO " + std::to_string(line + 31) + ",ON,01+02,0,1000," + std::to_string(decimals) + ",V";
    return lines;
}

TEST_F(DxRecorderTest, ADisabledRecorderOpensWithoutTheLine)
{
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    driver.Close();
    EXPECT_EQ(0, simulator.Connections());
    EXPECT_TRUE(simulator.Received().empty());
}

TEST_F(DxRecorderTest, ARecorderThatGreetsWithE0GetsNoCredential)
{
    OpenRecorder();
    EXPECT_EQ((Lines { "IF255.255.255.255", "IS0" }), simulator.Received());
    EXPECT_EQ(std::string::npos, host.Printed().find("user"));
    driver.Close();
    EXPECT_EQ((Lines { "CC0" }), Received());
    EXPECT_FALSE(driver.IsConnected());
}

TEST_F(DxRecorderTest, PromptsAreAnsweredWithTheCredentialsAndTheTraceHidesThem)
{
    Recorder().loginPrompts = { 400, 403, 401, 405 };
    Recorder().userID = "id7";
    driver.SetUserName("user");
    driver.SetPassword("secret");
    driver.SetUserID("id7");
    OpenRecorder();
    EXPECT_EQ((Lines { "user", "secret", "id7", "IF255.255.255.255", "IS0" }), simulator.Received())
        << "403 is answered with nothing";
    const std::string printed = host.Printed();
    EXPECT_NE(std::string::npos, printed.find("127.0.0.1:user\r\n"));
    EXPECT_EQ(2u, Count(printed, "127.0.0.1:****\r\n"));
    EXPECT_EQ(std::string::npos, printed.find("secret"));
    EXPECT_EQ(std::string::npos, printed.find("id7"));
    EXPECT_EQ(std::string::npos, ReadFileBytes(GetLogFilePath()).find("secret"));
}

TEST_F(DxRecorderTest, TheAutomaticAccessLevelAnswersAreLogged)
{
    Recorder().loginPrompts = { 402, 406 };
    OpenRecorder();
    EXPECT_EQ((Lines { "admin", "setting", "IF255.255.255.255", "IS0" }), simulator.Received());
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_EQ(1u, Count(log, "「admin」"));
    EXPECT_EQ(1u, Count(log, "「setting」"));
}

TEST_F(DxRecorderTest, ARefusedLogInClosesTheLineWithTheRecordersMessage)
{
    Recorder().loginPrompts = { 400, 401 };
    driver.SetUserName("user");
    driver.SetPassword("wrong");
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(409, driver.CheckConfiguration());
    EXPECT_EQ("409 パスワードが間違っています、またはすでに使われたパスワードです。", driver.GetErrorText());
    EXPECT_EQ((Lines { "user", "wrong" }), simulator.Received());
}

// A password that could not be read is never answered as an empty one: the user is told to enter it again.
TEST_F(DxRecorderTest, APasswordThatCouldNotBeReadEndsTheLogInWithTheRequestToEnterItAgain)
{
    std::string stored;
    ASSERT_TRUE(win::ProtectSecret("secret", stored));
    ASSERT_EQ(0, std::remove(win::SecretKeyPath().c_str()));
    WriteFileBytes(
        "unit_01.lif", "[BasicSetting]\r\nIPAddress=127.0.0.1\r\nUserName=user\r\nPassword=" + stored + "\r\n");
    CDXSeries loaded;
    ASSERT_TRUE(loaded.LoadSettingsFromFile("unit_01.lif"));
    ASSERT_TRUE(loaded.IsPasswordUnreadable());
    driver.CopyFrom(loaded);
    driver.SetPort(simulator.Port());
    Recorder().loginPrompts = { 400, 401 };
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(CDXSeries::kUnreadablePasswordText, driver.GetErrorText());
    EXPECT_EQ((Lines { "user" }), simulator.Received()) << "no empty password went out";

    Recorder().loginPrompts.clear();
    EXPECT_TRUE(driver.Open()) << "a recorder that asks for no password is reached";
    driver.Close();
}

TEST_F(DxRecorderTest, ARecorderThatKeepsPromptingIsRefusedAfterEightAnswers)
{
    Recorder().loginPrompts = std::vector<int>(9, 400);
    driver.SetUserName("user");
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(400, driver.CheckConfiguration());
    EXPECT_EQ(Lines(8, "user"), simulator.Received());

    Recorder().loginPrompts = std::vector<int>(8, 400);
    EXPECT_TRUE(driver.Open()) << "eight prompts are answered";
}

TEST_F(DxRecorderTest, TheMathListingNumbersTheMathChannelsAndKeepsTheirDecimals)
{
    Recorder().mathLines = MathListing({ { 2, 3 }, { 5, 1 } });
    driver.SetCalcEnable(1);
    driver.SetCalcChannelMax(2);
    OpenRecorder();
    const DXSeriesContext& c = driver.Context();
    EXPECT_EQ(32, c.CalcChannelNo[0]);
    EXPECT_EQ(35, c.CalcChannelNo[1]);
    EXPECT_EQ(-1, c.CalcChannelNo[2]);
    EXPECT_EQ(36, c.LastMathChannel);
    EXPECT_EQ(2, c.OnMathCount);
    EXPECT_EQ(3, driver.ChannelByte(0));
    EXPECT_EQ(1, driver.ChannelByte(1));
    EXPECT_EQ("33", driver.GetChannelLabel(driver.GetChannelMax()));
    driver.Close();

    driver.SetCalcChannelMax(1);
    OpenRecorder();
    EXPECT_EQ(32, c.CalcChannelNo[0]);
    EXPECT_EQ(-1, c.CalcChannelNo[1]);
    EXPECT_EQ(33, c.LastMathChannel);
    EXPECT_EQ(2, c.OnMathCount);
    driver.Close();

    driver.SetTargetLogger(9);
    driver.SetCalcChannelMax(2);
    OpenRecorder();
    EXPECT_EQ(102, c.CalcChannelNo[0]);
    EXPECT_EQ(105, c.CalcChannelNo[1]);
    EXPECT_EQ(106, c.LastMathChannel);
}

TEST_F(DxRecorderTest, ARefusedMathListingLeavesNoErrorBehind)
{
    Recorder().errorReplies["SO?"] = "E1 302\r\n";
    driver.SetCalcEnable(1);
    driver.SetCalcChannelMax(2);
    OpenRecorder();
    EXPECT_EQ(0, driver.CheckConfiguration());
    EXPECT_EQ("", driver.GetErrorText());
    EXPECT_EQ(0, driver.Context().OnMathCount);
}

TEST_F(DxRecorderTest, ReadMathDecimalsStoresTheDecimalsAlone)
{
    OpenRecorder();
    Recorder().mathLines = { "SO 31,ON,01,0,100,2,V", "SO 32,OFF", "SO 33,ON,01", "SO 34,ON,02,0,100,4,V" };
    driver.SetChannelByte(2, 9);
    driver.ReadMathDecimals();
    EXPECT_EQ(2, driver.ChannelByte(0));
    EXPECT_EQ(4, driver.ChannelByte(1));
    EXPECT_EQ(9, driver.ChannelByte(2));
    EXPECT_EQ(0, driver.Context().OnMathCount);
}

TEST_F(DxRecorderTest, TheStatusWordTellsWhetherTheRecorderRuns)
{
    const std::pair<int, bool> cases[] = { { 6, true }, { 2, true }, { 4, true }, { 1, false }, { 0, false } };
    for (const auto& [status, running] : cases) {
        Recorder().status = status;
        OpenRecorder();
        const DXSeriesContext& c = driver.Context();
        EXPECT_EQ(status, driver.GetUnitStatus());
        EXPECT_EQ(running ? 1 : 0, c.UnitRunning) << status;
        EXPECT_EQ(running ? status : 0, c.RunStatusAtConnect) << status;
        driver.Close();
        EXPECT_EQ((Lines { "CC0" }), Received()) << "a recorder found running is left running: " << status;
    }
}

TEST_F(DxRecorderTest, ASecondOpenIsRefusedAndAClosedPortFails)
{
    OpenRecorder();
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(-3, driver.CheckConfiguration());
    EXPECT_EQ("既に接続しています。", driver.GetErrorText());
    EXPECT_TRUE(driver.IsConnected());
    driver.Close();
    simulator.Stop();
    EXPECT_FALSE(driver.Open());
    EXPECT_EQ(-1, driver.CheckConfiguration());
    EXPECT_EQ("DXの接続に失敗しました。", driver.GetErrorText());
}

TEST_F(DxRecorderTest, AListingIsReadWholeUpToEN)
{
    Recorder().listings["XB?"] = { "E1 021  ", "XN,1", "ENX", "EA" };
    OpenRecorder();
    std::vector<std::string> lines;
    ASSERT_TRUE(driver.Query("XB?", lines));
    EXPECT_EQ((Lines { "E1 021", "XN,1", "ENX", "EA" }), lines);

    Recorder().listings["XJ?"] = std::vector<std::string>(1030, "XJ001,OFF");
    lines.clear();
    EXPECT_FALSE(driver.Query("XJ?", lines)) << "a listing past every line a recorder has is no reply";
    EXPECT_EQ(1024u, lines.size()) << "memory stays bounded";
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("Time Out", driver.GetErrorText());
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("DXの応答が 1024 行を超えました"));
    lines.clear();
    EXPECT_TRUE(driver.Query("XB?", lines)) << "the rest was read, so the line stays in step";

    Recorder().errorReplies["XV?"] = "E1 302\r\n";
    lines.clear();
    EXPECT_FALSE(driver.Query("XV?", lines));
    EXPECT_EQ(302, driver.CheckConfiguration());
    EXPECT_EQ("E1 302", driver.GetErrorText()) << "a refused query keeps the reply line";
    EXPECT_TRUE(lines.empty());
}

TEST_F(DxRecorderTest, QueryLineAnswersFromTheLastListing)
{
    Recorder().listings["XA?"] = { "XA1,2", "XB3", "XB4" };
    OpenRecorder();
    EXPECT_EQ("XB4", driver.QueryLine("XA?", "XB")) << "the last matching line of a fresh listing";
    EXPECT_EQ("XA1,2", driver.QueryLine("XA?", "XA"));
    EXPECT_EQ("XB3", driver.QueryLine("XA?", "XB")) << "the first matching line of the cache";
    EXPECT_EQ((Lines { "XA?" }), Received());
    EXPECT_EQ("", driver.QueryLine("XA?", "ZZ"));
    EXPECT_EQ((Lines { "XA?", "XA?" }), Received()) << "a line the cache lacks asks again";
    EXPECT_EQ("error", driver.QueryLine("XQ?", "X"));
    EXPECT_EQ(302, driver.CheckConfiguration());
}

TEST_F(DxRecorderTest, AcknowledgementsCarryTheRecordersErrors)
{
    OpenRecorder();
    Recorder().errorReplies["SR"] = "E1 021  \r\n";
    Recorder().errorReplies["SX"] = "E2 1:302,2:392\r\n";
    driver.SendText("SR1,SKIP\r\n");
    EXPECT_FALSE(driver.ReadAck());
    EXPECT_EQ(21, driver.CheckConfiguration());
    EXPECT_EQ(" 21 スキップ設定チャネルにアラームを設定しています。", driver.GetErrorText());
    driver.SendText("SX\r\n");
    EXPECT_FALSE(driver.ReadAck());
    EXPECT_EQ("No.1 E302 登録されていないコマンドです。\nNo.2 E392 不正なパラメータです。", driver.GetErrorText());
    driver.SendText("CC0\r\n");
    EXPECT_TRUE(driver.ReadAck());

    driver.Context().Socket.SetTimeout(1);
    simulator.StallNext("TL0");
    driver.SendText("TL0\r\n");
    EXPECT_FALSE(driver.ReadAck());
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("タイムアウト", driver.GetErrorText());
}

TEST_F(DxRecorderTest, ALineOfNoKnownKindTakesEverythingAndGivesNothing)
{
    CommSettings line;
    line.Address = "127.0.0.1";
    line.CommType = 5;
    driver.SetCommSettings(line);
    EXPECT_TRUE(driver.Open());
    EXPECT_TRUE(driver.IsConnected());
    EXPECT_EQ(5, driver.SendText("CC0\r\n"));
    char bytes[4];
    EXPECT_EQ(0, driver.ReadBytes(bytes, 4));
    EXPECT_TRUE(driver.ReadAck());
    EXPECT_EQ("", driver.GetConnectionText());
    driver.Close();
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(0, simulator.Connections());
}

class DxSerialTest : public DxRecorderTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.StartSerial());
        setenv("ZMO_COM3", simulator.LineName().c_str(), 1);
        CommSettings line;
        line.CommType = 1;
        line.Rs232cPotrNo = 2;
        line.Rs232cBaudRate = 38400;
        driver.SetCommSettings(line);
    }
    void TearDown() override
    {
        DxRecorderTest::TearDown();
        unsetenv("ZMO_COM3");
    }
};

TEST_F(DxSerialTest, ARecorderOnTheSerialLineLogsInWithE0)
{
    Recorder().status = 2;
    OpenRecorder();
    EXPECT_EQ("RS-232C(3)", driver.GetConnectionText());
    EXPECT_EQ((Lines { "IF255.255.255.255", "IS0" }), simulator.Received());
    EXPECT_EQ(1, driver.Context().UnitRunning);
    driver.Close();
    EXPECT_EQ((Lines { "CC0" }), Received());
}

TEST_F(DxSerialTest, APromptOnTheSerialLineFailsTheLogIn)
{
    Recorder().loginPrompts = { 400 };
    driver.SetUserName("user");
    EXPECT_FALSE(driver.Open());
    EXPECT_FALSE(driver.IsConnected());
    EXPECT_EQ(1, driver.CheckConfiguration());
    EXPECT_TRUE(simulator.Received().empty()) << "no credential goes out without its prompt code";
}

} // namespace
