#pragma once
// The viscosity of a fluid's dilute gas, eta0(T) in uPa s, by the form of
// its model's dilute part; a corresponding-states model takes the
// Chapman-Enskog form with the fluid's own molecule.
//   collision_integral  eta0 = C sqrt(M T) / (sigma^2 S), ln S = sum a (ln T*)^t
//   kinetic_theory      eta0 = 0.026692 sqrt(M T) / (sigma^2 Omega22(T*)), Neufeld et al. (1972)
//   powers_of_T         eta0 = sum a T^t
// with T* = T / (epsilon/k), sigma in nm and M in g/mol.

#include "propengine/FluidData.h"

namespace propengine {

class DiluteViscosity {
public:
    // Throws PropertyError 181 for a part the data do not give.
    DiluteViscosity(const FluidData& fluid);

    double At(double T) const;
    // The molecule's size (nm) and energy (K), 0 where the model has none.
    double Sigma() const { return sigma_; }
    double EpsilonOverK() const { return epsilonOverK_; }

    // The Lennard-Jones collision integral Omega(2,2)(T*).
    static double CollisionIntegral(double Tstar);

private:
    const ModelPart* part_ = nullptr;
    bool kinetic_ = false;
    double molarMass_ = 0;
    double sigma_ = 0;
    double epsilonOverK_ = 0;
};

} // namespace propengine
