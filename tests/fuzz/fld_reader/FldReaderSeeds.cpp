#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// The fluid files fldgen wrote for the build, one per kind of term among
// them: power terms (R134a), Lemmon's (R125), integrated cp0 (R22, R143a),
// Gaussian and Planck-Einstein in K (nitrogen), Gao's (ammonia), the
// non-analytic terms (CO2) and a blend's pseudo-pure equation (R410A); and
// one per kind of transport part and melting line: composite correlations
// (R134a, nitrogen, R125's kinetic theory, R410A's powers of T), corresponding
// states (R22, R143a), parts coded elsewhere (ammonia, CO2, water), and the
// Simon (propane), polynomial (nitrogen, water) and Theta (CO2) lines.
void WriteFldReaderSeeds(const SeedFolder& seeds)
{
    for (const char* name : { "R134A", "R125", "R22", "R143A", "NITROGEN", "R717", "CO2", "R410A", "WATER", "R290" })
        seeds.CopyFile(std::string(name) + ".FLD", std::string(ZMO_FLUID_FOLDER) + "/" + name + ".FLD");
}

} // namespace zmofuzz
