#pragma once
// The phase-equilibrium equations the Newton solves, in the unknowns u: the
// free variable (ln p, ln T or the vapour fraction beta), ln K_i, ln Dl and
// ln Dv; the misfits: ln K_i + ln phi_i(vapour) - ln phi_i(liquid), the
// phases' fractions' sums alike, and each phase's pressure the state's.
// The Jacobian is analytic, from the fugacities' slopes.

#include "propengine/MixtureModel.h"
#include "propengine/MixtureSaturation.h"

#include <vector>

namespace propengine {

enum class EquilibriumFree { Pressure, Temperature, Fraction };

class EquilibriumEquations {
public:
    EquilibriumEquations(const MixtureModel& model, const Composition& z, EquilibriumFree free);

    size_t Size() const { return z_.size() + 3; }
    std::vector<double> Unknowns(const MixtureSaturation& state) const;
    // The state of u (the given variables kept from state) and its misfits;
    // returns their largest magnitude (infinite where one is not finite).
    double Residuals(const std::vector<double>& u, MixtureSaturation& state, std::vector<double>& E) const;
    // d E_row / d u_col at u, row-major; state: Residuals' state at u.
    void Jacobian(const std::vector<double>& u, const MixtureSaturation& state, std::vector<double>& J);

private:
    void Split(const std::vector<double>& u, double beta, std::vector<double>& liquid, std::vector<double>& vapor,
        double& sumL, double& sumV) const;

    const MixtureModel& model_;
    const Composition& z_;
    EquilibriumFree free_;
    PhaseFugacitySlopes liquid_;
    PhaseFugacitySlopes vapor_;
};

} // namespace propengine
