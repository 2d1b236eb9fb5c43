/*
 * Fills a store with a single record holding two cycles of six points and offers two workloads
 * over it. The constructor sets the channel types, lays out the scan, sizes the store from that
 * layout and appends the record. Compute runs the chart's own point calculation on both sets,
 * while Flashes makes just the property calls; both read record 0 through the channel indexes kept
 * in sets.
 */
#include "MolPointsFixture.h"

#include "CountingRefProp.h"
#include "acquisition/record/ScanValues.h"
#include "model/ScanChannels.h"
#include "objects/mollier/CMolObj.h"

#include <benchmark/benchmark.h>

#include <mutex>

namespace molbench {

namespace {

constexpr int kChannels = 2 * 2 * kPointsPerSet;

} // namespace

PointsFixture::PointsFixture()
{
    condition.SetChannelCounts(kChannels, 0);
    for (int i = 0; i < kChannels; ++i)
        condition.GetChannel(i)->DataType = kScanDouble;
    scan.BuildLayout(ScanChannelsOf(condition));
    store.Init(10, kChannels, 0, condition.GetChannelList(), scan.GetScanRecordSize());
    const double pressures[kPointsPerSet] = { 0.3, 1.2, 1.2, 1.2, 0.3, 0.3 };
    const double temperatures[kPointsPerSet] = { 5, 70, 45, 0, -5, 0 };
    for (int set = 0; set < 2; ++set) {
        std::vector<MolChannelInfo>& points = sets[set];
        for (int i = 0; i < kPointsPerSet; ++i) {
            // Each point takes a neighbouring pressure and temperature channel: set 1, point 3
            // gives (6 + 3) * 2 = 18, so channels 18 and 19.
            const int first = (set * kPointsPerSet + i) * 2;
            scan.SetChannelValue(first, pressures[i] + 0.05 * set);
            scan.SetChannelValue(first + 1, temperatures[i]);
            points.push_back(MolChannelInfo { first, 3, first + 1, 0, i == 3 ? 1 : 0 });
        }
    }
    scan.SetTime(1000, 0);
    store.AppendRecord(scan);
}

void PointsFixture::Compute(CMolObj& chart)
{
    chart.ComputePoints(0, &store, sets[0], 0, 0, 0, 0, -1, 0, chart.Ch1Points);
    chart.ComputePoints(0, &store, sets[1], 0, 0, 0, 0, -1, 0, chart.Ch2Points);
}

void PointsFixture::Flashes(CountingRefProp& binding)
{
    std::lock_guard lock(binding.RefpropLock);
    binding.SetFluid("R134A");
    // h must outlive each pass: the RefH point is flashed from the enthalpy the point before it
    // left here.
    double h = 0, s = 0, v = 0, d = 0, t = 0;
    for (const std::vector<MolChannelInfo>& points : sets) {
        for (const MolChannelInfo& point : points) {
            int status = 0;
            const double p = store.GetValueAndStatus(0, point.ChnIdxP, status);
            if (point.RefH)
                binding.GetPropertiesPHAll(p, h, t, s, v, d);
            else
                binding.GetPropertiesTPAll(store.GetValueAndStatus(0, point.ChnIdxT, status), p, h, s, v, d);
        }
    }
    benchmark::DoNotOptimize(h);
}

} // namespace molbench
