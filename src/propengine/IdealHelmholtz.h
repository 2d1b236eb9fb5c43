#pragma once
// The ideal-gas part alpha0 of a fluid's equation: the sum of its term lists.

#include "propengine/FluidData.h"
#include "propengine/HelmholtzDerivatives.h"

#include <vector>

namespace propengine {

class IdealHelmholtz {
public:
    explicit IdealHelmholtz(const std::vector<TermData>& terms);

    HelmholtzDerivatives Evaluate(double tau, double delta) const;

private:
    // Every type as a sum of four shapes: c0 + c1 tau + cLog ln(tau) (lead,
    // offset, log, constant cp0 and the t = 0 and t = -1 polynomial parts),
    // n tau^t powers, n ln(1 - exp(-t tau)) Planck-Einstein terms, and for the
    // t = -1 cp0 part c tau ln(tau).
    struct Power {
        double n;
        double t;
    };
    struct Einstein {
        double n;
        double t;
    };

    void AddTerm(const TermData& term);
    void AddCp0Polynomial(double c, double t, double Tc, double T0);

    double logDelta_ = 0;
    double constant_ = 0;
    double linear_ = 0;
    double logTau_ = 0;
    double tauLogTau_ = 0;
    std::vector<Power> powers_;
    std::vector<Einstein> einsteins_;
};

} // namespace propengine
