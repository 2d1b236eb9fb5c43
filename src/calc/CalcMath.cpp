/*
 * Maps function ids to plain function pointers that a compiled call can jump to directly. The
 * small wrappers give the overloaded library names one signature each, and two switches sort them
 * by argument count. An id missing from a switch gives null there, so a caller tests the pointer
 * before using it. The one-argument wrappers check no domain: the square root of -1 comes back as
 * NaN. No state is kept between calls.
 */
#include "calc/CalcMath.h"

#include <cmath>

namespace calcmath {

namespace {

constexpr double kDegree = 0.017453292519943295;

double Abs(double x)
{
    return std::fabs(x);
}

double Acos(double x)
{
    return std::acos(x);
}

double Asin(double x)
{
    return std::asin(x);
}

double Atan(double x)
{
    return std::atan(x);
}

double Ceil(double x)
{
    return std::ceil(x);
}

double Cos(double x)
{
    return std::cos(x);
}

double Cosh(double x)
{
    return std::cosh(x);
}

double Exp(double x)
{
    return std::exp(x);
}

double Floor(double x)
{
    return std::floor(x);
}

// Adds a half and truncates toward zero, so 2.5 gives 3 and -2.5 gives -2.
double Round(double x)
{
    return std::trunc(x + 0.5);
}

double J0(double x)
{
    return j0(x);
}

double J1(double x)
{
    return j1(x);
}

double Log(double x)
{
    return std::log(x);
}

double Log10(double x)
{
    return std::log10(x);
}

double Sin(double x)
{
    return std::sin(x);
}

double Sinh(double x)
{
    return std::sinh(x);
}

double Sqrt(double x)
{
    return std::sqrt(x);
}

double Tan(double x)
{
    return std::tan(x);
}

double Y0(double x)
{
    return y0(x);
}

double Y1(double x)
{
    return y1(x);
}

double Fmod(double x, double y)
{
    return std::fmod(x, y);
}

double Hypot(double x, double y)
{
    return std::hypot(x, y);
}

// The second argument is ignored; it is there so that the function fits Binary.
double AtanDegrees(double x, double)
{
    return std::atan(x * kDegree) / kDegree;
}

double Mod(double x, double y)
{
    // Both operands lose their fractions first: 7.9 and 3.2 give fmod(7, 3) = 1. A divisor such as
    // 0.5 truncates to 0 and gives 0 instead of NaN.
    const double divisor = std::trunc(y);
    return divisor == 0 ? 0 : std::fmod(std::trunc(x), divisor);
}

double Fraction(double x, double)
{
    double whole = 0;
    // The sign stays with the fraction: -2.75 gives -0.75.
    return std::modf(x, &whole);
}

} // namespace

// The rounded result r is taken when the exact one lies within 0.45 ulp of it
// (|r| * 2^-53 is less than r's ulp), the error of the rounding being exact by fma.
double Power(double x, double y)
{
    const double magnitude = std::fabs(x);
    // These bounds keep the square finite and normal, between 2^-1000 and 2^1000.
    if (y == 2 && magnitude >= 0x1p-500 && magnitude <= 0x1p500) {
        const double square = x * x;
        if (std::fabs(std::fma(x, x, -square)) <= 0x1.ccccccccccccdp-55 * square)
            return square;
    } else if (y == 0.5 && x >= 0x1p-1000 && x <= 0x1p1000) {
        // The residual limit is 0.85 * 2^-53 * x; over twice the root that is 0.425 * 2^-53 *
        // root, a little inside the 0.45 used for squares.
        const double root = std::sqrt(x);
        // The exact root differs from root by about the residual over twice the root.
        if (std::fabs(std::fma(-root, root, x)) <= 0x1.b333333333333p-54 * x)
            return root;
    }
    // Also reached by results too near a tie, and by zero, negative or NaN x.
    return std::pow(x, y);
}

Unary UnaryFunction(int id)
{
    switch (id) {
    case 1:
        return Abs;
    case 2:
        return Acos;
    case 3:
        return Asin;
    case 4:
        return Atan;
    case 5:
        return Ceil;
    case 6:
        return Cos;
    case 7:
        return Cosh;
    case 8:
        return Exp;
    case 9:
        return Floor;
    case 12:
        return Round;
    case 13:
        return J0;
    case 14:
        return J1;
    case 16:
        return Log;
    case 17:
        return Log10;
    case 21:
        return Sin;
    case 22:
        return Sinh;
    case 23:
        return Sqrt;
    case 24:
        return Tan;
    case 25:
        return Y0;
    case 26:
        return Y1;
    default:
        return nullptr;
    }
}

Binary BinaryFunction(int id)
{
    switch (id) {
    case 10:
        return Fmod;
    case 11:
        return Hypot;
    case 18:
        return Mod;
    case 19:
        return Fraction;
    case 20:
        return Power;
    case 28:
        return AtanDegrees;
    default:
        return nullptr;
    }
}

} // namespace calcmath
