#pragma once
// The critical enhancement of the thermal conductivity by the simplified
// Olchowy-Sengers model, in W/(m K):
//   lambda_c = rho cp R0 k_B T / (6 pi eta xi) (W - W0),
//   W  = (2/pi) [(cp - cv)/cp atan(qD xi) + cv/cp qD xi],
//   W0 = (2/pi) [1 - exp(-1 / (1/(qD xi) + (qD xi Dc/D)^2 / 3))],
//   xi = zeta0 [pc D / (GAMMA Dc^2) (dD/dp|T - (T_ref/T) dD/dp|T at (T_ref, D))]^(nu/gamma),
// 0 where the bracket is not positive; pc and Dc the fluid's critical point.

#include "propengine/PureFluid.h"

namespace propengine {

class CriticalEnhancement {
public:
    CriticalEnhancement(const PureFluid& fluid, const ModelPart& part);

    // eta: the viscosity at the state in uPa s.
    double At(double T, double D, double eta) const;

private:
    const PureFluid& fluid_;
    double qD_;
    double zeta0_;
    double GAMMA_;
    double gamma_;
    double R0_;
    double Tref_;
    double nu_;
};

} // namespace propengine
