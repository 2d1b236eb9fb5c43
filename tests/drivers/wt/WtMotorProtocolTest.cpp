#include "drivers/wt/WtMotorProtocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace WtMotorProtocol;

TEST(WtMotorProtocol, NumbersGoOutAsTheMetersTexts)
{
    const struct {
        std::function<std::string(int)> encode;
        int value;
        const char* text;
    } cases[] = {
        { InputText, 0, "U1" }, { InputText, 3, "I2" }, { InputText, 11, "I6" }, { InputText, 12, "" },
        { SyncText, 10, "U6" }, { SyncText, 12, "EXT" }, { SyncText, 13, "NONE" }, { SyncText, -1, "NONE" },
        { SyncSpeedSourceText, 12, "I1" }, { SyncSpeedSourceText, 4, "U3" }, { TargetText, 12, "U1" },
        { TargetText, -1, "U1" }, { PllSourceText, 0, "U1" }, { PllSourceText, 1, "I1" },
        { PllSourceText, 10, "U6" }, { PllSourceText, 11, "I6" }, { PllSourceText, 12, "EXT" },
        { PllSourceText, 13, "U1" }, { PllSourceText, -1, "U1" }, { RangeText, 0, "AUTO" }, { RangeText, 1, "20V" },
        { RangeText, 2, "10V" }, { RangeText, 5, "1V" }, { RangeText, 9, "AUTO" }, { RangeText, -3, "AUTO" },
        { SignalTypeText, 0, "ANAL" }, { SignalTypeText, 7, "PULS" }, { LineFilterText, 1, "100Hz" },
        { LineFilterText, 2, "1kHz" }, { LineFilterText, 3, "OFF" }, { Wt1600LineFilterText, 1, "100Hz" },
        { Wt1600LineFilterText, 2, "OFF" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.encode(c.value)) << c.value;
    EXPECT_TRUE(IsAutoRange(9));
    EXPECT_FALSE(IsAutoRange(2));
}

TEST(WtMotorProtocol, RepliesReadBackAsTheDriversNumbers)
{
    const struct {
        std::function<int(const std::string&)> read;
        const char* reply;
        int value;
    } cases[] = {
        { ReadInput, "I3", 5 }, { ReadInput, "U6", 10 }, { ReadInput, "U9", 0 }, { ReadInput, "I", 1 },
        { ReadInput, "u2", 2 }, { ReadInput, "X4", 7 }, { ReadInput, "", 1 }, { ReadPllSource, "EXT", 12 },
        { ReadPllSource, "I3", 5 }, { ReadPllSource, "u2", 2 }, { ReadPllSource, "U9", 0 },
        { ReadSync, "EXT", 12 }, { ReadSync, "NONE", 13 }, { ReadSync, "I6", 11 }, { ReadRange, "5", 3 },
        { ReadRange, "20", 1 }, { ReadRange, "1.0E+00", 5 }, { ReadRange, "10V", 2 }, { ReadRange, "3", 0 },
        { ReadRange, "AUTO", 0 }, { ReadSignalType, "ANAL", 0 }, { ReadSignalType, "PULS", 1 },
        { ReadSignalType, "", 1 }, { ReadLineFilter, "100Hz", 1 }, { ReadLineFilter, "1kHz", 2 },
        { ReadLineFilter, "OFF", 0 }, { ReadWt1600LineFilter, "100Hz", 1 }, { ReadWt1600LineFilter, "OFF", 0 },
        { ReadThdFormula, "TOTAL", 0 }, { ReadThdFormula, "FUND", 1 }, { ReadThdFormula, "tot", 1 },
        { ReadInteger, "120abc", 120 }, { ReadInteger, "x", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.read(c.reply)) << c.reply;
    EXPECT_EQ(1500.0, ReadReal("1.5E+03,2"));
}

TEST(WtMotorProtocol, UnitsTravelWithTheirControlBytesBetweenQuotes)
{
    EXPECT_EQ("\"k\x1E\"", UnitToWire("kΩ"));
    EXPECT_EQ("\"\x1FV/\x1E\"", UnitToWire("μV/Ω"));
    EXPECT_EQ("\"\"", UnitToWire(""));
    EXPECT_EQ("kΩ", UnitFromWire("\"k\x1E\""));
    EXPECT_EQ("kΩ", UnitFromWire("k\x1E"));
    EXPECT_EQ("μA", UnitFromWire("\x1F\"A\""));
    // 0x83 0x83 0xB6: the bytes of a sign found across two characters are no sign.
    EXPECT_EQ("\"ャｶ\"", UnitToWire("ャｶ"));
    EXPECT_TRUE(IsUnitSendable("N*m"));
    for (const char* unit : { "a\"b", "a\rb", "a\nb" })
        EXPECT_FALSE(IsUnitSendable(unit)) << unit;
}

TEST(WtMotorProtocol, PairsNeedExactlyTwoFields)
{
    double first = -1;
    double second = -1;
    EXPECT_FALSE(ReadPair("1.5", first, second));
    EXPECT_FALSE(ReadPair("1,2,3", first, second));
    EXPECT_EQ(-1.0, first) << "untouched on a refusal";
    EXPECT_TRUE(ReadPair("50.0000,15000", first, second));
    EXPECT_EQ(50.0, first);
    EXPECT_EQ(15000.0, second);
    int lowest = 0;
    int highest = 0;
    EXPECT_FALSE(ReadIntegerPair("150", lowest, highest));
    EXPECT_TRUE(ReadIntegerPair("1,50", lowest, highest));
    EXPECT_EQ(1, lowest);
    EXPECT_EQ(50, highest);
}

} // namespace
