#pragma once
// A pure fluid's viscosity (uPa s) and thermal conductivity (W/(m K)) at
// (T, D) by the models of its fluid file: composite correlations, or
// extended corresponding states with a reference fluid, each with the
// critical enhancement where the model gives one.

#include "propengine/ConductivityCorrelation.h"
#include "propengine/CorrespondingStates.h"
#include "propengine/CriticalEnhancement.h"
#include "propengine/ViscosityCorrelation.h"
#include "propengine/WaterTransport.h"

#include <memory>
#include <string>

namespace propengine {

// One evaluation: an output the data cannot give is 0, with code > 0 and
// its text; code < 0 is a warning on values computed.
struct TransportValues {
    double eta = 0;
    double tcx = 0;
    // The dilute gas's internal (Eucken) share of tcx: what corresponding
    // states do not scale. 0 where the data give no dilute viscosity.
    double tcxInternal = 0;
    int code = 0;
    std::string text;
};

class FluidTransport {
public:
    // reference: the data of the reference fluid the models name, when they
    // name one.
    FluidTransport(const PureFluid& fluid, const FluidData* reference);
    ~FluidTransport();

    TransportValues At(double T, double D) const;
    // The dilute gas's internal share of the conductivity at T.
    double InternalConductivity(double T) const;

private:
    double Viscosity(double T, double D) const;
    // warning: set to the code of a critical part the data do not give.
    double Conductivity(double T, double D, double eta, int& warning) const;
    double DiluteConductivity(double T) const;
    void RequireModel(const TransportModelData& model, const char* what) const;
    const DiluteViscosity& RequireDiluteViscosity() const;

    const PureFluid& fluid_;
    std::unique_ptr<CorrespondingStates> states_;
    std::unique_ptr<DiluteViscosity> diluteViscosity_;
    std::unique_ptr<ViscosityCorrelation> viscosity_;
    std::unique_ptr<ConductivityCorrelation> conductivity_;
    std::unique_ptr<CriticalEnhancement> critical_;
    std::unique_ptr<WaterTransport> water_;
    // A critical part the data name but give no figures for.
    bool criticalCoded_ = false;
};

} // namespace propengine
