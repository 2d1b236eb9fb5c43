/*
 * Feeds hand-built reply lines and byte blocks to the DarwinProtocol parsers and checks the fields
 * they fill in. The line parsers take one line at a time and add to the same info object, so the
 * order of calls matters; their result tells whether more lines follow, the report is complete or
 * the unit refused. The text helpers build lines by column, because the TS2 and TS5 replies are
 * read by position. The later tests cover the flag blocks and the mapping from channel and relay
 * texts to array positions.
 */
#include "drivers/darwin/DarwinProtocol.h"

#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/CDarwinVf0Info.h"

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

namespace {

using namespace DarwinProtocol;

// A slot field of 12 columns: the kind name at column 2, the code at column 9.
std::string Slot(const char* name, const char* code)
{
    std::string field = "  " + std::string(name);
    // Resizing both pads and cuts: "INPUT" gains two blanks, while "COMMUNICATION" is cut to
    // "COMMUNI", so the code starts at column 9 either way.
    field.resize(9, ' ');
    field += code;
    // A one-digit code such as "3" must be padded too, or the slots after it would shift left.
    field.resize(12, ' ');
    return field;
}

std::string SlotLine(const char* head, const std::vector<std::pair<const char*, const char*>>& slots)
{
    // The two-character head puts slot k at column 2 + 12 * k of the line.
    std::string line = head;
    for (const auto& [name, code] : slots)
        line += Slot(name, code);
    return line;
}

TEST(DarwinProtocol, Ts5PlacesTheMainUnitAndSubUnitsAndReadsKindsAndCodes)
{
    CDarwinTs5Info info;
    EXPECT_EQ(ParseTs5Line("M:0.5", info), kMoreLines);
    // The six slots cover a plain kind, the two placeholder texts, a one-digit code and an unknown
    // name. "------" and "NEWKIND" both give kind 0, "XXXXXX" gives -1, and the codes are read as
    // hexadecimal.
    EXPECT_EQ(ParseTs5Line(SlotLine("I:", { { "INPUT", "1A" }, { "------", "FF" }, { "XXXXXX", "00" },
                                              { "RELAY", "3" }, { "NEWKIND", "4B" }, { "mA", "02" } }),
                  info),
        kMoreLines);
    // After an I: line the main unit holds slots 0 to 5, so sub-unit 0 starts at slot 6: STRAIN
    // lands in 6 and COMMUNICATION in 7.
    EXPECT_EQ(ParseTs5Line(SlotLine("0:", { { "STRAIN", "05" }, { "COMMUNICATION", "09" } }), info), kMoreLines);
    EXPECT_EQ(ParseTs5Line("unrelated", info), kMoreLines);
    EXPECT_EQ(ParseTs5Line("E0", info), kReportEnd);

    // The M: line gives seconds and the field holds milliseconds, so 0.5 becomes 500.
    EXPECT_EQ(info.MinInterval, 500);
    EXPECT_EQ(info.ExtensionUnit, 1);
    const int kinds[] = { 1, 0, -1, 8, 0, 2, 4, 9 };
    const int codes[] = { 0x1A, 0xFF, 0, 3, 0x4B, 2, 5, 9 };
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_EQ(info.ModuleKind[slot], kinds[slot]) << slot;
        EXPECT_EQ(info.ModuleCode[slot], codes[slot]) << slot;
    }
    // Slot 12 would be the first of sub-unit 1, for which no line was sent.
    EXPECT_EQ(info.ModuleCode[12], 255) << "untouched slots keep the cleared code";

    CDarwinTs5Info single;
    ParseTs5Line(SlotLine("0:", { { "AC", "07" } }), single);
    EXPECT_EQ(single.ModuleKind[0], 3) << "without I: the first sub-unit line is the unit itself";
    EXPECT_EQ(ParseTs5Line("E1", single), kRefused);
}

// Status, end mark, channel at columns 2-4, unit at 5-10, decimals at 12.
std::string Ts2Line(char status, char end, const char* channel, const char* unit, char decimals)
{
    // Filling the unit to six characters keeps the decimals digit at column 12 for short units
    // such as "V".
    std::string unitColumns = unit;
    unitColumns.resize(6, ' ');
    return std::string(1, status) + end + channel + unitColumns + " " + decimals;
}

TEST(DarwinProtocol, Ts2SortsChannelsAndReadsUnitsAndDecimals)
{
    CDarwinTs2Info info;
    EXPECT_EQ(ParseTs2Line(Ts2Line('N', ' ', "001", "mV", '2'), info), kMoreLines);
    // The leading A sends this channel to MathChannels, so the input list goes on with 002 at
    // index 1.
    EXPECT_EQ(ParseTs2Line(Ts2Line('N', ' ', "A05", "V", '1'), info), kMoreLines);
    EXPECT_EQ(ParseTs2Line(Ts2Line('D', ' ', "002", "*10ue", '3'), info), kMoreLines);
    EXPECT_EQ(ParseTs2Line("S 003", info), kMoreLines) << "a short line reads its missing columns as blank";
    // The line with the end mark still carries a channel, which has to be stored before the report
    // closes.
    EXPECT_EQ(ParseTs2Line(Ts2Line('N', 'E', "004", "K", '1'), info), kReportEnd);
    ASSERT_EQ(info.InputChannels.size(), 4u);
    ASSERT_EQ(info.MathChannels.size(), 1u);
    EXPECT_STREQ(info.MathChannels[0].ChannelText, "A05");
    EXPECT_EQ(info.MathChannels[0].GetChannelNumber(), 5);
    EXPECT_STREQ(info.InputChannels[0].UnitText, "mV    ");
    EXPECT_EQ(info.InputChannels[0].DecimalPlaces, 2);
    // Channel 002 has the unit "*10ue" and the digit 3, yet its decimal places are reported as -1.
    EXPECT_EQ(info.InputChannels[1].DecimalPlaces, -1);
    EXPECT_STREQ(info.InputChannels[2].UnitText, "      ");
    EXPECT_EQ(info.InputChannels[2].DecimalPlaces, 0);
    EXPECT_EQ(info.InputChannels[3].GetChannelNumber(), 4);
    EXPECT_EQ(info.CountInputChannels(), 3) << "N and D count, S does not";
    EXPECT_EQ(info.CountMathChannels(), 1);

    CDarwinTs2Info one;
    EXPECT_EQ(ParseTs2Line(Ts2Line('N', 'E', "001", "V", '0'), one), kReportEnd);
    EXPECT_EQ(one.InputChannels.size(), 1u);
    // Here the E stands in the status column and not in the end-mark column, so the line is a
    // refusal and not the end of a report.
    EXPECT_EQ(ParseTs2Line("E1", one), kRefused);

    // The first argument picks the hundreds digit or the larger A number, the second picks A
    // channels over plain ones for the end of the range.
    EXPECT_EQ(Ts2ListCommand(true, true), "LF001,A60");
    EXPECT_EQ(Ts2ListCommand(true, false), "LF001,560");
    EXPECT_EQ(Ts2ListCommand(false, true), "LF001,A30");
    EXPECT_EQ(Ts2ListCommand(false, false), "LF001,060");
}

TEST(DarwinProtocol, Ts9LinesFillTheirFields)
{
    CDarwinTs9Info info;
    const char* lines[] = {
        "XA5,6,0.5,ON",
        "XI0,50Hz",
        "XI3,100MS",
        "XQON",
        "XY1,I05",
        "XY6,312",
        "XNI,N",
        "XN2,Y,005",
        "XDI60,ENERG",
        "XD101,energ",
        "XHON",
        "VSI,01-30",
        "VS0,NONE",
        "XB101,DOWN",
        "XB061,UP",
        "XJ560,EXT,12",
        "XV0.5",
        "XG-OVER,/MIN,SKIP,LIMIT,ROTATE",
    };
    // A value other than zero shows that "VS0,NONE" really writes the entry and that the 0 checked
    // below is not just the initial state.
    info.DoUnit[0] = 7;
    // Lines that store nothing, such as the one for channel 061, also report kMoreLines, so a
    // caller cannot tell them from stored ones by the result.
    for (const char* line : lines)
        EXPECT_EQ(ParseTs9Line(line, info), kMoreLines) << line;
    EXPECT_EQ(ParseTs9Line("EN", info), kReportEnd);
    EXPECT_EQ(ParseTs9Line("E1", info), kRefused);

    EXPECT_EQ(info.RateUpInterval, 5);
    EXPECT_EQ(info.RateDownInterval, 6);
    EXPECT_DOUBLE_EQ(info.Hysteresis, 0.5);
    EXPECT_EQ(info.AlarmHold, 1);
    EXPECT_EQ(info.IntegrationTime[0], 1);
    EXPECT_EQ(info.IntegrationTime[3], 3) << "fields compare without case";
    EXPECT_EQ(info.FilterOn, 1);
    // I05 is stored as 700 + 5, the same key ParseRelayText gives for that text.
    EXPECT_EQ(info.XyValue[0], 705);
    EXPECT_EQ(info.XyValue[5], 312) << "XY6 lands in the last entry";
    EXPECT_EQ(info.XnMain, 0);
    EXPECT_EQ(info.XnUnit[2], 5);
    EXPECT_EQ(info.XdInternal[59], 1) << "XD I60 lands in the last entry";
    // Channel 101 follows the 60 channels of sub-unit 0, so its index is 60.
    EXPECT_EQ(info.XdChannel[60], 1);
    EXPECT_EQ(info.XhFlag, 1);
    // Of the range 01-30 the upper number is kept.
    EXPECT_EQ(info.DoUnitMain, 30);
    EXPECT_EQ(info.DoUnit[0], 0);
    EXPECT_EQ(info.Burnout[60], 2);
    EXPECT_EQ(info.XjFlag[359], 1);
    EXPECT_EQ(info.XjValue[359], 12);
    EXPECT_EQ(info.ScanInterval, 500);
    EXPECT_EQ(info.XgOver, 1);
    EXPECT_EQ(info.XgRateUnit, 2);
    EXPECT_EQ(info.XgSkip, 1);
    EXPECT_EQ(info.XgMode, 2);
    EXPECT_EQ(info.XgRotate, 1);
    // Walking the whole array would reveal a write by XB061 to a neighbouring entry, not just to
    // one expected place.
    for (int entry = 0; entry < CDarwinTs9Info::kChannels; ++entry)
        EXPECT_EQ(info.Burnout[entry], entry == 60 ? 2 : 0) << "XB061 is no channel";
    ParseTs9Line("XY2,I" + std::string(40, '2'), info);
    EXPECT_EQ(info.XyValue[1], INT_MAX) << "a number past any key saturates";

    ParseTs9Line("XA1,2,3", info);
    EXPECT_EQ(info.AlarmHold, 1) << "three fields keep the hold";
    ParseTs9Line("XV2", info);
    EXPECT_EQ(info.ScanInterval, 2000);
}

TEST(DarwinProtocol, Vf0BlocksAndFlags)
{
    unsigned char small[24] = {};
    // Words are stored low byte first and position n is bit n - 1, so 0x05 sets bits 0 and 2,
    // which are positions 1 and 3.
    small[0] = 0x05; // row 0, word 0: positions 1 and 3
    small[14] = 0x00;
    // A row has six words, so bytes 14 and 15 form word 7, which is row 1, word 1. Bit 9 there is
    // position 10 of that word, or position 20 of the row.
    small[15] = 0x02; // row 1, word 1: position 10
    CDarwinVf0Info info;
    info.Words[20] = 9;
    ASSERT_TRUE(ParseVf0Block(small, sizeof small, info));
    EXPECT_EQ(info.LargeForm, 0);
    EXPECT_EQ(info.Words[0], 5);
    EXPECT_EQ(info.Words[7], 0x200);
    int flag = -1;
    EXPECT_TRUE(info.GetFlagByText("S3", flag));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(info.GetFlagByText("S2", flag));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(info.GetFlagByText("020", flag)) << "row 1 of the small form, sub-unit 1, position 10";
    EXPECT_EQ(flag, 1);
    EXPECT_FALSE(info.GetFlagByText("I1", flag));
    // Six words of ten positions end at S60.
    EXPECT_FALSE(info.GetFlagByText("S61", flag));
    EXPECT_FALSE(info.GetFlagByText("", flag));

    unsigned char large[96] = {};
    // Word 13 is 2 * 6 + 1. Its lowest bit is position 11 of row 2, which the text "211" addresses
    // in the large form.
    large[2 * 13] = 0x01; // row 2, word 1
    ASSERT_TRUE(ParseVf0Block(large, sizeof large, info));
    EXPECT_EQ(info.LargeForm, 1);
    EXPECT_TRUE(info.GetFlagByText("211", flag));
    EXPECT_EQ(flag, 1);
    // 48 bytes match neither the 24 of the small form nor the 96 of the large one.
    EXPECT_FALSE(ParseVf0Block(large, 48, info));
}

TEST(DarwinProtocol, ChannelToIndex)
{
    // The index is hundreds * 60 + the last two digits - 1, so 560 gives 5 * 60 + 59 = 359. The
    // last two digits must lie in 01 to 60 and the hundreds in 0 to 5, which rules out 61, 100 and
    // 601.
    const std::pair<int, int> cases[] = { { 1, 0 }, { 60, 59 }, { 101, 60 }, { 560, 359 }, { 61, -1 }, { 100, -1 },
        { 601, -1 }, { 0, -1 }, { -5, -1 } };
    for (const auto& [channel, index] : cases)
        EXPECT_EQ(ChannelToIndex(channel), index) << channel;
}

TEST(DarwinProtocol, RelayTextsAddressTheirModuleSlotAndBit)
{
    struct Case {
        const char* text;
        bool expandable;
        bool valid;
        int key;
        char unit;
        int module;
        unsigned mask;
    };
    // Ten positions share a module and the bit is (position - 1) % 10. For "520" that is module 1
    // of its unit and bit 9, mask 0x200; with the main unit's six slots in front, the slot is 6 +
    // 5 * 6 + 1 = 37. Without expansion no slots lie in front, so "020" gives module 1.
    const Case cases[] = {
        { "I05", true, true, 705, 'I', 0, 0x10 },
        { "105", true, true, 105, '1', 12, 0x10 },
        { "020", false, true, 20, '0', 1, 0x200 },
        { "520", true, true, 520, '5', 37, 0x200 },
        { "000", false, false, 0, '0', 0, 0 },
        { "I00", true, false, 0, 'I', 0, 0 },
        { "I-5", true, false, 0, 'I', 0, 0 },
        { "99999999999", true, false, 0, '0', 0, 0 },
        { "611", true, false, 0, '6', 0, 0 },
    };
    for (const Case& c : cases) {
        RelayAddress address;
        // ASSERT stops the test at the first wrong verdict, so the fields of an address that was
        // not filled are never compared.
        ASSERT_EQ(ParseRelayText(c.text, c.expandable, address), c.valid) << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(address.Key, c.key) << c.text;
        EXPECT_EQ(address.Unit, c.unit) << c.text;
        EXPECT_EQ(address.Module, c.module) << c.text;
        EXPECT_EQ(address.Mask, c.mask) << c.text;
    }
}

} // namespace
