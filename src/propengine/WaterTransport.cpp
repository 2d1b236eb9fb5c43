#include "propengine/WaterTransport.h"
#include "propengine/ModelParts.h"
#include "propengine/PropertyError.h"
#include "propengine/RefpropAbi.h"

#include <cmath>
#include <numbers>

namespace propengine {

namespace {

constexpr double kWaterDiluteScale = 100;
constexpr double kWaterMilli = 1e-3;
// Below this y the critical part is taken as 0 (its series would lose digits).
constexpr double kWaterSmallestY = 1.2e-7;
// Up to this correlation length (m) the viscosity's Y has its series form.
constexpr double kWaterSeriesLength = 0.3817016416e-9;

const ModelPart& WaterPart(const PureFluid& fluid, const TransportModelData& model, const char* role, const char* what)
{
    const ModelPart* part = model.form == "IAPWS" ? model.Find(role) : nullptr;
    if (!part)
        throw PropertyError(kRefpropNoTransportData, fluid.Data().name + ": the " + what + " lacks its " + role
                + " part");
    return *part;
}

double InversePowers(const ModelPart& part, const char* coefficients, const char* exponents, double Tb)
{
    const std::vector<double>& c = ListOf(part, coefficients);
    const std::vector<double>& k = ListOf(part, exponents);
    double sum = 0;
    for (size_t i = 0; i < c.size(); ++i)
        sum += c[i] * std::pow(Tb, -k[i]);
    return std::sqrt(Tb) / sum;
}

double ResidualFactor(const ModelPart& part, const char* coefficients, double Tb, double Db)
{
    const std::vector<double>& c = ListOf(part, coefficients);
    const std::vector<double>& i = ListOf(part, "i");
    const std::vector<double>& j = ListOf(part, "j");
    double sum = 0;
    for (size_t n = 0; n < c.size(); ++n)
        sum += c[n] * std::pow(1 / Tb - 1, i[n]) * std::pow(Db - 1, j[n]);
    return std::exp(Db * sum);
}

} // namespace

WaterTransport::WaterTransport(
    const PureFluid& fluid, const TransportModelData& viscosity, const TransportModelData& conductivity)
    : fluid_(fluid), viscosityDilute_(WaterPart(fluid, viscosity, "dilute", "viscosity")),
      viscosityResidual_(WaterPart(fluid, viscosity, "residual", "viscosity")),
      viscosityCritical_(WaterPart(fluid, viscosity, "critical", "viscosity")),
      conductivityDilute_(WaterPart(fluid, conductivity, "dilute", "conductivity")),
      conductivityResidual_(WaterPart(fluid, conductivity, "residual", "conductivity")),
      critical_(WaterPart(fluid, conductivity, "critical", "conductivity"))
{
}

double WaterTransport::BackgroundViscosity(double T, double D) const
{
    const double Tb = T / ValueOf(viscosityDilute_, "T_star");
    const double Db = D / ValueOf(viscosityResidual_, "D_star");
    return kWaterDiluteScale * InversePowers(viscosityDilute_, "H", "i", Tb)
        * ResidualFactor(viscosityResidual_, "H", Tb, Db);
}

double WaterTransport::Viscosity(double T, double D) const
{
    return BackgroundViscosity(T, D) * ViscosityFactor(T, D);
}

// zeta = (p* / D*) / (dp/dD) at T.
double WaterTransport::Compressibility(const ModelPart& part, double T, double D) const
{
    double p = 0, dpdD = 0;
    fluid_.PressureSlope(T, D, p, dpdD);
    return ValueOf(part, "p_star") / ValueOf(part, "D_star") / dpdD;
}

double WaterTransport::CorrelationLength(const ModelPart& part, double T, double D) const
{
    if (!(D > 0))
        return 0;
    const double Tstar = ValueOf(part, "T_star"), TR = ValueOf(part, "T_R");
    const double Db = D / ValueOf(part, "D_star");
    const double chi = Db * (Compressibility(part, T, D) - Compressibility(part, TR * Tstar, D) * TR * Tstar / T);
    if (!(chi > 0) || !std::isfinite(chi))
        return 0;
    return ValueOf(part, "xi0") * std::pow(chi / ValueOf(part, "Gamma0"), ValueOf(part, "nu") / ValueOf(part, "gamma"));
}

// mu2 = exp(x_mu Y): Y by its series for small xi, else in closed form.
double WaterTransport::ViscosityFactor(double T, double D) const
{
    const double xi = CorrelationLength(viscosityCritical_, T, D);
    if (xi == 0)
        return 1;
    const double c = ValueOf(viscosityCritical_, "qC") * xi, d = ValueOf(viscosityCritical_, "qD") * xi;
    double Y = 0;
    if (xi <= kWaterSeriesLength) {
        Y = 0.2 * c * std::pow(d, 5) * (1 - c + c * c - 765.0 / 504 * d * d);
    } else {
        const double psi = std::acos(1 / std::sqrt(1 + d * d));
        const double w = std::sqrt(std::abs((c - 1) / (c + 1))) * std::tan(psi / 2);
        const double L = c > 1 ? std::log((1 + w) / (1 - w)) : 2 * std::atan(std::abs(w));
        Y = std::sin(3 * psi) / 12 - std::sin(2 * psi) / (4 * c) + (1 - 1.25 * c * c) * std::sin(psi) / (c * c)
            - ((1 - 1.5 * c * c) * psi - std::pow(std::abs(c * c - 1), 1.5) * L) / (c * c * c);
    }
    return std::exp(ValueOf(viscosityCritical_, "x_mu") * Y);
}

double WaterTransport::CriticalPart(double T, double D, double eta) const
{
    const double xi = CorrelationLength(critical_, T, D);
    const double y = xi * ValueOf(critical_, "qD");
    if (y < kWaterSmallestY)
        return 0;
    const double Tb = T / ValueOf(critical_, "T_star"), Db = D / ValueOf(critical_, "D_star");
    const ThermoState state = fluid_.State(T, D);
    const double kappa = state.cp / state.cv;
    const double Z = 2 / (std::numbers::pi * y)
        * ((1 - 1 / kappa) * std::atan(y) + y / kappa - (1 - std::exp(-1 / (1 / y + y * y / (3 * Db * Db)))));
    return ValueOf(critical_, "Lambda") * Db * state.cp / ValueOf(critical_, "R") * Tb / eta * Z;
}

double WaterTransport::BackgroundConductivity(double T, double D) const
{
    const double Tb = T / ValueOf(conductivityDilute_, "T_star");
    const double Db = D / ValueOf(conductivityResidual_, "D_star");
    return kWaterMilli * InversePowers(conductivityDilute_, "L", "k", Tb)
        * ResidualFactor(conductivityResidual_, "L", Tb, Db);
}

double WaterTransport::Conductivity(double T, double D) const
{
    return BackgroundConductivity(T, D) + kWaterMilli * CriticalPart(T, D, Viscosity(T, D));
}

} // namespace propengine
