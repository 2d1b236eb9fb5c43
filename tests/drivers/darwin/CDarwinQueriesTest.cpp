#include "DarwinMedia.h"
#include "DarwinTestDriver.h"

#include "acquisition/transports/GpibLibrary.h"
#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/CDarwinVf0Info.h"
#include "sim/darwin/DarwinSimGpibInstrument.h"
#include "sim/darwin/DarwinSimulator.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/SteppedClock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using zmotest::DarwinTestDriver;
using zmotest::Kind;
using zmotest::MakeMedium;
using zmotest::Medium;
using zmosim::DarwinSimUnit;

class CDarwinQueries : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { medium = MakeMedium(GetParam()); }
    void TearDown() override { medium.reset(); }

    DarwinTestDriver& Driver() { return medium->Driver(); }
    DarwinSimUnit& Unit() { return medium->Unit(); }

    zmotest::SteppedClock clock { 1000 };
    std::unique_ptr<Medium> medium;
};

TEST_P(CDarwinQueries, SystemReportPlacesUnitsKindsAndCodes)
{
    Unit().unitType = 1;
    Unit().SetModule(0, 1, 0x11);
    Unit().SetModule(6, 3, 0x31);
    Unit().SetModuleName(7, "XXXXXX", 0x00);
    Unit().SetModuleName(8, "NEWONE", 0x4C);
    ASSERT_TRUE(Driver().Connect());
    CDarwinTs5Info info;
    ASSERT_EQ(Driver().ReadTs5Info(info), 0) << Driver().LastMessage();
    EXPECT_EQ(info.MinInterval, 500);
    EXPECT_EQ(info.ExtensionUnit, 1);
    EXPECT_EQ(info.ModuleKind[0], 1);
    EXPECT_EQ(info.ModuleCode[0], 0x11);
    EXPECT_EQ(info.ModuleKind[6], 3) << "sub-unit 0 fills slots 6-11";
    EXPECT_EQ(info.ModuleKind[1], 0);
    EXPECT_EQ(info.ModuleKind[7], -1);
    EXPECT_EQ(info.ModuleKind[8], 0);
    EXPECT_EQ(info.ModuleCode[8], 0x4C);

    EXPECT_TRUE(Driver().ReadUnitConfiguration());
    EXPECT_EQ(Driver().Context().UnitType, 1);
    EXPECT_EQ(Driver().GetModuleType(6), 3);
    Driver().Disconnect();
}

TEST_P(CDarwinQueries, ChannelSettingsAndWordReports)
{
    Unit().channels = { { 'N', "001", "mV", 2 }, { 'D', "002", "*10ue", 3 }, { 'N', "A05", "V", 1 } };
    Unit().settings = { "XA5,6,0.5,ON", "XV0.5", "XB101,DOWN", "XB061,UP", "VSI,01-30" };
    Unit().words.assign(24, 0);
    Unit().words[0] = 0x34;
    Unit().words[1] = 0x12;
    ASSERT_TRUE(Driver().Connect());

    CDarwinTs2Info list;
    ASSERT_EQ(Driver().ReadTs2Info(list, 1), 0) << Driver().LastMessage();
    ASSERT_EQ(list.InputChannels.size(), 2u);
    ASSERT_EQ(list.MathChannels.size(), 1u);
    EXPECT_STREQ(list.MathChannels[0].ChannelText, "A05");
    EXPECT_EQ(list.InputChannels[1].DecimalPlaces, -1);

    CDarwinTs9Info settings;
    ASSERT_EQ(Driver().ReadTs9Info(settings), 0) << Driver().LastMessage();
    EXPECT_EQ(settings.RateUpInterval, 5);
    EXPECT_EQ(settings.RateDownInterval, 6);
    EXPECT_DOUBLE_EQ(settings.Hysteresis, 0.5);
    EXPECT_EQ(settings.AlarmHold, 1);
    EXPECT_EQ(settings.ScanInterval, 500);
    EXPECT_EQ(settings.Burnout[60], 2);
    EXPECT_EQ(settings.DoUnitMain, 30);

    CDarwinVf0Info words;
    ASSERT_EQ(Driver().ReadVf0Info(words), 0) << Driver().LastMessage();
    EXPECT_EQ(words.LargeForm, 0);
    EXPECT_EQ(words.Words[0], 0x1234);
    Driver().Disconnect();
}

TEST_P(CDarwinQueries, FailuresNameTheirStep)
{
    CDarwinTs5Info info;
    info.ModuleKind[3] = 7;
    Driver().SetLastError(-3, "kept");
    EXPECT_EQ(Driver().ReadTs5Info(info), -1) << "not connected";
    EXPECT_EQ(info.ModuleKind[3], 0) << "the record is cleared even so";
    EXPECT_EQ(Driver().LastError(), -3);
    EXPECT_EQ(Driver().LastMessage(), "kept");

    ASSERT_TRUE(Driver().Connect());
    Unit().refuseNextReport = true;
    EXPECT_EQ(Driver().ReadTs5Info(info), -107);
    EXPECT_EQ(Driver().LastError(), -8);
    EXPECT_EQ(Driver().LastMessage(), "Cmd Error.(E1):CF1");

    Unit().words.assign(30, 0);
    CDarwinVf0Info words;
    EXPECT_EQ(Driver().ReadVf0Info(words), -108);
    EXPECT_EQ(Driver().LastMessage(), "Cmd Error.(unknown data size):VF0");
    Unit().words.assign(1030, 0);
    EXPECT_EQ(Driver().ReadVf0Info(words), -108) << "an oversized block is read off the line";
    Unit().words.assign(24, 0);
    EXPECT_EQ(Driver().ReadVf0Info(words), 0) << "and the line is clean again";
    Driver().Disconnect();
}

INSTANTIATE_TEST_SUITE_P(Media, CDarwinQueries, zmotest::AllMedia(), zmotest::MediumName);

class CDarwinTcpLine : public ::testing::Test {
protected:
    CDarwinTcpLine()
    {
        simulator.StartTcp();
        driver.reset(DarwinTestDriver::OnTcp(simulator.Port()));
    }

    zmotest::SteppedClock clock { 1000 };
    zmotest::DarwinTestHost host;
    zmosim::DarwinSimulator simulator;
    std::unique_ptr<DarwinTestDriver> driver;
};

TEST_F(CDarwinTcpLine, RefusalsAndSilenceAreNotAcknowledgements)
{
    ASSERT_TRUE(driver->Connect());
    CDarwinTs5Info info;
    simulator.ReplyNext("\033T", "E1\r\n");
    EXPECT_EQ(driver->ReadTs5Info(info), -104);
    EXPECT_EQ(driver->LastMessage(), "Cmd Error.(GetAck):[GET]");

    EXPECT_EQ(driver->SendCommand("XX0\r\n"), 5);
    EXPECT_FALSE(driver->ReadAck());
    EXPECT_EQ(driver->LastError(), -8);
    driver->SetTimeout(1);
    simulator.StallNext("TS5");
    driver->SetLastError(0, "");
    EXPECT_EQ(driver->SendCommand("TS5\r\n"), 5);
    EXPECT_FALSE(driver->ReadAck()) << "silence";
    EXPECT_EQ(driver->LastError(), -8);

    driver->SendCommand("_D1\r\n");
    const std::string printed = host.Printed();
    EXPECT_NE(printed.find("E 127.0.0.1:XX0\r\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("_D1"), std::string::npos) << printed;
    driver->Disconnect();
}

TEST_F(CDarwinTcpLine, OnTheSettingRefusedPortTheConfigurationReadSendsNothing)
{
    ASSERT_TRUE(driver->Connect());
    driver->Context().PortCmdMode = 1;
    driver->Context().ModuleType[0] = 5;
    EXPECT_TRUE(driver->ReadUnitConfiguration());
    EXPECT_EQ(driver->GetModuleType(0), 5);
    EXPECT_TRUE(simulator.Received().empty());
    driver->Disconnect();
}

TEST_F(CDarwinTcpLine, AFailedConnectIsLogged)
{
    const int port = simulator.Port();
    simulator.Stop();
    std::unique_ptr<DarwinTestDriver> absent(DarwinTestDriver::OnTcp(port));
    EXPECT_FALSE(absent->Connect());
    const std::string expected = "open error=127.0.0.1:" + std::to_string(port);
    EXPECT_NE(host.Printed().find(expected), std::string::npos);
}

} // namespace
