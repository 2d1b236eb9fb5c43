#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteDarwinVf0Seeds(const SeedFolder& seeds)
{
    seeds.Write("small.bin", std::string(24, '\x55'));
    seeds.Write("large.bin", std::string(96, '\x0F'));
    seeds.Write("odd.bin", std::string(30, '\x01'));
}

} // namespace zmofuzz
