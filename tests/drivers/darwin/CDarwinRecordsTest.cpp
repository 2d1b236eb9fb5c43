#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinProtocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An AC module in slot 1 between two universal input modules: 001-010, 011-016, 021-030.
class CDarwinRecords : public ::testing::Test {
protected:
    CDarwinRecords()
    {
        driver.SetModuleType(0, 1);
        driver.SetModuleType(1, 3);
        driver.SetModuleType(2, 1);
    }
    CDarwinRangeInfo& At(int channel) { return driver.Context().RangeInfo[static_cast<std::size_t>(channel)]; }

    CDarwin driver;
};

TEST_F(CDarwinRecords, TheFirstChannelOfAnAcModuleHandsItsWiringAndRangeToItsModule)
{
    ASSERT_EQ(At(10).LoggerChannel, 11);
    ASSERT_EQ(At(16).LoggerChannel, 21);
    CDarwinRangeInfo first;
    first.CopyFrom(At(10));
    first.AcKessen = "3P4W";
    first.Range = "250V-5A";
    first.AverageNum = 7;
    driver.SetRangeInfo(10, first);
    for (int channel = 11; channel <= 15; ++channel) {
        EXPECT_EQ(At(channel).AcKessen, "3P4W") << channel;
        EXPECT_EQ(At(channel).Range, "250V-5A") << channel;
        EXPECT_NE(At(channel).AverageNum, 7) << "only wiring and range";
    }
    EXPECT_NE(At(16).AcKessen, "3P4W") << "channel 021 is another module's";
    EXPECT_NE(At(9).AcKessen, "3P4W");

    CDarwinRangeInfo second;
    second.CopyFrom(At(11));
    second.AcKessen = "1P2W";
    driver.SetRangeInfo(11, second);
    EXPECT_EQ(At(12).AcKessen, "3P4W") << "a later channel hands nothing on";
}

TEST_F(CDarwinRecords, PastingKeepsTheChannelsPlaceAndTakesOtherFamiliesBasePart)
{
    CDarwinRangeInfo darwin;
    darwin.LoggerChannel = 99;
    darwin.ModuleType = 5;
    darwin.Mode = "TC";
    darwin.AcSampleMode = "P0";
    driver.AssignRangeInfo(2, darwin);
    EXPECT_EQ(At(2).Mode, "TC");
    EXPECT_EQ(At(2).AcSampleMode, "P0");
    EXPECT_EQ(At(2).LoggerChannel, 3);
    EXPECT_EQ(At(2).ModuleType, 1);

    CRangeInfo other;
    other.LoggerType = 18;
    other.Mode = "RTD";
    driver.AssignRangeInfo(2, other);
    EXPECT_EQ(At(2).Mode, "RTD");
    EXPECT_EQ(At(2).AcSampleMode, "P0") << "the family's own fields stay";
    EXPECT_EQ(At(2).LoggerChannel, 3);
}

TEST_F(CDarwinRecords, InsertAndRemoveMoveTheSettingsAndRenumber)
{
    At(4).Unit = "four";
    At(5).Unit = "five";
    driver.InsertChannel(4);
    EXPECT_EQ(At(4).Unit, "four") << "the inserted record keeps its settings";
    EXPECT_EQ(At(5).Unit, "four");
    EXPECT_EQ(At(6).Unit, "five");
    EXPECT_EQ(At(5).LoggerChannel, 6);
    driver.RemoveChannel(4);
    driver.RemoveChannel(4);
    EXPECT_EQ(At(4).Unit, "five");
    EXPECT_EQ(At(4).LoggerChannel, 5);
}

TEST_F(CDarwinRecords, AccessorsAnswerFromTheRecordsAndMathChannelsByKind)
{
    driver.SetChannelAlarmValue(3, 1, 1.25);
    EXPECT_EQ(driver.GetChannelAlarmValueRaw(3, 1), 12500);
    driver.SetChannelAlarmHystRaw(3, 1, 7);
    EXPECT_DOUBLE_EQ(driver.GetChannelAlarmHysteresis(3, 1), 0.0007);
    driver.SetChannelAlarmRelay(3, 8, "x");
    EXPECT_EQ(driver.GetChannelAlarmRelay(3, 8), "") << "past the levels";
    const int math = driver.GetChannelMax();
    EXPECT_EQ(driver.GetChannelMode(math), "MATH");
    EXPECT_EQ(driver.GetChannelRange(math), "----");
    EXPECT_EQ(driver.GetChannelRangeDecimals(0), 4);
}

TEST(DarwinUnitTexts, GoOutInTheUnitsCharacterSetAndComeBack)
{
    using namespace DarwinProtocol;
    struct Case {
        const char* text;
        bool input;
        std::string sent;
        std::string back;
    };
    const Case cases[] = {
        { "℃", true, "\xE1" "C", "℃" },
        { "\xDF" "F", true, "\xE1" "F", "\xDF" "F" },
        { "kΩ", true, "k\xE2", "kΩ" },
        { "με", true, "ue", "ue" },
        { "με", false, "\xE3" "ε", "με" },
        { "μm/s", true, "\xE3" "m/s", "μm/s" },
        { "ＫＰａ", true, "KPa", "KPa" },
    };
    for (const Case& c : cases) {
        const std::string sent = UnitTextToUnit(c.text, c.input);
        EXPECT_EQ(sent, c.sent) << c.text;
        EXPECT_EQ(UnitTextFromUnit(" " + sent + "  "), c.back) << c.text;
    }
}

} // namespace
