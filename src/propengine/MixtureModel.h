#pragma once
// The multi-fluid model of a mixture: the components' own equations at the
// composition's reduced variables, each pair's reducing functions and
// departure function, and the fugacities from the analytic composition
// derivatives of n alphar. Compositions are mole fractions summing to 1.

#include "propengine/DepartureFunction.h"
#include "propengine/MixingRules.h"
#include "propengine/PureFluid.h"
#include "propengine/ThermoState.h"

#include <string>
#include <vector>

namespace propengine {

using Composition = std::vector<double>;

// One phase at (T, D, x): its pressure, dp/dD and ln phi_i.
struct PhaseFugacity {
    double p = 0;
    double dpdD = 0;
    std::vector<double> lnPhi;
};

// The same with its slopes at (T, D, x), the mole fractions taken as
// independent: by ln T and by ln D (the others held) and by each x_j.
struct PhaseFugacitySlopes {
    PhaseFugacity at;
    std::vector<double> lnPhiByLnT;
    std::vector<double> lnPhiByLnD;
    std::vector<double> lnPhiByX; // [i * n + j]: d ln phi_i / d x_j
    double pByLnT = 0;
    double pByLnD = 0;
    std::vector<double> pByX;
};

class MixtureModel {
public:
    // files: the components' file names, matched without case to the pairs'.
    MixtureModel(const std::vector<FluidData>& fluids, const std::vector<std::string>& files,
        const MixingRuleData& rules);

    size_t Count() const { return components_.size(); }
    const PureFluid& Component(size_t i) const { return components_[i]; }
    // "R32.FLD/NITROGEN.FLD" for each pair the mixing rules lack.
    const std::vector<std::string>& MissingPairs() const { return missing_; }

    double R(const Composition& x) const;
    double MolarMass(const Composition& x) const;
    // The reducing temperature and volume (1 / density) and their
    // derivatives by each mole fraction, the others held.
    struct Reducing {
        double T = 0;
        double v = 0;
        std::vector<double> dT;
        std::vector<double> dv;
    };
    Reducing ReducingOf(const Composition& x) const;

    HelmholtzDerivatives Residual(double T, double D, const Composition& x) const;
    ThermoState State(double T, double D, const Composition& x) const;
    void PressureSlope(double T, double D, const Composition& x, double& p, double& dpdD) const;
    PhaseFugacity Fugacity(double T, double D, const Composition& x) const;
    // out's vectors keep their storage from one call to the next.
    void FugacitySlopes(double T, double D, const Composition& x, PhaseFugacitySlopes& out) const;

private:
    // K x_a x_b (x_a + x_b) / (beta^2 x_a + x_b), for T and for v.
    struct PairTerm {
        double K = 0;
        double beta2 = 1;
        void Add(double xa, double xb, double& value, double& da, double& db) const;
        double Value(double xa, double xb) const;
        // The second derivatives by x_a, x_b.
        void AddSecond(double xa, double xb, double& aa, double& ab, double& bb) const;
    };
    struct Pair {
        size_t a = 0;
        size_t b = 0;
        PairTerm T;
        PairTerm v;
        double F = 0;
        int departure = -1;
    };

    void AddPair(size_t i, size_t j, const std::vector<std::string>& files, const MixingRuleData& rules);
    // The reducing temperature and volume alone: no derivatives, no allocation.
    void ReducingValues(const Composition& x, double& T, double& v) const;
    // alphar and, per component, d alphar / d x_i.
    HelmholtzDerivatives ResidualWithSlopes(double tau, double delta, const Composition& x,
        std::vector<double>* slopes) const;
    // The same with each d alphar / d x_i's delta and tau derivatives
    // (scaled as HelmholtzDerivatives) and the second derivatives by x_i, x_j.
    struct CompositionSlopes {
        std::vector<double> a, d, t, second;
    };
    HelmholtzDerivatives ResidualWithSecondSlopes(
        double tau, double delta, const Composition& x, CompositionSlopes& slopes) const;
    // The reducing temperature's and volume's second derivatives, [i * n + j].
    void ReducingSecond(const Composition& x, std::vector<double>& T, std::vector<double>& v) const;

    std::vector<PureFluid> components_;
    std::vector<DepartureFunction> departures_;
    std::vector<Pair> pairs_;
    std::vector<std::string> missing_;
};

} // namespace propengine
