#include "support/SeedWriters.h"

namespace zmofuzz {

// Replies of the meter's error queue: none, an error, a quoted comma, line ends.
void WriteWtErrorQueueSeeds(const SeedFolder& seeds)
{
    seeds.Write("none", "0,\"No error\"\n");
    seeds.Write("error", "221,\"Settings conflict\"\r\n");
    seeds.Write("quoted_comma", "113,\"Undefined header, here\"\n");
    seeds.Write("unreadable", "No error\r\n");
}

} // namespace zmofuzz
