/*
 * Checks the analog and PWM outputs from their settings to manual values. Settings travel as
 * paired AO and AP commands and are read back into the same records. Manual values take two steps:
 * SetAoValue() only queues a request in the output's record, and ExecuteAoOutput() sends the queue
 * and updates the present values. Output numbers count from 1 while the arrays count from 0, and
 * spans, presets and values are held in thousandths.
 */
#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100UnitFixture.h"

namespace zmotest {
namespace {

using Mw100Models::kAoModule;
using Mw100Models::kPwmModule;

// An AO module in slot 1 (outputs 11 to 18) and a PWM module in slot 2 (21 to 28).
class AoOutputs : public Mw100UnitTest {
protected:
    void SetUp() override
    {
        Mw100UnitTest::SetUp();
        FitModule(1, kAoModule, "MX120-VAO-M08");
        FitModule(2, kPwmModule, "MX120-PWM-M08");
        // The loop also gives 19 and 20 a COM type, though the modules end at 18 and 28. The
        // manual value test uses 19 to show that a COM type alone is not enough to queue a value.
        for (int n = 11; n <= 28; ++n)
            SetAoPwmType(n, n < 20 ? CMw100AoPwmInfo::kAoCom : CMw100AoPwmInfo::kPwmCom);
    }
    // Returns the live record, so tests see requests change. Numbers run from 1 to 60; 0 would
    // wrap to a huge index.
    CMw100AoPwmInfo& Record(int number) { return driver.Context().AoPwmInfo[static_cast<std::size_t>(number - 1)]; }
};

// Both ends are included and the names have two digits: 11 to 13 gives "11", "12", "13". A first
// number above the last gives an empty list.
Lines Numbers(int first, int last)
{
    Lines numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(FormatText("%02d", n));
    return numbers;
}

TEST_F(AoOutputs, ListsTakeTheModulesChannelsThatTheFilterLetsThrough)
{
    SetAoPwmType(11, CMw100AoPwmInfo::kAoTrans);
    SetAoPwmType(12, CMw100AoPwmInfo::kUnused);
    // A PWM type on an AO module's output. The AO list shows 13 without a filter but not under
    // COM, whereas the combined list accepts it there.
    SetAoPwmType(13, CMw100AoPwmInfo::kPwmCom);
    SetAoPwmType(21, CMw100AoPwmInfo::kPwmTrans);
    SetAoPwmType(22, CMw100AoPwmInfo::kUnused);
    struct Case {
        int (CMw100::*list)(std::vector<std::string>&, int);
        // The filter is a sum of bits: 1 for TRANS, 2 for COM, 4 for unused, so 6 takes COM and
        // unused outputs. 0 lists the outputs of the modules whatever their type.
        int filter;
        Lines listed;
    };
    Lines both = Numbers(11, 18);
    const Lines pwm = Numbers(21, 28);
    both.insert(both.end(), pwm.begin(), pwm.end());
    const Case cases[] = {
        { &CMw100::GetAoChannelList, 0, Numbers(11, 18) },
        { &CMw100::GetAoChannelList, 1, { "11" } },
        { &CMw100::GetAoChannelList, 2, { "14", "15", "16", "17", "18" } },
        { &CMw100::GetAoChannelList, 4, { "12" } },
        { &CMw100::GetPwmChannelList, 0, pwm },
        { &CMw100::GetPwmChannelList, 1, { "21" } },
        { &CMw100::GetPwmChannelList, 6, { "22", "23", "24", "25", "26", "27", "28" } },
        { &CMw100::GetAoPwmChannelList, 0, both },
        { &CMw100::GetAoPwmChannelList, 1, { "11", "21" } },
        { &CMw100::GetAoPwmChannelList, 2, { "13", "14", "15", "16", "17", "18", "23", "24", "25", "26", "27", "28" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // The old entry must vanish, as the lists are replaced and not appended to.
        Lines names { "stale" };
        EXPECT_EQ(static_cast<int>(c.listed.size()), (driver.*c.list)(names, c.filter));
        EXPECT_EQ(c.listed, names);
    }
}

TEST_F(AoOutputs, SettingsGoOutAsOneLineWithTheModesAndComeBackTheSame)
{
    CMw100AoPwmInfo trans;
    trans.Reset(CMw100AoPwmInfo::kAoTrans);
    driver.SetAoPwmInfo(11, trans);
    CMw100AoPwmInfo current;
    current.Reset(CMw100AoPwmInfo::kAoCom);
    current.Range = 1;
    current.SpanMin = 4000;
    current.SpanMax = 20000;
    current.Preset = 4000;
    current.PowerMode = 1;
    driver.SetAoPwmInfo(12, current);
    SetAoPwmType(13, CMw100AoPwmInfo::kUnused);
    CMw100AoPwmInfo pwm;
    pwm.Reset(CMw100AoPwmInfo::kPwmTrans);
    // Reference kind 1 puts an A before the number, giving A005; kind 0 gives plain digits, as in
    // 001 for output 11.
    pwm.RefChType = 1;
    pwm.RefChNo = 5;
    driver.SetAoPwmInfo(21, pwm);
    CMw100AoPwmInfo slow;
    slow.Reset(CMw100AoPwmInfo::kPwmCom);
    slow.Range = 1;
    slow.Pulse = 250;
    slow.Preset = 5000;
    slow.ErrorMode = 1;
    driver.SetAoPwmInfo(22, slow);
    OpenUnit();
    ASSERT_TRUE(driver.SendAoPwmSettings(true)) << driver.GetErrorText();
    const Lines sent = Sent();
    // Eight outputs for each of two modules, in number order, so index 8 is output 21. The AP part
    // names the power mode first and the error mode second.
    ASSERT_EQ(16U, sent.size());
    EXPECT_EQ("AO011,AO,TRANS,10V,-10000,10000,0,001;AP011,LAST,LAST", sent[0]);
    EXPECT_EQ("AO012,AO,COM,20mA,4000,20000,4000;AP012,PRESET,LAST", sent[1]);
    EXPECT_EQ("AO013,SKIP;AP013,LAST,LAST", sent[2]);
    EXPECT_EQ("AO021,PWM,TRANS,1ms,0,100000,1,0,A005;AP021,LAST,LAST", sent[8]);
    EXPECT_EQ("AO022,PWM,COM,10ms,0,100000,250,5000;AP022,LAST,PRESET", sent[9]);

    // A copy, not a reference: the loop below overwrites the driver's records, so equality
    // afterwards can only come from what the unit returned.
    const std::array<CMw100AoPwmInfo, 60> expected = driver.Context().AoPwmInfo;
    Lines outputs;
    driver.GetAoPwmChannelList(outputs, 0);
    for (const std::string& n : outputs)
        SetAoPwmType(std::stoi(n), CMw100AoPwmInfo::kAoTrans);
    ASSERT_TRUE(driver.ReceiveAoSettings()) << driver.GetErrorText();
    for (const std::string& n : outputs)
        EXPECT_EQ(expected[static_cast<std::size_t>(std::stoi(n) - 1)], driver.GetAoPwmInfo(std::stoi(n))) << n;
}

TEST_F(AoOutputs, ARefusedLineFailsOnlyWhenErrorsAreReported)
{
    OpenUnit();
    simulator.ReplyNext("AO012", "E1 221\r\n");
    EXPECT_FALSE(driver.SendAoPwmSettings(true));
    EXPECT_EQ(-8, driver.CheckConfiguration());
    EXPECT_EQ("AO012 " + CMw100::ParseErrorReply("E1 221"), driver.GetErrorText());
    // With reporting on, sending stops at the refused second line. With it off, all 16 lines go
    // out and the result is true.
    EXPECT_EQ(2U, Sent().size());

    Mark();
    simulator.ReplyNext("AO012", "E1 221\r\n");
    EXPECT_TRUE(driver.SendAoPwmSettings(false));
    EXPECT_EQ(16U, Sent().size());
}

TEST_F(AoOutputs, ReadBackTakesEachLineByItsKindAndFieldCount)
{
    OpenUnit();
    // Case does not matter in these lines, but the field count does. Output 12 has an eighth field
    // and takes A007 as its reference; 13 has a ninth, so its span is taken but its reference
    // stays 1. Output 14 stops after the range and keeps the default span. Number 71 lies beyond
    // the 60 records and does not make the read fail.
    simulator.ReplyNext("AO?",
        "EA\r\n"
        "AO011,AO,TRANS,20mA,4000,20000,8000\r\n"
        "AO012,AO,TRANS,10V,-5000,5000,100,A007\r\n"
        "AO013,ao,trans,10v,1,2,3,009,X\r\n"
        "AO014,AO,COM,10V\r\n"
        "AO021,pwm,trans,1mS,0,50000,20,10,012\r\n"
        "AO022,PWM,COM,10ms,0,100000,30,40\r\n"
        "AO023,SKIP\r\n"
        "AO071,AO,COM,10V,1,2,3\r\n"
        "EN\r\n");
    // AP013 has one field too few, so its PRESET is not taken and the power mode stays 0.
    simulator.ReplyNext("AP?", "EA\r\nAP011,PRESET,LAST\r\nAP012,last,preset\r\nAP013,PRESET\r\nEN\r\n");
    ASSERT_TRUE(driver.ReceiveAoSettings()) << driver.GetErrorText();
    struct Expect {
        int number;
        std::array<int, 10> fields; // type, ref kind, ref no, range, span min, max, pulse, preset, power, error
    };
    const Expect expected[] = {
        { 11, { 32, 0, 1, 1, 4000, 20000, 1, 8000, 1, 0 } },
        { 12, { 32, 1, 7, 0, -5000, 5000, 1, 100, 0, 1 } },
        { 13, { 32, 0, 1, 0, 1, 2, 1, 3, 0, 0 } },
        { 14, { 33, 0, 1, 0, -10000, 10000, 1, 0, 0, 0 } },
        { 21, { 96, 0, 12, 0, 0, 50000, 20, 10, 0, 0 } },
        { 22, { 97, 0, 1, 1, 0, 100000, 30, 40, 0, 0 } },
        { 23, { 0, 0, 1, 0, -10000, 10000, 1, 0, 0, 0 } },
    };
    for (const Expect& e : expected) {
        const CMw100AoPwmInfo r = driver.GetAoPwmInfo(e.number);
        EXPECT_EQ(e.fields, (std::array<int, 10> { r.Type, r.RefChType, r.RefChNo, r.Range, r.SpanMin, r.SpanMax,
                                r.Pulse, r.Preset, r.PowerMode, r.ErrorMode }))
            << e.number;
    }

    // The type differs from the one just read, so a refused query that touched the record would
    // show.
    SetAoPwmType(11, CMw100AoPwmInfo::kAoCom);
    simulator.ReplyNext("AO?", "E1 404\r\n");
    EXPECT_FALSE(driver.ReceiveAoSettings());
    EXPECT_EQ("E1 404", driver.GetErrorText());
    EXPECT_EQ(CMw100AoPwmInfo::kAoCom, driver.GetAoPwmInfo(11).Type);
}

TEST_F(AoOutputs, ManualValuesAreQueuedInThousandthsForComOutputsOnly)
{
    SetAoPwmType(13, CMw100AoPwmInfo::kAoTrans);
    OpenUnit();
    struct Case {
        int number;
        double value;
        int request;
        int queued;
    };
    // The value times 1000 is cut towards zero, not rounded: -2.2229 gives -2222 and -0.0009 gives
    // 0, which is still queued. The request is 1 for AO and 2 for PWM. Output 13 is TRANS and 19
    // belongs to no module, so both stay unqueued although the call returns true.
    const Case cases[] = {
        { 12, 4.5, 1, 4500 },
        { 14, -0.0009, 1, 0 },
        { 15, -2.2229, 1, -2222 },
        { 22, 37.5, 2, 37500 },
        { 13, 1.0, 0, 0 },
        { 19, 1.0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_TRUE(driver.SetAoValue(c.number, c.value));
        EXPECT_EQ(c.request, Record(c.number).OutputRequest);
        EXPECT_EQ(c.queued, Record(c.number).OutputValue);
    }
    EXPECT_TRUE(driver.SetAoValue(61, 1.0));
    EXPECT_EQ(Lines {}, Sent());
}

TEST_F(AoOutputs, ExecutionSendsTheQueuedValuesAndKeepsThePresentValueOfOthers)
{
    // Index 15 is output 16, and 2500 thousandths read back as 2.5.
    Unit().OutputValues[15] = 2500;
    Unit().OutputValues[16] = 1250;
    OpenUnit();
    ASSERT_TRUE(driver.ReadAoValues()) << driver.GetErrorText();
    EXPECT_DOUBLE_EQ(2.5, driver.GetAoPresentValue(16));
    EXPECT_EQ((Lines { "FO0,011,020", "FO0,021,030" }), Sent());

    Mark();
    driver.SetAoValue(12, 4.5);
    driver.SetAoValue(17, 3.0);
    driver.SetAoValue(22, 37.5);
    // A refused value does not make the execution fail. The present value of 17 stays at 1.25 and
    // its request is cleared, so it is not tried again.
    simulator.ReplyNext("SP 017", "E1 012\r\n");
    EXPECT_TRUE(driver.ExecuteAoOutput());
    EXPECT_EQ((Lines { "SP 012,4500", "SP 017,3000", "SP 022,37500" }), Sent());
    EXPECT_DOUBLE_EQ(4.5, driver.GetAoPresentValue(12));
    EXPECT_DOUBLE_EQ(2.5, driver.GetAoPresentValue(16)) << "not sent, kept";
    EXPECT_DOUBLE_EQ(1.25, driver.GetAoPresentValue(17)) << "refused, kept";
    EXPECT_DOUBLE_EQ(37.5, driver.GetAoPresentValue(22));
    EXPECT_EQ(0, Record(12).OutputRequest);
    EXPECT_EQ(0, Record(17).OutputRequest);

    Mark();
    driver.SetAoValue(12, 1.0);
    // Number 0 means all outputs and always sends zero; the 9.0 is ignored. The single range
    // command also replaces the 1.0 just queued for output 12.
    driver.SetAoValue(0, 9.0);
    EXPECT_TRUE(driver.ExecuteAoOutput());
    EXPECT_EQ(Lines { "SP 001-060,0" }, Sent());
    EXPECT_EQ(0, Record(1).OutputRequest);
    EXPECT_EQ(0, Unit().OutputValues[21]);
}

// Without an AO or PWM module the calls still succeed, but nothing is queued, sent or queried.
TEST_F(AoOutputs, ZeroForAllNeedsAnOutputModule)
{
    driver.SetModuleType(1, 0);
    driver.SetModuleType(2, 0);
    OpenUnit();
    EXPECT_TRUE(driver.SetAoValue(0, 0.0));
    EXPECT_EQ(0, Record(1).OutputRequest);
    EXPECT_TRUE(driver.ExecuteAoOutput());
    EXPECT_TRUE(driver.ReadAoValues());
    EXPECT_EQ(Lines {}, Sent());
}

TEST_F(AoOutputs, PresentValuesComeFromLinesOfTwentyThreeCharacters)
{
    OpenUnit();
    // Starting from 7.0 tells a value set to 0 from one left alone.
    driver.SetAoPresentValue(13, 7.0);
    driver.SetAoPresentValue(14, 7.0);
    // A value line must be 23 characters long. Output 12 has it: 6 up to the number, 11 blanks and
    // 6 for the value. Output 14 has one blank less and keeps 7.0. Status S gives 0 whatever the
    // number says, and 61 is past the last output.
    simulator.ReplyNext("FO0,011",
        "EA\r\n"
        "N   11        1.500\r\n"
        "N   12           -2.250\r\n"
        "S   13           99.000\r\n"
        "N   14          99.000\r\n"
        "X   15           99.000\r\n"
        "D   16           99.000\r\n"
        "N   61           99.000\r\n"
        "EN\r\n");
    simulator.ReplyNext("FO0,021", "EA\r\nN   21           12.000\r\nEN\r\n");
    ASSERT_TRUE(driver.ReadAoValues());
    EXPECT_DOUBLE_EQ(0.0, driver.GetAoPresentValue(11));
    EXPECT_DOUBLE_EQ(-2.25, driver.GetAoPresentValue(12));
    EXPECT_DOUBLE_EQ(0.0, driver.GetAoPresentValue(13)) << "S reads 0";
    EXPECT_DOUBLE_EQ(7.0, driver.GetAoPresentValue(14)) << "22 characters";
    EXPECT_DOUBLE_EQ(0.0, driver.GetAoPresentValue(15));
    EXPECT_DOUBLE_EQ(12.0, driver.GetAoPresentValue(21));

    simulator.ReplyNext("FO0,011", "E1 010\r\n");
    EXPECT_FALSE(driver.ReadAoValues());
    EXPECT_EQ("E1 010", driver.GetErrorText());
}

TEST_F(AoOutputs, TheManualOutputViewInEngineeringUnits)
{
    CMw100AoPwmInfo pwm;
    pwm.Reset(CMw100AoPwmInfo::kPwmCom);
    pwm.Range = 1;
    pwm.SpanMin = 1500;
    pwm.SpanMax = 90000;
    pwm.Pulse = 40;
    pwm.Preset = 2500;
    pwm.RefChNo = 3;
    pwm.PowerMode = 1;
    driver.SetAoPwmInfo(22, pwm);
    SetAoPwmType(12, CMw100AoPwmInfo::kUnused);
    AoRangeInfo info;
    // The view divides span and preset by 1000, so 90000 becomes 90.0 and 2500 becomes 2.5, while
    // the pulse stays 40. PWM range 1 becomes the 10 ms code.
    ASSERT_TRUE(driver.GetAoOutputInfo(22, info));
    AoRangeInfo expected;
    expected.Type = 97;
    expected.RefChNo = 3;
    expected.RangeCode = AoRangeInfo::kPwm10ms;
    expected.SpanHigh = 90.0;
    expected.SpanLow = 1.5;
    expected.PowerMode = 1;
    expected.Preset = 2.5;
    expected.Pulse = 40;
    expected.OutputKind = AoRangeInfo::kPwmOutput;
    EXPECT_EQ(expected, info);

    // The leftover type shows that an unused output resets the whole view and still counts as
    // success.
    info.Type = 5;
    EXPECT_TRUE(driver.GetAoOutputInfo(12, info));
    EXPECT_EQ(AoRangeInfo(), info);

    // An unknown number returns false but fills the view all the same, with the defaults of a 10 V
    // COM output.
    EXPECT_FALSE(driver.GetAoOutputInfo(61, info));
    AoRangeInfo defaults;
    defaults.Type = 33;
    defaults.RefChNo = 1;
    defaults.RangeCode = AoRangeInfo::kAo10V;
    defaults.SpanHigh = 10.0;
    defaults.SpanLow = -10.0;
    defaults.Pulse = 1;
    EXPECT_EQ(defaults, info);
}

TEST_F(AoOutputs, DisabledUnitsSucceedAndClosedLinesFail)
{
    // None of these calls opens the line itself, and even queueing a value needs it open. A
    // disabled unit instead reports success without connecting or queueing.
    EXPECT_FALSE(driver.SendAoPwmSettings(true));
    EXPECT_FALSE(driver.ReceiveAoSettings());
    EXPECT_FALSE(driver.SetAoValue(12, 1.0));
    EXPECT_FALSE(driver.ExecuteAoOutput());
    EXPECT_FALSE(driver.ReadAoValues());
    driver.SetEnabled(false);
    EXPECT_TRUE(driver.SendAoPwmSettings(true));
    EXPECT_TRUE(driver.ReceiveAoSettings());
    EXPECT_TRUE(driver.SetAoValue(12, 1.0));
    EXPECT_TRUE(driver.ExecuteAoOutput());
    EXPECT_TRUE(driver.ReadAoValues());
    EXPECT_EQ(0, Record(12).OutputRequest);
    EXPECT_EQ(0, simulator.Connections());
}

} // namespace
} // namespace zmotest
