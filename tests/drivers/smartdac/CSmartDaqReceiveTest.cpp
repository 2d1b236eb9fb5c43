/*
 * Checks that channel settings read from the unit end up in the records as they were sent. The
 * fixture's form methods give the records many different shapes, and the round trip sends them,
 * overwrites the driver's copy, receives again and compares with a snapshot. The other tests plant
 * single replies or change the simulated unit to look at refusals, skipped channels and the
 * queries themselves. ReceiveRangeInfo takes a record index, or -1 for the whole set.
 */
#include "drivers/smartdac/SmartDacTransferFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zmotest {
namespace {

using ReceiveStrings = std::vector<std::string>;

class RangeReceiving : public SmartDacTransferTest {
protected:
    // Puts the fields of a record into one line of text, so that a failed comparison shows the
    // received and the sent record below each other.
    static std::string Dump(const CSmartDaqRangeInfo& r)
    {
        std::string t = "\n" + r.Mode + "|" + r.Range + "|" + r.Unit;
        for (int v : { r.RangeMin, r.RangeMax, r.RangeFlp, r.Scale, r.ScaleMin, r.ScaleMax, r.ScalePoint,
                 r.DeltaChannel, r.AverageNum, r.Bias, r.RjcType, r.LowCutEnable, r.LowCutOut, r.BurnOut, r.Filter,
                 r.AOType, r.AOPreset, r.Kind, r.DeltaFlag, r.Option })
            t += " " + std::to_string(v);
        for (int l = 0; l < 8; ++l)
            t += " [" + std::to_string(r.AlarmType[l]) + "," + std::to_string(r.AlarmValue[l]) + ","
                + std::to_string(r.AlarmHist[l]) + "," + r.AlarmRelayNo[l] + "," + std::to_string(r.AlarmColor[l])
                + "]";
        for (int l = 0; l < 4; ++l)
            t += " {" + std::to_string(r.AlarmDoType[l]) + "," + std::to_string(r.AlarmDetect[l]) + ","
                + std::to_string(r.LogAlarmValue[l]) + "}";
        return t + " " + std::to_string(r.RjcTemp) + " " + std::to_string(r.LowCutTen) + " " + std::to_string(r.LogMin)
            + " " + r.DOP6 + r.DOP7 + r.DOP8 + r.DOP9 + r.AORefChannel
            + std::to_string(r.AOPresetBoot + 2 * r.AOPresetError + 4 * r.AOPresetStop + 8 * r.AORefChannelType);
    }
    // Gives the analogue inputs one example of each scaling, a record with alarms, a skipped one
    // and a thermocouple with its own settings. The values must be what the unit's replies
    // produce, or the round trip would report a difference.
    void AnalogueForms()
    {
        // This has to run before the single records are filled in, since it resets their scaling.
        for (int n = 0; n < kFirstDi; ++n) {
            At(n).ScalePoint = At(n).ScaleMin = At(n).ScaleMax = 0;
            if (n < kFirstTc)
                At(n).Unit = "V";
        }
        CSmartDaqRangeInfo& gs = At(1);
        gs.Mode = "GS";
        gs.Range = "4-20mA";
        // With three decimals 4000 means 4.000 mA. The scale below has one decimal, so ScaleMax
        // 1000 means 100.0.
        gs.RangeMin = 4000;
        gs.RangeFlp = 3;
        gs.Scale = 2;
        gs.ScalePoint = 1;
        gs.ScaleMax = 1000;
        gs.Unit = "mA";
        gs.LowCutEnable = 1;
        gs.LowCutTen = 2.5;
        CSmartDaqRangeInfo& sqrt = At(2);
        sqrt = gs;
        // The assignment above also copied the channel number of record 1. Without this line two
        // records would claim channel 102 and none 103.
        sqrt.LoggerChannel = 103;
        sqrt.Scale = 3;
        sqrt.Unit = "m3/h";
        sqrt.LowCutTen = 1.5;
        sqrt.LowCutOut = 1;
        At(3).Scale = 4;
        At(3).LogMin = 0.001;
        At(3).LogMax = 1000;
        At(3).Unit = "Pa";
        At(4).Scale = 1;
        At(4).DeltaChannel = 3;
        At(4).Bias = 5;
        CSmartDaqRangeInfo& alarms = At(5);
        alarms.AlarmType[0] = 1;
        alarms.AlarmValue[0] = 100;
        alarms.AlarmRelayNo[0] = "0304";
        alarms.AlarmHist[0] = 5;
        // Level 1 is left unused on purpose: levels are independent, and a gap between them must
        // survive the transfer.
        alarms.AlarmType[2] = 8;
        alarms.AlarmValue[2] = -50;
        alarms.AlarmHist[2] = 2;
        alarms.AverageNum = 3;
        // Text outside ASCII has to come through the character conversion in both directions.
        alarms.Title = "炉温";
        alarms.TagNo = "T-1";
        At(6).Mode = "Skip";
        // A skipped channel carries no range, so the fields left from the default setting are
        // cleared to match what reading gives back.
        At(6).Range = At(6).Unit = "";
        At(6).RangeFlp = 0;
        At(kFirstTc).RjcType = 1;
        At(kFirstTc).RjcTemp = 2.3;
        At(kFirstTc).BurnOut = 1;
    }
    // Does the same for digital inputs, pulse inputs, analogue outputs and relays. The loop covers
    // the digital inputs first, and the records after it are exceptions or other modules.
    void OtherForms()
    {
        for (int n = kFirstDi; n < kFirstPulse; ++n) {
            At(n).Scale = 2;
            At(n).ScaleMax = 100;
            At(n).Unit = "kg";
        }
        At(kFirstDi + 1).Scale = 1;
        At(kFirstDi + 1).DeltaChannel = 2;
        // Takes back the unit text that the loop has just set, because this record is a difference
        // without scaling.
        At(kFirstDi + 1).Unit = "";
        CSmartDaqRangeInfo& pulse = At(kFirstPulse + 1);
        pulse.Range = "Contact";
        pulse.Scale = 2;
        pulse.ScaleMax = 5000;
        pulse.Unit = "個";
        pulse.Filter = 1;
        At(kFirstAo).AOPresetStop = 1;
        CSmartDaqRangeInfo& trans = At(kFirstAo + 1);
        trans.Mode = "Trans";
        trans.Range = "0-20mA";
        // The lower end changes along with the range name, since a record that kept 4 mA with
        // 0-20mA would not match the reply.
        trans.RangeMin = 0;
        trans.AOType = 1;
        trans.AORefChannelType = 1;
        trans.AORefChannel = "0002";
        trans.AOPreset = 100;
        trans.AOPresetBoot = 1;
        CSmartDaqRangeInfo& skipped = At(kFirstAo + 2);
        skipped.Mode = "Skip";
        skipped.Range = skipped.Unit = "";
        skipped.RangeFlp = skipped.RangeMin = skipped.RangeMax = skipped.AOType = 0;
        CSmartDaqRangeInfo& output = At(kFirstDo + 1);
        output.Range = "Manual";
        output.DOP6 = "励磁";
        output.DOP7 = "Or";
        output.DOP8 = "保持";
        output.DOP9 = "1s";
    }
    // Fills the two tables and the five records that mirror them, two for math and three for com.
    // The tables must be set before At(first) is used, because the active entries decide which
    // computed records exist.
    void ComputedChannels()
    {
        MathChannelTable math;
        driver.GetMathTable(math);
        math.ChNum = 10;
        math.Entries[0] = { 1, "0101+0102", 1, 0.0, 100.0, "℃" };
        math.Entries[1] = { 1, "MAX(0101,0102)", 2, -1.0, 1.0, "V" };
        math.Constants[4] = "1.5";
        ComChannelTable com;
        driver.GetComTable(com);
        com.ChNum = 5;
        for (int e = 0; e < 3; ++e)
            com.Entries[e] = { 1, 2, 0.0, 10.0, "kPa" };
        driver.SetCalcEnable(1);
        driver.SetComEnable(1);
        driver.SetMathTable(math);
        driver.SetComTable(com);
        // Computed records follow directly behind the last measured one.
        const int first = driver.GetChannelMax();
        for (int k = 0; k < 2; ++k) {
            CSmartDaqRangeInfo& r = At(first + k);
            r.Mode = "MATH";
            r.Range = "";
            r.RangeFlp = math.Entries[k].Flp;
            // The record holds the entry's limits as integers with Flp decimals: 0.0 to 100.0 with
            // one decimal is 0 to 1000, and -1.0 to 1.0 with two is -100 to 100.
            r.RangeMin = k == 0 ? 0 : -100;
            r.RangeMax = k == 0 ? 1000 : 100;
            r.Unit = math.Entries[k].Unit;
        }
        At(first).AlarmType[1] = 2;
        At(first).AlarmValue[1] = 10;
        At(first).AlarmRelayNo[1] = "0105";
        At(first + 1).Title = "演算2";
        for (int k = 0; k < 3; ++k) {
            CSmartDaqRangeInfo& r = At(first + 2 + k);
            r.Mode = "COM";
            r.Range = "";
            r.RangeFlp = 2;
            r.RangeMin = 0;
            r.RangeMax = 1000;
            r.Unit = "kPa";
        }
        // An alarm on the last of three otherwise equal com channels; their range settings can
        // still share one command.
        At(first + 4).AlarmType[0] = 7;
        At(first + 4).AlarmValue[0] = 5;
    }
    int Records() { return driver.GetChannelMax() + driver.GetCalcChannelMax(); }
};

TEST_F(RangeReceiving, RoundTripOfEveryKindOfRecord)
{
    AnalogueForms();
    OtherForms();
    ComputedChannels();
    // Titles and tags are exchanged only with this setting on, and both are compared below.
    driver.SetTagSync(1);
    // Guards the index arithmetic: a change in the fixture's modules or in the computed channels
    // shows up here first.
    ASSERT_EQ(61, Records());
    ASSERT_TRUE(driver.SendRangeInfo(-1)) << driver.GetErrorText();
    EXPECT_EQ((ReceiveStrings { "SRangeCom,0001-0003,On,2,0,1000,'kPa'" }), Sent("SRangeCom"));

    // The snapshot is taken after sending, so changes that sending makes to the records count as
    // expected values.
    const std::vector<CSmartDaqRangeInfo> sent(
        driver.Context().RangeInfo.begin(), driver.Context().RangeInfo.begin() + Records());
    MathChannelTable math;
    ComChannelTable com;
    driver.GetMathTable(math);
    driver.GetComTable(com);
    // Overwrites the held values with ones that cannot be right, so that a field the reading
    // forgets does not pass by keeping its old content.
    for (int n = 0; n < Records(); ++n) {
        At(n).Mode = "x";
        At(n).Range = "y";
        At(n).Unit = "z";
        At(n).Title = At(n).TagNo = "old";
        if (n < kFirstPulse)
            At(n).AlarmHist[0] = 99;
    }
    // The entries are wiped along with the records, so formulas and limits have to come from the
    // unit too.
    for (auto& entry : driver.Context().MathTable.Entries)
        entry = { 0, "", 0, 0.0, 0.0, "" };
    for (auto& entry : driver.Context().ComTable.Entries)
        entry = { 0, 0, 0.0, 0.0, "" };
    driver.Context().MathTable.ChNum = 10;
    driver.Context().ComTable.ChNum = 5;

    ASSERT_TRUE(driver.ReceiveRangeInfo(-1)) << driver.GetErrorText();
    for (int n = 0; n < Records(); ++n) {
        EXPECT_TRUE(At(n).IsEqualFull(sent[n]))
            << "record " << n << " channel " << At(n).LoggerChannel << Dump(At(n)) << Dump(sent[n]);
        EXPECT_EQ(sent[n].Title, At(n).Title) << n;
        EXPECT_EQ(sent[n].TagNo, At(n).TagNo) << n;
    }
    for (int e = 0; e < 10; ++e) {
        const MathChannelEntry& a = math.Entries[e];
        const MathChannelEntry& b = driver.Context().MathTable.Entries[e];
        // An entry that is off is sent as Off without formula or limits, so the unit cannot give
        // back what the wipe removed.
        if (a.Mode == 0)
            continue;
        EXPECT_EQ(a.Mode, b.Mode) << e;
        EXPECT_EQ(a.Formula, b.Formula) << e;
        EXPECT_EQ(a.Flp, b.Flp) << e;
        EXPECT_EQ(a.Min, b.Min) << e;
        EXPECT_EQ(a.Max, b.Max) << e;
        EXPECT_EQ(a.Unit, b.Unit) << e;
    }
    for (int e = 0; e < 3; ++e) {
        const ComChannelEntry& a = com.Entries[e];
        const ComChannelEntry& b = driver.Context().ComTable.Entries[e];
        EXPECT_EQ(a.Mode, b.Mode) << e;
        EXPECT_EQ(a.Flp, b.Flp) << e;
        EXPECT_EQ(a.Min, b.Min) << e;
        EXPECT_EQ(a.Max, b.Max) << e;
        EXPECT_EQ(a.Unit, b.Unit) << e;
    }
}

TEST_F(RangeReceiving, DisabledUnconnectedAndSimulated)
{
    driver.SetEnabled(false);
    // Disabled counts as success and does nothing, while a driver without a connection reports
    // failure.
    EXPECT_TRUE(driver.ReceiveRangeInfo(-1));
    CSmartDaq unconnected;
    EXPECT_FALSE(unconnected.ReceiveRangeInfo(-1));
    driver.SetEnabled(true);
    host.simulation = true;
    // The bias of 7 was never sent to the unit. That it survives shows that a simulated run leaves
    // the record alone.
    At(0).Bias = 7;
    EXPECT_TRUE(driver.ReceiveRangeInfo(0));
    EXPECT_EQ(7, At(0).Bias);
}

TEST_F(RangeReceiving, FailedChannelKeepsWhatItHeldAndTheOthersAreRead)
{
    // Both values exist only in the driver, while the unit holds 0. Record 1 must keep its 4
    // because its query is refused, and record 2 must lose it because its query succeeds.
    At(1).Bias = 4;
    At(2).Bias = 4;
    simulator->ReplyNext("SRangeAI,0102?", "E1,1:0\r\n");
    EXPECT_FALSE(driver.ReceiveRangeInfo(-1));
    // The refused query stays in the error text although later channels are read without error.
    EXPECT_EQ("SRangeAI,0102?", driver.GetErrorText());
    EXPECT_EQ(4, At(1).Bias) << "the record is given back";
    EXPECT_EQ("Volt", At(1).Mode);
    EXPECT_EQ(0, At(2).Bias) << "the next channel is still read";
}

TEST_F(RangeReceiving, ChannelRepliesAndQueries)
{
    simulator->ReplyNext("SRangePulse,0401?", "EA\r\nSRangePulse,0401,Skip\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveRangeInfo(kFirstPulse));
    EXPECT_EQ("Skip", At(kFirstPulse).Mode);

    // Reading translates the wire names: ManualAO becomes Manual with AOType 2, and the prefix is
    // removed from AO_0-20mA.
    simulator->ReplyNext("SRangeAO,0501?", "EA\r\nSRangeAO,0501,ManualAO,AO_0-20mA,0,20000,5\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveRangeInfo(kFirstAo));
    EXPECT_EQ("Manual", At(kFirstAo).Mode);
    EXPECT_EQ("0-20mA", At(kFirstAo).Range);
    EXPECT_EQ(2, At(kFirstAo).AOType);

    Mark();
    ASSERT_TRUE(driver.ReceiveRangeInfo(0));
    // One analogue channel takes four queries: range, average, alarms and hysteresis. With tag
    // exchange on, the tag query comes second.
    EXPECT_EQ((ReceiveStrings { "SRangeAI,0101?", "SMoveAve,101?", "SAlarmIO,0101?", "SAlmHysIO,0101?" }), Sent());
    driver.SetTagSync(1);
    Mark();
    ASSERT_TRUE(driver.ReceiveRangeInfo(0));
    EXPECT_EQ("STagIO,101?", Sent()[1]);
}

TEST_F(RangeReceiving, ChannelsTheUnitListsMeasureBeforeAnySetting)
{
    {
        // The configuration is shared with the running simulator, hence the lock. The extra block
        // releases it before the driver sends its first query.
        std::lock_guard<std::mutex> lock(simulator->UnitLock());
        simulator->Unit().Config().Channels[1].Status = 'S';
    }
    struct Case {
        int index;
        const char* mode;
        const char* range;
    };
    const Case cases[] = { { 0, "Volt", "2V" }, { 1, "Skip", "" }, { kFirstDi, "DI", "-" },
        { kFirstPulse, "Pulse", "Level" }, { kFirstAo, "Manual", "4-20mA" }, { kFirstDo, "DO", "Alarm" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Makes sure that the expected mode comes from the reply and not from the default the
        // driver already held.
        At(c.index).Mode = "x";
        ASSERT_TRUE(driver.ReceiveRangeInfo(c.index)) << driver.GetErrorText();
        EXPECT_EQ(c.mode, At(c.index).Mode);
        EXPECT_EQ(c.range, At(c.index).Range);
    }
    // The 2V range is held as plus and minus 20000, which makes one count 0.0001 V.
    EXPECT_EQ(-20000, At(0).RangeMin);
    EXPECT_EQ(20000, At(0).RangeMax);
}

TEST_F(RangeReceiving, MathChannelWithoutEntryIsOnlyReset)
{
    const int index = UseOneMathEntry(0);
    // -1 detaches the computed record from its table entry. There is then no channel number to ask
    // for, so the call succeeds, resets the record and sends nothing.
    driver.Context().CalcChannelNo[0] = -1;
    At(index).Unit = "x";
    Mark();
    EXPECT_TRUE(driver.ReceiveRangeInfo(index));
    EXPECT_EQ("", At(index).Unit);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace zmotest
