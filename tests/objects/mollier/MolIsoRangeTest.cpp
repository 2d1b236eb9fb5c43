#include "objects/mollier/MolIsoRange.h"

#include "MolLinesFixture.h"
#include "support/LogText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using moltest::MolLinesTest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(MolIsoRange, CountsWholeIncrementsFromTheStart)
{
    struct Case {
        double from;
        double to;
        double step;
        int count;
        bool whole;
    };
    const Case cases[] = {
        { 10, 10, 5, 1, true },
        { 0, 5, 10, 1, true },
        { 0, 10, 10, 2, true },
        { 0, 25, 10, 3, true },
        { 10, 0, 10, 0, true },
        { 10, 5, 10, 1, true },
        { -100, 300, 20, 21, true },
        { -4, 4, 0.4, 21, true },
        { 0, 10, 0, 0, false },
        { 0, 0, 0, 0, false },
        { kNaN, 10, 1, 0, false },
        { 0, kInfinity, 1, 0, false },
        { 0, 10, kNaN, 0, false },
        { 0, 999, 1, 1000, true },
        { 0, 1000, 1, 1000, false },
        { 0, 1e300, 1e-300, 1000, false },
        { 0, -1e300, 1e-300, 0, true },
    };
    for (const Case& c : cases) {
        const MolIsoRange range(c.from, c.to, c.step);
        EXPECT_EQ(c.count, range.Count()) << c.from << " " << c.to << " " << c.step;
        EXPECT_EQ(c.whole, range.IsWhole()) << c.from << " " << c.to << " " << c.step;
    }
    const MolIsoRange range(-100, 300, 20);
    EXPECT_EQ(-100, range.Value(0));
    EXPECT_EQ(300, range.Value(20));
}

TEST_F(MolLinesTest, AFamilyWithoutACountHasNoLineAndOneWithTooManyStopsAtAThousand)
{
    SetFamily(kIsoTP, 0, 50, 0);
    SetFamily(kIsoHS, 1.0, 1.0 + 5000 * 1e-3, 1e-3);
    Build();
    EXPECT_TRUE(chart->IsoTPVal.empty());
    ASSERT_EQ(1000u, chart->IsoHSVal.size());
    EXPECT_DOUBLE_EQ(1.0 + 999 * 1e-3, chart->IsoHSVal.back());
    EXPECT_EQ(chart->ProgressTotal, chart->ProgressPos);
    EXPECT_EQ(0 + 1000 + 18 + 2, chart->ProgressTotal);
    const std::string log = zmotest::LogText();
    EXPECT_NE(std::string::npos, log.find("モリエル線図の等温度線は範囲（開始 0、終了 50、増分 0）から本数が決まらないため描きません"))
        << log;
    EXPECT_NE(std::string::npos, log.find("モリエル線図の等ｴﾝﾄﾛﾋﾟｰ線は範囲（開始 1、終了 6、増分 0.001）では多すぎるため 1000 本まで描きます"))
        << log;
}

} // namespace
