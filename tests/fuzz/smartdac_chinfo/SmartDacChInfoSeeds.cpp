/*
 * Writes one channel reply mixing ASCII, UTF-8 and blank texts with a shortened line.
 */
#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteSmartDacChInfoSeeds(const SeedFolder& seeds)
{
    // The literal is split before "ab" because those letters would otherwise extend the hex
    // escape.
    seeds.Write("channels.txt",
        "N 0101 abc        4\r\nD A012 \xE6\xB8\xA9\xE5\xBA\xA6"
        "ab   3\r\nS C005            2\r\nN 0101 ab\r\nEN\r\n");
}

} // namespace zmofuzz
