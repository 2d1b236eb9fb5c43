#include "Mx100UnitFixture.h"

#include "core/TextUtility.h"
#include "drivers/mx100/Mx100Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace mx100test;
using namespace Mx100Models;
using OutputsCalls = std::vector<std::string>;

// A connected driver with the modules given in slots 0, 1, ...
class Mx100Outputs : public SimulatedDriver {
protected:
    void Fit(const std::vector<int>& codes)
    {
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            for (std::size_t s = 0; s < codes.size(); ++s)
                unit.SetSlot(static_cast<int>(s), codes[s], CMx100::GetModuleChannelCount(codes[s]));
        });
        for (std::size_t s = 0; s < codes.size(); ++s)
            m_driver.SetModuleType(static_cast<int>(s), codes[s]);
        m_driver.SetEntryNo(1);
        ASSERT_TRUE(m_driver.Open()) << m_driver.GetErrorText();
        m_sim.ClearLog();
    }
    void SetDoType(int n, int type)
    {
        CMx100DoInfo info;
        info.Type = type;
        m_driver.SetDoInfo(n, info);
    }
    void SetAo(int n, int type, int reference, int range = 0)
    {
        CMx100AoPwmInfo info;
        info.Init(type);
        info.Type = type;
        info.RefChannel = reference;
        info.Range = range;
        m_driver.SetAoPwmInfo(n, info);
    }
    const unsigned char* Entry(int channel)
    {
        return m_driver.Context().ConfigData.data() + daqmx::config::ChannelEntry(channel);
    }
    std::vector<std::string> Lines(const std::string& name)
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_sim.Requests())
            if (line.rfind(name + " ", 0) == 0 || line == name)
                lines.push_back(line);
        return lines;
    }
};

TEST_F(Mx100Outputs, AnAlarmOutputsMapHoldsTheLevelsWhoseRelayNamesThisUnitAndOutput)
{
    Fit({ kDoModule, kUniversalM10 });
    struct Case {
        const char* relay;
        int type;
        bool mapped;
    };
    const Case cases[] = { { "0105", 1, true }, { "0205", 1, false }, { "0106", 1, false }, { "0105", 0, false },
        { "105", 2, true }, { "5", 1, false } };
    for (const Case& c : cases) {
        m_driver.Record(2).AlarmType[1] = c.type;
        m_driver.Record(2).AlarmRelayNo[1] = c.relay;
        ASSERT_TRUE(m_driver.SendDoSettings());
        const unsigned char* map = Entry(5) + daqmx::config::kRelayAlarms;
        const int channel = m_driver.Record(2).LoggerChannel;
        EXPECT_EQ(c.mapped ? 1 : 0, map[(channel - 1) * 4 + 1]) << c.relay << " type " << c.type;
        EXPECT_EQ(c.mapped ? 1 : 0, std::count(map, map + daqmx::config::kRelayAlarmsSize, 1)) << c.relay;
        EXPECT_EQ(1, daqmx::ReadInt32(Entry(5), daqmx::config::kMeasured));
        EXPECT_EQ(CMx100DoInfo::kAlarm, daqmx::ReadInt32(Entry(5), daqmx::config::kDoType));
    }
    SetDoType(5, CMx100DoInfo::kManual);
    ASSERT_TRUE(m_driver.SendDoSettings());
    EXPECT_EQ(0, Entry(5)[daqmx::config::kRelayAlarms + 4 * (m_driver.Record(2).LoggerChannel - 1) + 1])
        << "a manual output has no alarms";
    EXPECT_TRUE(m_sim.Calls().empty()) << "the entries go with the next settings";
}

TEST_F(Mx100Outputs, TheDoListFiltersByTypeAndSettingsComeBackFromTheEntries)
{
    Fit({ kUniversalM10, kDoModule });
    SetDoType(12, CMx100DoInfo::kManual);
    SetDoType(13, CMx100DoInfo::kFail);
    SetDoType(14, CMx100DoInfo::kError);
    struct Case {
        int filter;
        std::vector<std::string> names;
    };
    const Case cases[] = { { 0x2, { "12" } }, { 0x4 | 0x8, { "13", "14" } }, { 0x1, { "11", "15", "16", "17", "18", "19", "20" } } };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        EXPECT_EQ(static_cast<int>(c.names.size()), m_driver.GetDoChannelList(names, c.filter));
        EXPECT_EQ(c.names, names) << c.filter;
    }
    std::vector<std::string> all;
    EXPECT_EQ(10, m_driver.GetDoChannelList(all, 0));
    EXPECT_TRUE(m_driver.IsDoChannelValid(12));
    EXPECT_FALSE(m_driver.IsDoChannelValid(13));

    CMx100DoInfo held;
    held.Type = CMx100DoInfo::kManual;
    held.Deenergize = 1;
    held.Hold = 1;
    m_driver.SetDoInfo(16, held);
    ASSERT_TRUE(m_driver.SendDoSettings());
    SetDoType(16, CMx100DoInfo::kAlarm);
    ASSERT_TRUE(m_driver.ReceiveDoSettings());
    const CMx100DoInfo back = m_driver.GetDoInfo(16);
    EXPECT_EQ(CMx100DoInfo::kManual, back.Type);
    EXPECT_EQ(1, back.Deenergize);
    EXPECT_EQ(1, back.Hold);
    EXPECT_EQ(CMx100DoInfo::kAlarm, m_driver.GetDoInfo(61).Type) << "a default record outside 1 to 60";
}

TEST_F(Mx100Outputs, OnlyManualOutputsAreRequestedAndAFailedWriteStillUpdatesTheStates)
{
    Fit({ kDoModule });
    SetDoType(2, CMx100DoInfo::kManual);
    SetDoType(3, CMx100DoInfo::kManual);
    EXPECT_TRUE(m_driver.SetDoValue("07", true));
    EXPECT_EQ(0, m_driver.Context().DoData[6].Valid) << "an alarm output is not requested";
    EXPECT_TRUE(m_driver.SetDoValue("02", true));
    EXPECT_TRUE(m_driver.SetDoValue("99", true));
    m_sim.FailNext("setDODataMX", daqmx::kSendFailed, 0, -1);
    EXPECT_TRUE(m_driver.ExecuteDoOutput());
    EXPECT_TRUE(m_driver.GetDoManual("02")) << "the state follows the request even when the write failed";
    EXPECT_FALSE(m_driver.GetDoManual("03"));
    EXPECT_FALSE(m_driver.GetDoManual(""));
    EXPECT_TRUE(m_driver.ExecuteDoOutput());
    EXPECT_EQ(1, m_sim.Unit().DoData[1].State);
    EXPECT_EQ(0, m_sim.Unit().DoData[2].Valid);
    EXPECT_EQ(2u, Lines("setDODataMX").size()) << "valid requests are sent again";
}

TEST_F(Mx100Outputs, AnAcknowledgementSwitchesTheManualOutputsOffBeforeTheUnitsAcknowledgement)
{
    Fit({ kDoModule, kUniversalM10 });
    SetDoType(2, CMx100DoInfo::kManual);
    SetDoType(3, CMx100DoInfo::kManual);
    m_driver.SetDoValue("", true);
    m_driver.ExecuteDoOutput();
    WithUnit([](zmosim::Mx100SimUnit& unit) { unit.Fifos.AlarmOn[10][0] = 1; });
    m_sim.ClearLog();
    EXPECT_TRUE(m_driver.AlarmAck());
    EXPECT_EQ((OutputsCalls { "setDODataMX", "initSystemMX" }), m_sim.Calls());
    EXPECT_EQ("initSystemMX 3", m_sim.Requests().back());
    for (std::size_t n : { 1u, 2u }) {
        EXPECT_EQ(1, m_sim.Unit().DoData[n].Valid);
        EXPECT_EQ(0, m_sim.Unit().DoData[n].State);
    }
    EXPECT_EQ(0, m_sim.Unit().Fifos.AlarmOn[10][0]) << "the unit's alarms are acknowledged";
    EXPECT_FALSE(m_driver.GetDoManual("02"));
}

TEST_F(Mx100Outputs, AChangedAlarmGoesOutForEveryLevelTheUnitHas)
{
    struct Case {
        std::int32_t style;
        int levels;
    };
    for (const Case& c : { Case { 0x2100001, 4 }, Case { 0x2100000, 2 } }) {
        WithUnit([&](zmosim::Mx100SimUnit& unit) { unit.Style = c.style; });
        Fit({ kUniversalM10 });
        m_driver.SetChannelAlarm(2, 1, 1, 1.5, 0.2);
        m_driver.SendAlarmSettings();
        const std::vector<std::string> lines = Lines("setAlarmMX");
        ASSERT_EQ(static_cast<std::size_t>(c.levels), lines.size()) << c.style;
        const CMx100RangeInfo& record = m_driver.Record(2);
        EXPECT_EQ(FormatText("setAlarmMX 2 3 3 1 %d %d", record.AlarmValue[1], record.AlarmHist[1]), lines[1]);
        EXPECT_EQ(record.AlarmValue[1], m_sim.Unit().Alarms[2][1].Value);
        EXPECT_EQ(0, m_driver.Context().AlarmChanged[2]);
        m_sim.ClearLog();
        m_driver.SendAlarmSettings();
        EXPECT_TRUE(m_sim.Calls().empty()) << "sent once";
        m_driver.Close();
    }
}

TEST_F(Mx100Outputs, AlarmSettingsArePrintedWhileTheUnitIsNotConnected)
{
    m_driver.SetModuleType(0, kUniversalM10);
    m_driver.SetChannelAlarm(0, 0, 2, 0.0, 0.0);
    testing::internal::CaptureStdout();
    m_driver.SendAlarmSettings();
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0u, console.find("1  1  1  2  ")) << console;
    EXPECT_EQ(0, m_driver.Context().AlarmChanged[0]);
    EXPECT_TRUE(m_sim.Calls().empty());
}

TEST_F(Mx100Outputs, AoSettingsGoOutWithTheirCodesAndComeBackFromTheUnit)
{
    Fit({ kUniversalM10, kAoModule, kPwmModule });
    SetAo(11, CMx100AoPwmInfo::kAoManual, 0, 1);
    SetAo(12, CMx100AoPwmInfo::kAoTransmit, 3);
    SetAo(13, CMx100AoPwmInfo::kAoTransmit, 0);
    SetAo(14, CMx100AoPwmInfo::kNone, 0);
    SetAo(21, CMx100AoPwmInfo::kPwmTransmit, 2, 1);
    CMx100AoPwmInfo pwm = m_driver.GetAoPwmInfo(21);
    pwm.Hz = 250;
    pwm.PresetValue = 4000;
    pwm.PowerOnMode = 1;
    m_driver.SetAoPwmInfo(21, pwm);
    ASSERT_TRUE(m_driver.SendAoSettings());
    EXPECT_EQ((OutputsCalls { "setConfigDataMX", "setOutputMX", "setAOPWMDataMX", "setTransmitMX" }), m_sim.Calls());
    const unsigned char* outputs = m_sim.Unit().OutputSettings.data();
    struct Code {
        int n;
        std::int32_t code;
        std::int32_t transmit;
    };
    for (const Code& c : { Code { 11, 0x1001, 0 }, Code { 12, 0x1000, 1 }, Code { 13, 0x1000, 0 }, Code { 21, 0x1101, 1 } }) {
        EXPECT_EQ(c.code, daqmx::ReadInt32(outputs, static_cast<std::size_t>(c.n - 1) * daqmx::output::kSize)) << c.n;
        EXPECT_EQ(c.code, daqmx::ReadInt32(Entry(c.n), daqmx::config::kOutputType)) << c.n;
        EXPECT_EQ(c.transmit, m_sim.Unit().TransmitData[static_cast<std::size_t>(c.n - 1)]) << c.n;
    }
    EXPECT_EQ(0, daqmx::ReadInt32(Entry(14), daqmx::config::kMeasured));

    const std::vector<CMx100AoPwmInfo> sent { m_driver.GetAoPwmInfo(11), m_driver.GetAoPwmInfo(12),
        m_driver.GetAoPwmInfo(21) };
    for (int n : { 11, 12, 21 })
        SetAo(n, CMx100AoPwmInfo::kNone, 0);
    ASSERT_TRUE(m_driver.ReceiveAoSettings());
    const std::vector<CMx100AoPwmInfo> back { m_driver.GetAoPwmInfo(11), m_driver.GetAoPwmInfo(12),
        m_driver.GetAoPwmInfo(21) };
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].Type, back[i].Type) << i;
        EXPECT_EQ(sent[i].RefChannel, back[i].RefChannel) << i;
        EXPECT_EQ(sent[i].Range, back[i].Range) << i;
        EXPECT_EQ(sent[i].Min, back[i].Min) << i;
        EXPECT_EQ(sent[i].Max, back[i].Max) << i;
        EXPECT_EQ(sent[i].PresetValue, back[i].PresetValue) << i;
        EXPECT_EQ(sent[i].PowerOnMode, back[i].PowerOnMode) << i;
    }
    EXPECT_EQ(250, back[2].Hz);
    EXPECT_EQ(CMx100AoPwmInfo::kNone, m_driver.GetAoPwmInfo(14).Type);
}

TEST_F(Mx100Outputs, ARefusedAoSettingsWriteFailsTheSend)
{
    Fit({ kUniversalM10, kAoModule });
    SetAo(11, CMx100AoPwmInfo::kAoManual, 0, 1);
    for (const char* call : { "setConfigDataMX", "setOutputMX", "setTransmitMX" }) {
        m_sim.FailNext(call, daqmx::kSendFailed, 0, -1);
        EXPECT_FALSE(m_driver.SendAoSettings()) << call;
        EXPECT_FALSE(m_driver.GetErrorText().empty()) << call;
    }
    EXPECT_TRUE(m_driver.SendAoSettings());
}

TEST_F(Mx100Outputs, OnlyArbitraryOutputsTakeValuesAndAFailedWriteKeepsThePresentValues)
{
    Fit({ kUniversalM10, kAoModule });
    SetAo(11, CMx100AoPwmInfo::kAoManual, 0);
    SetAo(12, CMx100AoPwmInfo::kAoTransmit, 3);
    EXPECT_TRUE(m_driver.SetAoValue(12, 5.0));
    EXPECT_EQ(0, m_driver.Context().AoPwmData[11].Valid) << "a transmission output is not requested";
    EXPECT_TRUE(m_driver.SetAoValue(11, 2.5));
    m_sim.FailNext("setAOPWMDataMX", daqmx::kSendFailed, 0, -1);
    EXPECT_TRUE(m_driver.ExecuteAoOutput());
    EXPECT_DOUBLE_EQ(0.0, m_driver.GetAoPreset(11));
    EXPECT_TRUE(m_driver.ExecuteAoOutput());
    EXPECT_DOUBLE_EQ(2.5, m_driver.GetAoPreset(11));
    EXPECT_EQ(daqmx::toAOPWMValueMX(2.5, 0x1000), m_sim.Unit().AoPwmData[10].Raw);
    EXPECT_TRUE(m_driver.SetAoValue(0, 1.0));
    for (const daqmx::AoPwmData& data : m_driver.Context().AoPwmData)
        EXPECT_EQ(0, data.Valid);
}

TEST_F(Mx100Outputs, TheManualOutputViewTakesTheRecordInTheOutputsUnit)
{
    Fit({ kUniversalM10, kPwmModule });
    CMx100AoPwmInfo pwm;
    pwm.Init(CMx100AoPwmInfo::kPwmManual);
    pwm.Type = CMx100AoPwmInfo::kPwmManual;
    pwm.Range = 1;
    pwm.Max = 80000;
    pwm.Min = 1000;
    pwm.PresetValue = 2500;
    pwm.Hz = 30;
    m_driver.SetAoPwmInfo(13, pwm);
    AoRangeInfo info;
    ASSERT_TRUE(m_driver.GetAoOutputInfo(13, info));
    EXPECT_EQ(AoRangeInfo::kPwmOutput, info.OutputKind);
    EXPECT_EQ(AoRangeInfo::kPwm10ms, info.RangeCode);
    EXPECT_DOUBLE_EQ(80.0, info.SpanHigh);
    EXPECT_DOUBLE_EQ(1.0, info.SpanLow);
    EXPECT_DOUBLE_EQ(2.5, info.Preset);
    EXPECT_EQ(30, info.Pulse);

    EXPECT_FALSE(m_driver.GetAoOutputInfo(61, info));
    const CMx100AoPwmInfo defaults;
    EXPECT_EQ(CMx100AoPwmInfo::kAoManual, info.Type);
    EXPECT_EQ(AoRangeInfo::kAo10V, info.RangeCode);
    EXPECT_DOUBLE_EQ(defaults.Max / 1000.0, info.SpanHigh);
}

TEST_F(Mx100Outputs, ABalanceAsksForTheStrainChannelsAloneAndAnswersTheLibrarysResult)
{
    Fit({ kUniversalM10, kStrainNdi });
    ASSERT_TRUE(m_driver.HasBalanceModules());
    EXPECT_TRUE(m_driver.BalanceAllStrainChannels());
    const auto& requests = m_sim.Unit().BalanceRequests;
    for (int channel = 1; channel <= 20; ++channel)
        EXPECT_EQ(channel > 10 && channel <= 14 ? 1 : 0, requests[static_cast<std::size_t>(channel - 1)].Request) << channel;
    EXPECT_EQ("runBalanceMX", m_sim.Unit().BalanceCall);

    EXPECT_TRUE(m_driver.ResetStrainChannels({ 0, 11 }));
    EXPECT_EQ("resetBalanceMX", m_sim.Unit().BalanceCall);
    EXPECT_EQ(0, requests[0].Request) << "not a strain channel";
    EXPECT_EQ(1, requests[static_cast<std::size_t>(m_driver.Record(11).LoggerChannel - 1)].Request);
    EXPECT_EQ(0, requests[10].Request);

    m_sim.FailNext("runBalanceMX", daqmx::kSendFailed, 0, -1);
    EXPECT_FALSE(m_driver.RunBalance(10));
}

} // namespace
