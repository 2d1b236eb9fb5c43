#pragma once
// The departure function alpha_ij(tau, delta) of one pair of a mixture, with
// its scaled derivatives as HelmholtzDerivatives gives them.

#include "propengine/HelmholtzDerivatives.h"
#include "propengine/MixingRules.h"
#include "propengine/ResidualHelmholtz.h"

#include <vector>

namespace propengine {

class DepartureFunction {
public:
    explicit DepartureFunction(const DepartureData& data);

    HelmholtzDerivatives Evaluate(double tau, double delta) const;

private:
    // n delta^d tau^t exp(-eta (delta-epsilon)^2 - beta (delta-gamma)).
    struct GergTerm {
        double n, d, t, eta, epsilon, beta, gamma;
    };

    // The exponential form and the power terms of the GERG form.
    ResidualHelmholtz powers_;
    std::vector<GergTerm> gerg_;
};

} // namespace propengine
