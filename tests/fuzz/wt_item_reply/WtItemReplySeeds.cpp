#include "support/SeedWriters.h"

namespace zmofuzz {

// The replies of one, two and three fields, one too many and an empty field.
void WriteWtItemReplySeeds(const SeedFolder& seeds)
{
    seeds.Write("function", "TIME");
    seeds.Write("element", "URMS,1");
    seeds.Write("order", "UK,SIGMA,5");
    seeds.Write("four", "A,B,C,D");
    seeds.Write("empty_field", "P,,3");
}

} // namespace zmofuzz
