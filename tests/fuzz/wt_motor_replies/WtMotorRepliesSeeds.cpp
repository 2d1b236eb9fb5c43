#include "support/SeedWriters.h"

namespace zmofuzz {

// Replies of the motor and harmonics queries: inputs, sources, ranges, units, pairs.
void WriteWtMotorRepliesSeeds(const SeedFolder& seeds)
{
    seeds.Write("input", "I3");
    seeds.Write("external", "EXT");
    seeds.Write("none", "NONE");
    seeds.Write("range", "20");
    seeds.Write("unit", "\"k\x1E\"");
    seeds.Write("pair", "50.0000,15000");
    seeds.Write("filter", "100Hz");
    seeds.Write("total", "TOTAL");
}

} // namespace zmofuzz
