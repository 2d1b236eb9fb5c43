#pragma once
// The saturation line sampled from Tmin to Tc once per fluid, and the
// searches along it: the saturation state of a density, of an enthalpy and of
// an entropy, each root with its phase.

#include "propengine/FlashResult.h"
#include "propengine/PureFluid.h"
#include "propengine/SaturationSolver.h"

#include <vector>

namespace propengine {

struct SaturationRoot {
    int phase = 0;  // 1 saturated liquid, 2 saturated vapour
    double T = 0;
    double p = 0;
    double D = 0;
};

class SaturationCurve {
public:
    explicit SaturationCurve(const PureFluid& fluid);

    struct Sample {
        SaturationState state;
        ThermoState liquid;
        ThermoState vapor;
    };
    const std::vector<Sample>& Samples() const { return samples_; }

    // The saturation state at p interpolated between the samples in ln p: a
    // start value, and a first answer to which side of the dome a state lies.
    // False outside the sampled pressures.
    bool Estimate(double p, Sample& estimate) const;

    // The saturated state whose liquid (D > Dc) or vapour density is D.
    // PropertyError 161 outside the saturated densities at Tmin.
    SaturationRoot AtDensity(double D) const;
    // Every saturated state of that enthalpy or entropy on the branches phase
    // asks for (0 both, 1 liquid, 2 vapour), by rising temperature.
    std::vector<SaturationRoot> AtCaloric(Caloric kind, double value, int phase) const;

private:
    double BranchPressure(const SaturationState& state, bool liquid) const;
    double BranchValue(double T, Caloric kind, bool liquid, SaturationState& state) const;
    SaturationRoot Refine(Caloric kind, double value, bool liquid, double lo, double hi) const;

    const PureFluid& fluid_;
    SaturationSolver solver_;
    std::vector<Sample> samples_;
};

} // namespace propengine
