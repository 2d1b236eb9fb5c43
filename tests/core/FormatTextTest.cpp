#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <cinttypes>

namespace {

TEST(FormatText, FormatsAnyLength)
{
    EXPECT_EQ(FormatText("%s_%04d", "ch", 7), "ch_0007");
    const std::string big(5000, 'x');
    EXPECT_EQ(FormatText("[%s]", big.c_str()), "[" + big + "]");
    EXPECT_EQ(FormatText("%" PRId64 ",%" PRIx64, INT64(-5), UINT64(0xABCDEF0123)), "-5,abcdef0123");
    EXPECT_EQ(FormatText("%s", ""), "");
}

TEST(FormatText, ExponentsUseTwoDigitsWhereTwoSuffice)
{
    EXPECT_EQ(FormatText("%.2E", 1e5), "1.00E+05");
    EXPECT_EQ(FormatText("%e", 1.5e-7), "1.500000e-07");
    EXPECT_EQ(FormatText("%g", 1e-5), "1e-05");
    EXPECT_EQ(FormatText("%g", 2e100), "2e+100");
}

} // namespace
