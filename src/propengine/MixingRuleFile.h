#pragma once
// The library's mixing-rule file ("hmx.bnc"): a first line "ZMOBNC 1", then
// one block per pair and one per departure function, every number "%.17g".
//
//   pair R32.FLD 75-10-5 R125.FLD 354-33-6
//   xi-zeta 28.95 -0.006008            (or: beta-gamma bT gT bV gV)
//   F 1 R32-R125                       (or: F 0 -)
//   departure R32-R125 exponential     (or: departure <name> gerg <Npower>)
//   n ... / t ... / d ... / l ...      (gerg: n t d eta epsilon beta gamma)

#include "propengine/MixingRules.h"

#include <string>
#include <string_view>

namespace propengine {

std::string WriteMixingRuleFile(const MixingRuleData& rules);

// False with a text starting "line <n>: " when the file is refused (unknown
// key or form, a pair naming a departure function the file lacks, malformed
// number, lists of unequal length).
bool ReadMixingRuleFile(std::string_view text, MixingRuleData& rules, std::string& error);

} // namespace propengine
