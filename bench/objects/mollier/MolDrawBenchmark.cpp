// One live draw of a Mollier chart of R134A with its diagram built, two sets
// of six operating points computed from a record, numbered markers, the axes
// and the list of values, against a plain copy of the object surface to the
// page alone in the same run: what a scan costs beyond the copy it needs anyway.

#include "CountingRefProp.h"
#include "MolPointsFixture.h"
#include "calc/refprop/RefrigerantListing.h"
#include "objects/mollier/CMolObj.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using molbench::PointsFixture;

// The operating points come from the fixture's record, as a measurement's would.
class LiveChart : public CMolObj {
public:
    explicit LiveChart(PointsFixture& points)
        : m_points(points)
    {
    }
    void ComputeCh1Points(INT64 record) override { ComputeSet(record, 0, Ch1Points); }
    void ComputeCh2Points(INT64 record) override { ComputeSet(record, 1, Ch2Points); }

private:
    void ComputeSet(INT64 record, int set, std::vector<MolPoint>& result)
    {
        ComputePoints(record, &m_points.store, m_points.sets[set], 0, 0, 0, 0, -1, 0, result);
    }

    PointsFixture& m_points;
};

struct DrawFixture {
    DrawFixture()
        : chart(points)
    {
        molbench::LoadedBinding("bench_mollier_draw");
        ListRefrigerants(g_RefrigerantList);
        chart.SetTypeName(CMolObj::kTypeName);
        chart.DrawRect = RECT { 0, 0, 1000, 700 };
        chart.FldName = "R134A";
        chart.DigitDisp = 1;
        chart.DigitP = chart.DigitT = chart.DigitH = 1;
        chart.Ch1.PlotNumb = 1;
        chart.Ch2.PlotMark = 1;
        chart.Ch1.ChnInfs = points.sets[0];
        chart.Ch2.ChnInfs = points.sets[1];
        chart.RebuildFlag = 1;
        chart.Prepare(&chart.DrawRect, &dc);
    }
    void Draw()
    {
        DisplayDrawContext context;
        context.DisplayPoint = 0;
        chart.Draw(&dc, &context, 0);
    }
    void Flush() { chart.ObjectSurface->Flush(&dc); }

    PointsFixture points;
    LiveChart chart;
    win::Image image { 1001, 701 };
    win::CDC dc { image };
};

DrawFixture& Fixture()
{
    static auto* fixture = new DrawFixture;
    return *fixture;
}

bool ReportRatios()
{
    std::vector<zmobench::InterleavedPair> pairs;
    pairs.push_back({ "live draw / surface flush", [] { Fixture().Draw(); }, [] { Fixture().Flush(); } });
    zmobench::ReportInterleavedRatios("bench_mollier_draw", pairs);
    return true;
}

void LiveDraw(benchmark::State& run)
{
    DrawFixture& fixture = Fixture();
    for (auto _ : run)
        fixture.Draw();
}
BENCHMARK(LiveDraw)->Unit(benchmark::kMicrosecond);

void SurfaceFlush(benchmark::State& run)
{
    DrawFixture& fixture = Fixture();
    for (auto _ : run)
        fixture.Flush();
}
BENCHMARK(SurfaceFlush)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatios);
}
