#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteMw100StatusSeeds(const SeedFolder& seeds)
{
    seeds.Write("status.txt", "0.0.0.0.5\r\nXV1,1S\r\nXV2,500mS\r\nXV3,OFF\r\nXI4,5,AUTO\r\nXI9,1,AUTO\r\n");
    seeds.Write("modules.txt", "0 : MX110-UNV-M10 S/N1234\r\n6 : MX118-CAN\r\n12345/67890\r\n");
}

} // namespace zmofuzz
