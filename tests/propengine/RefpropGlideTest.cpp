// The blends' pseudo-pure equations through their fluid files: the saturated
// liquid on the bubble-pressure equation, the saturated vapour on the
// dew-pressure equation, the two-phase states between them, and agreement
// with the same blends through their mixture files.

#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& GlideLib() { return RefpropLibrary::Instance(); }

constexpr double kGlideZeroCelsius = 273.15;
constexpr double kGlideNormalPressure = 101.325;

struct GlideSat {
    double T = 0, p = 0, Dl = 0, Dv = 0, xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

GlideSat GlideSatT(double* x, double T, int kph)
{
    GlideSat s;
    s.T = T;
    GlideLib().satt(&s.T, x, &kph, &s.p, &s.Dl, &s.Dv, s.xl, s.xv, &s.code, s.herr, 255);
    return s;
}

GlideSat GlideSatP(double* x, double p, int kph)
{
    GlideSat s;
    s.p = p;
    GlideLib().satp(&s.p, x, &kph, &s.T, &s.Dl, &s.Dv, s.xl, s.xv, &s.code, s.herr, 255);
    return s;
}

struct GlideState {
    double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    double xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

GlideState GlideTP(double T, double p)
{
    GlideState f;
    f.T = T;
    f.p = p;
    double x[20] = { 1 };
    GlideLib().tpflsh(&f.T, &f.p, x, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

GlideState GlideTQ(double T, double q)
{
    GlideState f;
    f.T = T;
    f.q = q;
    double x[20] = { 1 };
    int basis = 1;
    GlideLib().tqflsh(&f.T, &f.q, x, &basis, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.e, &f.h, &f.s, &f.cv, &f.cp,
        &f.w, &f.code, f.herr, 255);
    return f;
}

GlideState GlidePQ(double p, double q)
{
    GlideState f;
    f.p = p;
    f.q = q;
    double x[20] = { 1 };
    int basis = 1;
    GlideLib().pqflsh(&f.p, &f.q, x, &basis, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.e, &f.h, &f.s, &f.cv, &f.cp,
        &f.w, &f.code, f.herr, 255);
    return f;
}

GlideState GlidePH(double p, double h)
{
    GlideState f;
    f.p = p;
    f.h = h;
    double x[20] = { 1 };
    GlideLib().phflsh(&f.p, &f.h, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

GlideState GlidePS(double p, double s)
{
    GlideState f;
    f.p = p;
    f.s = s;
    double x[20] = { 1 };
    GlideLib().psflsh(&f.p, &f.s, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

GlideState GlideTD(double T, double D)
{
    GlideState f;
    f.T = T;
    f.D = D;
    double x[20] = { 1 };
    GlideLib().tdflsh(&f.T, &f.D, x, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

GlideState GlideTH(double T, double h)
{
    GlideState f;
    f.T = T;
    f.h = h;
    double x[20] = { 1 };
    int root = 0;
    GlideLib().thflsh(&f.T, &f.h, x, &root, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp,
        &f.w, &f.code, f.herr, 255);
    return f;
}

GlideState GlideDH(double D, double h)
{
    GlideState f;
    f.D = D;
    f.h = h;
    double x[20] = { 1 };
    GlideLib().dhflsh(&f.D, &f.h, x, &f.T, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

GlideState GlideHS(double h, double s)
{
    GlideState f;
    f.h = h;
    f.s = s;
    double x[20] = { 1 };
    GlideLib().hsflsh(&f.h, &f.s, x, &f.T, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.cv, &f.cp, &f.w,
        &f.code, f.herr, 255);
    return f;
}

double GlideRelative(double a, double b) { return std::abs(a - b) / std::abs(b); }

// Bubble and dew pressures (kPa) at -40, 0 and 40 degC from the published
// pseudo-pure equations' bubble- and dew-pressure equations.
struct PublishedGlide {
    const char* blend;
    double bubble[3];
    double dew[3];
};

const PublishedGlide kPublishedGlides[] = {
    { "R407C", { 120.2518, 567.8898, 1748.8643 }, { 85.6740, 460.7241, 1541.1860 } },
    { "R404A", { 135.2891, 610.1808, 1829.5428 }, { 130.9804, 600.2730, 1814.9490 } },
    { "R410A", { 175.4984, 800.7054, 2425.6418 }, { 174.8498, 798.0830, 2418.6085 } },
    { "R507A", { 138.6754, 624.3933, 1869.5034 }, { 138.6553, 623.9691, 1867.8737 } },
};

const double kGlideTemperatures[] = { kGlideZeroCelsius - 40, kGlideZeroCelsius, kGlideZeroCelsius + 40 };

TEST(RefpropGlide, BubbleAndDewLinesAreThePublishedPressureEquations)
{
    for (const PublishedGlide& blend : kPublishedGlides) {
        SCOPED_TRACE(blend.blend);
        ASSERT_EQ(GlideLib().Setup(blend.blend), 0);
        double x[20] = { 1 };
        for (int i = 0; i < 3; ++i) {
            const double T = kGlideTemperatures[i];
            const GlideSat bubble = GlideSatT(x, T, 1);
            const GlideSat dew = GlideSatT(x, T, 2);
            ASSERT_EQ(bubble.code, 0) << bubble.herr;
            ASSERT_EQ(dew.code, 0) << dew.herr;
            EXPECT_LT(GlideRelative(bubble.p, blend.bubble[i]), 1e-3) << T << " K: " << bubble.p;
            EXPECT_LT(GlideRelative(dew.p, blend.dew[i]), 1e-3) << T << " K: " << dew.p;
            EXPECT_GT(bubble.Dl, 3 * dew.Dv);
            // Each line's pressure gives its temperature back.
            const GlideSat bubbleT = GlideSatP(x, bubble.p, 1);
            const GlideSat dewT = GlideSatP(x, dew.p, 2);
            EXPECT_NEAR(bubbleT.T, T, 1e-7);
            EXPECT_NEAR(dewT.T, T, 1e-7);
            EXPECT_NEAR(bubbleT.Dl, bubble.Dl, 1e-9 * bubble.Dl);
            EXPECT_NEAR(dewT.Dv, dew.Dv, 1e-9 * dew.Dv);
        }
    }
}

TEST(RefpropGlide, R407cGlidesAboutSevenKelvinAtItsNormalBubblePointAndKeepsItsOwnCriticalPoint)
{
    ASSERT_EQ(GlideLib().Setup("R407C"), 0);
    double x[20] = { 1 };
    const GlideSat bubble = GlideSatP(x, kGlideNormalPressure, 1);
    const GlideSat dew = GlideSatP(x, kGlideNormalPressure, 2);
    ASSERT_EQ(bubble.code, 0) << bubble.herr;
    ASSERT_EQ(dew.code, 0) << dew.herr;
    EXPECT_NEAR(bubble.T - kGlideZeroCelsius, -43.6, 0.1);
    EXPECT_NEAR(dew.T - kGlideZeroCelsius, -36.6, 0.2);
    EXPECT_NEAR(dew.T - bubble.T, 7, 0.3);
    double tc = 0, pc = 0, dc = 0;
    int code = -1;
    char herr[256] = "";
    GlideLib().critp(x, &tc, &pc, &dc, &code, herr, 255);
    EXPECT_EQ(code, 0) << herr;
    EXPECT_DOUBLE_EQ(tc, 359.345);
    EXPECT_DOUBLE_EQ(pc, 4631.7);
    EXPECT_NEAR(dc, 5.26, 1e-7);
    // Towards the critical point both lines meet.
    const double nearer = GlideRelative(GlideSatT(x, tc - 0.01, 1).p, GlideSatT(x, tc - 0.01, 2).p);
    const double farther = GlideRelative(GlideSatT(x, tc - 1, 1).p, GlideSatT(x, tc - 1, 2).p);
    EXPECT_LT(nearer, 0.2 * farther);
    EXPECT_NEAR(GlideSatT(x, tc, 1).p, pc, 1e-9 * pc);
    EXPECT_NEAR(GlideSatT(x, tc, 2).p, pc, 1e-9 * pc);
    const GlideSat above = GlideSatT(x, tc + 1, 1);
    EXPECT_EQ(above.code, kRefpropAboveTc);
}

// Inside the dome a state of one pressure runs from the bubble to the dew
// temperature: the isotherms slope.
TEST(RefpropGlide, TwoPhaseStatesLieBetweenTheBubbleAndTheDewLine)
{
    ASSERT_EQ(GlideLib().Setup("R407C"), 0);
    double x[20] = { 1 };
    const double p = 500;
    const GlideSat bubble = GlideSatP(x, p, 1);
    const GlideSat dew = GlideSatP(x, p, 2);
    const GlideState liquid = GlidePQ(p, 0), vapor = GlidePQ(p, 1), half = GlidePQ(p, 0.5);
    ASSERT_EQ(half.code, 0) << half.herr;
    EXPECT_NEAR(liquid.T, bubble.T, 1e-9);
    EXPECT_NEAR(vapor.T, dew.T, 1e-9);
    EXPECT_NEAR(half.T, 0.5 * (bubble.T + dew.T), 1e-9);
    EXPECT_NEAR(half.h, 0.5 * (liquid.h + vapor.h), 1e-9 * std::abs(vapor.h));
    EXPECT_NEAR(half.Dl, bubble.Dl, 1e-9 * bubble.Dl);
    EXPECT_NEAR(half.Dv, dew.Dv, 1e-9 * dew.Dv);

    // The isotherm through the middle of the glide: its pressure falls from
    // the bubble to the dew pressure as the quality rises.
    const double T = half.T;
    const GlideState q0 = GlideTQ(T, 0), q5 = GlideTQ(T, 0.5), q1 = GlideTQ(T, 1);
    ASSERT_EQ(q5.code, 0) << q5.herr;
    EXPECT_NEAR(q5.p, p, 1e-7 * p);
    EXPECT_GT(q0.p, q5.p + 30);
    EXPECT_LT(q1.p, q5.p - 30);
    EXPECT_NEAR(q0.p, GlideSatT(x, T, 1).p, 1e-9 * p);
    EXPECT_NEAR(q1.p, GlideSatT(x, T, 2).p, 1e-9 * p);

    // Every flash of that state finds it again.
    const GlideState tp = GlideTP(T, p);
    const GlideState ph = GlidePH(p, half.h);
    const GlideState ps = GlidePS(p, half.s);
    const GlideState td = GlideTD(T, half.D);
    const GlideState th = GlideTH(T, half.h);
    const GlideState dh = GlideDH(half.D, half.h);
    const GlideState hs = GlideHS(half.h, half.s);
    for (const GlideState* f : { &tp, &ph, &ps, &td, &th, &dh, &hs }) {
        EXPECT_EQ(f->code, 0) << f->herr;
        EXPECT_NEAR(f->q, 0.5, 1e-7);
        EXPECT_NEAR(f->T, T, 1e-6);
        EXPECT_NEAR(f->p, p, 1e-6 * p);
        EXPECT_NEAR(f->h, half.h, 1e-6 * std::abs(half.h) + 1e-6);
    }
    // Below the bubble and above the dew temperature the state is single.
    EXPECT_EQ(GlideTP(bubble.T - 0.5, p).q, -998);
    EXPECT_EQ(GlideTP(dew.T + 0.5, p).q, 998);
    const GlideState subcooled = GlideTP(bubble.T - 5, p);
    EXPECT_NEAR(GlidePH(p, subcooled.h).T, bubble.T - 5, 1e-7);
    const GlideState superheated = GlideTP(dew.T + 5, p);
    EXPECT_NEAR(GlidePH(p, superheated.h).T, dew.T + 5, 1e-7);
}

// The blends through their mixture files (the full mixture model the
// pseudo-pure equations were fitted to) agree with their fluid files within
// the pseudo-pure equations' stated uncertainty: 0.5 % in bubble and dew
// pressure, 0.1 % in density away from the critical region.
TEST(RefpropGlide, FluidAndMixtureFilesAgreeWithinThePseudoPureUncertainty)
{
    for (const char* blend : { "R407C", "R404A", "R410A", "R507A" }) {
        SCOPED_TRACE(blend);
        const zmotest::MixtureFile file = zmotest::ReadMixtureFile(blend);
        double z[20] = {};
        std::copy(file.fractions.begin(), file.fractions.end(), z);
        for (const double T : kGlideTemperatures) {
            double one[20] = { 1 };
            ASSERT_EQ(GlideLib().Setup(blend), 0);
            const GlideSat fldBubble = GlideSatT(one, T, 1), fldDew = GlideSatT(one, T, 2);
            std::string text;
            ASSERT_EQ(GlideLib().SetupMixture(file.files, &text), 0) << text;
            const GlideSat mixBubble = GlideSatT(z, T, 1), mixDew = GlideSatT(z, T, 2);
            ASSERT_EQ(mixBubble.code, 0) << mixBubble.herr;
            ASSERT_EQ(mixDew.code, 0) << mixDew.herr;
            EXPECT_LT(GlideRelative(fldBubble.p, mixBubble.p), 5e-3) << T << " K: " << fldBubble.p << " " << mixBubble.p;
            EXPECT_LT(GlideRelative(fldDew.p, mixDew.p), 5e-3) << T << " K: " << fldDew.p << " " << mixDew.p;
            EXPECT_LT(GlideRelative(fldBubble.Dl, mixBubble.Dl), 1e-3) << T << " K: " << fldBubble.Dl << " " << mixBubble.Dl;
            EXPECT_LT(GlideRelative(fldDew.Dv, mixDew.Dv), 1e-3) << T << " K: " << fldDew.Dv << " " << mixDew.Dv;
        }
    }
}

// Close to the critical point, where the mixture's saturation starts from
// its last followed point instead of the ideal solution (which lies beyond
// the dome there, or on a rounding of the trivial solution), the mixture
// file still agrees with the fluid file's published pressure equations.
struct NearCriticalGlide {
    const char* blend;
    double temperatures[4];
};

const NearCriticalGlide kNearCriticalGlides[] = {
    { "R410A", { 339, 341, 343, 344 } },
    { "R404A", { 342.4, 343.2, 343.6, 344.4 } },
    { "R407C", { 352, 355, 357, 358 } },
    { "R507A", { 340, 341, 342, 343 } },
};

TEST(RefpropGlide, MixturesFollowThePublishedPressureEquationsToTheirCriticalPoints)
{
    for (const NearCriticalGlide& glide : kNearCriticalGlides) {
        SCOPED_TRACE(glide.blend);
        const zmotest::MixtureFile file = zmotest::ReadMixtureFile(glide.blend);
        double z[20] = {};
        std::copy(file.fractions.begin(), file.fractions.end(), z);
        for (const double T : glide.temperatures) {
            double one[20] = { 1 };
            ASSERT_EQ(GlideLib().Setup(glide.blend), 0);
            const GlideSat fldBubble = GlideSatT(one, T, 1), fldDew = GlideSatT(one, T, 2);
            std::string text;
            ASSERT_EQ(GlideLib().SetupMixture(file.files, &text), 0) << text;
            const GlideSat mixBubble = GlideSatT(z, T, 1), mixDew = GlideSatT(z, T, 2);
            ASSERT_EQ(mixBubble.code, 0) << T << " K: " << mixBubble.herr;
            ASSERT_EQ(mixDew.code, 0) << T << " K: " << mixDew.herr;
            EXPECT_LT(GlideRelative(fldBubble.p, mixBubble.p), 1e-3) << T << " K: " << fldBubble.p << " " << mixBubble.p;
            EXPECT_LT(GlideRelative(fldDew.p, mixDew.p), 1e-3) << T << " K: " << fldDew.p << " " << mixDew.p;
            // Two phases, not one state twice.
            EXPECT_GT(mixBubble.Dl, 1.2 * mixBubble.Dv) << T << " K";
        }
    }
}

} // namespace
