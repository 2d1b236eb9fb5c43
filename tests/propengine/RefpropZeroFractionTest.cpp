// A mixture whose composition leaves components at 0: those drop out, so
// R32 + R125 at (0, 1) is R125 and at (1, 0) R32, flash by flash; a ternary
// with one at 0 is the binary of the other two.

#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& ZeroLib() { return RefpropLibrary::Instance(); }

struct ZeroState {
    double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    double xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

// The flashes a chart and a computed channel use, at a liquid, a two-phase
// and a vapour state of the pure fluid.
std::vector<ZeroState> ZeroFlashes(double* x, double T, double p, double h, double s)
{
    std::vector<ZeroState> out(5);
    {
        ZeroState& f = out[0];
        f.T = T;
        f.p = p;
        ZeroLib().tpflsh(&f.T, &f.p, x, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
    }
    {
        ZeroState& f = out[1];
        f.p = p;
        f.h = h;
        ZeroLib().phflsh(&f.p, &f.h, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
    }
    {
        ZeroState& f = out[2];
        f.p = p;
        f.s = s;
        ZeroLib().psflsh(&f.p, &f.s, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
    }
    {
        ZeroState& f = out[3];
        f.h = h;
        f.s = s;
        ZeroLib().hsflsh(&f.h, &f.s, x, &f.T, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
    }
    {
        ZeroState& f = out[4];
        f.T = T;
        int kph = 1;
        ZeroLib().satt(&f.T, x, &kph, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.code, f.herr, 255);
    }
    return out;
}

TEST(RefpropZeroFraction, ABinaryWithOneComponentAtZeroIsTheOtherPureFluid)
{
    struct Case {
        const char* pure;
        double x[2];
    };
    const Case cases[] = { { "R125", { 0, 1 } }, { "R32", { 1, 0 } } };
    // 500 kPa: a subcooled, a two-phase and a superheated state of each.
    const double states[][2] = { { 250, 500 }, { 0, 500 }, { 320, 500 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pure);
        for (const auto& state : states) {
            ASSERT_EQ(ZeroLib().Setup(c.pure), 0);
            double one[20] = { 1 };
            ZeroState start;
            double T = state[0], p = state[1];
            if (T == 0) {
                // The middle of the dome at 500 kPa.
                double q = 0.4;
                int basis = 1;
                ZeroLib().pqflsh(&p, &q, one, &basis, &start.T, &start.D, &start.Dl, &start.Dv, start.xl, start.xv,
                    &start.e, &start.h, &start.s, &start.cv, &start.cp, &start.w, &start.code, start.herr, 255);
                T = start.T;
            } else {
                ZeroLib().tpflsh(&T, &p, one, &start.D, &start.Dl, &start.Dv, start.xl, start.xv, &start.q, &start.e,
                    &start.h, &start.s, &start.cv, &start.cp, &start.w, &start.code, start.herr, 255);
            }
            ASSERT_EQ(start.code, 0) << start.herr;
            const std::vector<ZeroState> pure = ZeroFlashes(one, T, p, start.h, start.s);
            std::string text;
            ASSERT_EQ(ZeroLib().SetupMixture({ "R32.FLD", "R125.FLD" }, &text), 0) << text;
            double x[20] = { c.x[0], c.x[1] };
            const std::vector<ZeroState> mixed = ZeroFlashes(x, T, p, start.h, start.s);
            for (size_t i = 0; i < pure.size(); ++i) {
                SCOPED_TRACE("flash " + std::to_string(i) + " at " + std::to_string(T) + " K");
                ASSERT_EQ(mixed[i].code, pure[i].code) << mixed[i].herr;
                EXPECT_NEAR(mixed[i].T, pure[i].T, 1e-9 * pure[i].T);
                EXPECT_NEAR(mixed[i].p, pure[i].p, 1e-9 * pure[i].p);
                EXPECT_NEAR(mixed[i].D, pure[i].D, 1e-9 * std::abs(pure[i].D));
                EXPECT_NEAR(mixed[i].h, pure[i].h, 1e-9 * std::abs(pure[i].h) + 1e-9);
                EXPECT_NEAR(mixed[i].q, pure[i].q, 1e-9);
                // Both phases are the pure component.
                EXPECT_DOUBLE_EQ(mixed[i].xl[0], c.x[0]);
                EXPECT_DOUBLE_EQ(mixed[i].xv[1], c.x[1]);
            }
        }
    }
}

TEST(RefpropZeroFraction, PressureEnthalpyFlashOfR125AloneConverges)
{
    std::string text;
    ASSERT_EQ(ZeroLib().SetupMixture({ "R32.FLD", "R125.FLD" }, &text), 0) << text;
    double x[20] = { 0, 1 }, p = 500, h = 30000;
    ZeroState f;
    ZeroLib().phflsh(&p, &h, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w, &f.code,
        f.herr, 255);
    EXPECT_EQ(f.code, 0) << f.herr;
    EXPECT_NEAR(f.T, 264.19, 0.01);
}

TEST(RefpropZeroFraction, CriticalPointOfOneComponentIsItsOwnAndAFailedSearchSaysWhy)
{
    ASSERT_EQ(ZeroLib().Setup("R32"), 0);
    double one[20] = { 1 }, tc = 0, pc = 0, dc = 0;
    int code = -999;
    char herr[256] = "";
    ZeroLib().critp(one, &tc, &pc, &dc, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    std::string text;
    ASSERT_EQ(ZeroLib().SetupMixture({ "R32.FLD", "R125.FLD" }, &text), 0) << text;
    double x[20] = { 1, 0 }, T = 0, p = 0, D = 0;
    ZeroLib().critp(x, &T, &p, &D, &code, herr, 255);
    EXPECT_EQ(code, 0) << herr;
    EXPECT_DOUBLE_EQ(T, tc);
    EXPECT_DOUBLE_EQ(p, pc);
    EXPECT_DOUBLE_EQ(D, dc);

    // A ternary with one component at 0 is the binary of the other two.
    ASSERT_EQ(ZeroLib().SetupMixture({ "R32.FLD", "R125.FLD" }, &text), 0) << text;
    double binary[20] = { 0.7, 0.3 }, bT = 0, bp = 0, bD = 0;
    ZeroLib().critp(binary, &bT, &bp, &bD, &code, herr, 255);
    const int binaryCode = code;
    ASSERT_EQ(ZeroLib().SetupMixture({ "R32.FLD", "R134A.FLD", "R125.FLD" }, &text), 0) << text;
    double ternary[20] = { 0.7, 0, 0.3 };
    ZeroLib().critp(ternary, &T, &p, &D, &code, herr, 255);
    EXPECT_EQ(code, binaryCode) << herr;
    EXPECT_NEAR(T, bT, 1e-9 * bT);
    EXPECT_NEAR(p, bp, 1e-9 * bp);
    if (code == kRefpropPseudoCritical) {
        EXPECT_NE(std::string(herr).find("did not converge"), std::string::npos) << herr;
    }
}

} // namespace
