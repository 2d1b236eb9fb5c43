/*
 * Compares the command text DarwinTransfer builds with whole expected strings, and feeds literal
 * reply lines to DarwinReadBack to see which fields they set. No line is opened; the work is on
 * plain records, a calc table and a driver's module tables. Channel replies are read in two steps:
 * each line goes into the record and a ChannelReply, then the range line held there is applied
 * with the driver's help. Several read-back cases mirror a form checked on the sending side, such
 * as the one-byte degree sign and the pulse scaling, so the two directions have to change
 * together.
 */
#include "drivers/common/CalcChannelTable.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinRangeInfo.h"
#include "drivers/darwin/DarwinReadBack.h"
#include "drivers/darwin/DarwinTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


// Alarm commands for a channel with no alarm to send, each closed by a semicolon so that the block
// fits between the SR command and the SN or SV after it. The channel is the text as sent: "001"
// gives "SA001,1,OFF,1,1;" and so on up to level 4.
std::string AlarmsOff(const char* channel)
{
    std::string text;
    for (int level = 1; level <= 4; ++level)
        text += std::string("SA") + channel + "," + std::to_string(level) + ",OFF,1,1;";
    return text;
}

// Leaves scaling, unit, alarms and averaging at the record's defaults. The "plain" case shows how
// those come out: no SN command, four alarms off and "SV001,0".
CDarwinRangeInfo Record(int channel, const char* mode, const char* range, int lower, int upper)
{
    CDarwinRangeInfo record;
    record.LoggerChannel = channel;
    record.Mode = mode;
    record.Range = range;
    record.RangeMin = lower;
    record.RangeMax = upper;
    return record;
}

TEST(DarwinChannelLine, EachKindOfChannelHasItsBody)
{
    // The range code is given apart from the record because the two can differ: the record holds
    // "Type-K" where the line carries "K".
    struct Case {
        const char* name;
        CDarwinRangeInfo record;
        std::string code;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        // A skipped channel still sends its unit, but the alarm set at level 1 goes out as OFF
        // like the other three.
        CDarwinRangeInfo skip = Record(11, "SKIP", "2V", 0, 0);
        skip.Unit = "V";
        skip.AlarmType[0] = 1;
        cases.push_back({ "skip", skip, "2V", "SR011, SKIP;" + AlarmsOff("011") + "SN011,V;SV011,0\r\n" });
    }
    cases.push_back({ "plain", Record(1, "VOLT", "2V", -20000, 20000), "2V",
        "SR001, VOLT,2V,-20000,20000;" + AlarmsOff("001") + "SV001,0\r\n" });
    {
        // DeltaFlag puts DELTA and the two-digit reference channel in place of mode and range, so
        // VOLT and 2V do not appear in the line.
        CDarwinRangeInfo delta = Record(2, "VOLT", "2V", -100, 100);
        delta.DeltaFlag = 1;
        delta.DeltaChannel = 1;
        cases.push_back({ "delta", delta, "2V", "SR002, DELTA,01,-100,100;" + AlarmsOff("002") + "SV002,0\r\n" });
    }
    {
        CDarwinRangeInfo pulse = Record(3, "PULSE", "RATE", 0, 1000);
        pulse.Scale = 1;
        pulse.ScaleMin = 0;
        pulse.ScaleMax = 5000;
        pulse.ScalePoint = 1;
        pulse.Option = 1;
        cases.push_back(
            { "scaled pulse", pulse, "RATE", "SR003, PULSE,RATE,0,1000,0,5000,1,ON;" + AlarmsOff("003") + "SV003,0\r\n" });
        // ScaleMax is still 5000 here. With Scale at 0 the line must repeat the range, 0 to 1000
        // with point 0, instead of sending those leftovers.
        pulse.Scale = 0;
        pulse.Option = 0;
        cases.push_back(
            { "pulse", pulse, "RATE", "SR003, PULSE,RATE,0,1000,0,1000,0,OFF;" + AlarmsOff("003") + "SV003,0\r\n" });
    }
    {
        CDarwinRangeInfo ac = Record(11, "AC", "25V-0.5A", 0, 2500);
        ac.AcKessen = "1Ph2W";
        ac.AcSampleMode = "V1";
        ac.AverageNum = 4;
        cases.push_back({ "ac", ac, "25V-0.5A",
            "SR011, AC,1Ph2W,25V-0.5A,V1,0,2500;" + AlarmsOff("011") + "SV011,4\r\n" });
        // Scaling puts SCL before the mode and adds lower end, upper end and point after the
        // range. AverageNum goes into SV in both forms, here as 4.
        ac.Scale = 1;
        ac.ScaleMin = 0;
        ac.ScaleMax = 100;
        ac.ScalePoint = 1;
        cases.push_back({ "scaled ac", ac, "25V-0.5A",
            "SR011, SCL,AC,1Ph2W,25V-0.5A,V1,0,2500,0,100,1;" + AlarmsOff("011") + "SV011,4\r\n" });
    }
    {
        CDarwinRangeInfo scaled = Record(4, "TC", "Type-K", -2000, 13700);
        scaled.Scale = 1;
        scaled.ScaleMin = -10;
        scaled.ScaleMax = 200;
        scaled.ScalePoint = 0;
        scaled.Unit = "℃";
        scaled.AlarmType[0] = 1;
        scaled.AlarmValue[0] = 150;
        // A four-digit relay loses its first digit on the way out: "0101" is sent as "101". Level
        // 3 has no relay number, so its relay field reads OFF although the alarm itself is on.
        scaled.AlarmRelayNo[0] = "0101";
        scaled.AlarmType[2] = 6;
        scaled.AlarmValue[2] = -5;
        // The literal is split after \xE1 because C is a hex digit and would be taken into the
        // escape. The degree sign goes out as that one byte followed by C.
        cases.push_back({ "scaled, relay and unit", scaled, "K",
            "SR004, SCL,TC,K,-2000,13700,-10,200,0;SA004,1,H,150,101;SA004,2,OFF,1,1;SA004,3,RL,-5,OFF;"
            "SA004,4,OFF,1,1;SN004,\xE1" "C;SV004,0\r\n" });
    }
    for (const Case& c : cases)
        EXPECT_EQ(DarwinTransfer::ChannelLine(c.record, c.code), c.expected) << c.name;
}

TEST(DarwinMathLines, SpanAtTheDecimalsHalvesAwayFromZeroAndAlarmsOnOneLine)
{
    CalcChannelRecord math;
    math.Mode = 1;
    math.Formula = "K01*2";
    // 0.29 * 100 is slightly below 29 in a double, so cutting off the fraction would send 28. Flp
    // is not set yet; the record's default already gives two decimals.
    math.Min = 0.29;
    math.Max = 99.25;
    EXPECT_EQ(DarwinTransfer::MathOnLine(3, math), "SOA03,ON,K01*2,29,9925,2\r\n");
    // An eighth is exact in binary, so this is a true half: -12.5 must become -13 and 12.5 must
    // become 13. Rounding halves to even would give 12.
    math.Min = -0.125;
    math.Max = 0.125;
    math.Flp = 2;
    EXPECT_EQ(DarwinTransfer::MathOnLine(3, math), "SOA03,ON,K01*2,-13,13,2\r\n");
    EXPECT_EQ(DarwinTransfer::MathOffLine(12), "SOA12,OFF\r\n");
    EXPECT_EQ(DarwinTransfer::MathUnitLine(1, "Ω"), "SNA01,\xE2\r\n");

    CDarwinRangeInfo record;
    record.AlarmType[0] = 1;
    record.AlarmValue[0] = 500;
    record.AlarmType[1] = 2;
    record.AlarmValue[1] = -5;
    // This relay text goes out unchanged. Levels that are off end at OFF here, without the ",1,1"
    // that channel alarms carry.
    record.AlarmRelayNo[1] = "I01";
    EXPECT_EQ(DarwinTransfer::MathAlarmLine(2, record), "SAA02,1,H,500,OFF;SAA02,2,L,-5,I01;SAA02,3,OFF;SAA02,4,OFF\r\n");
}

TEST(DarwinSendableTexts, NoLineEndOrSeparatorAndNoCommaInAField)
{
    for (const char* text : { "V", "K01*2+K02", "", "℃" })
        EXPECT_TRUE(DarwinTransfer::IsSendableText(text)) << text;
    // A line end or a semicolon inside a text would end the command early, and "AR0" would go out
    // as a command of its own.
    for (const char* text : { "V\r\nAR0", "V;AR0", "\n" })
        EXPECT_FALSE(DarwinTransfer::IsSendableText(text)) << text;
    // Commas are fine in a whole text such as a formula with arguments. Inside a single field they
    // would shift the fields after it.
    EXPECT_TRUE(DarwinTransfer::IsSendableText("MAX(001,002)"));
    EXPECT_FALSE(DarwinTransfer::IsSendableField("m,s"));
}

// Read-back against a driver's tables: two universal modules.
class DarwinReadBackLines : public ::testing::Test {
protected:
    DarwinReadBackLines()
    {
        driver.SetModuleType(0, 1);
        driver.SetModuleType(1, 3);
    }

    // Takes the record by value, so the caller's copy stays as the state to compare with. The
    // range line is applied after all the others, and without one the second step is left out.
    CDarwinRangeInfo ReadBack(CDarwinRangeInfo record, const std::vector<std::string>& lines)
    {
        DarwinReadBack::ChannelReply reply;
        for (const std::string& line : lines)
            DarwinReadBack::ApplyChannelLine(line, record, reply);
        if (reply.HasRange)
            DarwinReadBack::ApplyInputRange(reply.RangeLine, driver, record);
        return record;
    }

    CDarwin driver;
};

TEST_F(DarwinReadBackLines, AUnitSetBeforeStaysForScaledAndDifferenceLinesOnly)
{
    CDarwinRangeInfo before;
    before.Unit = "kPa";
    struct Case {
        const char* line;
        const char* unit;
    };
    // Each case starts with "kPa" and also receives an SN line with "mV". Scaled and DELTA lines
    // keep "kPa"; the plain thermocouple and AC lines take the unit of their range, and "mV" wins
    // in none of them.
    for (const Case& c : { Case { "SR001,SCL,VOLT,2V,-20000,20000,0,1000,1", "kPa" },
             Case { "SR001,DELTA,02,-100,100", "kPa" }, Case { "SR001,TC,K,-2000,13700", "℃" },
             Case { "SR011,AC,1Ph2W,25V-0.5A,I1,0,5000", "A" } }) {
        const CDarwinRangeInfo read = ReadBack(before, { "SN001, mV", c.line });
        EXPECT_EQ(read.Unit, c.unit) << c.line;
    }
    // With no unit set before, the SN text is taken, and the byte E1 with C turns back into the
    // degree sign.
    const CDarwinRangeInfo fresh = ReadBack(CDarwinRangeInfo(), { "SN001, \xE1" "C", "SR001,SCL,TC,K,-2000,13700,0,100,1" });
    EXPECT_EQ(fresh.Unit, "℃");
    EXPECT_EQ(fresh.Range, "Type-K");
    EXPECT_EQ(fresh.RangeFlp, 1);
    EXPECT_EQ(fresh.Scale, 1);
    EXPECT_EQ(fresh.ScaleMax, 100);
}

TEST_F(DarwinReadBackLines, PulsesDifferencesAndAlarms)
{
    CDarwinRangeInfo pulse;
    pulse.Unit = "l/min";
    // A pulse line has no mark for scaling. Scale fields that repeat the range, 0 to 1000 with
    // point 0, mean unscaled, and the old unit is cleared.
    const CDarwinRangeInfo unscaled = ReadBack(pulse, { "SR003,PULSE,RATE,0,1000,0,1000,0,ON" });
    EXPECT_EQ(unscaled.Scale, 0);
    EXPECT_EQ(unscaled.Unit, "");
    EXPECT_EQ(unscaled.ScaleMax, 1000);
    EXPECT_EQ(unscaled.Option, 1);
    const CDarwinRangeInfo scaled = ReadBack(pulse, { "SR003,PULSE,GATE,0,1000,0,5000,1,OFF" });
    EXPECT_EQ(scaled.Range, "GATE");
    EXPECT_EQ(scaled.Scale, 1);
    EXPECT_EQ(scaled.ScalePoint, 1);
    EXPECT_EQ(scaled.Unit, "l/min");

    // The index counts from 0, so this is channel 2, the reference "DELTA,02" names. Mode, range
    // and scale come from here, while the span of -100 to 100 comes from the line.
    CRangeInfo& reference = *driver.GetRangeInfo(1);
    reference.Mode = "TC";
    reference.Range = "Type-K";
    reference.ScaleMin = -7;
    reference.ScaleMax = 70;
    reference.ScalePoint = 3;
    const CDarwinRangeInfo delta = ReadBack(CDarwinRangeInfo(), { "SR003,DELTA,02,-100,100" });
    EXPECT_EQ(delta.DeltaFlag, 1);
    EXPECT_EQ(delta.DeltaChannel, 2);
    EXPECT_EQ(delta.Mode, "TC");
    EXPECT_EQ(delta.Range, "Type-K");
    EXPECT_EQ(delta.RangeMin, -100);
    EXPECT_EQ(delta.RangeFlp, 1);
    EXPECT_EQ(delta.ScaleMax, 70);
    EXPECT_EQ(delta.ScalePoint, 3);

    CDarwinRangeInfo set;
    set.AlarmType[2] = 5;
    // Level 9 lies outside the four levels and XX is no known command, so neither may disturb the
    // entries read from the other lines.
    const CDarwinRangeInfo alarms = ReadBack(set,
        { "SA001,1,H,1500,101", "SA001,2,RL,-5,OFF", "SA001,3,L", "SA001,9,H,1,1", "SV001,8", "XX001,1,H,1,1" });
    EXPECT_EQ(alarms.AlarmType[0], 1);
    EXPECT_EQ(alarms.AlarmValue[0], 1500);
    EXPECT_EQ(alarms.AlarmRelayNo[0], "101");
    EXPECT_EQ(alarms.AlarmType[1], 6);
    EXPECT_EQ(alarms.AlarmRelayNo[1], "");
    EXPECT_EQ(alarms.AlarmType[2], 5) << "too few fields: as it was";
    EXPECT_EQ(alarms.AverageNum, 8);
}

TEST_F(DarwinReadBackLines, LinesThatDoNotGiveTheirSettingsLeaveThemAsTheyWere)
{
    CDarwinRangeInfo before = Record(1, "VOLT", "6V", -6000, 6000);
    before.RangeFlp = 3;
    // References 0 and 21 are refused, and the other lines have too few fields for their kind. The
    // whole record is compared, so a line that is applied halfway also fails.
    for (const char* line : { "SR001,DELTA,00,-1,1", "SR001,DELTA,21,-1,1", "SR001,DELTA,02", "SR001,SCL,VOLT,2V,1",
             "SR001,SCL,AC,1Ph2W,25V-0.5A", "SR001,AC,1Ph2W", "SR001" }) {
        const CDarwinRangeInfo read = ReadBack(before, { line });
        EXPECT_TRUE(read.IsEqual(before)) << line;
    }
    EXPECT_EQ(ReadBack(before, { "SA001,1,H,1,1" }).Range, "6V") << "no range line";
}

TEST(DarwinMathReadBack, ListedLinesSetTheTableEntries)
{
    CalcChannelTable table;
    table.Records[2].Mode = 1;
    table.Records[2].Formula = "001+002";
    table.Records[2].Unit = "V";
    // Numbers in the lines count from 1 and the table from 0, so SOA03 is Records[2]. OFF resets
    // the whole entry, formula and unit included.
    DarwinReadBack::ApplyMathSettingLine("SOA03,OFF", 60, table);
    EXPECT_EQ(table.Records[2], CalcChannelRecord());

    // The span is read at the decimals in the last field: 10000 with 2 gives 100.0. Blanks at the
    // end are dropped, so the constant is "1.5".
    for (const char* line : { "SOA03,ON,K01*2,0,10000,2   ", "SNA03, \xE1" "C", "SKK05,1.5  " })
        DarwinReadBack::ApplyMathSettingLine(line, 60, table);
    EXPECT_EQ(table.Records[2].Mode, 1);
    EXPECT_EQ(table.Records[2].Formula, "K01*2");
    EXPECT_EQ(table.Records[2].Flp, 2);
    EXPECT_DOUBLE_EQ(table.Records[2].Min, 0.0);
    EXPECT_DOUBLE_EQ(table.Records[2].Max, 100.0);
    EXPECT_EQ(table.Records[2].Unit, "℃");
    EXPECT_EQ(table.Constants[4], "1.5");

    const CalcChannelTable kept = table;
    // The limit is 8 this time, which makes SOA09 the first entry past it. SOA00 would lead to
    // index -1 if it were not refused.
    for (const char* line : { "SOA03,ON,K01", "SOA03,ON,K01,0,1", "SOA09,OFF", "SOA61,OFF", "SKK99,1", "SN", "SOA00,OFF" })
        DarwinReadBack::ApplyMathSettingLine(line, 8, table);
    EXPECT_EQ(table.Records, kept.Records) << "three to five fields, past the records taken, or no number";
    EXPECT_EQ(table.Constants, kept.Constants);
}

} // namespace
