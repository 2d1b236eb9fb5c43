#include "drivers/darwin/CDarwin.h"

#include "drivers/common/CommSettings.h"
#include "drivers/darwin/DarwinContext.h"
#include "drivers/darwin/DarwinModels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CDarwinTables, RangeLimitsFollowTheRowsAndKeepTheCallersMathDecimals)
{
    struct Case {
        const char* mode;
        const char* range;
        int decimalsIn;
        double lower;
        double upper;
        int decimals;
        bool known;
    };
    const Case cases[] = {
        { "TC", "Type-K", 9, -200.0, 1370.0, 1, true },
        { "MATH", "----", 2, -300.0, 300.0, 2, true },
        { "VOLT", "20mV", 0, -20.0, 20.0, 3, true },
        { "RTD", "Pt100:1mA-H", 0, -140.0, 150.0, 2, true },
        { "TC", "Type-Q", 3, 0.0, 0.0, 0, false },
    };
    CDarwin darwin;
    for (const Case& c : cases) {
        double lower = -1.0;
        double upper = -1.0;
        int decimals = c.decimalsIn;
        EXPECT_EQ(darwin.GetRangeLimits(c.mode, c.range, lower, upper, decimals), c.known) << c.range;
        EXPECT_DOUBLE_EQ(lower, c.lower) << c.range;
        EXPECT_DOUBLE_EQ(upper, c.upper) << c.range;
        EXPECT_EQ(decimals, c.decimals) << c.range;
    }
    EXPECT_FALSE(darwin.IsKnownMode("Type-Q")) << "an unknown pair adds no row";
    EXPECT_TRUE(darwin.IsKnownMode("Type-K"));
}

TEST(CDarwinTables, UnitsNamesAndCodes)
{
    CDarwin darwin;
    const std::pair<std::pair<const char*, const char*>, const char*> units[] = {
        { { "RTD", "J263*B" }, "K" }, { { "TC", "Type-K" }, "℃" }, { { "VOLT", "200mV" }, "mV" },
        { { "VOLT", "2V" }, "V" }, { { "AC", "PF1" }, "" }, { { "AC", "VA13" }, "VA" }, { { "STRAIN", "2k" }, "με" },
        { { "DI", "LEVEL" }, "" } };
    for (const auto& [input, unit] : units)
        EXPECT_EQ(darwin.GetRangeUnit(input.first, input.second), unit) << input.second;

    EXPECT_EQ(darwin.FindRangeByCode("TC", "K"), "Type-K");
    EXPECT_EQ(darwin.FindRangeByCode("TC", "Q"), "Q");
    EXPECT_EQ(darwin.FindRangeByCode("RTD", "JPT50"), "Pt50:2mA");

    std::vector<std::string> names { "stale" };
    EXPECT_EQ(darwin.GetRangeList("STRAIN", names), 3);
    EXPECT_EQ(names, (std::vector<std::string> { "2k", "20k", "200k" }));
    EXPECT_EQ(darwin.GetRangeList("MATH", names), 1);
    EXPECT_EQ(names.front(), "----");
    EXPECT_EQ(darwin.GetRangeList("AC", names), 0);
    EXPECT_EQ(darwin.GetRangeList("SKIP", names), 0);

    EXPECT_EQ(darwin.AcCodeToText("3Ph4W"), "３相４線式");
    EXPECT_EQ(darwin.AcCodeToText("FREQ"), "周波数");
    EXPECT_EQ(darwin.AcTextToCode("実効電流I13=(I1+I3)/2"), "I13");
    EXPECT_EQ(darwin.AcTextToCode("none"), "");
    EXPECT_TRUE(darwin.IsScalableMode("PULSE"));
    EXPECT_FALSE(darwin.IsScalableMode("MATH"));
}

TEST(CDarwinTables, TheRowsStandInTheUnitsOrderWithTheAcRowsLast)
{
    EXPECT_STREQ(DarwinModels::kRangeRows[0].Mode, "SKIP");
    EXPECT_STREQ(DarwinModels::kRangeRows[0].Range, "");
    for (int row = DarwinModels::kRangeRowCount - 4; row < DarwinModels::kRangeRowCount; ++row)
        EXPECT_STREQ(DarwinModels::kRangeRows[row].Mode, "AC");
    for (int item = 0; item < DarwinModels::kAcItemCount; ++item)
        EXPECT_EQ(DarwinModels::AcItemIndex(DarwinModels::kAcItems[item].Code), item) << "codes are unique";
}

TEST(CDarwinTables, AcItemLimitsByRange)
{
    struct Case {
        const char* range;
        const char* item;
        double lower;
        double upper;
        int decimals;
    };
    const Case cases[] = {
        { "250V-5A", "P0", -3750.0, 3750.0, 0 },
        { "25V-0.5A", "I1", 0.0, 0.5, 4 },
        { "25V-5A", "FREQ", 45.0, 65.0, 2 },
        { "25V-5A", "XX", 0.0, 0.0, 0 },
        { "100V-1A", "V1", 0.0, 0.0, 0 },
    };
    CDarwin darwin;
    for (const Case& c : cases) {
        double lower = -1.0;
        double upper = -1.0;
        int decimals = -1;
        darwin.GetAcItemLimits(c.range, c.item, lower, upper, decimals);
        EXPECT_DOUBLE_EQ(lower, c.lower) << c.range << " " << c.item;
        EXPECT_DOUBLE_EQ(upper, c.upper) << c.range << " " << c.item;
        EXPECT_EQ(decimals, c.decimals) << c.range << " " << c.item;
    }
    std::vector<std::string> ranges;
    std::vector<std::string> wirings { "kept" };
    darwin.GetAcLists(0, ranges, wirings);
    EXPECT_EQ(ranges.size(), 4u);
    ASSERT_EQ(wirings.size(), 6u) << "the lists are appended to";
    EXPECT_EQ(wirings[1], "単相２線式");
}

TEST(CDarwinObject, DefaultsLineSettingsAndCopies)
{
    CDarwin darwin;
    EXPECT_EQ(darwin.GetModelName(), "DARWIN");
    EXPECT_EQ(darwin.GetLoggerType(), 6);
    EXPECT_EQ(darwin.GetPort(), 34150);
    EXPECT_TRUE(darwin.IsFifoMode());
    EXPECT_EQ(darwin.GetMinimumInterval(), 1000);
    EXPECT_EQ(darwin.Context().BasicInterval, 500);

    CommSettings settings;
    darwin.GetCommSettings(settings);
    EXPECT_EQ(settings.GpibAddress, 1);
    EXPECT_EQ(settings.Rs232cBaudRate, 38400);

    const std::pair<int, const char*> connections[] = { { 0, "10.0.0.5" }, { 1, "RS-232C(3)" }, { 2, "GPIB(7)" } };
    for (const auto& [type, text] : connections) {
        settings.Address = "10.0.0.5";
        settings.CommType = type;
        settings.Rs232cPotrNo = 2;
        settings.GpibAddress = 7;
        darwin.SetCommSettings(settings);
        EXPECT_EQ(darwin.GetConnectionText(), text);
    }

    darwin.SetUnitType(1);
    darwin.Context().ModuleType[6] = DarwinModels::kUniversalModule;
    darwin.Context().CalcTable.Records[4].Formula = "01+02";
    darwin.Context().CalcChannelNo[0] = 4;
    darwin.BuildChannelList();
    darwin.Context().RangeInfo[3].AcSampleMode = "P1";
    CDarwin copy;
    copy.CopyFrom(darwin);
    EXPECT_EQ(copy.Context().UnitType, 1);
    EXPECT_EQ(copy.GetModuleType(6), DarwinModels::kUniversalModule);
    EXPECT_EQ(copy.Context().RangeInfo[3].AcSampleMode, "P1");
    EXPECT_EQ(copy.Context().CalcTable.Records[4].Formula, "01+02");
    EXPECT_EQ(copy.Context().CalcChannelNo[0], 4);
    EXPECT_EQ(copy.GetConnectionText(), "GPIB(7)");
    EXPECT_EQ(copy.GetChannelMax(), 10);

    std::unique_ptr<CRangeInfo> record(darwin.CreateRangeInfo());
    ASSERT_NE(dynamic_cast<CDarwinRangeInfo*>(record.get()), nullptr);
    EXPECT_EQ(record->LoggerType, 6);
    EXPECT_EQ(record->RangeFlp, 4);
}

} // namespace
