// Far beyond an equation's limits (below half the triple-point temperature,
// above twice Tmax or ten times pmax) no routine answers a number: an error
// code with its text and every output 0. Inside the margin the warning of an
// extrapolation stays.

#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& FarLib() { return RefpropLibrary::Instance(); }

struct FarState {
    double p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    double xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

FarState FarTD(double T, double D)
{
    FarState f;
    double x[20] = { 1 };
    FarLib().tdflsh(&T, &D, x, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
        f.herr, 255);
    return f;
}

FarState FarTP(double T, double p)
{
    FarState f;
    double x[20] = { 1 };
    FarLib().tpflsh(&T, &p, x, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
        f.herr, 255);
    return f;
}

double FarTherm(double T, double D)
{
    double x[20] = { 1 }, p = -1, e = -1, h = -1, s = -1, cv = -1, cp = -1, w = -1, hjt = -1;
    FarLib().therm(&T, &D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
    (void)e, (void)h, (void)s, (void)cv, (void)cp, (void)w, (void)hjt;
    return p;
}

TEST(RefpropFarOutside, StatesPastTheMarginsAnswerAnErrorAndNoValue)
{
    ASSERT_EQ(FarLib().Setup("R134A"), 0);
    struct Case {
        const char* what;
        FarState state;
        const char* text;
    };
    // R134a: triple point 169.85 K, Tmax 455 K, pmax 70 MPa.
    const Case cases[] = {
        { "1 K, liquid density", FarTD(1, 20), "below half the triple-point temperature" },
        { "2.1 Tmax", FarTD(2.1 * 455, 1), "above twice the upper temperature limit" },
        { "11 pmax", FarTP(300, 11 * 70000), "above ten times the upper pressure limit" },
        { "a density that needs 1e9 kPa", FarTD(300, 20), "above ten times the upper pressure limit" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.state.code, kRefpropFarOutside) << c.state.herr;
        EXPECT_NE(std::string(c.state.herr).find(c.text), std::string::npos) << c.state.herr;
        for (double value : { c.state.p, c.state.D, c.state.h, c.state.s, c.state.w })
            EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(FarTherm(1, 1000), 0);
    EXPECT_EQ(FarTherm(1, 20), 0);
    EXPECT_GT(FarTherm(300, 1), 0);
}

TEST(RefpropFarOutside, AStateJustBeyondTheLimitsIsStillAnExtrapolation)
{
    ASSERT_EQ(FarLib().Setup("R134A"), 0);
    const FarState hot = FarTP(1.5 * 455, 1000);
    EXPECT_EQ(hot.code, kRefpropExtrapolated) << hot.herr;
    EXPECT_GT(hot.h, 0);
    const FarState pressed = FarTP(300, 5 * 70000);
    EXPECT_EQ(pressed.code, kRefpropExtrapolated) << pressed.herr;
    EXPECT_GT(pressed.D, 0);
}

} // namespace
