#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteCpmpplcReplySeeds(const SeedFolder& seeds)
{
    // The first byte gives the registers asked for.
    const std::string head(20, '\0');
    seeds.Write("two.bin", "\x02" + head + std::string("\x34\x12\xFF\xFF", 4));
    seeds.Write("short.bin", "\x02" + head + std::string("\x34\x12\xFF", 3));
    seeds.Write("long.bin", "\x01" + head + std::string("\x34\x12\xFF", 3));
    seeds.Write("none.bin", std::string("\x00", 1) + head);
    seeds.Write("head_only.bin", std::string("\x00", 1) + std::string(10, '\x11'));
}

} // namespace zmofuzz
