// The entry points as the binding reaches them: found by name, called with
// its argument forms, and the result codes other code relies on.

#include "propengine/RefpropLibrary.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using zmotest::RefpropLibrary;

const RefpropLibrary& Lib() { return RefpropLibrary::Instance(); }

// Every entry point the binding calls.
TEST(RefpropEntryPoints, EveryEntryPointIsFoundByName)
{
    for (const char* name : { "SETUPdll", "SETREFdll", "WMOLdll", "INFOdll", "CRITPdll", "LIMITKdll", "LIMITXdll",
             "SATTdll", "SATPdll", "SATDdll", "SATHdll", "SATSdll", "THERMdll", "TPFLSHdll", "TDFLSHdll", "THFLSHdll",
             "TSFLSHdll", "TEFLSHdll", "TQFLSHdll", "PDFLSHdll", "PHFLSHdll", "PSFLSHdll", "PEFLSHdll", "PQFLSHdll",
             "DHFLSHdll", "DSFLSHdll", "DEFLSHdll", "HSFLSHdll", "TPRHOdll", "TRNPRPdll", "SURFTdll", "DIELECdll",
             "MELTTdll", "MELTPdll", "SUBLTdll", "SUBLPdll" })
        EXPECT_NE(Lib().Find(name), nullptr) << name;
    // The engine's own symbols stay inside.
    EXPECT_EQ(Lib().Find("_ZN10propengine14WriteFluidFileERKNS_9FluidDataE"), nullptr);
}

// The binding's paths: its folder with either separator, the file name in
// any letter case.
TEST(RefpropEntryPoints, SetupFindsTheFileWithoutCaseAndWithEitherSeparator)
{
    std::string folder = zmotest::FluidFolder();
    std::string windows = folder;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    for (const std::string& path : { folder + "/r134a.fld", windows + "\\R134A.fld", "  " + folder + "/R134a.FLD  |" }) {
        std::string text = "unset";
        EXPECT_EQ(Lib().SetupPath(1, path, &text), 0) << path << ": " << text;
        EXPECT_EQ(text, "");
        double x[20] = { 1 }, wm = 0;
        Lib().wmol(x, &wm);
        EXPECT_DOUBLE_EQ(wm, 102.032);
    }
}

struct Outputs {
    double v[16] = {};
    int k[4] = {};
    int code = -999;
    char herr[256];
};

std::string HelperFolder()
{
    const std::string folder = std::filesystem::temp_directory_path() / ("refprop-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(RefpropEntryPoints, SetupErrorsNameTheFileAndLeaveNoFluid)
{
    std::string text;
    EXPECT_EQ(Lib().SetupPath(1, zmotest::FluidFolder() + "/NOSUCH.fld", &text), kRefpropFluidFileMissing);
    EXPECT_NE(text.find("NOSUCH.fld"), std::string::npos) << text;

    const std::string folder = HelperFolder();
    std::string file = ReadFileBytes(zmotest::FluidFolder() + "/R32.FLD");
    file.replace(file.find("term ResidualHelmholtzPower"), 27, "term ResidualHelmholtzCubic");
    WriteFileBytes(folder + "/BROKEN.FLD", file);
    EXPECT_EQ(Lib().SetupPath(1, folder + "/broken.fld", &text), kRefpropFluidFileRefused);
    EXPECT_NE(text.find("BROKEN.FLD: line "), std::string::npos) << text;
    EXPECT_NE(text.find("unknown term type 'ResidualHelmholtzCubic'"), std::string::npos) << text;
    std::filesystem::remove_all(folder);

    Outputs o;
    double T = 250, x[20] = { 1 };
    int kph = 1;
    Lib().satt(&T, x, &kph, &o.v[0], &o.v[1], &o.v[2], &o.v[3], &o.v[4], &o.code, o.herr, 255);
    EXPECT_EQ(o.code, kRefpropNoFluid);

    EXPECT_EQ(Lib().SetupPath(0, "", &text), kRefpropComponentCount) << text;
    EXPECT_EQ(Lib().SetupPath(2, zmotest::FluidFolder() + "/R32.fld", &text), kRefpropComponentCount) << text;
}

TEST(RefpropEntryPoints, ReferenceStatesOtherThanTheDataOwnAreRefused)
{
    ASSERT_EQ(Lib().Setup("R134A"), 0);
    double x[20] = { 1 }, h0 = 0, s0 = 0, t0 = 0, p0 = 0;
    int flag = 2, code = -999;
    char herr[256];
    char def[4] = "DEF", nbp[4] = "NBP";
    Lib().setref(def, &flag, x, &h0, &s0, &t0, &p0, &code, herr, 3, 255);
    EXPECT_EQ(code, 0);
    Lib().setref(nbp, &flag, x, &h0, &s0, &t0, &p0, &code, herr, 3, 255);
    EXPECT_EQ(code, kRefpropReferenceState);
    EXPECT_NE(std::string(herr).find("NBP"), std::string::npos);
}

class R134aCodes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Lib().Setup("R134A"), 0); }

    double x_[20] = { 1 }, xl_[20], xv_[20];
};

// A code, its outputs cleared, its text cut to the length given and ended.
TEST_F(R134aCodes, SaturationOutsideItsRangeGivesItsCodeAndZeroOutputs)
{
    struct Case {
        double T;
        int code;
    };
    for (const Case c : { Case { 380, kRefpropAboveTc }, Case { 150, kRefpropBelowTmin } }) {
        double T = c.T, p = -1, Dl = -1, Dv = -1;
        int kph = 1, code = -999;
        char herr[32];
        std::memset(herr, 'X', sizeof herr);
        Lib().satt(&T, x_, &kph, &p, &Dl, &Dv, xl_, xv_, &code, herr, 16);
        EXPECT_EQ(code, c.code) << c.T;
        EXPECT_EQ(p, 0);
        EXPECT_EQ(Dl, 0);
        EXPECT_EQ(Dv, 0);
        EXPECT_LT(std::strlen(herr), 16u);
        EXPECT_EQ(herr[16], 'X');
    }
}

TEST_F(R134aCodes, SaturatedEnthalpySearchGivesTheMinimumAndTheRoots)
{
    double T = 169.85, p, Dl, Dv, x[20] = { 1 };
    int kph = 1, code;
    char herr[256];
    Lib().satt(&T, x, &kph, &p, &Dl, &Dv, xl_, xv_, &code, herr, 255);
    double pl, e, hl, s, cv, cp, w, hjt;
    Lib().therm(&T, &Dl, x, &pl, &e, &hl, &s, &cv, &cp, &w, &hjt);

    struct Roots {
        int nroot = -1, k1 = -1, k2 = -1, code = -999;
        double t1 = -1, p1 = -1, D1 = -1, t2 = -1, p2 = -1, D2 = -1;
        std::string text;
    };
    auto sath = [&](double h) {
        Roots r;
        int phase = 0;
        Lib().sath(&h, x, &phase, &r.nroot, &r.k1, &r.t1, &r.p1, &r.D1, &r.k2, &r.t2, &r.p2, &r.D2, &r.code, herr, 255);
        r.text = herr;
        return r;
    };
    const Roots below = sath(hl - 100);
    EXPECT_EQ(below.code, kRefpropBelowSaturatedMinimum);
    const size_t at = below.text.find("min =");
    ASSERT_NE(at, std::string::npos) << below.text;
    EXPECT_NEAR(std::atof(below.text.c_str() + at + 5), hl, 1e-6 * hl);

    const Roots above = sath(1e6);
    EXPECT_EQ(above.code, kRefpropNoSaturationState);
    EXPECT_EQ(above.nroot, 0);

    const Roots both = sath(36000);
    ASSERT_EQ(both.code, 0) << both.text;
    ASSERT_EQ(both.nroot, 2);
    for (const auto& [k, t, D] : { std::tuple { both.k1, both.t1, both.D1 }, std::tuple { both.k2, both.t2, both.D2 } }) {
        double tt = t, DD = D, h;
        Lib().therm(&tt, &DD, x, &pl, &e, &h, &s, &cv, &cp, &w, &hjt);
        EXPECT_NEAR(h, 36000, 1e-7 * h) << "phase " << k;
    }
    EXPECT_EQ(both.k1 + both.k2, 3);
}

TEST_F(R134aCodes, SaturatedEntropySearchGivesEveryRoot)
{
    double T = 300, p, Dl, Dv, x[20] = { 1 };
    int kph = 1, code;
    char herr[256];
    Lib().satt(&T, x, &kph, &p, &Dl, &Dv, xl_, xv_, &code, herr, 255);
    double pv, e, h, sv, cv, cp, w, hjt;
    Lib().therm(&T, &Dv, x, &pv, &e, &h, &sv, &cv, &cp, &w, &hjt);
    int phase = 0, nroot = 0, k[3];
    double t[3], pr[3], D[3], s = sv;
    Lib().sats(&s, x, &phase, &nroot, &k[0], &t[0], &pr[0], &D[0], &k[1], &t[1], &pr[1], &D[1], &k[2], &t[2], &pr[2],
        &D[2], &code, herr, 255);
    ASSERT_EQ(code, 0) << herr;
    ASSERT_GE(nroot, 1);
    bool found = false;
    for (int i = 0; i < std::min(nroot, 3); ++i) {
        double back;
        Lib().therm(&t[i], &D[i], x, &pv, &e, &h, &back, &cv, &cp, &w, &hjt);
        EXPECT_NEAR(back, sv, 1e-8 * sv);
        found = found || (k[i] == 2 && std::abs(t[i] - 300) < 1e-6);
    }
    EXPECT_TRUE(found);
}

TEST_F(R134aCodes, SaturatedDensityGivesItsPhaseOrItsCodeAtTmin)
{
    double T = 280, p, Dl, Dv;
    int kph = 1, code;
    char herr[256];
    Lib().satt(&T, x_, &kph, &p, &Dl, &Dv, xl_, xv_, &code, herr, 255);
    for (const auto& [D, phase] : { std::pair { Dl, 1 }, std::pair { Dv, 2 } }) {
        double DD = D, t, pp, l, v;
        int kr = 0;
        Lib().satd(&DD, x_, &kph, &kr, &t, &pp, &l, &v, xl_, xv_, &code, herr, 255);
        ASSERT_EQ(code, 0) << herr;
        EXPECT_EQ(kr, phase);
        EXPECT_NEAR(t, 280, 1e-8 * 280);
        EXPECT_NEAR(pp, p, 1e-7 * p);
    }
    double dense = 17, t, pp, l, v;
    int kr;
    Lib().satd(&dense, x_, &kph, &kr, &t, &pp, &l, &v, xl_, xv_, &code, herr, 255);
    EXPECT_EQ(code, kRefpropNoSaturationRoot);
    EXPECT_DOUBLE_EQ(t, 169.85);
    double e, h, s, cv, cp, w, hjt, ptherm;
    Lib().therm(&t, &dense, x_, &ptherm, &e, &h, &s, &cv, &cp, &w, &hjt);
    EXPECT_DOUBLE_EQ(pp, ptherm);
}

TEST_F(R134aCodes, FlashOnTheSaturationLineIsUndecidedAndAboveTmaxExtrapolated)
{
    double T = 280, p, Dl, Dv, D, q, e, h, s, cv, cp, w;
    int kph = 1, code;
    char herr[256];
    Lib().satt(&T, x_, &kph, &p, &Dl, &Dv, xl_, xv_, &code, herr, 255);
    Lib().tpflsh(&T, &p, x_, &D, &Dl, &Dv, xl_, xv_, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
    EXPECT_EQ(code, kRefpropPhaseUndecided);
    EXPECT_NE(std::string(herr), "");
    double liquid, ignored;
    Lib().satt(&T, x_, &kph, &p, &liquid, &ignored, xl_, xv_, &code, herr, 255);
    EXPECT_NEAR(D, liquid, 1e-9 * liquid);

    double hot = 470, low = 100;
    Lib().tpflsh(&hot, &low, x_, &D, &Dl, &Dv, xl_, xv_, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
    EXPECT_EQ(code, kRefpropExtrapolated);
    EXPECT_GT(D, 0);
    EXPECT_EQ(q, 999);
}

// The dome's top: flashed by pressure and density or by temperature and density, the critical state itself,
// where saturation at the critical pressure meets it from both sides.
TEST_F(R134aCodes, TheCriticalPointFlashesToTheStateWhereBothSaturationLinesMeet)
{
    double tc, pc, Dc;
    int code;
    char herr[256];
    Lib().critp(x_, &tc, &pc, &Dc, &code, herr, 255);
    ASSERT_EQ(code, 0);
    double p, e, hc, sc, cv, cp, w, hjt;
    Lib().therm(&tc, &Dc, x_, &p, &e, &hc, &sc, &cv, &cp, &w, &hjt);
    struct Flashed {
        const char* name;
        double T, h, s;
        int code;
    };
    std::vector<Flashed> flashes;
    {
        double pIn = pc, DIn = Dc, T, Dl, Dv, q, h, s;
        Lib().pdflsh(&pIn, &DIn, x_, &T, &Dl, &Dv, xl_, xv_, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
        flashes.push_back({ "PD", T, h, s, code });
    }
    {
        double TIn = tc, DIn = Dc, pOut, Dl, Dv, q, h, s;
        Lib().tdflsh(&TIn, &DIn, x_, &pOut, &Dl, &Dv, xl_, xv_, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
        flashes.push_back({ "TD", TIn, h, s, code });
    }
    for (const Flashed& f : flashes) {
        EXPECT_EQ(0, f.code) << f.name;
        EXPECT_NEAR(tc, f.T, 1e-6) << f.name;
        EXPECT_NEAR(hc, f.h, 1e-6 * std::abs(hc)) << f.name;
        EXPECT_NEAR(sc, f.s, 1e-6 * std::abs(sc)) << f.name;
    }
    for (int kph : { 1, 2 }) {
        double pIn = pc, T, Dl, Dv;
        Lib().satp(&pIn, x_, &kph, &T, &Dl, &Dv, xl_, xv_, &code, herr, 255);
        ASSERT_EQ(0, code) << kph;
        double pOut, h, s;
        double D = kph == 1 ? Dl : Dv;
        Lib().therm(&T, &D, x_, &pOut, &e, &h, &s, &cv, &cp, &w, &hjt);
        EXPECT_NEAR(hc, h, 1e-6 * std::abs(hc)) << kph;
    }
}

TEST_F(R134aCodes, EveryFailureOfTheEnthalpyEntropyFlashSaysSo)
{
    double h = 1e7, s = -500, T, p, D, Dl, Dv, q, e, cv, cp, w;
    int code;
    char herr[256];
    Lib().hsflsh(&h, &s, x_, &T, &p, &D, &Dl, &Dv, xl_, xv_, &q, &e, &cv, &cp, &w, &code, herr, 255);
    EXPECT_GT(code, 0);
    EXPECT_NE(std::string(herr).find("HSFLSH error"), std::string::npos) << herr;
    EXPECT_EQ(T, 0);
    EXPECT_EQ(p, 0);
}

TEST_F(R134aCodes, FluidInformationAndLimits)
{
    double wm, ttrp, tnbp, tc, pc, dc, zc, acf, dip, rgas;
    int one = 1;
    Lib().info(&one, &wm, &ttrp, &tnbp, &tc, &pc, &dc, &zc, &acf, &dip, &rgas);
    EXPECT_DOUBLE_EQ(wm, 102.032);
    EXPECT_DOUBLE_EQ(ttrp, 169.85);
    EXPECT_NEAR(tnbp, 247.08, 0.01);
    EXPECT_NEAR(tc, 374.21, 0.01);
    EXPECT_NEAR(zc, pc / (dc * rgas * tc), 1e-12);

    double ctc, cpc, cdc;
    int code;
    char herr[256];
    Lib().critp(x_, &ctc, &cpc, &cdc, &code, herr, 255);
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(ctc, tc);

    char eos[4] = "EOS", eta[4] = "ETA";
    double t = 300, D = 0, p = 0, tmin, tmax, Dmax, pmax;
    Lib().limitk(eos, &one, &t, &D, &p, &tmin, &tmax, &Dmax, &pmax, &code, herr, 3, 255);
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(tmin, 169.85);
    EXPECT_DOUBLE_EQ(tmax, 455);
    EXPECT_DOUBLE_EQ(pmax, 70000);
    Lib().limitx(eos, &t, &D, &p, x_, &tmin, &tmax, &Dmax, &pmax, &code, herr, 3, 255);
    EXPECT_EQ(code, 0);
    EXPECT_DOUBLE_EQ(tmax, 455);
    Lib().limitk(eta, &one, &t, &D, &p, &tmin, &tmax, &Dmax, &pmax, &code, herr, 3, 255);
    EXPECT_EQ(code, kRefpropLimitType);
}

} // namespace
