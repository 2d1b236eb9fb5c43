#include "propengine/StabilityTest.h"
#include "propengine/PropertyError.h"

#include <cmath>

namespace propengine {

namespace {

constexpr int kRounds = 200;
constexpr double kStationary = 1e-10;
constexpr double kTrivial = 1e-5;
constexpr double kSplit = 1e-9;

} // namespace

StabilityTest::Trial StabilityTest::Run(double T, double p, const Composition& z, const std::vector<double>& d,
    const std::vector<double>& K, Phase phase) const
{
    const size_t n = z.size();
    std::vector<double> W(n);
    for (size_t i = 0; i < n; ++i)
        W[i] = phase == Phase::Vapor ? z[i] * K[i] : z[i] / K[i];
    Trial trial;
    trial.w.resize(n);
    double sum = 0;
    for (int round = 0; round < kRounds; ++round) {
        sum = 0;
        for (double value : W)
            sum += value;
        for (size_t i = 0; i < n; ++i)
            trial.w[i] = W[i] / sum;
        try {
            trial.D = densities_.Solve(T, p, trial.w, phase, trial.D);
        } catch (const PropertyError&) {
            return trial;
        }
        const PhaseFugacity phi = model_.Fugacity(T, trial.D, trial.w);
        double change = 0, distance = 0;
        for (size_t i = 0; i < n; ++i) {
            if (z[i] <= 0)
                continue;
            const double next = std::exp(d[i] - phi.lnPhi[i]);
            change = std::max(change, std::abs(std::log(next / W[i])));
            distance = std::max(distance, std::abs(std::log(trial.w[i] / z[i])));
            W[i] = next;
        }
        if (distance < kTrivial || !std::isfinite(change))
            return trial;
        if (change < kStationary)
            break;
    }
    sum = 0;
    for (double value : W)
        sum += value;
    trial.splits = sum > 1 + kSplit;
    return trial;
}

Stability StabilityTest::Test(double T, double p, const Composition& z, double feedD) const
{
    const size_t n = z.size();
    const PhaseFugacity feed = model_.Fugacity(T, feedD, z);
    std::vector<double> d(n, 0.0), K(n);
    for (size_t i = 0; i < n; ++i) {
        if (z[i] > 0)
            d[i] = std::log(z[i]) + feed.lnPhi[i];
        K[i] = equilibrium_.IdealVaporPressure(i, T) / p;
    }
    const Trial vapor = Run(T, p, z, d, K, Phase::Vapor);
    const Trial liquid = Run(T, p, z, d, K, Phase::Liquid);
    Stability result;
    result.stable = !vapor.splits && !liquid.splits;
    if (result.stable)
        return result;
    MixtureSaturation& start = result.start;
    start.T = T;
    start.p = p;
    start.xv = vapor.splits ? vapor.w : z;
    start.xl = liquid.splits ? liquid.w : z;
    start.Dv = vapor.splits ? vapor.D : feedD;
    start.Dl = liquid.splits ? liquid.D : feedD;
    return result;
}

} // namespace propengine
