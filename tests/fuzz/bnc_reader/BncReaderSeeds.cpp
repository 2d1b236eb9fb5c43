#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// The mixing-rule file fldgen wrote for the build: every pair form and both
// departure forms.
void WriteBncReaderSeeds(const SeedFolder& seeds)
{
    seeds.CopyFile("hmx.bnc", std::string(ZMO_FLUID_FOLDER) + "/hmx.bnc");
}

} // namespace zmofuzz
