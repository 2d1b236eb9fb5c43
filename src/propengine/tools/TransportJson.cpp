#include "propengine/tools/TransportJson.h"
#include "propengine/MeltingLine.h"
#include "propengine/PropertyError.h"
#include "propengine/PureFluid.h"
#include "propengine/SublimationLine.h"
#include "propengine/WaterTransport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace propengine {

namespace {

using TransportJsonJson = nlohmann::json;

constexpr double kMicro = 1e6;    // Pa s -> uPa s
constexpr double kTransportJsonPerDm3 = 1e-3; // mol/m3 -> mol/dm3
constexpr double kTransportJsonPa = 1e-3; // Pa -> kPa
constexpr double kNano = 1e9;     // m -> nm
constexpr double kTransportJsonGrams = 1e3; // kg/mol -> g/mol
// The blends' correlations give placeholders of this size for the molecule.
constexpr double kPlaceholder = 1e90;
// The critical enhancement of a corresponding-states conductivity: the
// generic parameters of the simplified Olchowy-Sengers model, with the
// fluid's own q_D (Huber, Laesecke and Perkins 2003).
constexpr double kGenericZeta0 = 0.194;
constexpr double kGenericGamma = 0.0496;
constexpr double kGenericExponent = 1.239;
constexpr double kGenericR0 = 1.03;
constexpr double kGenericNu = 0.63;
constexpr double kReferenceTemperatureRatio = 1.5;
// A melting line that misses the triple-point pressure by more than this
// share is doubtful and left out (the data's oxygen line: 17 kPa for 146 Pa).
constexpr double kTriplePointTolerance = 0.1;

std::vector<double> Scaled(const TransportJsonJson& value, double factor = 1)
{
    std::vector<double> values = value.is_array() ? value.get<std::vector<double>>()
                                                   : std::vector<double> { value.get<double>() };
    for (double& v : values)
        v *= factor;
    return values;
}

class PartBuilder {
public:
    PartBuilder(std::string role, std::string form) : part_ { std::move(role), TermData { std::move(form), {} } } {}

    PartBuilder& List(const std::string& name, const TransportJsonJson& value, double factor = 1)
    {
        part_.terms.lists.emplace_back(name, Scaled(value, factor));
        return *this;
    }
    PartBuilder& Value(const std::string& name, double value)
    {
        part_.terms.lists.emplace_back(name, std::vector<double> { value });
        return *this;
    }
    PartBuilder& Lists(const TransportJsonJson& entry, const std::vector<const char*>& names)
    {
        for (const char* name : names)
            List(name, entry.at(name));
        return *this;
    }
    ModelPart Take() { return std::move(part_); }

private:
    ModelPart part_;
};

ModelPart Coded(const std::string& role) { return ModelPart { role, TermData { "coded", {} } }; }

bool IsCoded(const TransportJsonJson& part)
{
    return part.contains("hardcoded");
}

ModelPart Molecule(const TransportJsonJson& entry)
{
    return PartBuilder("molecule", "lennard_jones")
        .Value("sigma", entry.at("sigma_eta").get<double>() * kNano)
        .Value("epsilon_over_k", entry.at("epsilon_over_k").get<double>())
        .Take();
}

ModelPart Psi(const TransportJsonJson& psi)
{
    return PartBuilder("psi", "polynomial")
        .Lists(psi, { "a", "t" })
        .Value("D_reducing", psi.at("rhomolar_reducing").get<double>() * kTransportJsonPerDm3)
        .Take();
}

ModelPart DiluteViscosity(const TransportJsonJson& dilute)
{
    if (IsCoded(dilute))
        return Coded("dilute");
    const std::string type = dilute.at("type").get<std::string>();
    if (type == "collision_integral")
        return PartBuilder("dilute", type)
            .Lists(dilute, { "a", "t" })
            .Value("C", dilute.at("C").get<double>() * kMicro)
            .Value("molar_mass", dilute.at("molar_mass").get<double>() * kTransportJsonGrams)
            .Take();
    if (type == "kinetic_theory")
        return PartBuilder("dilute", type).Take();
    if (type == "powers_of_T")
        return PartBuilder("dilute", type).List("a", dilute.at("a"), kMicro).List("t", dilute.at("t")).Take();
    throw std::runtime_error("unknown dilute viscosity '" + type + "'");
}

ModelPart HigherOrder(const TransportJsonJson& part)
{
    if (IsCoded(part))
        return Coded("higher_order");
    return PartBuilder("higher_order", part.at("type").get<std::string>())
        .List("a", part.at("a"), kMicro)
        .Lists(part, { "d1", "t1", "gamma", "l" })
        .List("f", part.at("f"), kMicro)
        .Lists(part, { "d2", "t2", "g", "h", "p", "q" })
        .Value("T_reduce", part.at("T_reduce").get<double>())
        .Value("D_reduce", part.at("rhomolar_reduce").get<double>() * kTransportJsonPerDm3)
        .Take();
}

TransportModelData CompositeViscosity(const TransportJsonJson& entry)
{
    TransportModelData model { "composite", "", {} };
    model.parts.push_back(DiluteViscosity(entry.at("dilute")));
    if (entry.contains("initial_density"))
        model.parts.push_back(PartBuilder("initial_density", "Rainwater-Friend")
                                  .Lists(entry.at("initial_density"), { "b", "t" })
                                  .Take());
    if (entry.contains("higher_order"))
        model.parts.push_back(HigherOrder(entry.at("higher_order")));
    if (entry.at("sigma_eta").get<double>() < kPlaceholder && entry.at("epsilon_over_k").get<double>() < kPlaceholder)
        model.parts.push_back(Molecule(entry));
    return model;
}

TransportModelData CorrespondingStatesViscosity(const TransportJsonJson& entry)
{
    return TransportModelData { "ECS", entry.at("reference_file").get<std::string>(),
        { Molecule(entry), Psi(entry.at("psi")) } };
}

ModelPart CriticalPart(const TransportJsonJson& critical, double Tc)
{
    return PartBuilder("critical", "simplified_Olchowy_Sengers")
        .Value("qD", critical.at("qD").get<double>() / kNano)
        .Value("zeta0", critical.at("zeta0").get<double>() * kNano)
        .Value("GAMMA", critical.at("GAMMA").get<double>())
        .Value("gamma", critical.at("gamma").get<double>())
        .Value("R0", critical.at("R0").get<double>())
        .Value("T_ref", critical.value("T_ref", kReferenceTemperatureRatio * Tc))
        .Value("nu", critical.value("nu", kGenericNu))
        .Take();
}

ModelPart DiluteConductivity(const TransportJsonJson& dilute)
{
    if (IsCoded(dilute))
        return Coded("dilute");
    const std::string type = dilute.at("type").get<std::string>();
    if (type == "ratio_of_polynomials")
        return PartBuilder("dilute", type)
            .Lists(dilute, { "A", "n", "B", "m" })
            .Value("T_reducing", dilute.at("T_reducing").get<double>())
            .Take();
    if (type == "eta0_and_poly")
        return PartBuilder("dilute", type).Lists(dilute, { "A", "t" }).Take();
    throw std::runtime_error("unknown dilute conductivity '" + type + "'");
}

ModelPart ResidualConductivity(const TransportJsonJson& residual)
{
    const std::string type = residual.at("type").get<std::string>();
    if (type == "polynomial")
        return PartBuilder("residual", type)
            .Lists(residual, { "B", "d", "t" })
            .Value("T_reducing", residual.at("T_reducing").get<double>())
            .Value("rhomass_reducing", residual.at("rhomass_reducing").get<double>())
            .Take();
    if (type == "polynomial_and_exponential")
        return PartBuilder("residual", type).Lists(residual, { "A", "d", "t", "gamma", "l" }).Take();
    throw std::runtime_error("unknown residual conductivity '" + type + "'");
}

TransportModelData CompositeConductivity(const TransportJsonJson& entry, double Tc)
{
    TransportModelData model { "composite", "", {} };
    model.parts.push_back(DiluteConductivity(entry.at("dilute")));
    model.parts.push_back(ResidualConductivity(entry.at("residual")));
    const TransportJsonJson& critical = entry.at("critical");
    // "None": the correlation has no critical part, as opposed to one coded elsewhere.
    if (!IsCoded(critical))
        model.parts.push_back(CriticalPart(critical, Tc));
    else if (critical.at("hardcoded").get<std::string>() != "None")
        model.parts.push_back(Coded("critical"));
    return model;
}

TransportModelData CorrespondingStatesConductivity(const TransportJsonJson& entry, double Tc)
{
    const TransportJsonJson& fInt = entry.at("f_int");
    const TransportJsonJson generic = { { "qD", entry.at("q_D").get<double>() }, { "zeta0", kGenericZeta0 / kNano },
        { "GAMMA", kGenericGamma }, { "gamma", kGenericExponent }, { "R0", kGenericR0 } };
    return TransportModelData { "ECS", entry.at("reference_file").get<std::string>(),
        { PartBuilder("f_int", "polynomial")
                .Lists(fInt, { "a", "t" })
                .Value("T_reducing", fInt.at("T_reducing").get<double>())
                .Take(),
            Psi(entry.at("psi")), CriticalPart(generic, Tc) } };
}

// The first entry whose form the data give: residual-entropy scaling
// ("rhosr-CS") names its coefficients but not its equation.
const TransportJsonJson* FirstUsable(const TransportJsonJson& entries)
{
    for (const auto& entry : entries)
        if (entry.value("type", "") != "rhosr-CS")
            return &entry;
    return nullptr;
}

TransportModelData Viscosity(const TransportJsonJson& entries)
{
    const TransportJsonJson* entry = FirstUsable(entries);
    if (!entry)
        return {};
    if (IsCoded(*entry))
        return TransportModelData { "coded", "", {} };
    if (entry->value("type", "") == "ECS")
        return CorrespondingStatesViscosity(*entry);
    return CompositeViscosity(*entry);
}

TransportModelData Conductivity(const TransportJsonJson& entries, double Tc)
{
    const TransportJsonJson* entry = FirstUsable(entries);
    if (!entry)
        return {};
    if (IsCoded(*entry))
        return TransportModelData { "coded", "", {} };
    if (entry->value("type", "") == "ECS")
        return CorrespondingStatesConductivity(*entry, Tc);
    return CompositeConductivity(*entry, Tc);
}

ModelPart MeltingPart(const TransportJsonJson& part, const std::string& type)
{
    PartBuilder builder("", type);
    if (type == "Simon")
        builder.Value("a", part.at("a").get<double>() * kTransportJsonPa).Value("c", part.at("c").get<double>());
    else
        builder.Lists(part, { "a", "t" });
    return builder.Value("T_0", part.at("T_0").get<double>())
        .Value("p_0", part.at("p_0").get<double>() * kTransportJsonPa)
        .Value("T_min", part.at("T_min").get<double>())
        .Value("T_max", part.at("T_max").get<double>())
        .Take();
}

std::vector<ModelPart> Melting(const TransportJsonJson& line, const FluidData& fluid)
{
    if (line.is_null())
        return {};
    const std::string type = line.at("type").get<std::string>();
    std::vector<ModelPart> parts;
    for (const auto& part : line.at("parts"))
        parts.push_back(MeltingPart(part, type));
    try {
        if (std::abs(MeltingLine(parts).Pressure(fluid.Ttriple) - fluid.ptriple) <= kTriplePointTolerance * fluid.ptriple)
            return parts;
    } catch (const PropertyError&) {
    }
    return {};
}

} // namespace

void ReadTransport(const TransportJsonJson& root, FluidData& fluid)
{
    const TransportJsonJson& transport = root.at("transport");
    fluid.viscosity = Viscosity(transport.at("viscosity"));
    fluid.conductivity = Conductivity(transport.at("conductivity"), fluid.Tc);
    const TransportJsonJson& surface = root.at("surface_tension");
    if (!surface.is_null())
        fluid.surfaceTension = SurfaceTensionData { surface.at("Tc").get<double>(), Scaled(surface.at("a")),
            Scaled(surface.at("n")) };
    fluid.meltingLine = Melting(root.at("melting_line"), fluid);
}

void ReadSublimationLines(const TransportJsonJson& root, std::vector<FluidData>& fluids)
{
    // The check states are printed to six digits.
    constexpr double kSublimationCheckTolerance = 1e-6;
    for (const auto& [name, line] : root.at("lines").items()) {
        // clang 14 captures no structured binding in a lambda.
        const std::string& lineName = name;
        auto fluid = std::find_if(fluids.begin(), fluids.end(), [&](const FluidData& f) { return f.name == lineName; });
        if (fluid == fluids.end())
            throw std::runtime_error("sublimation line of " + name + ": no such fluid");
        ModelPart part = PartBuilder("", line.at("type").get<std::string>())
                             .Lists(line, { "a", "t" })
                             .Value("T_0", line.at("T_0").get<double>())
                             .Value("p_0", line.at("p_0").get<double>() * kTransportJsonPa)
                             .Value("T_min", line.at("T_min").get<double>())
                             .Value("T_max", line.at("T_max").get<double>())
                             .Take();
        const SublimationLine check({ part });
        for (const auto& state : line.at("check")) {
            const double expected = state.at("p").get<double>() * kTransportJsonPa;
            const double computed = check.Pressure(state.at("T").get<double>());
            if (!(std::abs(computed - expected) <= kSublimationCheckTolerance * expected))
                throw std::runtime_error("sublimation line of " + name + " misses its check state");
        }
        fluid->sublimationLine = { std::move(part) };
    }
}

namespace {

// [i, j, coefficient] terms as three lists.
PartBuilder& WaterTerms(PartBuilder& builder, const char* name, const TransportJsonJson& terms)
{
    std::vector<double> i, j, c;
    for (const auto& term : terms) {
        i.push_back(term.at(0).get<double>());
        j.push_back(term.at(1).get<double>());
        c.push_back(term.at(2).get<double>());
    }
    builder.List(name, c).List("i", i).List("j", j);
    return builder;
}

// Coefficients of 1/Tb^k, k from 0.
PartBuilder WaterDilute(const char* form, const char* name, const char* exponent, const TransportJsonJson& entry, double Tstar)
{
    std::vector<double> k;
    for (size_t n = 0; n < entry.size(); ++n)
        k.push_back(static_cast<double>(n));
    PartBuilder builder("dilute", form);
    builder.List(name, entry).List(exponent, k).Value("T_star", Tstar);
    return builder;
}

TransportModelData WaterViscosity(const TransportJsonJson& entry, double molarMass)
{
    const double Tstar = entry.at("T_star").get<double>();
    const double Dstar = entry.at("rho_star").get<double>() / molarMass; // kg/m3 over g/mol: mol/dm3
    PartBuilder residual("residual", "IAPWS_2008");
    WaterTerms(residual, "H", entry.at("residual_H")).Value("D_star", Dstar);
    const TransportJsonJson& critical = entry.at("critical");
    ModelPart enhancement = PartBuilder("critical", "IAPWS_2008")
                                .Value("x_mu", critical.at("x_mu").get<double>())
                                .Value("qC", 1 / critical.at("qC_inverse").get<double>())
                                .Value("qD", 1 / critical.at("qD_inverse").get<double>())
                                .Value("nu", critical.at("nu").get<double>())
                                .Value("gamma", critical.at("gamma").get<double>())
                                .Value("xi0", critical.at("xi0").get<double>())
                                .Value("Gamma0", critical.at("Gamma0").get<double>())
                                .Value("T_R", critical.at("T_R").get<double>())
                                .Value("T_star", Tstar)
                                .Value("D_star", Dstar)
                                .Value("p_star", critical.at("p_star").get<double>() * kTransportJsonPa)
                                .Take();
    return TransportModelData { "IAPWS", "",
        { WaterDilute("IAPWS_2008", "H", "i", entry.at("dilute_H"), Tstar).Take(), residual.Take(),
            std::move(enhancement) } };
}

TransportModelData WaterConductivity(const TransportJsonJson& entry, double molarMass)
{
    const double Tstar = entry.at("T_star").get<double>();
    const double Dstar = entry.at("rho_star").get<double>() / molarMass; // kg/m3 over g/mol: mol/dm3
    PartBuilder residual("residual", "IAPWS_2011");
    WaterTerms(residual, "L", entry.at("residual_L")).Value("D_star", Dstar);
    const TransportJsonJson& critical = entry.at("critical");
    ModelPart enhancement = PartBuilder("critical", "IAPWS_2011")
                                .Value("Lambda", critical.at("Lambda").get<double>())
                                .Value("qD", 1 / critical.at("qD_inverse").get<double>())
                                .Value("nu", critical.at("nu").get<double>())
                                .Value("gamma", critical.at("gamma").get<double>())
                                .Value("xi0", critical.at("xi0").get<double>())
                                .Value("Gamma0", critical.at("Gamma0").get<double>())
                                .Value("T_R", critical.at("T_R").get<double>())
                                .Value("T_star", Tstar)
                                .Value("D_star", Dstar)
                                .Value("p_star", entry.at("p_star").get<double>() * kTransportJsonPa)
                                .Value("R", critical.at("R").get<double>() * molarMass / kTransportJsonGrams)
                                .Take();
    return TransportModelData { "IAPWS", "",
        { WaterDilute("IAPWS_2011", "L", "k", entry.at("dilute_L"), Tstar).Take(), residual.Take(),
            std::move(enhancement) } };
}

constexpr double kWaterMilliToUnit = 1e-3; // mW/(m K) -> W/(m K)

// Half a unit of the last digit printed.
double WaterPrintedTolerance(const std::string& printed)
{
    const size_t point = printed.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals);
}

void CheckWaterStates(const TransportJsonJson& states, double molarMass, double scale,
    const std::function<double(double, double)>& value, const char* what)
{
    for (const auto& state : states) {
        const double D = state.at(1).get<double>() / molarMass;
        const std::string printed = state.at(2).get<std::string>();
        const double computed = value(state.at(0).get<double>(), D) / scale;
        if (!(std::abs(computed - std::stod(printed)) <= WaterPrintedTolerance(printed)))
            throw std::runtime_error(std::string("water's ") + what + " misses its check state at "
                + std::to_string(state.at(0).get<double>()) + " K, " + state.at(1).dump() + " kg/m3: "
                + std::to_string(computed) + " for " + printed);
    }
}

} // namespace

void ReadWaterTransport(const TransportJsonJson& root, std::vector<FluidData>& fluids)
{
    auto water = std::find_if(fluids.begin(), fluids.end(), [](const FluidData& f) { return f.name == "Water"; });
    if (water == fluids.end())
        throw std::runtime_error("water's transport: no fluid Water");
    const double M = water->molarMass;
    water->viscosity = WaterViscosity(root.at("viscosity"), M);
    water->conductivity = WaterConductivity(root.at("conductivity"), M);
    const PureFluid fluid(*water);
    const WaterTransport check(fluid, water->viscosity, water->conductivity);
    const TransportJsonJson& viscosity = root.at("viscosity");
    CheckWaterStates(viscosity.at("check"), M, 1,
        [&](double T, double D) { return check.BackgroundViscosity(T, D); }, "viscosity");
    CheckWaterStates(viscosity.at("check_critical"), M, 1,
        [&](double T, double D) { return check.Viscosity(T, D); }, "viscosity");
    const TransportJsonJson& conductivity = root.at("conductivity");
    CheckWaterStates(conductivity.at("check"), M, kWaterMilliToUnit,
        [&](double T, double D) { return check.BackgroundConductivity(T, D); }, "conductivity");
    CheckWaterStates(conductivity.at("check_critical"), M, kWaterMilliToUnit,
        [&](double T, double D) { return check.Conductivity(T, D); }, "conductivity");
}

} // namespace propengine
