/*
 * Checks relay outputs, analogue outputs and run-time alarms against a simulated unit. Setting a
 * value only queues it or raises a changed flag; the matching Execute or Send call then produces
 * the commands, which Sent returns from the point stored at the end of SetUp. SetDoValue and
 * SetAoValue take record numbers counted from 1, while SetChannelAlarm and At take indices counted
 * from 0. The remaining tests cover the alarm texts, the offered alarm types and their limits.
 */
#include "support/AdvancingClock.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zmotest {
namespace {

class Outputs : public SmartDacUnitTest {
protected:
    void SetUp() override
    {
        StartUnit();
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        // The order of the modules fixes the record indices used below: relays at 0 to 5, digital
        // inputs at 6 to 21, analogue outputs at 22 to 25 and analogue inputs from 26. Changing a
        // type here shifts the records behind it.
        driver.SetModuleType(0, 6);
        driver.SetModuleType(1, 5);
        driver.SetModuleType(2, 10);
        driver.SetModuleType(3, 1);
        // Taken last, so that the lines exchanged while opening are not part of Sent.
        before = simulator->Received().size();
    }
    std::vector<std::string> Sent()
    {
        const auto lines = simulator->Received();
        // The log is copied first, so both iterators belong to the same container even if the
        // simulator receives more lines meanwhile.
        return std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end());
    }
    CSmartDaqRangeInfo& At(int n) { return driver.Context().RangeInfo[n]; }

    AdvancingClock clock;
    std::size_t before = 0;
};

TEST_F(Outputs, DigitalOutputsSwitchOnlyManualRelaysOfOutputModules)
{
    At(2).Range = "Manual";
    // Record 10 belongs to the input module. Marking it Manual shows that the module type is
    // checked as well as the Range.
    At(10).Range = "Manual";
    // Four requests, one command: " 3 " is trimmed and means record 2, channel 0003. "11" is on an
    // input module, "2" is not Manual and "9999" has no record, yet the calls still return true.
    ASSERT_TRUE(driver.SetDoValue(" 3 ", true));
    ASSERT_TRUE(driver.SetDoValue("11", true));
    ASSERT_TRUE(driver.SetDoValue("2", false));
    ASSERT_TRUE(driver.SetDoValue("9999", true));
    ASSERT_TRUE(driver.ExecuteDoOutput());
    EXPECT_EQ((std::vector<std::string> { "OCmdRelay,0003-On" }), Sent());
    ASSERT_TRUE(driver.ExecuteDoOutput());
    EXPECT_EQ(1u, Sent().size()) << "the queue was emptied";
}

TEST_F(Outputs, AlarmAcknowledgementSwitchesManualRelaysOffBeforeTheQueue)
{
    At(1).Range = "Manual";
    At(4).Range = "Manual";
    driver.SetDoValue("2", true);
    ASSERT_TRUE(driver.AlarmAck());
    ASSERT_TRUE(driver.ExecuteDoOutput());
    // Relays 2 and 5 are switched off because they are Manual. The On queued earlier for relay 2
    // is not mixed in; it stays queued and goes out with the next call.
    EXPECT_EQ((std::vector<std::string> { "OAlarmAck,0", "OCmdRelay,0002-Off", "OCmdRelay,0005-Off" }), Sent());
    ASSERT_TRUE(driver.ExecuteDoOutput());
    EXPECT_EQ("OCmdRelay,0002-On", Sent().back());
}

TEST_F(Outputs, OutputListsByKind)
{
    At(0).Range = "Manual";
    std::vector<std::string> names;
    // Of the six relays one is Manual. Selector 3 returns them all, 2 the Manual one and 1 the
    // other five.
    EXPECT_EQ(6, driver.GetDoChannelList(names, 3));
    EXPECT_EQ("0001", names[0]);
    names.clear();
    EXPECT_EQ(1, driver.GetDoChannelList(names, 2));
    names.clear();
    EXPECT_EQ(5, driver.GetDoChannelList(names, 1));

    // Turning one of the four analogue outputs into Trans leaves three Manual ones for selector 2,
    // one for selector 1 and four for selector 0.
    At(24).Mode = "Trans";
    At(24).AOType = 1;
    EXPECT_EQ(3, driver.GetAoChannelNumbers(names, 2));
    EXPECT_EQ("0201", names[0]);
    EXPECT_EQ(1, driver.GetAoChannelList(names, 1));
    // GetAoChannelList gives the number without the leading zero that GetAoChannelNumbers keeps.
    EXPECT_EQ("203", names[0]);
    EXPECT_EQ(4, driver.GetAoChannelNumbers(names, 0));
}

TEST_F(Outputs, AnalogueOutputsAreQueuedInThousandthsAndKeptByChannelNumber)
{
    const int first = 22; // channel 0201
    ASSERT_EQ("Manual", At(first).Mode);
    ASSERT_TRUE(driver.SetAoValue(first + 1, 12.3456));
    // 12.3456 becomes 12345.6 thousandths and is cut, not rounded, to 12345. The preset below
    // therefore reads 12.345.
    EXPECT_EQ(12345, driver.Context().AoOutputs[first].Value);
    ASSERT_TRUE(driver.ExecuteAoOutput());
    EXPECT_EQ((std::vector<std::string> { "OCmdAO,0201,12345" }), Sent());
    EXPECT_DOUBLE_EQ(12.345, driver.GetAoPreset(201));
    // GetAoPreset looks up by channel number. 23 is the record number given to SetAoValue and
    // finds no preset.
    EXPECT_EQ(0.0, driver.GetAoPreset(23));

    driver.SetAoValue(first + 2, 1.0);
    // Number 0 addresses no single output but asks for the transmission to be switched off as a
    // whole. That command takes the next call for itself.
    driver.SetAoValue(0, 0.0);
    ASSERT_TRUE(driver.ExecuteAoOutput());
    EXPECT_EQ("OTransAllAO,off", Sent().back());
    ASSERT_TRUE(driver.ExecuteAoOutput());
    EXPECT_EQ("OCmdAO,0202,1000", Sent().back()) << "the pending output waited for the next call";
}

TEST_F(Outputs, RunTimeAlarmsAreSentForInputChannelsOnly)
{
    const int input = 26; // channel 0301
    // One decimal turns 12.5 into 125. The four alarm levels of a channel travel in one line
    // joined by semicolons, the unused ones as Off.
    At(input).RangeFlp = 1;
    driver.SetChannelAlarm(input, 0, 1, 12.5, 0.0);
    driver.SetChannelAlarm(0, 0, 1, 1.0, 0.0);
    driver.SendAlarmSettings();
    EXPECT_EQ((std::vector<std::string> {
                  "SAlarmIO,0301,1,On,H,125,On,Off;SAlarmIO,0301,2,Off;SAlarmIO,0301,3,Off;SAlarmIO,0301,4,Off" }),
        Sent());
    // The relay record sends nothing, but its flag is cleared too, so it does not come up again on
    // the next call.
    EXPECT_EQ(0, driver.Context().AlarmChanged[0]);
    EXPECT_EQ(0, driver.Context().AlarmChanged[input]);
}

TEST_F(Outputs, RefusedAlarmStopsTheSendingAndKeepsLaterFlags)
{
    driver.SetChannelAlarm(26, 0, 2, 0.5, 0.0);
    driver.SetChannelAlarm(27, 1, 1, 0.5, 0.0);
    // The reply is used once. It hits record 26, which is sent first, so record 27 is not tried
    // and both flags stay set until the second call succeeds.
    simulator->ReplyNext("SAlarmIO", "E1,3:0\r\n");
    driver.SendAlarmSettings();
    EXPECT_EQ("301 SAlarmIO,0301,4,Off", driver.GetErrorText());
    EXPECT_EQ(1, driver.Context().AlarmChanged[26]);
    EXPECT_EQ(1, driver.Context().AlarmChanged[27]);
    driver.SendAlarmSettings();
    EXPECT_EQ(0, driver.Context().AlarmChanged[27]);
}

TEST_F(Outputs, AlarmCommandsNameTheRelaysOfThisUnit)
{
    At(26).AlarmType[0] = 1;
    // Of the six digits, the first two name the unit: 000105 is sent as relay 0105, while 010304
    // belongs to another unit and gives Off. AlarmDoType 1 selects SW instead of DO.
    At(26).AlarmRelayNo[0] = "000105";
    At(26).AlarmType[1] = 2;
    At(26).AlarmRelayNo[1] = "010304";
    At(26).AlarmType[2] = 3;
    At(26).AlarmDoType[2] = 1;
    At(26).AlarmRelayNo[2] = "0304";
    EXPECT_EQ("SAlarmIO,0301,1,On,H,0,On,DO,0105;SAlarmIO,0301,2,On,L,0,On,Off;SAlarmIO,0301,3,On,DH,0,On,SW,0304;"
              "SAlarmIO,0301,4,Off",
        SmartDacProtocol::AlarmCommands(301, At(26), 0));
    // A skipped channel gets Off on its four levels, whatever alarm types the record still holds.
    At(26).Mode = "Skip";
    EXPECT_EQ("SAlarmIO,0301,1,Off;SAlarmIO,0301,2,Off;SAlarmIO,0301,3,Off;SAlarmIO,0301,4,Off",
        SmartDacProtocol::AlarmCommands(301, At(26), 0));
}

TEST_F(Outputs, SimulatedAlarmChangesArePrintedAndCleared)
{
    driver.SetChannelAlarm(0, 0, 1, 1.0, 0.0);
    driver.SendChangedAlarms();
    // The commands are printed without a separator. Unlike SendAlarmSettings, this call does not
    // leave out the relay record 0.
    EXPECT_EQ("SAlarmIO,0001,1,On,H,1,On,OffSAlarmIO,0001,2,OffSAlarmIO,0001,3,OffSAlarmIO,0001,4,Off", host.Printed());
    EXPECT_EQ(0, driver.Context().AlarmChanged[0]);
}

TEST_F(Outputs, AlarmVocabularyAndBounds)
{
    EXPECT_EQ("High", driver.GetAlarmKindText(1));
    EXPECT_EQ("TL", driver.GetAlarmKindText(8));
    EXPECT_EQ("", driver.GetAlarmKindText(9));
    std::vector<int> types;
    driver.GetValueTypes(types, nullptr);
    // Types 3 and 4 are offered only for a record with Scale 1, the difference from another
    // channel.
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 5, 6, 7, 8 }), types);
    CSmartDaqRangeInfo delta;
    delta.Scale = 1;
    driver.GetValueTypes(types, &delta);
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }), types);

    CSmartDaqRangeInfo tc;
    tc.RangeFlp = 1;
    tc.RangeMin = -2000;
    tc.RangeMax = 13700;
    // The limits -2000 and 13700 with one decimal mean -200.0 to 1370.0. Type 5 therefore starts
    // at one step of the last digit, 0.1, and ends at the span, 1570.0.
    EXPECT_DOUBLE_EQ(0.1, driver.GetDisplayMin(5, tc));
    EXPECT_DOUBLE_EQ(1570.0, driver.GetDisplayMax(5, tc));
    tc.RangeFlp = 0;
    tc.RangeMin = -2000000;
    // The span would be 13700 + 2000000 = 2013700, so the upper limit is capped at 999999.
    EXPECT_DOUBLE_EQ(999999.0, driver.GetDisplayMax(6, tc));

    // The limits of a difference come from the Mode and Range of the reference channel. Setting
    // these two on record 26, channel 301, is enough to get plus and minus 1570.
    At(26).Mode = "TC";
    At(26).Range = "K";
    delta.DeltaChannel = 301;
    EXPECT_DOUBLE_EQ(-1570.0, driver.GetDisplayMin(3, delta));
    EXPECT_DOUBLE_EQ(1570.0, driver.GetDisplayMax(4, delta));
    delta.DeltaChannel = 302;
    EXPECT_DOUBLE_EQ(-2.0, driver.GetDisplayMin(3, delta)) << "a Volt reference gives its own limits";
    delta.DeltaChannel = 9999;
    EXPECT_DOUBLE_EQ(delta.GetScaleMin(), driver.GetDisplayMin(3, delta)) << "no such record: the base bounds";
}

} // namespace
} // namespace zmotest
