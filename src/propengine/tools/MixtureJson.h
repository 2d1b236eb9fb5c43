#pragma once
// The data set's binary pairs and blends as the library's mixing-rule data
// and mixture files; fluids are named by their data-set name and found in a
// table of the fluid files written.

#include "propengine/MixingRules.h"

#include <map>
#include <string>

namespace propengine {

struct WrittenFluid {
    std::string file; // "R32.FLD"
    std::string cas;
};
// By the data set's fluid name ("R32", "CarbonDioxide").
using WrittenFluids = std::map<std::string, WrittenFluid>;

// Throws std::runtime_error for a pair naming a fluid not written.
MixingRuleData MixingRulesFromJson(const std::string& json, const WrittenFluids& fluids);

// Each blend's ".MIX" text by its name: the name, the mass fractions, the
// component count, the component files and the mole fractions. Throws for a
// blend whose component file or pair is missing.
std::map<std::string, std::string> MixtureFilesFromJson(
    const std::string& json, const WrittenFluids& fluids, const MixingRuleData& rules);

} // namespace propengine
