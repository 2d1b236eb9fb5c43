// Viscosity, thermal conductivity, surface tension, the dielectric constant
// and the melting and sublimation lines through the entry points: the
// figures the data's notes quote, values worked out from the data's own
// coefficients, the codes of what the data do not give, and every fluid's
// transport over its range.

#include "propengine/RefpropLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& TransportLib()
{
    return RefpropLibrary::Instance();
}

struct Transport {
    double eta = -1;
    double tcx = -1;
    int code = -999;
    std::string text;
};

Transport TransportAt(double T, double D, const double* fractions = nullptr)
{
    double x[20] = { 1 };
    if (fractions)
        std::copy(fractions, fractions + 20, x);
    Transport out;
    char herr[256];
    TransportLib().trnprp(&T, &D, x, &out.eta, &out.tcx, &out.code, herr, 255);
    out.text = herr;
    return out;
}

struct Saturation {
    double p = 0;
    double Dl = 0;
    double Dv = 0;
    int code = -999;
};

Saturation SaturationAt(double T, const double* fractions = nullptr, int kph = 1)
{
    double x[20] = { 1 }, xl[20], xv[20];
    if (fractions)
        std::copy(fractions, fractions + 20, x);
    Saturation out;
    char herr[256];
    TransportLib().satt(&T, x, &kph, &out.p, &out.Dl, &out.Dv, xl, xv, &out.code, herr, 255);
    return out;
}

// The dilute gas by the data's collision integrals (the figures FORMS.md quotes).
TEST(RefpropTransport, DiluteViscosityIsTheQuotedFigure)
{
    struct Case {
        const char* fluid;
        double eta;
    };
    for (const Case c : { Case { "NITROGEN", 17.88 }, Case { "ARGON", 22.72 }, Case { "R134A", 11.92 },
             Case { "R717", 10.19 } }) {
        ASSERT_EQ(TransportLib().Setup(c.fluid), 0) << c.fluid;
        const Transport t = TransportAt(300, 1e-9);
        EXPECT_LE(t.code, 0) << c.fluid << ": " << t.text;
        EXPECT_NEAR(t.eta, c.eta, 0.01) << c.fluid;
    }
}

// Water by the IAPWS formulations at the releases' states for verifying
// programs (IAPWS R12-08 Tables 4 and 5, R15-11 Tables 4 and 5), to the
// digits printed there; the critical parts are negligible at the first
// states and decide the last ones (647.35 K).
TEST(RefpropTransport, WaterMeetsTheIapwsCheckValues)
{
    struct WaterCheck {
        double T, rho;
        const char* printed;
    };
    constexpr double kWaterMolarMass = 18.015268;
    auto halfUnit = [](const std::string& printed) {
        return 0.5 * std::pow(10.0, -static_cast<int>(printed.size() - printed.find('.') - 1));
    };
    const WaterCheck viscosities[] = { { 298.15, 998, "889.735100" }, { 298.15, 1200, "1437.649467" },
        { 373.15, 1000, "307.883622" }, { 433.15, 1, "14.538324" }, { 433.15, 1000, "217.685358" },
        { 873.15, 1, "32.619287" }, { 873.15, 100, "35.802262" }, { 873.15, 600, "77.430195" },
        { 1173.15, 1, "44.217245" }, { 1173.15, 100, "47.640433" }, { 1173.15, 400, "64.154608" },
        { 647.35, 122, "25.520677" }, { 647.35, 222, "31.337589" }, { 647.35, 272, "36.228143" },
        { 647.35, 322, "42.961579" }, { 647.35, 372, "45.688204" }, { 647.35, 422, "49.436256" } };
    const WaterCheck conductivities[] = { { 298.15, 0, "18.4341883" }, { 298.15, 998, "607.712868" },
        { 298.15, 1200, "799.038144" }, { 873.15, 0, "79.1034659" }, { 647.35, 1, "51.9298924" },
        { 647.35, 122, "130.922885" }, { 647.35, 222, "367.787459" }, { 647.35, 272, "757.959776" },
        { 647.35, 322, "1443.75556" }, { 647.35, 372, "650.319402" }, { 647.35, 422, "448.883487" },
        { 647.35, 750, "600.961346" } };
    ASSERT_EQ(TransportLib().Setup("WATER"), 0);
    for (const WaterCheck& c : viscosities) {
        const Transport t = TransportAt(c.T, c.rho / kWaterMolarMass);
        ASSERT_EQ(t.code, 0) << c.T << " K: " << t.text;
        EXPECT_NEAR(t.eta, std::stod(c.printed), halfUnit(c.printed)) << c.T << " K, " << c.rho << " kg/m3";
    }
    for (const WaterCheck& c : conductivities) {
        const Transport t = TransportAt(c.T, c.rho / kWaterMolarMass);
        ASSERT_EQ(t.code, 0) << c.T << " K: " << t.text;
        EXPECT_NEAR(t.tcx * 1e3, std::stod(c.printed), halfUnit(c.printed)) << c.T << " K, " << c.rho << " kg/m3";
    }
}

// What the data do not give: a code and zeros, or a warning beside values.
TEST(RefpropTransport, PartsTheDataDoNotGiveAnswerTheirCodes)
{
    ASSERT_EQ(TransportLib().Setup("CO2"), 0);
    const Transport co2 = TransportAt(700, 1);
    EXPECT_EQ(co2.code, kRefpropNoTransportData);
    EXPECT_EQ(co2.eta, 0);
    EXPECT_EQ(co2.tcx, 0);
    EXPECT_NE(co2.text.find("no figures"), std::string::npos) << co2.text;
    ASSERT_EQ(TransportLib().Setup("R717"), 0);
    const Transport ammonia = TransportAt(300, 1e-9);
    EXPECT_EQ(ammonia.code, kRefpropTransportPartial);
    EXPECT_GT(ammonia.tcx, 0.02);
    EXPECT_NE(ammonia.text.find("critical enhancement"), std::string::npos) << ammonia.text;

    double T = 300, D = 10, p = -1, x[20] = { 1 }, de = -1;
    int code = -999;
    char herr[256];
    TransportLib().sublt(&T, x, &p, &code, herr, 255);
    EXPECT_EQ(code, kRefpropNoSublimationLine);
    EXPECT_EQ(p, 0);
    double t = -1;
    p = 100;
    TransportLib().sublp(&p, x, &t, &code, herr, 255);
    EXPECT_EQ(code, kRefpropNoSublimationLine);
    EXPECT_EQ(t, 0);
    TransportLib().dielec(&T, &D, x, &de);
    EXPECT_EQ(de, 0);
}

TEST(RefpropTransport, StatesInsideTheDomeOrOutsideTheInputsAreRefused)
{
    ASSERT_EQ(TransportLib().Setup("R134A"), 0);
    const Saturation sat = SaturationAt(273.15);
    ASSERT_EQ(sat.code, 0);
    const Transport inside = TransportAt(273.15, 0.5 * (sat.Dl + sat.Dv));
    EXPECT_EQ(inside.code, kRefpropTransportInDome);
    EXPECT_EQ(inside.eta, 0);
    EXPECT_EQ(inside.tcx, 0);
    // The saturated states themselves are single-phase.
    EXPECT_EQ(TransportAt(273.15, sat.Dl).code, 0);
    EXPECT_EQ(TransportAt(273.15, sat.Dv).code, 0);
    EXPECT_EQ(TransportAt(0, 1).code, kRefpropInputOutOfRange);
    EXPECT_EQ(TransportAt(300, -1).code, kRefpropInputOutOfRange);
    EXPECT_EQ(TransportAt(300, NAN).code, kRefpropInputOutOfRange);
}

// Liquid and vapour of R134a at 0 °C from the data's correlations (Huber et
// al. 2003, McLinden et al. 2000): the published figures of the saturated
// states within the correlations' uncertainty.
TEST(RefpropTransport, SaturatedR134aMatchesItsCorrelations)
{
    ASSERT_EQ(TransportLib().Setup("R134A"), 0);
    const Saturation sat = SaturationAt(273.15);
    const Transport liquid = TransportAt(273.15, sat.Dl);
    const Transport vapor = TransportAt(273.15, sat.Dv);
    EXPECT_NEAR(liquid.eta, 267, 3);
    EXPECT_NEAR(liquid.tcx, 0.0920, 0.001);
    EXPECT_NEAR(vapor.eta, 10.7, 0.2);
    EXPECT_NEAR(vapor.tcx, 0.0115, 0.0003);
}

// Corresponding states: a fluid computed through its reference fluid's
// correlations, whose file must stand beside its own.
TEST(RefpropTransport, CorrespondingStatesNeedTheReferenceFileBesideTheFluid)
{
    ASSERT_EQ(TransportLib().Setup("R143A"), 0);
    const Saturation sat = SaturationAt(273.15);
    const Transport liquid = TransportAt(273.15, sat.Dl);
    const Transport vapor = TransportAt(273.15, sat.Dv);
    EXPECT_EQ(liquid.code, 0) << liquid.text;
    EXPECT_GT(liquid.eta, 10 * vapor.eta);
    EXPECT_GT(liquid.tcx, 5 * vapor.tcx);

    const std::string folder
        = std::filesystem::temp_directory_path() / ("refprop-transport-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "/R143A.FLD", ReadFileBytes(zmotest::FluidFolder() + "/R143A.FLD"));
    std::string text;
    EXPECT_EQ(TransportLib().SetupPath(1, folder + "/R143A.FLD", &text), kRefpropFluidFileMissing);
    EXPECT_NE(text.find("R134A.FLD"), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

// A mixture of one component is that fluid, in the gas and in the liquid
// (where the internal part of the conductivity is a small share).
TEST(RefpropTransport, MixtureCombinesItsComponentsAndRefusesItsDome)
{
    struct Alone {
        const char* fluid;
        double x[20];
        double T, D;
    };
    for (const Alone& c : { Alone { "R32", { 1, 0 }, 400, 2 }, Alone { "R125", { 0, 1 }, 273.15, 11.0 } }) {
        ASSERT_EQ(TransportLib().Setup(c.fluid), 0);
        const Transport pure = TransportAt(c.T, c.D);
        ASSERT_EQ(TransportLib().SetupMixture({ "R32.FLD", "R125.FLD" }), 0);
        const Transport alone = TransportAt(c.T, c.D, c.x);
        EXPECT_EQ(alone.code, pure.code) << c.fluid;
        EXPECT_NEAR(alone.eta, pure.eta, 1e-9 * pure.eta) << c.fluid;
        EXPECT_NEAR(alone.tcx, pure.tcx, 1e-9 * pure.tcx) << c.fluid;
    }

    const double blend[20] = { 0.697614699375863, 0.302385300624138 };
    const Saturation bubble = SaturationAt(273.15, blend, 1);
    const Saturation dew = SaturationAt(273.15, blend, 2);
    ASSERT_EQ(bubble.code, 0);
    ASSERT_EQ(dew.code, 0);
    const Transport liquid = TransportAt(273.15, bubble.Dl, blend);
    const Transport vapor = TransportAt(273.15, dew.Dv, blend);
    EXPECT_EQ(liquid.code, 0) << liquid.text;
    EXPECT_EQ(vapor.code, 0) << vapor.text;
    EXPECT_GT(liquid.eta, 10 * vapor.eta);
    EXPECT_EQ(TransportAt(273.15, 0.5 * (bubble.Dl + dew.Dv), blend).code, kRefpropTransportInDome);

    // A cold liquid, where the dome's ends are not found: the stable state at
    // its pressure decides.
    double T = 174.31, p = 348.9, x[20], xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w;
    std::copy(blend, blend + 20, x);
    int code;
    char herr[256];
    TransportLib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    const Transport cold = TransportAt(T, D, blend);
    EXPECT_EQ(cold.code, 0) << cold.text;
    EXPECT_GT(cold.eta, liquid.eta);
}

// A mixture's dome by its bubble liquid and dew vapour at T: just inside
// either end is refused, just outside and far outside are not, up to the
// critical region beyond the kept lines.
TEST(RefpropTransport, MixtureDomeEndsDecideNearAndFarFromThem)
{
    ASSERT_EQ(TransportLib().SetupMixture({ "R32.FLD", "R125.FLD" }), 0);
    const double blend[20] = { 0.697614699375863, 0.302385300624138 };
    struct DomeSide {
        int kph;
        double factor;
        bool inside;
    };
    const DomeSide sides[] = { { 1, 1.001, false }, { 1, 0.999, true }, { 1, 1.06, false }, { 1, 0.9, true },
        { 2, 0.999, false }, { 2, 1.001, true }, { 2, 0.5, false }, { 2, 1.2, true } };
    for (double T : { 220.0, 260.0, 300.0, 330.0, 341.0, 343.0, 344.0 }) {
        const Saturation bubble = SaturationAt(T, blend, 1);
        const Saturation dew = SaturationAt(T, blend, 2);
        ASSERT_EQ(bubble.code, 0);
        ASSERT_EQ(dew.code, 0);
        for (const DomeSide& side : sides) {
            const double D = (side.kph == 1 ? bubble.Dl : dew.Dv) * side.factor;
            const Transport t = TransportAt(T, D, blend);
            EXPECT_EQ(t.code, side.inside ? kRefpropTransportInDome : 0)
                << T << " K, kph " << side.kph << " x " << side.factor << ": " << t.text;
        }
    }
}

double FlashDensity(double T, double p, const double* fractions)
{
    double x[20], xl[20], xv[20], D = 0, Dl, Dv, q, e, h, s, cv, cp, w;
    std::copy(fractions, fractions + 20, x);
    int code = -999;
    char herr[256];
    TransportLib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
    EXPECT_EQ(code, 0) << herr;
    return D;
}

// The blends through their components against their own correlations, which
// their pseudo-pure files hold: conductivity by Geller, Nemzer and Cheremnykh
// (Int. J. Thermophys. 22, 2001), viscosity by Geller (Purdue conference,
// 2000). Liquid and vapour, each at the state's own density of either route.
// Averaging the components' conductivities by mole fraction put R410A's
// liquid 24 % high.
TEST(RefpropTransport, BlendsThroughTheirComponentsMeetTheirOwnCorrelations)
{
    constexpr double kConductivityShare = 0.08;
    constexpr double kViscosityShare = 0.12;
    struct BlendState {
        double T, p;
    };
    const BlendState states[] = { { 250, 2000 }, { 273.15, 1500 }, { 300, 3000 }, { 273.15, 100 }, { 320, 500 },
        { 350, 1000 } };
    for (const char* blend : { "R404A", "R407C", "R410A", "R507A" }) {
        const zmotest::MixtureFile file = zmotest::ReadMixtureFile(blend);
        double x[20] = {};
        std::copy(file.fractions.begin(), file.fractions.end(), x);
        const double one[20] = { 1 };
        for (const BlendState& state : states) {
            ASSERT_EQ(TransportLib().Setup(blend), 0);
            const Transport own = TransportAt(state.T, FlashDensity(state.T, state.p, one));
            ASSERT_EQ(TransportLib().SetupMixture(file.files), 0);
            const Transport mixed = TransportAt(state.T, FlashDensity(state.T, state.p, x), x);
            ASSERT_EQ(own.code, 0) << blend << " " << state.T << ": " << own.text;
            ASSERT_EQ(mixed.code, 0) << blend << " " << state.T << ": " << mixed.text;
            EXPECT_NEAR(mixed.tcx, own.tcx, kConductivityShare * own.tcx) << blend << " " << state.T << " K "
                                                                           << state.p << " kPa";
            EXPECT_NEAR(mixed.eta, own.eta, kViscosityShare * own.eta) << blend << " " << state.T << " K "
                                                                        << state.p << " kPa";
        }
    }
}

struct SurfaceTension {
    double sigma = -1;
    int code = -999;
};

SurfaceTension SurfaceTensionAt(double T, const double* fractions = nullptr)
{
    double x[20] = { 1 }, D = 0;
    if (fractions)
        std::copy(fractions, fractions + 20, x);
    SurfaceTension out;
    char herr[256];
    TransportLib().surft(&T, &D, x, &out.sigma, &out.code, herr, 255);
    return out;
}

TEST(RefpropTransport, SurfaceTensionFollowsItsBlockAndEndsAtItsTc)
{
    struct Case {
        const char* fluid;
        double sigma;
    };
    // 0.0114275 and 0.00448349 to the digits the blocks give.
    for (const Case c : { Case { "R134A", 0.01142745636 }, Case { "CO2", 0.004483492787 } }) {
        ASSERT_EQ(TransportLib().Setup(c.fluid), 0);
        const SurfaceTension s = SurfaceTensionAt(273.15);
        EXPECT_EQ(s.code, 0) << c.fluid;
        EXPECT_NEAR(s.sigma, c.sigma, 1e-6 * c.sigma) << c.fluid;
    }
    for (const auto& name : zmotest::FluidNames()) {
        ASSERT_EQ(TransportLib().Setup(name), 0);
        const SurfaceTension s = SurfaceTensionAt(zmotest::ReadFluid(name).surfaceTension.Tc);
        EXPECT_EQ(s.code, kRefpropAboveSurfaceTc) << name;
        EXPECT_EQ(s.sigma, 0) << name;
    }
}

// A mixture's surface tension by mole fraction at T; a component past its
// own Tc adds nothing.
TEST(RefpropTransport, MixtureSurfaceTensionWeighsItsComponents)
{
    double sigma32 = 0, sigma125 = 0;
    ASSERT_EQ(TransportLib().Setup("R32"), 0);
    sigma32 = SurfaceTensionAt(273.15).sigma;
    const double between = 345;
    const double sigma32Between = SurfaceTensionAt(between).sigma;
    ASSERT_EQ(TransportLib().Setup("R125"), 0);
    sigma125 = SurfaceTensionAt(273.15).sigma;
    ASSERT_EQ(TransportLib().SetupMixture({ "R32.FLD", "R125.FLD" }), 0);
    const double x[20] = { 0.7, 0.3 };
    EXPECT_NEAR(SurfaceTensionAt(273.15, x).sigma, 0.7 * sigma32 + 0.3 * sigma125, 1e-15);
    EXPECT_NEAR(SurfaceTensionAt(between, x).sigma, 0.7 * sigma32Between, 1e-15);
    EXPECT_EQ(SurfaceTensionAt(360, x).code, kRefpropAboveSurfaceTc);
}

// Each line's pressure and back over each part's range, both ends included
// (where water's ices overlap in T, MELTTdll answers the first part's branch
// and MELTPdll finds it again by its pressure).
TEST(RefpropTransport, MeltingLinesInvertOverTheirRanges)
{
    int lines = 0;
    for (const auto& name : zmotest::FluidNames()) {
        const propengine::FluidData fluid = zmotest::ReadFluid(name);
        ASSERT_EQ(TransportLib().Setup(name), 0);
        double x[20] = { 1 };
        char herr[256];
        int code = -999;
        if (fluid.meltingLine.empty()) {
            double T = fluid.Ttriple, p = -1;
            TransportLib().meltt(&T, x, &p, &code, herr, 255);
            EXPECT_EQ(code, kRefpropNoMeltingLine) << name;
            EXPECT_EQ(p, 0) << name;
            continue;
        }
        ++lines;
        for (const auto& part : fluid.meltingLine) {
            const double a = part.terms.Find("T_min")->front(), b = part.terms.Find("T_max")->front();
            for (int i = 0; i <= 20; ++i) {
                double T = a + (b - a) * i / 20, p = 0, back = 0;
                TransportLib().meltt(&T, x, &p, &code, herr, 255);
                ASSERT_EQ(code, 0) << name << " " << T << ": " << herr;
                ASSERT_GT(p, 0) << name << " " << T;
                TransportLib().meltp(&p, x, &back, &code, herr, 255);
                ASSERT_EQ(code, 0) << name << " " << p << ": " << herr;
                EXPECT_NEAR(back, T, 1e-10 * T) << name << " " << T;
            }
        }
    }
    EXPECT_EQ(lines, 6); // argon, CO2, isobutane, nitrogen, water and propane; oxygen's is left out

    ASSERT_EQ(TransportLib().Setup("NITROGEN"), 0);
    double T = 50, p = -1, x[20] = { 1 };
    int code = -999;
    char herr[256];
    TransportLib().meltt(&T, x, &p, &code, herr, 255);
    EXPECT_EQ(code, kRefpropMeltingRange);
    EXPECT_EQ(p, 0);
    ASSERT_EQ(TransportLib().SetupMixture({ "R32.FLD", "R125.FLD" }), 0);
    T = 150;
    TransportLib().meltt(&T, x, &p, &code, herr, 255);
    EXPECT_EQ(code, kRefpropMixture);
}

// Water's sublimation line at the release's check state, printed to six
// digits (230 K: 8.94735e-6 MPa), CO2's at the triple point it is pinned to
// and at the normal sublimation temperature its paper gives (194.686 K, which
// the fitted line meets to about half a millikelvin); both invert.
TEST(RefpropTransport, SublimationLinesMeetTheirCheckValues)
{
    double x[20] = { 1 };
    char herr[256];
    int code = -999;
    ASSERT_EQ(Lib().Setup("WATER"), 0);
    double T = 230, p = -1, back = -1;
    Lib().sublt(&T, x, &p, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    EXPECT_NEAR(p, 8.94735e-3, 0.000005e-3);
    Lib().sublp(&p, x, &back, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    EXPECT_NEAR(back, 230, 1e-9);
    T = 273.16;
    Lib().sublt(&T, x, &p, &code, herr, 255);
    EXPECT_NEAR(p, 0.611657, 1e-9);
    T = 280;
    Lib().sublt(&T, x, &p, &code, herr, 255);
    EXPECT_EQ(code, kRefpropSublimationRange);
    EXPECT_EQ(p, 0);

    ASSERT_EQ(Lib().Setup("CO2"), 0);
    T = 216.592;
    Lib().sublt(&T, x, &p, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    EXPECT_NEAR(p, 517.95, 1e-9);
    p = 101.325;
    Lib().sublp(&p, x, &back, &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    EXPECT_NEAR(back, 194.686, 0.001);
    for (int i = 0; i <= 20; ++i) {
        T = 150 + (216.592 - 150) * i / 20;
        Lib().sublt(&T, x, &p, &code, herr, 255);
        ASSERT_EQ(code, 0) << T << ": " << herr;
        Lib().sublp(&p, x, &back, &code, herr, 255);
        ASSERT_EQ(code, 0) << p << ": " << herr;
        EXPECT_NEAR(back, T, 1e-10 * T);
    }
    ASSERT_EQ(Lib().SetupMixture({ "R32.FLD", "R125.FLD" }), 0);
    T = 150;
    Lib().sublt(&T, x, &p, &code, herr, 255);
    EXPECT_EQ(code, kRefpropMixture);
}

// Every fluid with the figures of both models, over single-phase states from
// Tmin to Tmax and 1 kPa to pmax, and its saturated states below Tc. Liquids
// denser than a viscosity correlation's close-packed limit have a code.
TEST(RefpropTransport, EveryFluidGivesPositiveValuesOverItsRange)
{
    for (const auto& name : zmotest::FluidNames()) {
        if (name == "WATER" || name == "CO2")
            continue;
        const propengine::FluidData fluid = zmotest::ReadFluid(name);
        ASSERT_EQ(TransportLib().Setup(name), 0);
        double x[20] = { 1 }, xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w;
        int code;
        char herr[256];
        for (int i = 0; i <= 8; ++i) {
            double T = fluid.Tmin + (std::min(fluid.Tmax, 3 * fluid.Tc) - fluid.Tmin) * i / 8;
            for (int j = 0; j <= 6; ++j) {
                double p = std::exp(std::log(1.0) + (std::log(fluid.pmax) - std::log(1.0)) * j / 6);
                TransportLib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
                if (code > 0 || (q >= 0 && q <= 1))
                    continue;
                const Transport t = TransportAt(T, D);
                if (t.code == kRefpropBeyondCorrelation)
                    continue;
                EXPECT_LE(t.code, 0) << name << " T " << T << " p " << p << ": " << t.text;
                EXPECT_TRUE(t.eta > 0 && std::isfinite(t.eta)) << name << " T " << T << " p " << p << " " << t.eta;
                EXPECT_TRUE(t.tcx > 0 && std::isfinite(t.tcx)) << name << " T " << T << " p " << p << " " << t.tcx;
            }
            if (T >= 0.999 * fluid.Tc)
                continue;
            // A blend's saturated vapour lies on its dew line (kph 2).
            const Saturation sat = SaturationAt(T), dew = SaturationAt(T, nullptr, 2);
            ASSERT_EQ(sat.code, 0) << name << " " << T;
            const Transport liquid = TransportAt(T, sat.Dl), vapor = TransportAt(T, dew.Dv);
            EXPECT_LE(vapor.code, 0) << name << " " << T << ": " << vapor.text;
            EXPECT_GT(vapor.eta, 0) << name << " " << T;
            if (liquid.code == kRefpropBeyondCorrelation)
                continue;
            EXPECT_LE(liquid.code, 0) << name << " " << T << ": " << liquid.text;
            EXPECT_GT(liquid.eta, vapor.eta) << name << " " << T;
        }
    }
}

} // namespace
