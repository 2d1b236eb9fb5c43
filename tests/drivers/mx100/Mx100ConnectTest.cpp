#include "Mx100UnitFixture.h"

#include "core/OperationLog.h"
#include "drivers/common/CommSettings.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/LogText.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace mx100test;
using namespace Mx100Models;
using Calls = std::vector<std::string>;

TEST_F(SimulatedDriver, ADisabledUnitAnswersSuccessWithoutACall)
{
    m_driver.SetEnabled(false);
    EXPECT_TRUE(m_driver.Open());
    EXPECT_FALSE(m_driver.IsConnected());
    EXPECT_TRUE(m_driver.SendSettings());
    EXPECT_TRUE(m_driver.ShowSegment(0, 1));
    EXPECT_TRUE(m_driver.FormatCard());
    EXPECT_TRUE(m_driver.InitializeUnit(2));
    m_driver.Close();
    EXPECT_TRUE(m_sim.Calls().empty());
}

TEST_F(SimulatedDriver, OpenTakesTheUnitsFactsAndASecondOpenLeavesTheConnection)
{
    m_driver.SetModuleType(0, kUniversalM10);
    CommSettings settings;
    settings.Address = "127.0.0.1";
    m_driver.SetCommSettings(settings);

    ASSERT_TRUE(m_driver.Open()) << m_driver.GetErrorText();

    const Mx100Context& c = m_driver.Context();
    EXPECT_EQ(10, m_driver.GetChannelMax());
    EXPECT_EQ(1, m_driver.ModuleCount());
    EXPECT_EQ(0, m_driver.GetErrorCode());
    EXPECT_EQ("255.255.255.0", m_driver.GetSubnetMask());
    EXPECT_EQ("192.168.1.254", m_driver.GetGateway());
    EXPECT_EQ("S5N912345", c.Serial);
    EXPECT_EQ("MX100-SIM", c.HostName);
    EXPECT_EQ(0x45, c.MacAddress[5]);
    EXPECT_EQ(1, c.CFInfoOk);
    EXPECT_EQ(1, c.CFInfoEnable);
    EXPECT_EQ(1024 * 1024, c.CFInfoMaxSize);
    EXPECT_EQ(512 * 1024, c.CFInfoFreeSize);
    EXPECT_EQ((Calls { "openMX", "getSystemConfigMX", "getConfigDataMX", "setBackupMX" }), m_sim.Calls());
    EXPECT_EQ("setBackupMX 1 0", m_sim.Requests().back()) << "records go to the card with channels";

    EXPECT_FALSE(m_driver.Open());
    EXPECT_EQ(-3, m_driver.GetErrorCode());
    EXPECT_TRUE(m_driver.IsConnected());
    EXPECT_EQ(4u, m_sim.Calls().size());
}

TEST_F(SimulatedDriver, ARefusedConnectionIsReportedOnTheConsoleAndInTheLog)
{
    SetLogFolder(zmotest::TestFolder());
    SetDebugOutput(TRUE);
    m_sim.FailNext("openMX", daqmx::kConnectFailed, 0, -1);
    testing::internal::CaptureStdout();

    EXPECT_FALSE(m_driver.Open());

    const std::string console = testing::internal::GetCapturedStdout();
    SetDebugOutput(FALSE);
    EXPECT_EQ(-1, m_driver.GetErrorCode());
    EXPECT_EQ("接続に失敗しました。", m_driver.GetErrorText());
    EXPECT_FALSE(m_driver.IsConnected());
    const std::string line = std::string("Open error rc=4  ") + daqmx::getErrorMessageMX(4) + " IP=127.0.0.1";
    EXPECT_NE(std::string::npos, console.find("Open error rc=4  ")) << console;
    EXPECT_NE(std::string::npos, console.find(" IP=127.0.0.1\n")) << console;
    EXPECT_NE(std::string::npos, zmotest::LogText().find(line));
}

TEST_F(SimulatedDriver, AFailedConfigurationReadClosesTheConnection)
{
    SetLogFolder(zmotest::TestFolder());
    m_sim.FailNext("getConfigDataMX", 5, 2, 26);

    EXPECT_FALSE(m_driver.Open());

    EXPECT_EQ(-1, m_driver.GetErrorCode());
    EXPECT_EQ("5.2 Fifo3 FIFOステータス値", m_driver.GetErrorText());
    EXPECT_FALSE(m_driver.IsConnected());
    EXPECT_EQ("closeMX", m_sim.Calls().back());
    EXPECT_NE(std::string::npos, zmotest::LogText().find("GetConfigData error rc=5"));
}

TEST_F(SimulatedDriver, ACountThatDoesNotFitTheModuleFailsTheConfigurationCheck)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) { unit.SetSlot(0, kUniversalM10, 4); });
    m_driver.SetModuleType(0, kUniversalM10);
    ASSERT_TRUE(m_driver.Open());
    EXPECT_EQ(4, m_driver.GetChannelMax());
    EXPECT_EQ(4, m_driver.Record(3).LoggerChannel);
    EXPECT_EQ(-2, m_driver.GetErrorCode());
    m_driver.Close();

    int decimals[60] = {};
    EXPECT_EQ(-2, m_driver.ConnectAndConfigure(false, decimals));
    EXPECT_EQ("設定と実際の構成が違います。構成の取得または再構築して下さい", m_driver.GetErrorText());
    EXPECT_FALSE(m_driver.IsConnected());
}

TEST_F(SimulatedDriver, TooManyChannelsInASlotLayOutTenAndFailTheCheck)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) { unit.SetSlot(0, kPulse, 12); });
    m_driver.SetModuleType(0, kPulse);
    ASSERT_TRUE(m_driver.Open());
    EXPECT_EQ(10, m_driver.GetChannelMax());
    EXPECT_EQ(-2, m_driver.GetErrorCode());
}

TEST_F(SimulatedDriver, OnlyConfiguredInputSlotsGiveChannelsAndOutputsReadTheirStates)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.SetSlot(0, kUniversalM10, 10);
        unit.SetSlot(3, kDoModule, 0);
        unit.SetSlot(4, kAoModule, 0);
        unit.DoData[31] = { 1, 1 };
        unit.DoData[32] = { 0, 1 };
        unit.AoPwmData[41] = { 1, 2500 };
    });
    m_driver.SetModuleType(3, kDoModule);
    m_driver.SetModuleType(4, kAoModule);

    ASSERT_TRUE(m_driver.Open());

    const Mx100Context& c = m_driver.Context();
    EXPECT_EQ(0, m_driver.GetChannelMax()) << "slot 0 is configured empty";
    EXPECT_EQ(2, m_driver.ModuleCount());
    EXPECT_EQ(1, c.HasDoModule);
    EXPECT_EQ(1, c.HasAoPwmModule);
    EXPECT_EQ(1, c.DoValue[31]);
    EXPECT_EQ(0, c.DoValue[32]) << "an entry that is not valid is not taken";
    EXPECT_DOUBLE_EQ(2.5, c.AoPwmOutputValue[41]);
    EXPECT_EQ("setBackupMX 0 0", m_sim.Requests().back()) << "nothing to record without channels";
}

TEST_F(SimulatedDriver, AHealthyCloseStopsTheUnitAndABrokenOneOnlyCloses)
{
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    m_driver.Close();
    EXPECT_EQ((Calls { "setBackupMX", "stopFIFOMX", "closeMX" }), m_sim.Calls());
    EXPECT_FALSE(m_driver.IsConnected());

    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    m_driver.SetErrorCode(-1);
    m_driver.Close();
    EXPECT_EQ((Calls { "closeMX" }), m_sim.Calls());
}

TEST_F(SimulatedDriver, AFailedBackupSwitchClosesTheConnectionSoTheNextOpenWorks)
{
    m_sim.FailNext("setBackupMX", 7, 1, 20);

    EXPECT_FALSE(m_driver.Open());

    EXPECT_FALSE(m_driver.IsConnected());
    EXPECT_EQ(-1, m_driver.GetErrorCode());
    EXPECT_EQ(daqmx::getErrorMessageMX(7), m_driver.GetErrorText());
    EXPECT_EQ("closeMX", m_sim.Calls().back());
    EXPECT_TRUE(m_driver.Open());
}

TEST_F(SimulatedDriver, SendSettingsSendsTheRecordAndTheOutputBuffersAndFailsOnAnyRefusal)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        unit.SetSlot(0, kVtd, 10, 500);
        unit.SetSlot(1, daqmx::config::kContinuedSlot, 10, 500);
        unit.SetSlot(4, kPwmModule, 0);
    });
    m_driver.SetModuleType(0, kVtd);
    m_driver.SetModuleType(4, kPwmModule);
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();

    ASSERT_TRUE(m_driver.SendSettings()) << m_driver.GetErrorText();
    EXPECT_EQ((Calls { "setConfigDataMX", "setOutputMX", "setAOPWMDataMX", "setTransmitMX" }), m_sim.Calls());
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        const unsigned char* memory = unit.Memory().data();
        EXPECT_EQ(500, daqmx::ReadInt32(memory, daqmx::config::ModuleEntry(0) + daqmx::config::kModuleInterval));
        EXPECT_EQ(0, daqmx::ReadInt32(memory, daqmx::config::ModuleEntry(1) + daqmx::config::kModuleInterval));
    });

    for (const char* refused : { "setConfigDataMX", "setTransmitMX" }) {
        SCOPED_TRACE(refused);
        m_sim.ClearLog();
        m_sim.FailNext(refused, 5, 2, 1345);
        EXPECT_FALSE(m_driver.SendSettings());
        EXPECT_EQ(-8, m_driver.GetErrorCode());
        EXPECT_EQ("5.2 CH2 フィルタ係数が範囲外の値です。", m_driver.GetErrorText());
        EXPECT_EQ(refused, m_sim.Calls().back()) << "nothing is sent after a refusal";
    }
}

TEST_F(SimulatedDriver, TheSegmentShowsTheTwoDigitsAndTheIdlePollAsksTheStatus)
{
    ASSERT_TRUE(m_driver.Open());
    m_sim.ClearLog();
    EXPECT_TRUE(m_driver.ShowSegment(1, 2));
    m_driver.DoIdleWork();
    EXPECT_EQ((std::vector<std::string> { "setSegmentMX 1 60000 1 2", "getStatusDataMX" }), m_sim.Requests());

    m_sim.FailNext("setSegmentMX", 3, 0, -1);
    EXPECT_FALSE(m_driver.ShowSegment(1, 2));
    m_driver.Close();
    EXPECT_FALSE(m_driver.ShowSegment(1, 2)) << "not connected";
}

TEST_F(SimulatedDriver, TheCardServicesTakeTheCardFactsAgainAndReportTheLibrarysText)
{
    ASSERT_TRUE(m_driver.Open());
    WithUnit([](zmosim::Mx100SimUnit& unit) { unit.CardFree = 1000; });

    ASSERT_TRUE(m_driver.FormatCard());
    EXPECT_EQ(1024 * 1024, m_driver.Context().CFInfoFreeSize);

    m_driver.Context().CFInfoWriteMode = 1;
    ASSERT_TRUE(m_driver.ApplyCardWriteMode());
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        EXPECT_EQ(1, daqmx::ReadInt32(unit.Memory().data(), daqmx::config::kCardWriteMode));
    });

    m_sim.FailNext("formatCFMX", 6, 0, -1);
    EXPECT_FALSE(m_driver.FormatCard());
    EXPECT_EQ(daqmx::getErrorMessageMX(6), m_driver.GetErrorText());
    m_sim.FailNext("setConfigDataMX", 5, 0, -1);
    EXPECT_FALSE(m_driver.ApplyCardWriteMode());
    EXPECT_EQ(daqmx::getErrorMessageMX(5), m_driver.GetErrorText());
}

TEST_F(SimulatedDriver, InitialisingTheUnitOpensRunsAndClosesAgain)
{
    WithUnit([](zmosim::Mx100SimUnit& unit) {
        daqmx::WriteInt32(unit.Memory().data(), daqmx::config::kCardWriteMode, 1);
    });
    ASSERT_TRUE(m_driver.InitializeUnit(1)) << m_driver.GetErrorText();
    EXPECT_FALSE(m_driver.IsConnected());
    EXPECT_EQ("initSystemMX 1", m_sim.Requests()[4]);
    EXPECT_EQ(0, daqmx::ReadInt32(m_driver.Context().ConfigData.data(), daqmx::config::kCardWriteMode))
        << "the rebuilt configuration is read back";

    ASSERT_TRUE(m_driver.InitializeUnit(2));
    EXPECT_EQ(0, daqmx::ReadInt32(m_driver.Context().ConfigData.data(),
                     daqmx::config::ChannelEntry(1) + daqmx::config::kMeasured))
        << "the unit's channels are cleared";

    m_sim.FailNext("initSystemMX", 2, 0, -1);
    EXPECT_FALSE(m_driver.InitializeUnit(2));
    EXPECT_EQ(daqmx::getErrorMessageMX(2), m_driver.GetErrorText());
    EXPECT_FALSE(m_driver.IsConnected());
}

} // namespace
