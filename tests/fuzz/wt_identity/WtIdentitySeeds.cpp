#include "support/SeedWriters.h"

namespace zmofuzz {

// One identity of each recognition row, and replies of three and five fields.
void WriteWtIdentitySeeds(const SeedFolder& seeds)
{
    seeds.Write("wt1600", "MAKER,760101-21,91K000001,F1.00");
    seeds.Write("wt1800", "MAKER,WT1803-21,91K000001,F1.00");
    seeds.Write("wt1800_extended", "MAKER,WT1802E-5A1-50A1,91K000001,F1.00");
    seeds.Write("wt3000", "MAKER,760302-20-SUFFIX,91K000001,F1.00");
    seeds.Write("wt500", "MAKER,760203,91K000001,F1.00");
    seeds.Write("wt330", "MAKER,WT333AB,91K000001,F1.00");
    seeds.Write("wt110", "MAKER,253401,91K000001,F1.00");
    seeds.Write("three", "MAKER,760203,91K000001");
    seeds.Write("five", "MAKER,760203,91K000001,F1.00,X");
}

} // namespace zmofuzz
