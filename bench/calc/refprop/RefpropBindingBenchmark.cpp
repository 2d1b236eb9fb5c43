// GetPropertiesPH of R134A per second through the binding (conversions,
// WMOLdll, the error hand-back) against PHFLSHdll called directly on the
// same states, single-phase and inside the dome.

#include "calc/refprop/CRefPropObj.h"
#include "support/BenchmarkMain.h"
#include "win/system/DynamicLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One point in the binding's units. DirectPHFLSH reuses the type for its converted copies, where p
// is in kPa and h in J/mol.
struct State {
    double p; // MPa
    double h; // kJ/kg
};

void Bind(CRefPropObj& binding)
{
    if (!binding.LoadLibrary()) {
        std::fprintf(stderr, "bench_refprop_binding: no library in %s\n", ZMO_REFPROP_FOLDER);
        std::exit(1);
    }
    binding.SetFluid("R134A");
    // SetFluid's outcome is read from the binding's last error. Stopping here keeps a failed setup
    // from being timed.
    if (binding.GetLastError() != 0) {
        std::fprintf(stderr, "bench_refprop_binding: %s\n", binding.GetLastErrorText().c_str());
        std::exit(1);
    }
}

// The statics are initialised once, in the order written, on the first call: environment variable,
// then binding, then library and fluid. Reordering them would make the binding before its folder
// is known.
CRefPropObj& Binding()
{
    // The library folder is read when the binding is made.
    static const int prefix = setenv("RPPrefix", ZMO_REFPROP_FOLDER, 1);
    static CRefPropObj binding;
    static const bool bound = (Bind(binding), true);
    (void)prefix;
    (void)bound;
    return binding;
}

const std::vector<State>& States()
{
    static const std::vector<State> states = [] {
        std::vector<State> made;
        // 17 temperatures by 10 pressures (0.1 to 2.8 MPa) give 170 states.
        for (double t = -40; t <= 120; t += 10)
            for (double p = 0.1; p <= 3.0; p += 0.3) {
                double h = 0, s = 0, v = 0;
                Binding().GetPropertiesTP(t, p, h, s, v);
                made.push_back({ p, h });
            }
        return made;
    }();
    return states;
}

void BindingPH(benchmark::State& run)
{
    CRefPropObj& binding = Binding();
    std::size_t index = 0;
    for (auto _ : run) {
        // Steps through the states in turn and wraps round, so no single state decides the figure.
        const State& state = States()[index++ % States().size()];
        double t = 0, s = 0, v = 0;
        int ierr = 0;
        binding.GetPropertiesPH(state.p, state.h, t, s, v, &ierr);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BindingPH);

void DirectPHFLSH(benchmark::State& run)
{
    // Called for its effect: it loads the library and sets R134A. The direct calls below do no
    // setup of their own and depend on it.
    Binding();
    win::DynamicLibrary library;
    if (!library.Load(std::string(ZMO_REFPROP_FOLDER) + "/libRefprop.so"))
        run.SkipWithError(library.LastError().c_str());
    const auto wmol = reinterpret_cast<decltype(&WMOLdll)>(library.Symbol("WMOLdll"));
    const auto phflsh = reinterpret_cast<decltype(&PHFLSHdll)>(library.Symbol("PHFLSHdll"));
    // A pure fluid: mole fraction 1 for the first component, 0 for the other 19.
    double x[20] = { 1 }, xl[20], xv[20], m = 0;
    wmol(x, &m);
    // Converted before the timing, so the direct side pays for no conversion: 0.1 MPa becomes 100
    // kPa, and 400 kJ/kg at about 102 g/mol becomes about 40,800 J/mol.
    std::vector<State> molar;
    for (const State& state : States())
        molar.push_back({ state.p * 1000, state.h * m });
    std::size_t index = 0;
    char herr[256];
    for (auto _ : run) {
        State& state = molar[index++ % molar.size()];
        double t, D, Dl, Dv, q, e, s, cv, cp, w;
        int ierr = 0;
        // Fortran calling convention: arguments go by address, and the trailing 255 is the length
        // of the herr text, passed by value.
        phflsh(&state.p, &state.h, x, &t, &D, &Dl, &Dv, xl, xv, &q, &e, &s, &cv, &cp, &w, &ierr, herr, 255);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(DirectPHFLSH);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
