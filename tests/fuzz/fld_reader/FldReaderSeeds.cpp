#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// The fluid files fldgen wrote for the build, one per kind of term among
// them: power terms (R134a), Lemmon's (R125), integrated cp0 (R22, R143a),
// Gaussian and Planck-Einstein in K (nitrogen), Gao's (ammonia), the
// non-analytic terms (CO2) and a blend's pseudo-pure equation (R410A).
void WriteFldReaderSeeds(const SeedFolder& seeds)
{
    for (const char* name : { "R134A", "R125", "R22", "R143A", "NITROGEN", "R717", "CO2", "R410A" })
        seeds.CopyFile(std::string(name) + ".FLD", std::string(ZMO_FLUID_FOLDER) + "/" + name + ".FLD");
}

} // namespace zmofuzz
