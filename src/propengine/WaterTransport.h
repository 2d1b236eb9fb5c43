#pragma once
// Water's viscosity (uPa s) and thermal conductivity (W/(m K)) by the IAPWS
// formulations of 2008 and 2011, in reduced variables Tb = T / T*, Db = D / D*:
//   mu = mu0 mu1 mu2, mu0 = 100 sqrt(Tb) / sum H_i Tb^-i,
//     mu1 = exp(Db sum H_ij (1/Tb - 1)^i (Db - 1)^j), mu2 = exp(x_mu Y(qC xi, qD xi))
//   lambda = lambda0 lambda1 + lambda2 (mW/(m K)), lambda0 and lambda1 alike,
//     lambda2 = Lambda Db cp/R Tb / mu Z(y), y = xi / (1/qD),
//     xi = xi0 (dchi / Gamma0)^(nu/gamma), dchi = Db (zeta(Tb) - zeta(T_R) T_R / Tb)
//     (each critical part with its own constants),
//     zeta = (p* / D*) dD/dp at T,
//     Z = 2 / (pi y) ((1 - 1/kappa) atan y + y / kappa - (1 - exp(-1 / (1/y + y^2 / (3 Db^2))))).

#include "propengine/FluidData.h"
#include "propengine/PureFluid.h"

namespace propengine {

class WaterTransport {
public:
    WaterTransport(const PureFluid& fluid, const TransportModelData& viscosity, const TransportModelData& conductivity);

    double Viscosity(double T, double D) const;
    double Conductivity(double T, double D) const;
    // Without the critical parts (mu2 = 1, lambda2 = 0).
    double BackgroundViscosity(double T, double D) const;
    double BackgroundConductivity(double T, double D) const;

private:
    double ViscosityFactor(double T, double D) const;
    double CriticalPart(double T, double D, double eta) const;
    // xi in m, 0 where dchi is not positive.
    double CorrelationLength(const ModelPart& part, double T, double D) const;
    double Compressibility(const ModelPart& part, double T, double D) const;

    const PureFluid& fluid_;
    const ModelPart& viscosityDilute_;
    const ModelPart& viscosityResidual_;
    const ModelPart& viscosityCritical_;
    const ModelPart& conductivityDilute_;
    const ModelPart& conductivityResidual_;
    const ModelPart& critical_;
};

} // namespace propengine
