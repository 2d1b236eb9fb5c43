// The four blends through the entry points, set up from their mixture files
// as the binding reads them: the glide, the two-phase flash with equal
// fugacities, the ends of the dome, round trips of the flashes, the limits
// of one component, and the set-up's codes.

#include "propengine/PropertyContext.h"
#include "propengine/RefpropLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& MixtureLib() { return RefpropLibrary::Instance(); }

constexpr double kZeroCelsius = 273.15;
constexpr double kVaporQualityCode = 998;

struct Mixture {
    std::vector<std::string> files;
    double x[20] = {};

    explicit Mixture(const std::string& blend)
    {
        const zmotest::MixtureFile file = zmotest::ReadMixtureFile(blend);
        files = file.files;
        std::copy(file.fractions.begin(), file.fractions.end(), x);
    }
    Mixture(std::vector<std::string> names, std::vector<double> fractions) : files(std::move(names))
    {
        std::copy(fractions.begin(), fractions.end(), x);
    }

    void Setup() const
    {
        std::string text;
        ASSERT_EQ(MixtureLib().SetupMixture(files, &text), 0) << text;
    }
};

struct Sat {
    double T = 0, p = 0, Dl = 0, Dv = 0, xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

Sat SatT(const Mixture& m, double T, int kph)
{
    Sat s;
    s.T = T;
    MixtureLib().satt(&s.T, const_cast<double*>(m.x), &kph, &s.p, &s.Dl, &s.Dv, s.xl, s.xv, &s.code, s.herr, 255);
    return s;
}

Sat SatP(const Mixture& m, double p, int kph)
{
    Sat s;
    s.p = p;
    MixtureLib().satp(&s.p, const_cast<double*>(m.x), &kph, &s.T, &s.Dl, &s.Dv, s.xl, s.xv, &s.code, s.herr, 255);
    return s;
}

struct Flash {
    double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    double xl[20] = {}, xv[20] = {};
    int code = -999;
    char herr[256] = "";
};

Flash TP(const Mixture& m, double T, double p)
{
    Flash f;
    f.T = T;
    f.p = p;
    MixtureLib().tpflsh(&f.T, &f.p, const_cast<double*>(m.x), &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv,
        &f.cp, &f.w, &f.code, f.herr, 255);
    return f;
}

Flash PH(const Mixture& m, double p, double h)
{
    Flash f;
    f.p = p;
    f.h = h;
    MixtureLib().phflsh(&f.p, &f.h, const_cast<double*>(m.x), &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv,
        &f.cp, &f.w, &f.code, f.herr, 255);
    return f;
}

Flash PS(const Mixture& m, double p, double s)
{
    Flash f;
    f.p = p;
    f.s = s;
    MixtureLib().psflsh(&f.p, &f.s, const_cast<double*>(m.x), &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.cv,
        &f.cp, &f.w, &f.code, f.herr, 255);
    return f;
}

Flash TQ(const Mixture& m, double T, double q)
{
    Flash f;
    f.T = T;
    f.q = q;
    int basis = 1;
    MixtureLib().tqflsh(&f.T, &f.q, const_cast<double*>(m.x), &basis, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.e, &f.h,
        &f.s, &f.cv, &f.cp, &f.w, &f.code, f.herr, 255);
    return f;
}

Flash PQ(const Mixture& m, double p, double q)
{
    Flash f;
    f.p = p;
    f.q = q;
    int basis = 1;
    MixtureLib().pqflsh(&f.p, &f.q, const_cast<double*>(m.x), &basis, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.e, &f.h,
        &f.s, &f.cv, &f.cp, &f.w, &f.code, f.herr, 255);
    return f;
}

double Relative(double a, double b) { return std::abs(a - b) / std::abs(b); }

double Sum(const double* x, size_t n) { return std::accumulate(x, x + n, 0.0); }

// The bubble and dew pressures of each blend at 0 degC against its own
// ancillaries (stated to 5 %), and the temperature glide at the bubble pressure.
struct Blend {
    const char* name;
    double bubble;
    double dew;
    double glideLow;
    double glideHigh;
};

const Blend kBlends[] = {
    { "R410A", 800.7, 798.1, 0.0, 0.2 },
    { "R407C", 567.9, 460.7, 4.0, 8.0 },
    { "R404A", 610.2, 600.3, 0.0, 1.0 },
    { "R507A", 624.4, 624.0, 0.0, 0.2 },
};

TEST(RefpropMixture, BubbleAndDewPointsLieNearTheBlendsAncillariesWithTheirGlide)
{
    for (const Blend& blend : kBlends) {
        SCOPED_TRACE(blend.name);
        const Mixture m(blend.name);
        m.Setup();
        const Sat bubble = SatT(m, kZeroCelsius, 1);
        const Sat dew = SatT(m, kZeroCelsius, 2);
        ASSERT_EQ(bubble.code, 0) << bubble.herr;
        ASSERT_EQ(dew.code, 0) << dew.herr;
        EXPECT_LT(Relative(bubble.p, blend.bubble), 0.05) << bubble.p;
        EXPECT_LT(Relative(dew.p, blend.dew), 0.05) << dew.p;
        EXPECT_NEAR(Sum(bubble.xv, 20), 1, 1e-12);
        EXPECT_NEAR(Sum(dew.xl, 20), 1, 1e-12);
        const Sat dewAtBubble = SatP(m, bubble.p, 2);
        ASSERT_EQ(dewAtBubble.code, 0) << dewAtBubble.herr;
        const double glide = dewAtBubble.T - kZeroCelsius;
        EXPECT_GT(glide, blend.glideLow);
        EXPECT_LT(glide, blend.glideHigh);
    }
}

TEST(RefpropMixture, TwoPhaseFlashSplitsIntoPhasesOfEqualPressureAndFugacities)
{
    for (const char* name : { "R410A", "R407C", "R404A", "R507A" }) {
        SCOPED_TRACE(name);
        const Mixture m(name);
        m.Setup();
        const double p = 0.5 * (SatT(m, kZeroCelsius, 1).p + SatT(m, kZeroCelsius, 2).p);
        const Flash f = TP(m, kZeroCelsius, p);
        ASSERT_EQ(f.code, 0) << f.herr;
        ASSERT_GT(f.q, 0);
        ASSERT_LT(f.q, 1);
        const size_t n = m.files.size();
        EXPECT_NEAR(Sum(f.xl, n), 1, 1e-14);
        EXPECT_NEAR(Sum(f.xv, n), 1, 1e-14);
        for (size_t i = 0; i < n; ++i)
            EXPECT_NEAR(f.q * f.xv[i] + (1 - f.q) * f.xl[i], m.x[i], 1e-12);

        propengine::PropertyContext context;
        std::string list;
        for (const auto& file : m.files)
            list += zmotest::FluidFolder() + "/" + file + "|";
        context.Setup(static_cast<int>(n), list, zmotest::FluidFolder() + "/hmx.bnc");
        const propengine::Composition xl(f.xl, f.xl + n), xv(f.xv, f.xv + n);
        const propengine::PhaseFugacity liquid = context.Mixture().Fugacity(f.T, f.Dl, xl);
        const propengine::PhaseFugacity vapor = context.Mixture().Fugacity(f.T, f.Dv, xv);
        EXPECT_LT(Relative(liquid.p, p), 1e-9);
        EXPECT_LT(Relative(vapor.p, p), 1e-9);
        for (size_t i = 0; i < n; ++i) {
            const double fl = xl[i] * liquid.p * std::exp(liquid.lnPhi[i]);
            const double fv = xv[i] * vapor.p * std::exp(vapor.lnPhi[i]);
            EXPECT_LT(Relative(fl, fv), 1e-9) << "component " << i;
        }
    }
}

// Clear of the bubble and dew lines the flash leaves out the stability test:
// across the dome of a blend with a wide glide and well beyond it, every
// state is the one the stability test decides.
TEST(RefpropMixture, TemperaturePressureFlashAgreesWithTheStabilityTestAcrossTheDome)
{
    const Mixture m("R407C");
    m.Setup();
    const size_t n = m.files.size();
    propengine::PropertyContext context;
    std::string list;
    for (const auto& file : m.files)
        list += zmotest::FluidFolder() + "/" + file + "|";
    context.Setup(static_cast<int>(n), list, zmotest::FluidFolder() + "/hmx.bnc");
    const propengine::Composition z(m.x, m.x + n);
    for (double T : { 200.0, 250.0, 290.0, 330.0, 350.0, 362.0, 375.0, 420.0 }) {
        const Sat bubbleSat = SatT(m, T, 1), dewSat = SatT(m, T, 2);
        // Above the dome: the pressures about the critical one.
        const double bubble = bubbleSat.code == 0 ? bubbleSat.p : 6000, dew = dewSat.code == 0 ? dewSat.p : 3000;
        ASSERT_GT(bubble, dew);
        for (double lnP = std::log(0.3 * dew); lnP < std::log(3 * bubble); lnP += 0.04) {
            const double p = std::exp(lnP);
            SCOPED_TRACE(std::to_string(T) + " K " + std::to_string(p) + " kPa");
            const Flash f = TP(m, T, p);
            ASSERT_EQ(f.code, 0) << f.herr;
            const propengine::FlashResult tested = context.MixtureFlashes().TP(T, p, z).state;
            EXPECT_EQ(f.q > 0 && f.q < 1, tested.q > 0 && tested.q < 1) << f.q << " against " << tested.q;
            EXPECT_LT(Relative(f.D, tested.D), 1e-9) << f.D << " against " << tested.D;
        }
    }
}

// The dew line's highest temperature lies above every dew point along the
// pressures, and the stability test splits no state just above it, which
// the flashes that leave the test out there rely on.
TEST(RefpropMixture, DewLineHighestTemperatureIsTheCricondentherm)
{
    for (const char* name : { "R407C", "R410A" }) {
        SCOPED_TRACE(name);
        const Mixture m(name);
        m.Setup();
        const size_t n = m.files.size();
        propengine::PropertyContext context;
        std::string list;
        for (const auto& file : m.files)
            list += zmotest::FluidFolder() + "/" + file + "|";
        context.Setup(static_cast<int>(n), list, zmotest::FluidFolder() + "/hmx.bnc");
        const propengine::Composition z(m.x, m.x + n);
        const double top = context.SaturationLine(propengine::PropertyContext::PresentIn(z), 2).HighestTemperature();
        ASSERT_TRUE(std::isfinite(top));
        for (double p = 1000; p < 6000; p *= 1.01) {
            const Sat dew = SatP(m, p, 2);
            if (dew.code == 0) {
                EXPECT_LE(dew.T, top + 1e-6) << p << " kPa";
            }
            const propengine::FlashResult above = context.MixtureFlashes().TP(top * 1.01, p, z).state;
            EXPECT_FALSE(above.q > 0 && above.q < 1) << p << " kPa";
        }
    }
}

TEST(RefpropMixture, QualityFlashesAtTheEndsOfTheDomeAreTheBubbleAndDewPoints)
{
    for (const char* name : { "R410A", "R407C", "R404A", "R507A" }) {
        SCOPED_TRACE(name);
        const Mixture m(name);
        m.Setup();
        for (int kph : { 1, 2 }) {
            const double q = kph == 1 ? 0 : 1;
            const Sat atT = SatT(m, kZeroCelsius, kph);
            const Flash tq = TQ(m, kZeroCelsius, q);
            ASSERT_EQ(tq.code, 0) << tq.herr;
            EXPECT_LT(Relative(tq.p, atT.p), 1e-9);
            EXPECT_LT(Relative(kph == 1 ? tq.Dl : tq.Dv, kph == 1 ? atT.Dl : atT.Dv), 1e-9);
            const Sat atP = SatP(m, 1000, kph);
            const Flash pq = PQ(m, 1000, q);
            ASSERT_EQ(pq.code, 0) << pq.herr;
            EXPECT_LT(Relative(pq.T, atP.T), 1e-9);
        }
    }
}

TEST(RefpropMixture, PressureEnthalpyAndEntropyFlashesInvertTheTemperaturePressureFlash)
{
    for (const char* name : { "R410A", "R407C" }) {
        const Mixture m(name);
        m.Setup();
        const double inDome = 0.5 * (SatT(m, kZeroCelsius, 1).p + SatT(m, kZeroCelsius, 2).p);
        const std::pair<double, double> states[] = { { kZeroCelsius, inDome }, { 250, 3000 }, { 320, 500 },
            { 300, 1500 }, { 230, 50 }, { 420, 8000 } };
        for (const auto& [T, p] : states) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(T) + " K, " + std::to_string(p) + " kPa");
            const Flash tp = TP(m, T, p);
            ASSERT_LE(tp.code, 0) << tp.herr;
            const Flash ph = PH(m, p, tp.h);
            ASSERT_LE(ph.code, 0) << ph.herr;
            EXPECT_LT(Relative(ph.T, T), 1e-8);
            const Flash ps = PS(m, p, tp.s);
            ASSERT_LE(ps.code, 0) << ps.herr;
            EXPECT_LT(Relative(ps.T, T), 1e-8);
            const Flash back = TP(m, ph.T, p);
            EXPECT_LT(Relative(back.h, tp.h), 1e-8);
            EXPECT_NEAR(back.q, tp.q, 1e-6);
        }
    }
}

TEST(RefpropMixture, SaturationByDensityEnthalpyAndEntropyFindsTheBubbleAndDewStates)
{
    const Mixture m("R410A");
    m.Setup();
    const double T = 260;
    for (int kph : { 1, 2 }) {
        SCOPED_TRACE(kph);
        const Sat sat = SatT(m, T, kph);
        ASSERT_EQ(sat.code, 0) << sat.herr;
        double D = kph == 1 ? sat.Dl : sat.Dv, x[20];
        std::copy(m.x, m.x + 20, x);
        double p, e, h, s, cv, cp, w, hjt, t = T;
        MixtureLib().therm(&t, &D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);

        Sat byDensity;
        int kr = 0, phase = kph;
        MixtureLib().satd(&D, x, &phase, &kr, &byDensity.T, &byDensity.p, &byDensity.Dl, &byDensity.Dv, byDensity.xl,
            byDensity.xv, &byDensity.code, byDensity.herr, 255);
        ASSERT_EQ(byDensity.code, 0) << byDensity.herr;
        EXPECT_LT(Relative(byDensity.T, T), 1e-9);
        EXPECT_EQ(kr, kph);

        int nroot = 0, k[3] = {}, code = -999;
        double t3[3] = {}, p3[3] = {}, D3[3] = {};
        char herr[256];
        MixtureLib().sath(&h, x, &phase, &nroot, &k[0], &t3[0], &p3[0], &D3[0], &k[1], &t3[1], &p3[1], &D3[1], &code, herr,
            255);
        ASSERT_EQ(code, 0) << herr;
        ASSERT_GE(nroot, 1);
        EXPECT_LT(Relative(t3[0], T), 1e-9);
        MixtureLib().sats(&s, x, &phase, &nroot, &k[0], &t3[0], &p3[0], &D3[0], &k[1], &t3[1], &p3[1], &D3[1], &k[2], &t3[2],
            &p3[2], &D3[2], &code, herr, 255);
        ASSERT_EQ(code, 0) << herr;
        ASSERT_GE(nroot, 1);
        EXPECT_LT(Relative(t3[0], T), 1e-9);
        EXPECT_LT(Relative(p3[0], sat.p), 1e-9);
    }
}

// The lines SATHdll follows are kept for later calls: each answers for its
// own composition and set-up, whatever was asked in between.
TEST(RefpropMixture, KeptSaturationLinesAnswerForTheirOwnCompositionAndSetUp)
{
    struct LineCase {
        std::vector<std::string> files;
        std::vector<double> x;
        double T;
        int kph;
    };
    const LineCase cases[] = { { { "R32.FLD", "R125.FLD" }, { 0.697614699375863, 0.302385300624138 }, 260, 1 },
        { { "R32.FLD", "R125.FLD" }, { 0.5, 0.5 }, 260, 1 },
        { { "R32.FLD", "R125.FLD" }, { 0.697614699375863, 0.302385300624138 }, 250, 1 },
        { { "R32.FLD", "R125.FLD" }, { 0.5, 0.5 }, 240, 2 },
        { { "R32.FLD", "R134A.FLD" }, { 0.697614699375863, 0.302385300624138 }, 250, 1 },
        { { "R32.FLD", "R125.FLD" }, { 0.697614699375863, 0.302385300624138 }, 270, 1 } };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.files.back() + " " + std::to_string(c.x[0]) + " " + std::to_string(c.T));
        const Mixture m(c.files, c.x);
        m.Setup();
        const Sat sat = SatT(m, c.T, c.kph);
        ASSERT_EQ(sat.code, 0) << sat.herr;
        double x[20], D = c.kph == 1 ? sat.Dl : sat.Dv, t = c.T, p, e, h, s, cv, cp, w, hjt;
        std::copy(m.x, m.x + 20, x);
        MixtureLib().therm(&t, &D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
        int phase = c.kph, nroot = 0, k[2] = {}, code = -999;
        double t2[2] = {}, p2[2] = {}, D2[2] = {};
        char herr[256];
        MixtureLib().sath(&h, x, &phase, &nroot, &k[0], &t2[0], &p2[0], &D2[0], &k[1], &t2[1], &p2[1], &D2[1], &code, herr,
            255);
        ASSERT_EQ(code, 0) << herr;
        ASSERT_GE(nroot, 1);
        EXPECT_TRUE(std::abs(t2[0] - c.T) < 1e-7 * c.T || (nroot > 1 && std::abs(t2[1] - c.T) < 1e-7 * c.T))
            << t2[0] << " " << t2[1];
    }
}

TEST(RefpropMixture, MolarMassLimitsAndCriticalPointComeFromTheComponents)
{
    const Mixture m("R407C");
    m.Setup();
    double x[20], wm = 0, weighted = 0, tmin = 0, tmax = 0, Dmax = 0, pmax = 0, Tmax = 0;
    std::copy(m.x, m.x + 20, x);
    MixtureLib().wmol(x, &wm);
    for (int icomp = 1; icomp <= 3; ++icomp) {
        double M, ttrp, tnbp, tc, pc, dc, zc, acf, dip, rgas;
        MixtureLib().info(&icomp, &M, &ttrp, &tnbp, &tc, &pc, &dc, &zc, &acf, &dip, &rgas);
        weighted += x[icomp - 1] * M;
        double t300 = 300, d0 = 0, p0 = 0, lo, hi, dm, pm;
        int code;
        char herr[256], type[4] = "EOS";
        MixtureLib().limitk(type, &icomp, &t300, &d0, &p0, &lo, &hi, &dm, &pm, &code, herr, 3, 255);
        Tmax += x[icomp - 1] * hi;
    }
    EXPECT_NEAR(wm, weighted, 1e-12 * weighted);
    double t300 = 300, d0 = 0, p0 = 0;
    int code = -999;
    char herr[256], type[4] = "EOS";
    MixtureLib().limitx(type, &t300, &d0, &p0, x, &tmin, &tmax, &Dmax, &pmax, &code, herr, 3, 255);
    EXPECT_EQ(code, 0) << herr;
    EXPECT_NEAR(tmax, Tmax, 1e-12 * Tmax);

    double tc = 0, pc = 0, dc = 0;
    MixtureLib().critp(x, &tc, &pc, &dc, &code, herr, 255);
    EXPECT_TRUE(code == 0 || code == kRefpropPseudoCritical) << herr;
    const Sat nearCritical = SatT(m, tc - 10, 2);
    EXPECT_EQ(nearCritical.code, 0) << nearCritical.herr;
    EXPECT_LT(nearCritical.p, pc);
}

// Each other flash of the mixture from a TP state's properties.
TEST(RefpropMixture, EveryFlashReturnsTheStateItsTwoPropertiesCameFrom)
{
    const Mixture m("R410A");
    m.Setup();
    double x[20];
    std::copy(m.x, m.x + 20, x);
    const std::pair<double, double> states[] = { { 273.15, 799.5 }, { 320, 500 }, { 400, 6000 }, { 250, 3000 },
        { 300, 800 }, { 275, 30000 } };
    for (const auto& [T, p] : states) {
        const Flash tp = TP(m, T, p);
        ASSERT_EQ(tp.code, 0) << tp.herr;
        Flash f;
        int kr = 1;
        auto check = [&](const char* name) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(T) + " K, " + std::to_string(p) + " kPa");
            EXPECT_LE(f.code, 0) << f.herr;
            EXPECT_LT(Relative(f.T, T), 1e-8);
            EXPECT_LT(Relative(f.p, p), 1e-7);
            EXPECT_LT(Relative(f.D, tp.D), 1e-7);
            f = Flash();
        };
        auto D = tp.D, h = tp.h, s = tp.s, e = tp.e, t = T, pp = p;
        f.T = T, f.D = D;
        MixtureLib().tdflsh(&t, &D, x, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("TD");
        f.p = p, f.D = D;
        MixtureLib().pdflsh(&pp, &D, x, &f.T, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("PD");
        f.T = T;
        MixtureLib().thflsh(&t, &h, x, &kr, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
        check("TH");
        f.T = T;
        MixtureLib().tsflsh(&t, &s, x, &kr, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
        check("TS");
        f.T = T;
        MixtureLib().teflsh(&t, &e, x, &kr, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.h, &f.s, &f.cv, &f.cp, &f.w,
            &f.code, f.herr, 255);
        check("TE");
        f.p = p;
        MixtureLib().peflsh(&pp, &e, x, &f.T, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("PE");
        f.D = D;
        MixtureLib().dhflsh(&D, &h, x, &f.T, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.s, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("DH");
        f.D = D;
        MixtureLib().dsflsh(&D, &s, x, &f.T, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.h, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("DS");
        f.D = D;
        MixtureLib().deflsh(&D, &e, x, &f.T, &f.p, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.h, &f.s, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("DE");
        MixtureLib().hsflsh(&h, &s, x, &f.T, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        check("HS");
    }
}

// The liquid and the gas close to the critical point, where a search along
// the pressures met states it could not flash: HSFLSHdll gives the state its
// enthalpy and entropy came from.
TEST(RefpropMixture, EnthalpyAndEntropyFindTheirStateNearTheCriticalPoint)
{
    const Mixture m("R410A");
    m.Setup();
    double x[20];
    std::copy(m.x, m.x + 20, x);
    const std::pair<double, double> states[] = { { 340, 4500 }, { 343, 4800 }, { 336, 4400 }, { 346, 5000 },
        { 350, 4700 } };
    for (const auto& [T, p] : states) {
        SCOPED_TRACE(std::to_string(T) + " K, " + std::to_string(p) + " kPa");
        const Flash tp = TP(m, T, p);
        ASSERT_EQ(tp.code, 0) << tp.herr;
        double h = tp.h, s = tp.s;
        Flash f;
        MixtureLib().hsflsh(&h, &s, x, &f.T, &f.p, &f.D, &f.Dl, &f.Dv, f.xl, f.xv, &f.q, &f.e, &f.cv, &f.cp, &f.w, &f.code,
            f.herr, 255);
        ASSERT_LE(f.code, 0) << f.herr;
        EXPECT_LT(Relative(f.T, T), 1e-8);
        EXPECT_LT(Relative(f.p, p), 1e-7);
        EXPECT_LT(Relative(f.D, tp.D), 1e-7);
    }
}

// The blends' pseudo-pure files state the mixtures' critical points, so the
// searched point lies close to theirs.
TEST(RefpropMixture, CriticalPointsLieNearThoseTheBlendFilesState)
{
    for (const char* name : { "R410A", "R407C", "R507A", "R404A" }) {
        SCOPED_TRACE(name);
        const propengine::FluidData blend = zmotest::ReadFluid(name);
        const double tc = blend.Tc, pc = blend.pc;
        const Mixture m(name);
        m.Setup();
        double x[20], T = 0, p = 0, D = 0;
        std::copy(m.x, m.x + 20, x);
        int code = -999;
        char herr[256];
        MixtureLib().critp(x, &T, &p, &D, &code, herr, 255);
        EXPECT_EQ(code, 0) << herr;
        EXPECT_LT(Relative(T, tc), 1e-3) << T;
        EXPECT_LT(Relative(p, pc), 1e-2) << p;
    }
}

struct Therm {
    double p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
};

Therm Properties(const double* x, double T, double D)
{
    Therm t;
    MixtureLib().therm(&T, &D, const_cast<double*>(x), &t.p, &t.e, &t.h, &t.s, &t.cv, &t.cp, &t.w, &t.hjt);
    return t;
}

// What a one-component set-up gives: the values the limiting mixtures must repeat.
std::vector<double> LimitValues(const Mixture& m)
{
    std::vector<double> values;
    for (const auto& [T, D] : { std::pair { 300.0, 10.0 }, { 300.0, 0.5 } }) {
        const Therm t = Properties(m.x, T, D);
        values.insert(values.end(), { t.p, t.e, t.h, t.s, t.cv, t.cp, t.w });
    }
    for (int kph : { 1, 2 }) {
        const Sat sat = SatT(m, 250, kph);
        EXPECT_EQ(sat.code, 0) << sat.herr;
        values.insert(values.end(), { sat.p, sat.Dl, sat.Dv });
    }
    for (const auto& [T, p] : { std::pair { 300.0, 1000.0 }, { 250.0, 3000.0 } }) {
        const Flash f = TP(m, T, p);
        EXPECT_EQ(f.code, 0) << f.herr;
        values.insert(values.end(), { f.D, f.h, f.s, f.q });
    }
    return values;
}

TEST(RefpropMixture, ListsOfOneComponentRepeatThePureFluid)
{
    const Mixture pure({ "R32.FLD" }, { 1 });
    ASSERT_EQ(MixtureLib().Setup("R32"), 0);
    const std::vector<double> expected = LimitValues(pure);
    struct Case {
        const char* what;
        Mixture mixture;
    };
    const Case cases[] = {
        { "one component", Mixture({ "R32.FLD" }, { 1 }) },
        { "R125 at fraction 0", Mixture({ "R32.FLD", "R125.FLD" }, { 1, 0 }) },
        { "R32 second, R134a at fraction 0", Mixture({ "R134A.FLD", "R32.FLD" }, { 0, 1 }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.mixture.Setup();
        const std::vector<double> values = LimitValues(c.mixture);
        ASSERT_EQ(values.size(), expected.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], expected[i], 1e-10 * std::abs(expected[i])) << "value " << i;
    }
}

TEST(RefpropMixture, SetupAnswersEachPairAndFileWithItsCode)
{
    const std::string bnc = zmotest::FluidFolder() + "/hmx.bnc";
    std::ifstream in(bnc, std::ios::binary);
    const std::string rules((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string unknown = (std::filesystem::current_path() / "hmx.bnc").string();
    std::ofstream(unknown, std::ios::binary) << rules << "pair R32.FLD 75-10-5 R290.FLD 74-98-6\nxi-zeta 1 0\nF 1 NOSUCH\n";
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string rules;
        int code;
        std::string text;
    };
    const Case cases[] = {
        { "air", { "nitrogen.fld", "argon.fld", "oxygen.fld" }, bnc, 0, "" },
        { "a blend", { "R32.FLD", "R125.FLD", "R134A.FLD" }, bnc, 0, "" },
        { "a missing pair", { "R32.FLD", "NITROGEN.FLD" }, bnc, kRefpropPairMissing, "R32.FLD/NITROGEN.FLD" },
        { "a missing component file", { "R32.FLD", "NOSUCH.FLD" }, bnc, kRefpropFluidFileMissing, "NOSUCH.FLD" },
        { "an unknown departure in the pair file", { "R32.FLD", "R125.FLD" }, unknown, kRefpropMixingRulesRefused,
            "unknown departure function 'NOSUCH'" },
        { "no mixing-rule file", { "R32.FLD", "R125.FLD" }, unknown + ".none", kRefpropMixingRulesMissing,
            "hmx.bnc.none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        EXPECT_EQ(MixtureLib().SetupMixture(c.files, &text, c.rules), c.code) << text;
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
        double x[20] = { 0.5, 0.3, 0.2 }, wm = 0;
        MixtureLib().wmol(x, &wm);
        EXPECT_EQ(wm > 0, c.code <= 0);
    }
}

TEST(RefpropMixture, MissingPairsComputeWithTheDefaultRules)
{
    std::string text;
    ASSERT_EQ(MixtureLib().SetupMixture({ "R32.FLD", "NITROGEN.FLD" }, &text), kRefpropPairMissing) << text;
    const Mixture m({ "R32.FLD", "NITROGEN.FLD" }, { 0.9, 0.1 });
    const Flash f = TP(m, 300, 1000);
    EXPECT_EQ(f.code, 0) << f.herr;
    EXPECT_EQ(f.q, kVaporQualityCode);
}

} // namespace
