#pragma once
// The critical point of a mixture's composition by the criteria of
// Heidemann and Khalil: at (T, V) the Hessian of the Helmholtz energy in the
// amounts has a zero eigenvalue, and the cubic form along its eigenvector
// vanishes. The Hessian comes from differences of the analytic fugacities.

#include "propengine/MixtureModel.h"

namespace propengine {

struct MixtureCriticalPoint {
    double T = 0;
    double p = 0;
    double D = 0;
    // False: the search failed and the state is the composition's reducing
    // (pseudo-critical) one.
    bool found = false;
};

class MixtureCritical {
public:
    explicit MixtureCritical(const MixtureModel& model) : model_(model) {}

    MixtureCriticalPoint Find(const Composition& z) const;

private:
    // ln f_i at (T, the amounts n in the volume 1 / D of one mole of z).
    std::vector<double> LnFugacities(double T, double V, const std::vector<double>& n) const;
    // The least eigenvalue of the scaled Hessian and its eigenvector.
    double LeastEigenvalue(double T, double V, const Composition& z, std::vector<double>& u) const;
    double SpinodalTemperature(double V, const Composition& z, double guess, std::vector<double>& u) const;
    double CubicForm(double T, double V, const Composition& z, const std::vector<double>& u) const;

    const MixtureModel& model_;
};

} // namespace propengine
