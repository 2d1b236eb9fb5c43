#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteSmartDacSysConfSeeds(const SeedFolder& seeds)
{
    const std::string pad(17, ' ');
    seeds.Write("main.txt",
        "Unit:00\r\n00:" + pad + "GX90XA-10-U2\r\n01:" + pad + "------\r\n02:" + pad + "GX90YA-04-C1\r\nEN\r\n");
    seeds.Write("expansion.txt", "Unit:02\r\n03:" + pad + "GX90XD-16-11\r\nUnit:07\r\n09:" + pad + "GX90WD\r\nEN\r\n");
}

} // namespace zmofuzz
