#include "propengine/tools/FluidJson.h"
#include "propengine/tools/TransportJson.h"
#include "propengine/DensitySolver.h"
#include "propengine/PureFluid.h"
#include "propengine/TermCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace propengine {

namespace {

using Json = nlohmann::json;

constexpr double kPa = 1e-3;      // Pa -> kPa
constexpr double kPerDm3 = 1e-3;  // mol/m3 -> mol/dm3
constexpr double kGrams = 1e3;    // kg/mol -> g/mol

std::vector<double> Values(const Json& value)
{
    if (value.is_array())
        return value.get<std::vector<double>>();
    return { value.get<double>() };
}

TermData Term(const Json& term, HelmholtzPart part)
{
    const std::string type = term.at("type").get<std::string>();
    const TermShape* shape = FindTermShape(part, type);
    if (!shape)
        throw std::runtime_error("unknown term type " + type);
    TermData data { type, {} };
    for (const auto& name : shape->lists)
        data.lists.emplace_back(name, Values(term.at(name)));
    for (const auto& name : shape->scalars)
        data.lists.emplace_back(name, Values(term.at(name)));
    return data;
}

AncillaryData AncillaryFrom(const std::string& name, const Json& entry)
{
    AncillaryData ancillary;
    ancillary.name = name;
    ancillary.form = entry.at("type").get<std::string>();
    if (ancillary.form == "rational_polynomial") {
        ancillary.a = Values(entry.at("A"));
        ancillary.b = Values(entry.at("B"));
        return ancillary;
    }
    const bool pressure = ancillary.form == "pL" || ancillary.form == "pV";
    ancillary.reducingT = entry.at("T_r").get<double>();
    ancillary.reducingValue = entry.at("reducing_value").get<double>() * (pressure ? kPa : kPerDm3);
    ancillary.usingTauR = entry.at("using_tau_r").get<bool>();
    ancillary.n = Values(entry.at("n"));
    ancillary.t = Values(entry.at("t"));
    return ancillary;
}

std::vector<std::string> VerifiedNames(const Json& list)
{
    static const std::map<std::string, std::string> names = { { "p", "p" }, { "hmolar", "h" }, { "smolar", "s" } };
    std::vector<std::string> verified;
    for (const auto& item : list) {
        auto found = names.find(item.get<std::string>());
        if (found != names.end())
            verified.push_back(found->second);
    }
    return verified;
}

void ReadIdentity(const Json& root, const Json& eos, FluidData& fluid)
{
    fluid.name = root.at("name").get<std::string>();
    fluid.refrigerant = root.at("refrigerant").get<std::string>();
    fluid.aliases = root.at("aliases").get<std::vector<std::string>>();
    fluid.cas = root.at("cas").get<std::string>();
    fluid.pseudoPure = root.at("pseudo_pure").get<bool>();
    fluid.molarMass = eos.at("molar_mass").get<double>() * kGrams;
    const Json& critical = root.at("critical");
    fluid.Tc = critical.at("T").get<double>();
    fluid.pc = critical.at("p").get<double>() * kPa;
    fluid.Dc = critical.at("rhomolar").get<double>() * kPerDm3;
    const Json& triple = root.at("triple");
    fluid.Ttriple = triple.at("T").get<double>();
    fluid.ptriple = triple.at("p").get<double>() * kPa;
    fluid.DtripleLiquid = triple.at("rhomolar_liquid").get<double>() * kPerDm3;
    fluid.DtripleVapor = triple.at("rhomolar_vapor").get<double>() * kPerDm3;
    fluid.acentric = eos.at("acentric").get<double>();
    fluid.gasConstant = eos.at("gas_constant").get<double>();
    const Json& reference = eos.at("reference_state");
    fluid.reference = reference.is_null() ? "none" : reference.get<std::string>();
}

void ReadEquation(const Json& eos, FluidData& fluid)
{
    const Json& limits = eos.at("limits");
    fluid.Tmin = limits.at("Tmin").get<double>();
    fluid.Tmax = limits.at("Tmax").get<double>();
    fluid.pmax = limits.at("pmax").get<double>() * kPa;
    fluid.reducingT = eos.at("reducing").at("T").get<double>();
    fluid.reducingD = eos.at("reducing").at("rhomolar").get<double>() * kPerDm3;
    for (const auto& term : eos.at("alpha0"))
        fluid.alpha0.push_back(Term(term, HelmholtzPart::Ideal));
    for (const auto& term : eos.at("alphar"))
        fluid.alphar.push_back(Term(term, HelmholtzPart::Residual));
}

void ReadChecks(const Json& eos, FluidData& fluid)
{
    const Json& states = eos.at("states");
    const Json& anchor = states.at("hs_anchor");
    fluid.anchorH = anchor.at("hmolar").get<double>();
    fluid.anchorS = anchor.at("smolar").get<double>();
    const Json verified = eos.value("verified", Json::object());
    for (const auto& [name, state] : states.items()) {
        fluid.states.push_back(CheckState { name, state.at("T").get<double>(),
            state.at("rhomolar").get<double>() * kPerDm3, state.at("p").get<double>() * kPa,
            state.at("hmolar").get<double>(), state.at("smolar").get<double>(),
            verified.contains(name) ? VerifiedNames(verified.at(name)) : std::vector<std::string> {} });
    }
    for (const auto& point : eos.value("sat_check_points", Json::array()))
        fluid.saturationChecks.push_back(SaturationCheck { point.at("T").get<double>(),
            point.at("p").get<double>() * kPa, point.at("rhomolar_liquid").get<double>() * kPerDm3,
            point.at("rhomolar_vapor").get<double>() * kPerDm3 });
}

} // namespace

FluidData FluidFromJson(const std::string& json)
{
    const Json root = Json::parse(json);
    const Json& eos = root.at("eos").at(0);
    FluidData fluid;
    ReadIdentity(root, eos, fluid);
    ReadEquation(eos, fluid);
    for (const auto& [name, entry] : root.at("ancillaries").items())
        fluid.ancillaries.push_back(AncillaryFrom(name, entry));
    ReadChecks(eos, fluid);
    ReadTransport(root, fluid);
    // A first bound for the solvers, replaced by the density it helps find.
    fluid.Dmax = 2 * fluid.DtripleLiquid;
    const PureFluid equation(fluid);
    fluid.Dmax = DensitySolver(equation).Solve(fluid.Tmin, fluid.pmax, Phase::Liquid);
    return fluid;
}

std::string FluidFileName(const FluidData& fluid)
{
    static const std::map<std::string, std::string> named = { { "CarbonDioxide", "CO2" },
        { "Nitrogen", "NITROGEN" }, { "Argon", "ARGON" }, { "Oxygen", "OXYGEN" }, { "Water", "WATER" } };
    auto found = named.find(fluid.name);
    if (found != named.end())
        return found->second;
    std::string name = fluid.refrigerant;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

} // namespace propengine
