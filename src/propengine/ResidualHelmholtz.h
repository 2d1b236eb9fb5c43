#pragma once
// The residual part alphar of a fluid's equation: the sum of its term lists,
// value and derivatives in one pass over the terms.

#include "propengine/FluidData.h"
#include "propengine/HelmholtzDerivatives.h"

#include <vector>

namespace propengine {

class ResidualHelmholtz {
public:
    explicit ResidualHelmholtz(const std::vector<TermData>& terms);

    HelmholtzDerivatives Evaluate(double tau, double delta) const;

private:
    // n delta^d tau^t exp(-delta^l) exp(-tau^m); l = 0 or m = 0: no factor.
    struct PowerTerm {
        double n, d, t, l, m;
        // tau^t as a whole power of tau^(1/4) (quarter > kNoQuarter) and
        // exp(-delta^l) shared with the run of equal l: no exp of its own.
        int quarter;
    };
    // n delta^d tau^t exp(sign (eta (delta-epsilon)^2 + beta (tau-gamma)^2)):
    // the Gaussian bell with sign -1; with sign +1 and b != 0 the Gao 2020
    // form, whose tau factor is exp(1/(beta (tau-gamma)^2 + b)).
    struct BellTerm {
        double n, d, t, eta, epsilon, beta, gamma, b;
        bool gao;
    };
    struct NonAnalyticTerm {
        double n, a, b, beta, A, B, C, D;
    };

    void AddTerm(const TermData& term);
    static void AddNonAnalytic(const NonAnalyticTerm& term, double tau, double delta, HelmholtzDerivatives& r);

    std::vector<PowerTerm> powers_;
    std::vector<BellTerm> bells_;
    std::vector<NonAnalyticTerm> nonAnalytic_;
};

} // namespace propengine
