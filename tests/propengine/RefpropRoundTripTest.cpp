// Every flash inverts the others: states made by TPFLSHdll (single phase, a
// grid from Tmin + 1 K to Tmax and 1 kPa to pmax, next to the critical point)
// and by TQFLSHdll (the dome) come back from each other pair of their
// properties, and SATPdll inverts SATTdll.

#include "propengine/RefpropLibrary.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

namespace {

using zmotest::RefpropLibrary;

struct State {
    double T = 0, p = 0, D = 0, Dl = 0, Dv = 0, q = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
    int code = -999;
    std::string text;
};

// Outputs of one flash call, filled by the call's lambda.
struct Call {
    double x[20] = { 1 }, xl[20] = {}, xv[20] = {};
    char herr[256] = "";
    State out;

    State Done()
    {
        out.text = herr;
        return out;
    }
};

const RefpropLibrary& RoundTripLib()
{
    return RefpropLibrary::Instance();
}

State RoundTripTP(double T, double p)
{
    Call c;
    State& o = c.out;
    o.T = T;
    o.p = p;
    RoundTripLib().tpflsh(
        &T, &p, c.x, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.s, &o.cv, &o.cp, &o.w, &o.code, c.herr, 255);
    return c.Done();
}

State RoundTripTQ(double T, double q)
{
    Call c;
    State& o = c.out;
    o.T = T;
    o.q = q;
    int basis = 1;
    RoundTripLib().tqflsh(&T, &q, c.x, &basis, &o.p, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.e, &o.h, &o.s, &o.cv, &o.cp,
        &o.w, &o.code, c.herr, 255);
    return c.Done();
}

State TD(double T, double D)
{
    Call c;
    State& o = c.out;
    o.T = T;
    o.D = D;
    RoundTripLib().tdflsh(
        &T, &D, c.x, &o.p, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.s, &o.cv, &o.cp, &o.w, &o.code, c.herr, 255);
    return c.Done();
}

// Each inverse flash returns T and p (and D where it computes it).
struct Inverse {
    const char* name;
    std::function<State(const State&)> run;
};

std::vector<Inverse> Inverses()
{
    return {
        { "PH",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double p = s.p, h = s.h;
                o.p = p;
                RoundTripLib().phflsh(&p, &h, c.x, &o.T, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.s, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        { "PS",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double p = s.p, x = s.s;
                o.p = p;
                RoundTripLib().psflsh(&p, &x, c.x, &o.T, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        // Where an isotherm meets h (or, for water below its density
        // maximum, s) twice, the state is one of the roots the flags give:
        // the stable one, the denser (1) or the lighter (2).
        { "TH",
            [](const State& s) {
                State found;
                for (int root : { -1, 1, 2 }) {
                    Call c;
                    State& o = c.out;
                    double T = s.T, h = s.h;
                    o.T = T;
                    RoundTripLib().thflsh(&T, &h, c.x, &root, &o.p, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.s,
                        &o.cv, &o.cp, &o.w, &o.code, c.herr, 255);
                    found = c.Done();
                    if (found.code == 0 && std::abs(found.p / s.p - 1) < 1e-6)
                        break;
                }
                return found;
            } },
        { "TS",
            [](const State& s) {
                State found;
                for (int root : { -1, 1, 2 }) {
                    Call c;
                    State& o = c.out;
                    double T = s.T, x = s.s;
                    o.T = T;
                    RoundTripLib().tsflsh(&T, &x, c.x, &root, &o.p, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h,
                        &o.cv, &o.cp, &o.w, &o.code, c.herr, 255);
                    found = c.Done();
                    if (found.code == 0 && std::abs(found.p / s.p - 1) < 1e-6)
                        break;
                }
                return found;
            } },
        { "TD",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double T = s.T, D = s.D;
                o.T = T;
                RoundTripLib().tdflsh(&T, &D, c.x, &o.p, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.s, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        { "PD",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double p = s.p, D = s.D;
                o.p = p;
                RoundTripLib().pdflsh(&p, &D, c.x, &o.T, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.s, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        { "DH",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double D = s.D, h = s.h;
                RoundTripLib().dhflsh(&D, &h, c.x, &o.T, &o.p, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.s, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        { "DS",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double D = s.D, x = s.s;
                RoundTripLib().dsflsh(&D, &x, c.x, &o.T, &o.p, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.h, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                return c.Done();
            } },
        // A saturated liquid at a low pressure and the slightly colder
        // mixture beside it share h and s to rounding: there any state that
        // reproduces both counts as the state.
        { "HS",
            [](const State& s) {
                Call c;
                State& o = c.out;
                double h = s.h, x = s.s;
                RoundTripLib().hsflsh(&h, &x, c.x, &o.T, &o.p, &o.D, &o.Dl, &o.Dv, c.xl, c.xv, &o.q, &o.e, &o.cv, &o.cp,
                    &o.w, &o.code, c.herr, 255);
                State found = c.Done();
                if (found.code == 0 && s.q == 0 && std::abs(found.T / s.T - 1) > 1e-8) {
                    const State check = TD(found.T, found.D);
                    const double R = 8.314;
                    if (std::abs(check.h - s.h) <= 1e-10 * std::max(std::abs(s.h), R * s.T)
                        && std::abs(check.s - s.s) <= 1e-10 * std::max(std::abs(s.s), R))
                        return s;
                }
                return found;
            } },
        { "TP", [](const State& s) { return s.q >= 0 && s.q <= 1 ? s : RoundTripTP(s.T, s.p); } },
    };
}

struct FluidCase {
    std::string name;
};

std::vector<FluidCase> AllFluids()
{
    std::vector<FluidCase> cases;
    for (const auto& name : zmotest::FluidNames())
        cases.push_back({ name });
    return cases;
}

class RoundTrips : public ::testing::TestWithParam<FluidCase> {
protected:
    void SetUp() override
    {
        std::string text;
        ASSERT_EQ(RoundTripLib().Setup(GetParam().name, &text), 0) << text;
        fluid_ = zmotest::ReadFluid(GetParam().name);
        double x[20] = { 1 };
        int code;
        char herr[256];
        RoundTripLib().critp(x, &Tc_, &pc_, &Dc_, &code, herr, 255);
        ASSERT_EQ(code, 0) << herr;
    }

    // T and p within 1e-8 relative, 1e-6 within 0.5 K of Tc. A liquid's
    // pressure from anything but p carries the density's last digits times a
    // steep isotherm (D dp/dD is 1e6 times p in a liquid at 1 kPa): p may
    // differ by 1e-12 of D dp/dD there.
    void Expect(const State& from, const char* flash, const State& back)
    {
        std::ostringstream where;
        where.precision(12);
        where << flash << " of T " << from.T << " p " << from.p << " D " << from.D << " q " << from.q;
        if (back.code > 0 || back.code == -16) {
            ADD_FAILURE() << where.str() << ": code " << back.code << " " << back.text;
            return;
        }
        const double tolerance = std::abs(from.T - Tc_) < 0.5 ? 1e-6 : 1e-8;
        EXPECT_NEAR(back.T, from.T, tolerance * from.T) << where.str();
        EXPECT_NEAR(back.p, from.p, tolerance * from.p + 1e-12 * from.D * Slope(from)) << where.str();
    }

    static double Slope(const State& state)
    {
        if (state.q > 0 && state.q <= 1)
            return 0;
        auto p = [&](double D) {
            double T = state.T, x[20] = { 1 }, r[8];
            RoundTripLib().therm(&T, &D, x, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7]);
            return r[0];
        };
        return std::abs(p(state.D * (1 + 1e-6)) - p(state.D * (1 - 1e-6))) / (2e-6 * state.D);
    }

    std::vector<State> Grid()
    {
        std::vector<State> states;
        const double Tmin = fluid_.Tmin + 1, Tmax = fluid_.Tmax, pmax = fluid_.pmax;
        for (int i = 0; i < 6; ++i) {
            const double T = Tmin + (Tmax - Tmin) * i / 5;
            for (int j = 0; j < 6; ++j) {
                const double p = std::min(pmax, std::pow(pmax, j / 5.0));
                const State state = RoundTripTP(T, p);
                EXPECT_EQ(state.code, 0) << "TP " << T << " " << p << ": " << state.text;
                if (state.code == 0)
                    states.push_back(state);
            }
        }
        for (double T : { Tmin, 0.5 * (Tmin + Tc_), Tc_ - 1, Tc_ - NearTc() })
            for (double q : { 0.0, 0.35, 1.0 }) {
                const State state = RoundTripTQ(T, q);
                EXPECT_EQ(state.code, 0) << "TQ " << T << " " << q << ": " << state.text;
                if (state.code == 0)
                    states.push_back(state);
            }
        for (double T : { Tc_ - NearTc(), Tc_ + 1 }) {
            const State state = RoundTripTP(T, 0.999 * pc_);
            if (state.code == 0)
                states.push_back(state);
        }
        return states;
    }

    // How close to Tc the states come: a blend's bubble-pressure equation
    // reaches pc up to 0.4 K below Tc, where its line ends flat at pc.
    double NearTc() const { return fluid_.pseudoPure ? 0.5 : 1e-3; }

    // A blend's dome is the lever rule between its bubble and dew lines, no
    // phase equilibrium: an isentrope may touch the bubble line at an
    // extremum of h, where (h, s) has no crossing to find.
    bool HasEnthalpyEntropyRoot(const State& state) const
    {
        return !fluid_.pseudoPure || state.q < 0 || state.q > 1;
    }

    propengine::FluidData fluid_;
    double Tc_ = 0, pc_ = 0, Dc_ = 0;
};

// A liquid that shrinks on heating (water below its density maximum) shares
// its (T, s) and (h, s) with other states: those flashes have no single answer.
bool ShrinksOnHeating(const State& state)
{
    if (state.q != -998)
        return false;
    auto p = [&](double T) { return TD(T, state.D).p; };
    return p(state.T * (1 + 1e-6)) < p(state.T * (1 - 1e-6));
}

TEST_P(RoundTrips, EveryFlashInvertsTheStatesOfTheOthers)
{
    const auto inverses = Inverses();
    for (const State& state : Grid()) {
        const bool ambiguous = ShrinksOnHeating(state);
        for (const auto& inverse : inverses) {
            const bool hs = std::string(inverse.name) == "HS";
            if ((!ambiguous || (std::string(inverse.name) != "TS" && !hs)) && (!hs || HasEnthalpyEntropyRoot(state)))
                Expect(state, inverse.name, inverse.run(state));
        }
    }
}

TEST_P(RoundTrips, SaturationAtPressureInvertsSaturationAtTemperature)
{
    for (int i = 0; i <= 8; ++i) {
        double T = fluid_.Tmin + 1 + (Tc_ - NearTc() - fluid_.Tmin - 1) * i / 8;
        double x[20] = { 1 }, xl[20], xv[20], p, Dl, Dv, back, Dl2, Dv2;
        int kph = 1, code;
        char herr[256];
        RoundTripLib().satt(&T, x, &kph, &p, &Dl, &Dv, xl, xv, &code, herr, 255);
        ASSERT_EQ(code, 0) << T << ": " << herr;
        RoundTripLib().satp(&p, x, &kph, &back, &Dl2, &Dv2, xl, xv, &code, herr, 255);
        ASSERT_EQ(code, 0) << p << ": " << herr;
        const double tolerance = Tc_ - T < 0.5 ? 1e-6 : 1e-8;
        EXPECT_NEAR(back, T, tolerance * T);
        EXPECT_NEAR(Dl2, Dl, 1e-6 * Dl) << T;
        EXPECT_NEAR(Dv2, Dv, 1e-6 * Dv) << T;
    }
}

INSTANTIATE_TEST_SUITE_P(Fluids, RoundTrips, ::testing::ValuesIn(AllFluids()), zmotest::CaseName());

} // namespace
