#include "ui/controls/CScale.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A whole hour counted from 1970.
constexpr double kHour = 1765706400;

struct SetupCase {
    const char* name;
    std::uint32_t flags;
    double lower;
    double upper;
    int wanted;
    double fixedStep;
    double expectedLower;
    double expectedUpper;
    double expectedStep;
    int expectedDivisions;
    friend void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }
};

const SetupCase kSetupCases[] = {
    { "decimal 0..100", 0, 0, 100, 10, 0, 0, 100, 10, 10 },
    { "decimal widened 0..95", 0, 0, 95, 10, 0, 0, 100, 10, 10 },
    { "decimal halves 0..3", 0, 0, 3, 10, 0, 0, 3, 0.5, 6 },
    { "decimal reversed 95..3", 0, 95, 3, 10, 0, 90, 10, -10, 8 },
    { "decimal one division keeps the bounds", 0, 0.3, 97.2, 1, 0, 0.3, 97.2, 96.9, 1 },
    { "fixed step with a remainder", SCALE_FIXED_STEP, 0, 10, 10, 3, 0, 10, 3, 4 },
    { "fixed step exact", SCALE_FIXED_STEP, 0, 10, 10, 2, 0, 10, 2, 5 },
    { "fixed step remainder below a hundredth", SCALE_FIXED_STEP, 0, 10.005, 10, 1, 0, 10.005, 1, 10 },
    { "fixed step of zero", SCALE_FIXED_STEP, 0, 10, 10, 0, 0, 10, 0, 0 },
    { "fixed step with the upper label", SCALE_FIXED_STEP_UPPER_LABEL, 0, 100, 10, 30, 0, 100, 30, 4 },
    { "six hours", SCALE_TIME, kHour, kHour + 21600, 10, 0, kHour, kHour + 21600, 3600, 6 },
    { "six hours ten minutes", SCALE_TIME, kHour, kHour + 22200, 10, 0, kHour, kHour + 25200, 3600, 7 },
    { "thirty days", SCALE_TIME, kHour, kHour + 2592000, 10, 0, 1765584000, 1768176000, 432000, 6 },
    { "360 days", SCALE_TIME, kHour, kHour + 31104000, 10, 0, kHour, kHour + 31104000, 2628000, 12 },
    { "relative hour each side", SCALE_TIME, -3600, 3600, 4, 0, -3600, 3600, 1800, 4 },
    { "logarithmic decades", SCALE_LOGARITHMIC, 1, 1000, 10, 0, 1, 1000, 1, 3 },
    { "logarithmic part decade", SCALE_LOGARITHMIC, 1, 500, 10, 0, 1, 500, 1, 3 },
    { "logarithmic from zero counts from one", SCALE_LOGARITHMIC, 0, 100, 10, 0, 1, 100, 1, 2 },
    { "logarithmic without a positive upper bound", SCALE_LOGARITHMIC, 10, 0, 10, 0, 10, 10, 1, 0 },
};

class ScaleSetup : public ::testing::TestWithParam<SetupCase> { };

TEST_P(ScaleSetup, GivesBoundsStepAndDivisions)
{
    const SetupCase& c = GetParam();
    SCALEINFO info;
    info.Flags = c.flags;
    info.Lower = c.lower;
    info.Upper = c.upper;
    info.Divisions = c.wanted;
    info.FixedStep = c.fixedStep;
    CScale scale;
    scale.Setup(info, 12, nullptr, 0, -1);
    double lower = 0, upper = 0, step = 0;
    int divisions = -1;
    scale.GetRange(&lower, &upper, &step, &divisions);
    EXPECT_NEAR(lower, c.expectedLower, 1e-9);
    EXPECT_NEAR(upper, c.expectedUpper, 1e-9);
    EXPECT_DOUBLE_EQ(step, c.expectedStep);
    EXPECT_DOUBLE_EQ(scale.GetStep(), c.expectedStep);
    EXPECT_EQ(divisions, c.expectedDivisions);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleSetup, ::testing::ValuesIn(kSetupCases), zmotest::CaseName());

TEST(ScaleSetup, OnlyAYearLongTimeAxisWritesItsDivisionsBack)
{
    SCALEINFO year;
    year.Flags = SCALE_TIME;
    year.Lower = kHour;
    year.Upper = kHour + 31104000;
    year.Divisions = 10;
    CScale scale;
    scale.Setup(year, 12, nullptr, 0, -1);
    EXPECT_EQ(year.Divisions, 12);

    SCALEINFO day = year;
    day.Upper = kHour + 86400;
    day.Divisions = 10;
    scale.Setup(day, 12, nullptr, 0, -1);
    EXPECT_EQ(day.Divisions, 10);
}

TEST(ScaleSetup, MovingTheStartKeepsSpanStepAndDivisions)
{
    SCALEINFO info;
    info.Flags = SCALE_TIME;
    info.Lower = kHour;
    info.Upper = kHour + 21600;
    info.Divisions = 10;
    CScale scale;
    scale.Setup(info, 12, nullptr, 0, -1);
    scale.SetStartKeepSpan(kHour + 1234);
    double lower = 0, upper = 0, step = 0;
    int divisions = 0;
    scale.GetRange(&lower, &upper, &step, &divisions);
    EXPECT_DOUBLE_EQ(lower, kHour + 1234);
    EXPECT_DOUBLE_EQ(upper, kHour + 1234 + 21600);
    EXPECT_DOUBLE_EQ(step, 3600);
    EXPECT_EQ(divisions, 6);

    CScale copy(scale);
    CScale assigned;
    assigned.Assign(scale);
    double copiedLower = 0;
    copy.GetRange(&copiedLower, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(copiedLower, kHour + 1234);
    assigned.GetRange(&copiedLower, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(copiedLower, kHour + 1234);
}

TEST(CalcScaleDivisions, ARangeWithoutAUsableStepChangesNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double ranges[][2] = { { 5, 5 }, { 0, nan }, { -inf, inf }, { 0, inf } };
    for (const auto& range : ranges) {
        double lower = range[0], upper = range[1], step = 7;
        EXPECT_EQ(CalcScaleDivisions(&lower, &upper, &step, 10), 0);
        EXPECT_EQ(lower, range[0]);
        EXPECT_EQ(std::isnan(upper), std::isnan(range[1]));
        EXPECT_DOUBLE_EQ(step, 7);
    }
}

TEST(CalcScaleDivisions, AWantedCountBelowOneCountsAsOneAndTheStepIsOptional)
{
    double lower = 2, upper = 9;
    double step = 0;
    EXPECT_EQ(CalcScaleDivisions(&lower, &upper, &step, 0), 1);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 9);
    EXPECT_EQ(step, 7);
    EXPECT_EQ(CalcScaleDivisions(&lower, &upper, nullptr, 10), 7);
    EXPECT_EQ(lower, 2);
    EXPECT_EQ(upper, 9);
}

TEST(CalcTimeDivisions, OneWantedDivisionKeepsTheTimesAndRaisingTheStepMeetsTheCount)
{
    int first = 1000, last = 1000 + 7000, step = 0;
    EXPECT_EQ(CScale::CalcTimeDivisions(&first, &last, &step, 1), 1);
    EXPECT_EQ(first, 1000);
    EXPECT_EQ(last, 8000);
    EXPECT_EQ(step, 7200);

    // 100 s in 3 divisions: 60 s steps (target 33), the last time rounded up.
    first = 0;
    last = 100;
    EXPECT_EQ(CScale::CalcTimeDivisions(&first, &last, &step, 3), 2);
    EXPECT_EQ(step, 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 120);
}

TEST(ScaleMeasure, VerticalLabelsNeedHalfTheFontHeightPerCharacterAndTheMarkBand)
{
    SCALEINFO info;
    info.Lower = 0;
    info.Upper = 100;
    info.Divisions = 5;
    info.AxisRect = RECT { 50, 20, 50, 220 };
    CScale scale;
    scale.Setup(info, 12, nullptr, 0, 1);
    EXPECT_EQ(scale.MeasureLabels(), 42);
    RECT rect;
    scale.CalcLabelRect(rect);
    EXPECT_EQ(rect.left, 50 - 6 - 42);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 51);
    EXPECT_EQ(rect.bottom, 220);

    scale.SetMarks(CScale::Marks {}, 6);
    EXPECT_EQ(scale.MeasureLabels(), 48);

    info.Flags = SCALE_RIGHT_SIDE;
    scale.Setup(info, 12, nullptr, 0, 1);
    scale.CalcLabelRect(rect);
    EXPECT_EQ(rect.left, 49);
    EXPECT_EQ(rect.right, 50 + 6 + 42);
}

TEST(ScaleMeasure, FixedStepLabelsEndAtTheUpperBoundAndLargeValuesHaveNoDecimals)
{
    SCALEINFO info;
    info.Flags = SCALE_FIXED_STEP_UPPER_LABEL;
    info.Lower = 0;
    info.Upper = 100;
    info.FixedStep = 30;
    CScale scale;
    // The longest is "90.000" (length 7), the last "100" rather than "120.000" (length 8).
    scale.Setup(info, 12, nullptr, 0, 3);
    EXPECT_EQ(scale.MeasureLabels(), 42);

    info.Flags = 0;
    info.Lower = 0;
    info.Upper = 5e6;
    info.Divisions = 5;
    // "5000000" (length 8) although 3 decimals are asked for.
    scale.Setup(info, 12, nullptr, 0, 3);
    EXPECT_EQ(scale.MeasureLabels(), 12 * 4 + 6);
}

TEST(ScaleMeasure, ALabelLongerThanItsBufferIsCut)
{
    SCALEINFO info;
    info.Lower = 0;
    info.Upper = 100;
    info.Divisions = 1;
    CScale scale;
    scale.Setup(info, 12, nullptr, 0, 200);
    // 79 characters written at most, length 80: 12 * (40 + 0.5).
    EXPECT_EQ(scale.MeasureLabels(), 486);
}

TEST(ScaleMeasure, RelativeTimeLabelsReachOneFontHeightBeyondTheAxis)
{
    SCALEINFO info;
    info.Flags = SCALE_HORIZONTAL | SCALE_TIME;
    info.Lower = -3600;
    info.Upper = 3600;
    info.Divisions = 4;
    info.AxisRect = RECT { 40, 10, 440, 10 };
    CScale scale;
    scale.Setup(info, 12, nullptr, SCALE_TIME_RELATIVE, -1);
    RECT rect;
    scale.CalcLabelRect(rect);
    EXPECT_EQ(rect.left, 28);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.right, 452);
    EXPECT_EQ(rect.bottom, 10 + 6 + 12);
}

} // namespace
