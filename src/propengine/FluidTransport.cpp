#include "propengine/FluidTransport.h"
#include "propengine/ModelParts.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>

namespace propengine {

namespace {

// With eta0 in uPa s and M in g/mol, 15 R eta0 / (4 M) is in mW/(m K); the
// data's f_int gives the internal part in W/(m K) in the same units.
constexpr double kMilli = 1e-3;

// The model part, or none where the data give no figures for it.
template <class Model, class Source>
std::unique_ptr<Model> BuiltIf(bool wanted, const Source& source)
{
    if (!wanted)
        return nullptr;
    try {
        return std::make_unique<Model>(source);
    } catch (const PropertyError& error) {
        if (error.Code() != kRefpropNoTransportData)
            throw;
        return nullptr;
    }
}

} // namespace

FluidTransport::FluidTransport(const PureFluid& fluid, const FluidData* reference) : fluid_(fluid)
{
    const FluidData& data = fluid.Data();
    const TransportModelData& viscosity = data.viscosity;
    const TransportModelData& conductivity = data.conductivity;
    if (reference && (viscosity.form == "ECS" || conductivity.form == "ECS"))
        states_ = std::make_unique<CorrespondingStates>(fluid, *reference);
    diluteViscosity_ = BuiltIf<DiluteViscosity>(viscosity.form == "composite" || viscosity.form == "ECS", data);
    viscosity_ = BuiltIf<ViscosityCorrelation>(viscosity.form == "composite", data);
    conductivity_ = BuiltIf<ConductivityCorrelation>(conductivity.form == "composite", fluid);
    if (viscosity.form == "IAPWS" && conductivity.form == "IAPWS")
        water_ = std::make_unique<WaterTransport>(fluid, viscosity, conductivity);
    else if (const ModelPart* critical = conductivity.Find("critical")) {
        if (critical->terms.type == "coded")
            criticalCoded_ = true;
        else
            critical_ = std::make_unique<CriticalEnhancement>(fluid, *critical);
    }
}

FluidTransport::~FluidTransport() = default;

const DiluteViscosity& FluidTransport::RequireDiluteViscosity() const
{
    if (!diluteViscosity_)
        NoFigures(fluid_.Data(), "dilute viscosity");
    return *diluteViscosity_;
}

void FluidTransport::RequireModel(const TransportModelData& model, const char* what) const
{
    if (!model.Present() || model.form == "coded")
        NoFigures(fluid_.Data(), what);
    if (model.form == "ECS" && !states_)
        throw PropertyError(kRefpropNoTransportData, "no reference fluid for the " + std::string(what) + " of "
                + fluid_.Data().name);
}

double FluidTransport::Viscosity(double T, double D) const
{
    const TransportModelData& model = fluid_.Data().viscosity;
    RequireModel(model, "viscosity");
    if (model.form == "ECS")
        return RequireDiluteViscosity().At(T) + states_->ResidualViscosity(T, D, *model.Find("psi"));
    if (water_)
        return water_->Viscosity(T, D);
    if (!viscosity_)
        NoFigures(fluid_.Data(), "dilute viscosity");
    return viscosity_->At(T, D);
}

double FluidTransport::DiluteConductivity(double T) const
{
    if (conductivity_)
        return conductivity_->Dilute(T, conductivity_->NeedsDiluteViscosity() ? RequireDiluteViscosity().At(T) : 0);
    // The modified Eucken form: translation 15 R eta0 / (4 M), internal
    // f_int eta0 (cp0 - 5R/2) / M.
    const FluidData& data = fluid_.Data();
    const ModelPart& fInt = *data.conductivity.Find("f_int");
    const double eta0 = RequireDiluteViscosity().At(T);
    const double R = fluid_.R();
    const double cp0 = R * (1 - fluid_.Ideal(T, 1).tt);
    return eta0 / data.molarMass
        * (15 * R / 4 * kMilli + PowerSum(fInt, T / ValueOf(fInt, "T_reducing")) * (cp0 - 2.5 * R));
}

// The dilute conductivity less its translational part 15 R eta0 / (4 M).
double FluidTransport::InternalConductivity(double T) const
{
    if (!diluteViscosity_)
        return 0;
    const double translational = 15 * fluid_.R() / 4 * kMilli * diluteViscosity_->At(T) / fluid_.Data().molarMass;
    return DiluteConductivity(T) - translational;
}

double FluidTransport::Conductivity(double T, double D, double eta, int& warning) const
{
    const TransportModelData& model = fluid_.Data().conductivity;
    RequireModel(model, "thermal conductivity");
    if (water_)
        return water_->Conductivity(T, D);
    if (!conductivity_ && model.form == "composite")
        NoFigures(fluid_.Data(), "dilute conductivity");
    const double background = DiluteConductivity(T)
        + (conductivity_ ? conductivity_->Residual(T, D) : states_->ResidualConductivity(T, D, *model.Find("psi")));
    if (criticalCoded_)
        warning = kRefpropTransportPartial;
    return critical_ ? background + critical_->At(T, D, eta) : background;
}

TransportValues FluidTransport::At(double T, double D) const
{
    TransportValues values;
    auto keepFirst = [&](const PropertyError& error) {
        if (values.code <= 0) {
            values.code = error.Code();
            values.text = error.what();
        }
    };
    try {
        values.eta = Viscosity(T, D);
    } catch (const PropertyError& error) {
        keepFirst(error);
    }
    // The critical enhancement needs the viscosity.
    if (values.code > 0 && critical_)
        return values;
    try {
        int warning = 0;
        values.tcx = Conductivity(T, D, values.eta, warning);
        values.tcxInternal = InternalConductivity(T);
        if (warning && values.code == 0) {
            values.code = warning;
            values.text = "the conductivity of " + fluid_.Data().name
                + " lacks its critical enhancement, which the data do not give";
        }
    } catch (const PropertyError& error) {
        keepFirst(error);
    }
    if (!std::isfinite(values.eta) || !std::isfinite(values.tcx))
        throw PropertyError(kRefpropNonFinite, "the transport properties of " + fluid_.Data().name + " are not finite");
    return values;
}

} // namespace propengine
