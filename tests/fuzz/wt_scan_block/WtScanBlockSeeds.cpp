#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// Blocks of the meter's floats: a valid value beside each invalid code, and an odd tail.
void WriteWtScanBlockSeeds(const SeedFolder& seeds)
{
    seeds.Write("values", std::string("\x7E\x95\x1B\xEE\x3F\x80\x00\x00\x7E\x94\xF5\x6A\x7E\x95\x1B\x00\x7E\x94\xF5\x00", 20));
    seeds.Write("tail", std::string("\xC1\x20\x00\x00\x7E\x95\x1B", 7));
}

} // namespace zmofuzz
