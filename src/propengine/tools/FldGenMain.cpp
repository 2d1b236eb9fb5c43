// fldgen <data set folder> <fluids folder> <mixtures folder>: writes one
// fluid file (".FLD") per fluid file of the refrigerant data set, converted
// from the data set's SI molar units (Pa, mol/m3, kg/mol) to the library's
// (kPa, mol/dm3, g/mol) with its transport models, surface tension and
// melting line, the mixing-rule file hmx.bnc beside them and one mixture
// file (".MIX") per blend.

#include "propengine/FluidFile.h"
#include "propengine/MixingRuleFile.h"
#include "propengine/tools/FluidJson.h"
#include "propengine/tools/MixtureJson.h"
#include "propengine/tools/TransportJson.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAtomically(const std::filesystem::path& path, const std::string& text)
{
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

// A corresponding-states model names its reference fluid by the data set's
// name; the fluid file names it by the reference's file.
void NameReferenceFile(propengine::TransportModelData& model, const propengine::WrittenFluids& written)
{
    if (model.reference.empty())
        return;
    auto found = written.find(model.reference);
    if (found == written.end())
        throw std::runtime_error("the reference fluid '" + model.reference + "' is not in the data set");
    model.reference = found->second.file;
}

propengine::WrittenFluids WriteFluids(const std::filesystem::path& data, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);
    std::vector<propengine::FluidData> fluids;
    propengine::WrittenFluids written;
    for (const auto& entry : std::filesystem::directory_iterator(data / "fluids")) {
        if (entry.path().extension() != ".json")
            continue;
        fluids.push_back(propengine::FluidFromJson(ReadAll(entry.path())));
        written[fluids.back().name] = { propengine::FluidFileName(fluids.back()) + ".FLD", fluids.back().cas };
    }
    propengine::ReadSublimationLines(nlohmann::json::parse(ReadAll(data / "sublimation_lines.json")), fluids);
    propengine::ReadWaterTransport(nlohmann::json::parse(ReadAll(data / "water_transport.json")), fluids);
    for (auto& fluid : fluids) {
        NameReferenceFile(fluid.viscosity, written);
        NameReferenceFile(fluid.conductivity, written);
        const std::string text = propengine::WriteFluidFile(fluid);
        propengine::FluidData check;
        std::string error;
        if (!propengine::ReadFluidFile(text, check, error))
            throw std::runtime_error(fluid.name + ": written file refused: " + error);
        WriteAtomically(out / written.at(fluid.name).file, text);
    }
    if (written.empty())
        throw std::runtime_error("no fluid in " + (data / "fluids").string());
    return written;
}

propengine::MixingRuleData WriteMixingRules(
    const std::filesystem::path& data, const std::filesystem::path& out, const propengine::WrittenFluids& fluids)
{
    const propengine::MixingRuleData rules
        = propengine::MixingRulesFromJson(ReadAll(data / "binary_pairs.json"), fluids);
    const std::string text = propengine::WriteMixingRuleFile(rules);
    propengine::MixingRuleData check;
    std::string error;
    if (!propengine::ReadMixingRuleFile(text, check, error))
        throw std::runtime_error("hmx.bnc: written file refused: " + error);
    WriteAtomically(out / "hmx.bnc", text);
    return rules;
}

void WriteMixtures(const std::filesystem::path& data, const std::filesystem::path& out,
    const propengine::WrittenFluids& fluids, const propengine::MixingRuleData& rules)
{
    std::filesystem::create_directories(out);
    for (const auto& [name, text] : propengine::MixtureFilesFromJson(ReadAll(data / "blends.json"), fluids, rules))
        WriteAtomically(out / (name + ".MIX"), text);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: fldgen <data set folder> <fluids folder> <mixtures folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1];
        const std::filesystem::path fluids = argv[2];
        const propengine::WrittenFluids written = WriteFluids(data, fluids);
        WriteMixtures(data, argv[3], written, WriteMixingRules(data, fluids, written));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fldgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
