// PH and TP flashes of R134a per second against THERMdll, one evaluation of
// every property at (T, D), in the same run: a fixed random set of states,
// two thirds single-phase (Tmin + 1 K to Tmax, 10 kPa to 10 MPa), one third
// inside the dome.

#include "propengine/RefpropAbi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <string>
#include <vector>

namespace {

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
        std::vector<char> files(10000, '\0');
        const std::string path = std::string(ZMO_FLUID_FOLDER) + "/R134A.FLD";
        path.copy(files.data(), path.size());
        char mixing[256] = "hmx.bnc", reference[4] = "DEF", error[256];
        int nc = 1, code = 0;
        setup(&nc, files.data(), mixing, reference, &code, error, 10000, 255, 3, 255);
        if (code != 0) {
            std::fprintf(stderr, "bench_propengine: %s\n", error);
            std::exit(1);
        }
    }

    void* handle;
    decltype(&SETUPdll) setup;
    decltype(&THERMdll) therm;
    decltype(&TPFLSHdll) tpflsh;
    decltype(&TQFLSHdll) tqflsh;
    decltype(&PHFLSHdll) phflsh;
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

const std::vector<State>& States()
{
    static const std::vector<State> states = [] {
        std::mt19937 random(74);
        std::uniform_real_distribution<double> temperature(170.85, 455), logPressure(1, 4), dome(175, 370),
            quality(0.01, 0.99);
        std::vector<State> made;
        double x[20] = { 1 }, xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w, p;
        int code, basis = 1;
        char herr[256];
        while (made.size() < 3000) {
            if (made.size() % 3 == 2) {
                double T = dome(random), quality_ = quality(random);
                Lib().tqflsh(&T, &quality_, x, &basis, &p, &D, &Dl, &Dv, xl, xv, &e, &h, &s, &cv, &cp, &w, &code,
                    herr, 255);
                if (code == 0)
                    made.push_back({ T, p, D, h, true });
            } else {
                double T = temperature(random);
                p = std::pow(10.0, logPressure(random));
                Lib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
                if (code == 0)
                    made.push_back({ T, p, D, h, false });
            }
        }
        return made;
    }();
    return states;
}

void Therm(benchmark::State& run)
{
    const auto& states = States();
    double x[20] = { 1 }, p, e, h, s, cv, cp, w, hjt;
    size_t i = 0;
    for (auto _ : run) {
        State state = states[i++ % states.size()];
        Lib().therm(&state.T, &state.D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
        benchmark::DoNotOptimize(h);
    }
    run.SetItemsProcessed(run.iterations());
}

void TpFlash(benchmark::State& run)
{
    std::vector<State> single;
    for (const auto& state : States())
        if (!state.twoPhase)
            single.push_back(state);
    double x[20] = { 1 }, xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w;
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

enum class Phases { Both, Single, Two };

void PhFlash(benchmark::State& run, Phases phases)
{
    std::vector<State> chosen;
    for (const auto& state : States())
        if (phases == Phases::Both || state.twoPhase == (phases == Phases::Two))
            chosen.push_back(state);
    double x[20] = { 1 }, xl[20], xv[20], T, D, Dl, Dv, q, e, s, cv, cp, w;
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

void PhFlashAll(benchmark::State& run) { PhFlash(run, Phases::Both); }
void PhFlashSinglePhase(benchmark::State& run) { PhFlash(run, Phases::Single); }
void PhFlashTwoPhase(benchmark::State& run) { PhFlash(run, Phases::Two); }

BENCHMARK(Therm);
BENCHMARK(TpFlash);
BENCHMARK(PhFlashAll);
BENCHMARK(PhFlashSinglePhase);
BENCHMARK(PhFlashTwoPhase);

} // namespace

BENCHMARK_MAIN();
