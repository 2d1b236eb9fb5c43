// PH and TP flashes and transport properties (TRNPRPdll) per second against
// THERMdll, one evaluation of every property at (T, D), in the same run, for
// R134a and for the blend R410A as a mixture of R32 and R125: a fixed random set of states per fluid, two
// thirds single-phase (Tmin + 1 K to Tmax, 10 kPa to 10 MPa), one third
// inside the dome.

#include "propengine/RefpropAbi.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A fluid of the runs: its files, composition and ranges of states.
struct Fluid {
    const char* files[2];
    int components;
    double x[20];
    double Tlow, Thigh, domeLow, domeHigh;
};

const Fluid kR134a { { "R134A.FLD" }, 1, { 1 }, 170.85, 455, 175, 370 };
const Fluid kR410a { { "R32.FLD", "R125.FLD" }, 2, { 0.697614699375863, 0.302385300624138 }, 173.52, 435, 200, 335 };

struct Library {
    Library() : handle(dlopen(ZMO_REFPROP_LIBRARY, RTLD_NOW | RTLD_LOCAL))
    {
        if (!handle) {
            std::fprintf(stderr, "bench_propengine: %s\n", dlerror());
            std::exit(1);
        }
        setup = reinterpret_cast<decltype(&SETUPdll)>(dlsym(handle, "SETUPdll"));
        therm = reinterpret_cast<decltype(&THERMdll)>(dlsym(handle, "THERMdll"));
        tpflsh = reinterpret_cast<decltype(&TPFLSHdll)>(dlsym(handle, "TPFLSHdll"));
        tqflsh = reinterpret_cast<decltype(&TQFLSHdll)>(dlsym(handle, "TQFLSHdll"));
        phflsh = reinterpret_cast<decltype(&PHFLSHdll)>(dlsym(handle, "PHFLSHdll"));
        trnprp = reinterpret_cast<decltype(&TRNPRPdll)>(dlsym(handle, "TRNPRPdll"));
    }

    void Setup(const Fluid& fluid)
    {
        if (current == &fluid)
            return;
        std::vector<char> files(10000, '\0');
        std::string list;
        for (int i = 0; i < fluid.components; ++i)
            list += std::string(ZMO_FLUID_FOLDER) + "/" + fluid.files[i] + "|";
        list.copy(files.data(), list.size());
        char mixing[256] = "", reference[4] = "DEF", error[256];
        const std::string rules = std::string(ZMO_FLUID_FOLDER) + "/hmx.bnc";
        rules.copy(mixing, 255);
        int nc = fluid.components, code = 0;
        setup(&nc, files.data(), mixing, reference, &code, error, 10000, 255, 3, 255);
        if (code != 0) {
            std::fprintf(stderr, "bench_propengine: %s\n", error);
            std::exit(1);
        }
        current = &fluid;
    }

    void* handle;
    const Fluid* current = nullptr;
    decltype(&SETUPdll) setup;
    decltype(&THERMdll) therm;
    decltype(&TPFLSHdll) tpflsh;
    decltype(&TQFLSHdll) tqflsh;
    decltype(&PHFLSHdll) phflsh;
    decltype(&TRNPRPdll) trnprp;
};

Library& Lib()
{
    static Library library;
    return library;
}

struct State {
    double T, p, D, h;
    bool twoPhase;
};

std::vector<State> MakeStates(const Fluid& fluid)
{
    Lib().Setup(fluid);
    std::mt19937 random(74);
    std::uniform_real_distribution<double> temperature(fluid.Tlow, fluid.Thigh), logPressure(1, 4),
        dome(fluid.domeLow, fluid.domeHigh), quality(0.01, 0.99);
    std::vector<State> made;
    double x[20], xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w, p;
    std::copy(fluid.x, fluid.x + 20, x);
    int code, basis = 1;
    char herr[256];
    while (made.size() < 3000) {
        if (made.size() % 3 == 2) {
            double T = dome(random), quality_ = quality(random);
            Lib().tqflsh(&T, &quality_, x, &basis, &p, &D, &Dl, &Dv, xl, xv, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
            if (code == 0)
                made.push_back({ T, p, D, h, true });
        } else {
            double T = temperature(random);
            p = std::pow(10.0, logPressure(random));
            Lib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
            if (code == 0 && (q < 0 || q > 1))
                made.push_back({ T, p, D, h, false });
        }
    }
    return made;
}

const std::vector<State>& States(const Fluid& fluid)
{
    static const std::vector<State> r134a = MakeStates(kR134a);
    static const std::vector<State> r410a = MakeStates(kR410a);
    Lib().Setup(fluid);
    return &fluid == &kR134a ? r134a : r410a;
}

void Therm(benchmark::State& run, const Fluid& fluid)
{
    const auto& states = States(fluid);
    double x[20], p, e, h, s, cv, cp, w, hjt;
    std::copy(fluid.x, fluid.x + 20, x);
    size_t i = 0;
    for (auto _ : run) {
        State state = states[i++ % states.size()];
        Lib().therm(&state.T, &state.D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
        benchmark::DoNotOptimize(h);
    }
    run.SetItemsProcessed(run.iterations());
}

std::vector<State> SinglePhase(const Fluid& fluid)
{
    std::vector<State> single;
    for (const auto& state : States(fluid))
        if (!state.twoPhase)
            single.push_back(state);
    return single;
}

void TpFlash(benchmark::State& run, const Fluid& fluid)
{
    const std::vector<State> single = SinglePhase(fluid);
    double x[20], xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w;
    std::copy(fluid.x, fluid.x + 20, x);
    int code;
    char herr[256];
    size_t i = 0;
    for (auto _ : run) {
        State state = single[i++ % single.size()];
        Lib().tpflsh(&state.T, &state.p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
        benchmark::DoNotOptimize(D);
    }
    run.SetItemsProcessed(run.iterations());
}

// Single-phase states only: inside the dome the call answers a code alone.
void TransportProperties(benchmark::State& run, const Fluid& fluid)
{
    const std::vector<State> single = SinglePhase(fluid);
    double x[20], eta, tcx;
    std::copy(fluid.x, fluid.x + 20, x);
    int code, failures = 0;
    char herr[256];
    size_t i = 0;
    for (auto _ : run) {
        State state = single[i++ % single.size()];
        Lib().trnprp(&state.T, &state.D, x, &eta, &tcx, &code, herr, 255);
        failures += code > 0;
        benchmark::DoNotOptimize(eta);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["failures"] = failures;
}

enum class Phases { Both, Single, Two };

void PhFlash(benchmark::State& run, const Fluid& fluid, Phases phases)
{
    std::vector<State> chosen;
    for (const auto& state : States(fluid))
        if (phases == Phases::Both || state.twoPhase == (phases == Phases::Two))
            chosen.push_back(state);
    double x[20], xl[20], xv[20], T, D, Dl, Dv, q, e, s, cv, cp, w;
    std::copy(fluid.x, fluid.x + 20, x);
    int code, failures = 0;
    char herr[256];
    size_t i = 0;
    for (auto _ : run) {
        State state = chosen[i++ % chosen.size()];
        Lib().phflsh(&state.p, &state.h, x, &T, &D, &Dl, &Dv, xl, xv, &q, &e, &s, &cv, &cp, &w, &code, herr, 255);
        failures += code > 0;
        benchmark::DoNotOptimize(T);
    }
    run.SetItemsProcessed(run.iterations());
    run.counters["failures"] = failures;
}

void PhFlashAll(benchmark::State& run, const Fluid& fluid) { PhFlash(run, fluid, Phases::Both); }
void PhFlashSinglePhase(benchmark::State& run, const Fluid& fluid) { PhFlash(run, fluid, Phases::Single); }
void PhFlashTwoPhase(benchmark::State& run, const Fluid& fluid) { PhFlash(run, fluid, Phases::Two); }

BENCHMARK_CAPTURE(Therm, R134a, kR134a);
BENCHMARK_CAPTURE(TpFlash, R134a, kR134a);
BENCHMARK_CAPTURE(PhFlashAll, R134a, kR134a);
BENCHMARK_CAPTURE(PhFlashSinglePhase, R134a, kR134a);
BENCHMARK_CAPTURE(PhFlashTwoPhase, R134a, kR134a);
BENCHMARK_CAPTURE(TransportProperties, R134a, kR134a);
BENCHMARK_CAPTURE(Therm, R410A, kR410a);
BENCHMARK_CAPTURE(TpFlash, R410A, kR410a);
BENCHMARK_CAPTURE(PhFlashAll, R410A, kR410a);
BENCHMARK_CAPTURE(PhFlashSinglePhase, R410A, kR410a);
BENCHMARK_CAPTURE(PhFlashTwoPhase, R410A, kR410a);
BENCHMARK_CAPTURE(TransportProperties, R410A, kR410a);

} // namespace

BENCHMARK_MAIN();
