// The background lines of a Mollier chart of R134A on a 1000 x 700 plot,
// computed family by family at qualities 0, 1 and 2 over the build's own
// property library, against the same property calls made one after the
// other in a plain loop. Each benchmark reports the calls of one run.
// Arguments: diagram (0 p-h, 1 T-s), quality, family (0 critical point,
// 1 saturation, 2 isotherms or isobars, 3 isentropes or isenthalps,
// 4 lines of constant density).

#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/CMolObj.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The binding that counts the calls of the chart and, while asked to, keeps
// each one to be made again in a plain loop.
class CountingRefProp : public CRefPropObj {
    template <typename Call, typename Again>
    auto Noted(const Call& call, const Again& again)
    {
        ++calls;
        if (recording != nullptr)
            recording->push_back([again] { again(); });
        return call();
    }

public:
    long calls = 0;
    std::vector<std::function<void()>>* recording = nullptr;

    double GetTemperatureHS(double h, double s, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetTemperatureHS(h, s, ierr, herr); },
            [this, h, s] { return CRefPropObj::GetTemperatureHS(h, s); });
    }
    double GetEnthalpyPD(double p, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyPD(p, d, ierr, herr); },
            [this, p, d] { return CRefPropObj::GetEnthalpyPD(p, d); });
    }
    double GetEnthalpyTP(double t, double p, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyTP(t, p, ierr, herr); },
            [this, t, p] { return CRefPropObj::GetEnthalpyTP(t, p); });
    }
    double GetEnthalpyPSFlash(double p, double s, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEnthalpyPSFlash(p, s, ierr, herr); },
            [this, p, s] { return CRefPropObj::GetEnthalpyPSFlash(p, s); });
    }
    double GetEntropyTD(double t, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyTD(t, d, ierr, herr); },
            [this, t, d] { return CRefPropObj::GetEntropyTD(t, d); });
    }
    double GetEntropyPD(double p, double d, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyPD(p, d, ierr, herr); },
            [this, p, d] { return CRefPropObj::GetEntropyPD(p, d); });
    }
    double GetEntropyTP(double t, double p, int* ierr, std::string* herr) override
    {
        return Noted([=, this] { return CRefPropObj::GetEntropyTP(t, p, ierr, herr); },
            [this, t, p] { return CRefPropObj::GetEntropyTP(t, p); });
    }
    void GetSaturatedLiquidAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedLiquidAtT(t, p, d, h, s, ierr, herr); }, [this, t] {
            double p = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedLiquidAtT(t, p, d, h, s);
        });
    }
    void GetSaturatedVaporAtT(
        double t, double& p, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedVaporAtT(t, p, d, h, s, ierr, herr); }, [this, t] {
            double p = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedVaporAtT(t, p, d, h, s);
        });
    }
    void GetSaturatedLiquidAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedLiquidAtP(p, t, d, h, s, ierr, herr); }, [this, p] {
            double t = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedLiquidAtP(p, t, d, h, s);
        });
    }
    void GetSaturatedVaporAtP(
        double p, double& t, double& d, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturatedVaporAtP(p, t, d, h, s, ierr, herr); }, [this, p] {
            double t = 0, d = 0, h = 0, s = 0;
            CRefPropObj::GetSaturatedVaporAtP(p, t, d, h, s);
        });
    }
    void GetSaturationBothAtT(double t, SaturationPair& result, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationBothAtT(t, result, ierr, herr); }, [this, t] {
            SaturationPair pair;
            CRefPropObj::GetSaturationBothAtT(t, pair);
        });
    }
    void GetSaturationBoth(double p, SaturationPair& result, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationBoth(p, result, ierr, herr); }, [this, p] {
            SaturationPair pair;
            CRefPropObj::GetSaturationBoth(p, pair);
        });
    }
    int GetSaturationAtH(
        double h, int phase, std::array<SaturationRoot, 2>& roots, int* ierr, std::string* herr) override
    {
        return Noted([&, this] { return CRefPropObj::GetSaturationAtH(h, phase, roots, ierr, herr); }, [this, h, phase] {
            std::array<SaturationRoot, 2> found {};
            return CRefPropObj::GetSaturationAtH(h, phase, found);
        });
    }
    void GetSaturationAtS(double s, double& p, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationAtS(s, p, ierr, herr); }, [this, s] {
            double p = 0;
            CRefPropObj::GetSaturationAtS(s, p);
        });
    }
    void GetSaturationAtD(double d, double& t, double& p, double& h, double& s, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetSaturationAtD(d, t, p, h, s, ierr, herr); }, [this, d] {
            double t = 0, p = 0, h = 0, s = 0;
            CRefPropObj::GetSaturationAtD(d, t, p, h, s);
        });
    }
    void GetCriticalPoint(double& t, double& p, double& d, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetCriticalPoint(t, p, d, ierr, herr); }, [this] {
            double t = 0, p = 0, d = 0;
            CRefPropObj::GetCriticalPoint(t, p, d);
        });
    }
    void GetLimits(double& tmin, double& tmax, double& pmax, double& dmax, int* ierr, std::string* herr) override
    {
        Noted([&, this] { CRefPropObj::GetLimits(tmin, tmax, pmax, dmax, ierr, herr); }, [this] {
            double tmin = 0, tmax = 0, pmax = 0, dmax = 0;
            CRefPropObj::GetLimits(tmin, tmax, pmax, dmax);
        });
    }

};

CountingRefProp& Binding()
{
    static CountingRefProp* binding = [] {
        setenv("RPPrefix", ZMO_REFPROP_FOLDER, 1);
        auto* made = new CountingRefProp;
        if (!made->LoadLibrary()) {
            std::fprintf(stderr, "bench_mollier_lines: no library in %s\n", ZMO_REFPROP_FOLDER);
            std::exit(1);
        }
        made->SetFluid("R134A");
        if (made->GetLastError() != 0) {
            std::fprintf(stderr, "bench_mollier_lines: %s\n", made->GetLastErrorText().c_str());
            std::exit(1);
        }
        SetRefPropObj(made);
        return made;
    }();
    return *binding;
}

using Step = void (CMolObj::*)();
constexpr std::array<std::array<Step, 5>, 2> kSteps { {
    { &CMolObj::RunPrepareDiagramPH, &CMolObj::RunBuildSaturationPH, &CMolObj::RunBuildIsoTPLinesPH,
        &CMolObj::RunBuildIsoHSLinesPH, &CMolObj::RunBuildIsoVolLinesPH },
    { &CMolObj::RunPrepareDiagramTS, &CMolObj::RunBuildSaturationTS, &CMolObj::RunBuildIsoTPLinesTS,
        &CMolObj::RunBuildIsoHSLinesTS, &CMolObj::RunBuildIsoVolLinesTS },
} };

// A chart with R134A's built-in defaults of the diagram, its critical point computed.
std::unique_ptr<CMolObj> MakeChart(int diagram, int quality)
{
    Binding();
    const RefrigerantEntry defaults = InitChartRanges();
    auto chart = std::make_unique<CMolObj>();
    chart->PlotRect = RECT { 0, 0, 1000, 700 };
    chart->Diagram = diagram;
    chart->Quality = quality;
    chart->TakeRanges(diagram == 0 ? defaults.ph : defaults.ts);
    chart->YsclLog = diagram == 0 ? 1 : 0;
    chart->XsclLog = 0;
    ((*chart).*kSteps[static_cast<std::size_t>(diagram)][0])();
    return chart;
}

Step FamilyStep(const benchmark::State& run)
{
    return kSteps[static_cast<std::size_t>(run.range(0))][static_cast<std::size_t>(run.range(2))];
}

void ChartFamily(benchmark::State& run)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    const Step step = FamilyStep(run);
    CountingRefProp& binding = Binding();
    binding.calls = 0;
    for (auto _ : run)
        ((*chart).*step)();
    run.counters["calls"] = static_cast<double>(binding.calls) / static_cast<double>(run.iterations());
}

void PlainLoop(benchmark::State& run)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    CountingRefProp& binding = Binding();
    std::vector<std::function<void()>> calls;
    binding.recording = &calls;
    ((*chart).*FamilyStep(run))();
    binding.recording = nullptr;
    for (auto _ : run)
        for (const std::function<void()>& call : calls)
            call();
    run.counters["calls"] = static_cast<double>(calls.size());
}

void EveryFamily(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "diagram", "quality", "family" })->Unit(benchmark::kMillisecond)->MinTime(0.2);
    for (int diagram = 0; diagram < 2; ++diagram)
        for (int quality = 0; quality < 3; ++quality)
            for (int family = 0; family < 5; ++family)
                benchmark->Args({ diagram, quality, family });
}

BENCHMARK(ChartFamily)->Apply(EveryFamily);
BENCHMARK(PlainLoop)->Apply(EveryFamily);

} // namespace

BENCHMARK_MAIN();
