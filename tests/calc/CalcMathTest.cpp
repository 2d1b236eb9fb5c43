#include "calc/CalcMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// pow itself, never folded by the compiler into a multiplication or a root.
double LibraryPow(double x, double y)
{
    volatile double exponent = y;
    return std::pow(x, exponent);
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// pow rounds x * x differently from the multiplication in about one case in a
// thousand, so the shortcut must give pow's value in every case.
TEST(CalcMath, SquaresAndRootsGivePowsOwnValue)
{
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    std::uniform_int_distribution<int> exponent(-60, 60);
    for (int i = 0; i < 300000; ++i) {
        const double x = std::ldexp(mantissa(random), exponent(random));
        for (const double y : { 2.0, 0.5 })
            ASSERT_TRUE(SameBits(calcmath::Power(x, y), LibraryPow(x, y))) << x << "^" << y;
        ASSERT_TRUE(SameBits(calcmath::Power(-x, 2.0), LibraryPow(-x, 2.0))) << -x;
    }
    const double edges[] = { 0.0, -0.0, -4.0, 1e-200, 1e200, 0x1p-1022, std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(), HUGE_VAL, -HUGE_VAL, std::nan("") };
    for (const double x : edges) {
        for (const double y : { 2.0, 0.5, 3.0 })
            EXPECT_TRUE(SameBits(calcmath::Power(x, y), LibraryPow(x, y))) << x << "^" << y;
    }
}

} // namespace
