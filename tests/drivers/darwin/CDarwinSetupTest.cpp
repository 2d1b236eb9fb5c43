#include "DarwinMedia.h"
#include "DarwinTestDriver.h"
#include "ReceivedLines.h"

#include "core/TextUtility.h"
#include "support/SteppedClock.h"
#include "support/TestFiles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zmotest::DarwinTestDriver;
using zmotest::Since;
using zmotest::Beginning;

// One universal module, 001-010; the setup's own arguments by default.
class CDarwinSetup : public ::testing::Test {
protected:
    CDarwinSetup()
    {
        simulator.StartTcp();
        simulator.StartCommandPort();
        for (int channel = 1; channel <= 10; ++channel)
            simulator.Unit().channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
        simulator.Unit().SetModule(0, 1, 0x10);
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
        driver->SetModuleType(0, 1);
    }

    bool Send(int doUnit, int lastChannel, int scanMs)
    {
        std::vector<int> burnout(10, 0);
        burnout[1] = 1;
        burnout[2] = 2;
        return driver->SendSystemSettings(doUnit, lastChannel, 5, 6, 0.25, true, burnout, scanMs, false,
            { 1, 2, 3, 0, 9, 1 });
    }

    std::vector<std::string> Sent() { return Since(simulator.Received(), mark); }
    std::string Log() { return ReadFileBytes(zmotest::TestFolder() + "/Log.txt"); }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
    std::size_t mark = 0;
};

TEST_F(CDarwinSetup, TheSystemSettingsGoOutInSetupModeAndAreStored)
{
    ASSERT_TRUE(Send(0, 0, 500)) << driver->GetErrorText();
    EXPECT_FALSE(driver->IsConnected());
    ASSERT_TRUE(simulator.WaitForLine("UD0"));
    const std::vector<std::string> expected { "XA5,6,0.2,ON", "XB001,OFF", "XB002,UP", "XB003,DOWN", "XB004,OFF",
        "XB005,OFF", "XB006,OFF", "XB007,OFF", "XB008,OFF", "XB009,OFF", "XB010,OFF", "VSI,NONE", "VS0,NONE",
        "VS1,NONE", "VS2,NONE", "VS3,NONE", "VS4,NONE", "VS5,NONE", "XI0,50Hz", "XI1,60Hz", "XI2,100ms", "XI3,AUTO",
        "XI4,AUTO", "XI5,50Hz", "XQOFF", "XV0.5" };
    EXPECT_EQ(simulator.Unit().setup, expected);
    const std::vector<std::string> sent = simulator.Received();
    const auto setup = std::find(sent.begin(), sent.end(), "DS1");
    ASSERT_NE(setup, sent.end());
    EXPECT_EQ(*(setup + 1), "XA5,6,0.2,ON");
    EXPECT_EQ(sent[sent.size() - 2], "XESTORE");

    mark = simulator.Received().size();
    ASSERT_TRUE(Send(3, 27, 2500));
    ASSERT_TRUE(simulator.WaitForLine("XESTORE"));
    EXPECT_EQ(Beginning(simulator.Unit().setup, "VS"), std::vector<std::string> { "VS1,01-20" });
    EXPECT_EQ(Beginning(simulator.Unit().setup, "XV"), std::vector<std::string> { "XV2" });
}

TEST_F(CDarwinSetup, RefusalsLeaveSetupModeWithoutKeepingAnything)
{
    simulator.ReplyNext("XA", "E1\r\n");
    EXPECT_FALSE(Send(0, 0, 1000));
    EXPECT_FALSE(driver->IsConnected());
    ASSERT_TRUE(simulator.WaitForLine("UD0"));
    std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
        (std::vector<std::string> { "XA5,6,0.2,ON", "XEABORT", "UD0" }));
    EXPECT_TRUE(simulator.Unit().setup.empty());

    mark = simulator.Received().size();
    simulator.ReplyNext("XV", "E1\r\n");
    EXPECT_FALSE(Send(0, 0, 2500));
    EXPECT_EQ(driver->GetErrorText(), "測定周期の設定に失敗しました。XV2");
    ASSERT_TRUE(simulator.WaitForLine("XEABORT"));
    sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "XESTORE"), 0);
    EXPECT_TRUE(simulator.Unit().setup.empty());

    mark = simulator.Received().size();
    simulator.ReplyNext("XESTORE", "E1\r\n");
    EXPECT_FALSE(Send(0, 0, 2500));
    EXPECT_EQ(driver->GetErrorText(), "") << "cleared at the start";
    EXPECT_FALSE(driver->IsConnected());

    simulator.ReplyNext("DS1", "E1\r\n");
    EXPECT_FALSE(Send(0, 0, 2500));
    EXPECT_FALSE(driver->IsConnected());
}

TEST_F(CDarwinSetup, OnTheSettingRefusedPortNothingIsSent)
{
    driver->SetPort(simulator.CommandPort().Port());
    driver->Context().PortCmdMode = 1;
    driver->SetLastError(0, "old");
    EXPECT_TRUE(Send(0, 0, 500));
    EXPECT_EQ(driver->GetErrorText(), "");
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 110, false), -1);
    EXPECT_TRUE(simulator.CommandPort().Received().empty());
    ASSERT_EQ(win::testing::MessageBoxes().size(), 1u);
    EXPECT_EQ(win::testing::MessageBoxes()[0].text, "ポート34151では操作できません");
}

TEST_F(CDarwinSetup, TheStrainBalanceReadsTheReportToItsEnd)
{
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 110, false), 0);
    ASSERT_TRUE(simulator.WaitForLine("UD0"));
    EXPECT_EQ(Beginning(simulator.Received(), "BL"), std::vector<std::string> { "BL101, 110, EXEC" });
    EXPECT_FALSE(driver->IsConnected());

    simulator.Unit().unbalanced = { 103, 108 };
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 110, true), -4);
    const std::string log = Log();
    EXPECT_NE(log.find("B 103NG"), std::string::npos);
    EXPECT_NE(log.find("B 108NG"), std::string::npos);
    EXPECT_NE(log.find("BL101, 110, INIT"), std::string::npos);
    EXPECT_EQ(log.find("B 104OK"), std::string::npos);

    simulator.ReplyNext("BL", "B 101OK\r\nE1\r\n");
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 102, false), -3);
    const std::string refused = Log();
    const std::size_t command = refused.find("BL101, 102, EXEC");
    ASSERT_NE(command, std::string::npos);
    EXPECT_NE(refused.find("E1", command + 16), std::string::npos) << "the command, then the line";

    simulator.CloseAfterBytes("BL", 0);
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 102, false), -2);
    EXPECT_FALSE(driver->IsConnected());

    simulator.Stop();
    EXPECT_EQ(driver->ExecuteStrainBalance(101, 102, false), -1) << "no line";
}

TEST(CDarwinSetupGpib, TheLongTimeOutIsSetBeforeSetupModeBegins)
{
    zmotest::SteppedClock clock { 1000 };
    zmotest::GpibMedium medium;
    medium.Unit().SetModule(0, 1, 0x10);
    medium.Driver().SetModuleType(0, 1);
    const std::size_t mark = medium.BusLog().size();
    ASSERT_TRUE(medium.Driver().SendSystemSettings(0, 0, 1, 1, 0.0, false, {}, 1000, true, {}));
    const std::string log = medium.BusLog().substr(mark);
    const std::size_t timeout = log.find("ibtmo 0 - 15");
    const std::size_t setup = log.find(" 44 53 31 0D 0A");
    ASSERT_NE(timeout, std::string::npos);
    ASSERT_NE(setup, std::string::npos);
    EXPECT_LT(timeout, setup);
    EXPECT_EQ(Beginning(medium.Unit().setup, "XQ"), std::vector<std::string> { "XQON" });
}

} // namespace
