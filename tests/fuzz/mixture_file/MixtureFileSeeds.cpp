#include "support/SeedWriters.h"

namespace zmofuzz {

// A blend of three components as the mixture files list them, and one of two.
void WriteMixtureFileSeeds(const SeedFolder& seeds)
{
    seeds.Write("R407C.MIX", "R407C\r\n86.2036\r\n3\r\nR32.FLD\r\nR125.FLD\r\nR134A.FLD\r\n0.3815\r\n0.1796\r\n"
                             "0.4389\r\n");
    seeds.Write("R410A.MIX", "R410A\n72.585\n2\nR32.FLD\nR125.FLD\n0.6976\n0.3024\n");
}

} // namespace zmofuzz
