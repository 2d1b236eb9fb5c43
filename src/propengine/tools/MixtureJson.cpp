#include "propengine/tools/MixtureJson.h"
#include "propengine/FileLines.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

namespace propengine {

namespace {

using MixtureJsonJson = nlohmann::json;

constexpr double kDm3 = 1e3; // m3/mol -> dm3/mol

const WrittenFluid& Written(const WrittenFluids& fluids, const std::string& name)
{
    auto found = fluids.find(name);
    if (found == fluids.end())
        throw std::runtime_error("no fluid file for '" + name + "'");
    return found->second;
}

BinaryPair Pair(const MixtureJsonJson& entry, const WrittenFluids& fluids)
{
    const WrittenFluid& one = Written(fluids, entry.at("fluid1").get<std::string>());
    const WrittenFluid& two = Written(fluids, entry.at("fluid2").get<std::string>());
    BinaryPair pair;
    pair.file1 = one.file;
    pair.cas1 = one.cas;
    pair.file2 = two.file;
    pair.cas2 = two.cas;
    const std::string form = entry.at("form").get<std::string>();
    if (form == "Lemmon-xi-zeta") {
        pair.form = ReducingForm::XiZeta;
        pair.xi = entry.at("xi").get<double>();
        pair.zeta = entry.at("zeta").get<double>() * kDm3;
    } else if (form == "GERG-2008") {
        pair.betaT = entry.at("betaT").get<double>();
        pair.gammaT = entry.at("gammaT").get<double>();
        pair.betaV = entry.at("betaV").get<double>();
        pair.gammaV = entry.at("gammaV").get<double>();
    } else {
        throw std::runtime_error("unknown reducing form " + form);
    }
    pair.F = entry.at("F").get<double>();
    if (!entry.at("departure").is_null())
        pair.departure = entry.at("departure").get<std::string>();
    return pair;
}

DepartureData Departure(const std::string& name, const MixtureJsonJson& entry)
{
    DepartureData departure;
    departure.name = name;
    const std::string type = entry.at("type").get<std::string>();
    departure.n = entry.at("n").get<std::vector<double>>();
    departure.t = entry.at("t").get<std::vector<double>>();
    departure.d = entry.at("d").get<std::vector<double>>();
    if (type == "Exponential") {
        departure.l = entry.at("l").get<std::vector<double>>();
    } else if (type == "GERG-2008") {
        departure.form = DepartureForm::Gerg;
        departure.powerTerms = entry.at("Npower").get<int>();
        departure.eta = entry.at("eta").get<std::vector<double>>();
        departure.epsilon = entry.at("epsilon").get<std::vector<double>>();
        departure.beta = entry.at("beta").get<std::vector<double>>();
        departure.gamma = entry.at("gamma").get<std::vector<double>>();
    } else {
        throw std::runtime_error("unknown departure form " + type);
    }
    return departure;
}

// As the data give them, to six digits.
std::string MassFraction(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

bool HasPair(const MixingRuleData& rules, const std::string& one, const std::string& two)
{
    for (const auto& pair : rules.pairs)
        if ((pair.file1 == one && pair.file2 == two) || (pair.file1 == two && pair.file2 == one))
            return true;
    return false;
}

std::string MixtureFile(
    const std::string& name, const MixtureJsonJson& blend, const WrittenFluids& fluids, const MixingRuleData& rules)
{
    const auto components = blend.at("components").get<std::vector<std::string>>();
    const auto mass = blend.at("mass_fractions").get<std::vector<double>>();
    const auto mole = blend.at("mole_fractions").get<std::vector<double>>();
    if (components.size() < 2 || mass.size() != components.size() || mole.size() != components.size())
        throw std::runtime_error("blend " + name + ": components and fractions do not match");
    std::vector<std::string> files;
    for (const auto& component : components)
        files.push_back(Written(fluids, component).file);
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (!HasPair(rules, files[i], files[j]))
                throw std::runtime_error("blend " + name + ": no pair " + files[i] + "/" + files[j]);
    std::string text = name + "\n";
    for (size_t i = 0; i < mass.size(); ++i)
        text += (i ? " " : "") + MassFraction(mass[i]);
    text += "\n" + std::to_string(files.size()) + "\n";
    for (const auto& file : files)
        text += file + "\n";
    for (double fraction : mole)
        text += ExactNumber(fraction) + "\n";
    return text;
}

} // namespace

MixingRuleData MixingRulesFromJson(const std::string& json, const WrittenFluids& fluids)
{
    const MixtureJsonJson data = MixtureJsonJson::parse(json);
    MixingRuleData rules;
    for (const auto& entry : data.at("pairs"))
        rules.pairs.push_back(Pair(entry, fluids));
    for (const auto& [name, entry] : data.at("departure_functions").items())
        rules.departures.push_back(Departure(name, entry));
    return rules;
}

std::map<std::string, std::string> MixtureFilesFromJson(
    const std::string& json, const WrittenFluids& fluids, const MixingRuleData& rules)
{
    const MixtureJsonJson data = MixtureJsonJson::parse(json);
    std::map<std::string, std::string> files;
    for (const auto& [name, blend] : data.at("blends").items())
        files[name] = MixtureFile(name, blend, fluids, rules);
    return files;
}

} // namespace propengine
