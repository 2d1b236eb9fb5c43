#pragma once
// One fluid's equation of state: the Helmholtz energy of its terms, the
// properties of a state (T, D), its ancillaries and its own critical point.

#include "propengine/Ancillary.h"
#include "propengine/FluidData.h"
#include "propengine/HelmholtzDerivatives.h"
#include "propengine/IdealHelmholtz.h"
#include "propengine/ResidualHelmholtz.h"
#include "propengine/ThermoState.h"

#include <algorithm>

namespace propengine {

class PureFluid {
public:
    explicit PureFluid(FluidData data);

    const FluidData& Data() const { return data_; }
    double R() const { return data_.gasConstant; }
    double MolarMass() const { return data_.molarMass; }

    // The critical point of the equation itself, where dp/dD and d2p/dD2
    // vanish; the saturation solvers end there.
    double Tc() const { return Tc_; }
    double pc() const { return pc_; }
    double Dc() const { return Dc_; }
    // The top of the saturation dome: the equation's own critical point, or
    // for a blend's pseudo-pure equation the blend's, where its bubble and dew
    // lines meet.
    double DomeTc() const { return glides_ ? data_.Tc : Tc_; }
    double DomePc() const { return glides_ ? data_.pc : pc_; }
    double DomeDc() const { return glides_ ? data_.Dc : Dc_; }
    // The saturation pressure at Tmin, the lowest one (a blend's dew pressure).
    double LowestSaturationPressure() const { return pmin_; }
    // A blend's pseudo-pure equation has no phase equilibrium of its own: its
    // saturated liquid lies on the bubble-pressure line, its saturated vapour
    // on the dew-pressure line.
    bool Glides() const { return glides_; }
    // The blends' equations overshoot pc a little within a kelvin of Tc:
    // their lines end at pc.
    double BubblePressure(double T) const { return std::min(pL_(T), DomePc()); }
    double DewPressure(double T) const { return std::min(pV_(T), DomePc()); }

    ThermoState State(double T, double D) const;
    HelmholtzDerivatives Residual(double T, double D) const;
    // The residual part at reduced variables of another reducing state (a
    // mixture's), and the ideal part at the fluid's own.
    HelmholtzDerivatives ResidualReduced(double tau, double delta) const { return residual_.Evaluate(tau, delta); }
    HelmholtzDerivatives Ideal(double T, double D) const;
    double Pressure(double T, double D) const;
    // p and dp/dD|T, from the residual part alone.
    void PressureSlope(double T, double D, double& p, double& dpdD) const;
    // p and g/(RT) - ln D, the part of the Gibbs energy that differs between
    // the phases at one temperature.
    void PressureGibbs(double T, double D, double& p, double& dpdD, double& g) const;

    double AncillaryPressure(double T) const;
    double AncillaryLiquidDensity(double T) const { return rhoL_(T); }
    double AncillaryVaporDensity(double T) const { return rhoV_(T); }

private:
    void FindCriticalPoint();

    FluidData data_;
    IdealHelmholtz ideal_;
    ResidualHelmholtz residual_;
    Ancillary pS_;
    Ancillary pL_;
    Ancillary pV_;
    bool blendPressure_ = false;
    bool glides_ = false;
    Ancillary rhoL_;
    Ancillary rhoV_;
    double Tc_ = 0;
    double pc_ = 0;
    double Dc_ = 0;
    double pmin_ = 0;
};

} // namespace propengine
