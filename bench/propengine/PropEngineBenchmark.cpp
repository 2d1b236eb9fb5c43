// PH and TP flashes, transport properties (TRNPRPdll) and saturation by
// enthalpy and entropy (SATHdll, SATSdll) per second against THERMdll, one
// evaluation of every property at (T, D), in the same run, for R134a and for
// the blend R410A as a mixture of R32 and R125: a fixed random set of states
// per fluid, two thirds single-phase (Tmin + 1 K to Tmax, 10 kPa to 10 MPa),
// one third inside the dome. Before Google Benchmark's runs the calls are
// timed interleaved with THERMdll and reported as ratios, median [range].

#include "propengine/RefpropAbi.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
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
        sath = reinterpret_cast<decltype(&SATHdll)>(dlsym(handle, "SATHdll"));
        sats = reinterpret_cast<decltype(&SATSdll)>(dlsym(handle, "SATSdll"));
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
    decltype(&SATHdll) sath;
    decltype(&SATSdll) sats;
};

Library& Lib()
{
    static Library library;
    return library;
}

struct State {
    double T, p, D, h, s;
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
                made.push_back({ T, p, D, h, s, true });
        } else {
            double T = temperature(random);
            p = std::pow(10.0, logPressure(random));
            Lib().tpflsh(&T, &p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
            if (code == 0 && (q < 0 || q > 1))
                made.push_back({ T, p, D, h, s, false });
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

// The saturated states of the fluid's bubble (kph 1) or dew line (kph 2)
// inside its dome's range, by enthalpy and entropy.
std::vector<State> SaturatedStates(const Fluid& fluid, int kph)
{
    Lib().Setup(fluid);
    std::vector<State> made;
    double x[20], xl[20], xv[20], p, D, Dl, Dv, e, h, s, cv, cp, w;
    std::copy(fluid.x, fluid.x + 20, x);
    int code, basis = 1;
    char herr[256];
    constexpr int kSaturatedCount = 40;
    for (int i = 0; i < kSaturatedCount; ++i) {
        double T = fluid.domeLow + (fluid.domeHigh - fluid.domeLow) * (i + 0.5) / kSaturatedCount;
        double q = kph == 1 ? 0 : 1;
        Lib().tqflsh(&T, &q, x, &basis, &p, &D, &Dl, &Dv, xl, xv, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
        if (code == 0)
            made.push_back({ T, p, D, h, s, true });
    }
    return made;
}

// One call a run, each on the next state of its list.
class Cycling {
public:
    explicit Cycling(std::vector<State> states) : states_(std::move(states)) {}
    const State& Next() { return states_[next_++ % states_.size()]; }

private:
    std::vector<State> states_;
    size_t next_ = 0;
};

zmobench::InterleavedPair AgainstTherm(
    const std::string& name, const Fluid& fluid, std::vector<State> states, std::function<void(const State&)> call)
{
    auto ours = std::make_shared<Cycling>(std::move(states));
    auto anchor = std::make_shared<Cycling>(States(fluid));
    return { name + " / THERM",
        [ours, call, &fluid] {
            Lib().Setup(fluid);
            call(ours->Next());
        },
        [anchor, &fluid] {
            Lib().Setup(fluid);
            State state = anchor->Next();
            double x[20], p, e, h, s, cv, cp, w, hjt;
            std::copy(fluid.x, fluid.x + 20, x);
            Lib().therm(&state.T, &state.D, x, &p, &e, &h, &s, &cv, &cp, &w, &hjt);
            benchmark::DoNotOptimize(h);
        } };
}

std::vector<State> Chosen(const Fluid& fluid, Phases phases)
{
    std::vector<State> chosen;
    for (const auto& state : States(fluid))
        if (phases == Phases::Both || state.twoPhase == (phases == Phases::Two))
            chosen.push_back(state);
    return chosen;
}

void CallTp(const Fluid& fluid, State state)
{
    double x[20], xl[20], xv[20], D, Dl, Dv, q, e, h, s, cv, cp, w;
    std::copy(fluid.x, fluid.x + 20, x);
    int code;
    char herr[256];
    Lib().tpflsh(&state.T, &state.p, x, &D, &Dl, &Dv, xl, xv, &q, &e, &h, &s, &cv, &cp, &w, &code, herr, 255);
    benchmark::DoNotOptimize(D);
}

void CallPh(const Fluid& fluid, State state)
{
    double x[20], xl[20], xv[20], T, D, Dl, Dv, q, e, s, cv, cp, w;
    std::copy(fluid.x, fluid.x + 20, x);
    int code;
    char herr[256];
    Lib().phflsh(&state.p, &state.h, x, &T, &D, &Dl, &Dv, xl, xv, &q, &e, &s, &cv, &cp, &w, &code, herr, 255);
    benchmark::DoNotOptimize(T);
}

void CallTransport(const Fluid& fluid, State state)
{
    double x[20], eta, tcx;
    std::copy(fluid.x, fluid.x + 20, x);
    int code;
    char herr[256];
    Lib().trnprp(&state.T, &state.D, x, &eta, &tcx, &code, herr, 255);
    benchmark::DoNotOptimize(eta);
}

void CallSaturated(const Fluid& fluid, State state, int kph, bool byEntropy)
{
    double x[20], t1, p1, D1, t2, p2, D2, t3, p3, D3;
    std::copy(fluid.x, fluid.x + 20, x);
    int nroot, k1, k2, k3, code;
    char herr[256];
    if (byEntropy)
        Lib().sats(&state.s, x, &kph, &nroot, &k1, &t1, &p1, &D1, &k2, &t2, &p2, &D2, &k3, &t3, &p3, &D3, &code, herr,
            255);
    else
        Lib().sath(&state.h, x, &kph, &nroot, &k1, &t1, &p1, &D1, &k2, &t2, &p2, &D2, &code, herr, 255);
    benchmark::DoNotOptimize(t1);
}

// One report a fluid: a set-up between two runs would drop the mixture's
// kept saturation lines.
bool ReportRatios()
{
    for (const Fluid* fluid : { &kR134a, &kR410a }) {
        std::vector<zmobench::InterleavedPair> pairs;
        const std::string name = fluid == &kR134a ? "R134a" : "R410A";
        const Fluid& f = *fluid;
        pairs.push_back(AgainstTherm(name + " TP flash", f, SinglePhase(f), [&f](const State& st) { CallTp(f, st); }));
        pairs.push_back(AgainstTherm(name + " PH flash all", f, Chosen(f, Phases::Both),
            [&f](const State& st) { CallPh(f, st); }));
        pairs.push_back(AgainstTherm(name + " PH flash 1-phase", f, Chosen(f, Phases::Single),
            [&f](const State& st) { CallPh(f, st); }));
        pairs.push_back(AgainstTherm(name + " PH flash 2-phase", f, Chosen(f, Phases::Two),
            [&f](const State& st) { CallPh(f, st); }));
        pairs.push_back(
            AgainstTherm(name + " transport", f, SinglePhase(f), [&f](const State& st) { CallTransport(f, st); }));
        for (int kph : { 1, 2 }) {
            const std::string line = kph == 1 ? " bubble" : " dew";
            pairs.push_back(AgainstTherm(name + " SATH" + line, f, SaturatedStates(f, kph),
                [&f, kph](const State& st) { CallSaturated(f, st, kph, false); }));
            pairs.push_back(AgainstTherm(name + " SATS" + line, f, SaturatedStates(f, kph),
                [&f, kph](const State& st) { CallSaturated(f, st, kph, true); }));
        }
        zmobench::ReportInterleavedRatios(("bench_propengine " + name + ": each call against THERMdll").c_str(), pairs);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatios);
}
