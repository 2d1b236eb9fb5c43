#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteDxSeriesRepliesSeeds(const SeedFolder& seeds)
{
    seeds.Write("replies.txt", "E0\r\nE1 021\r\nE1 400\r\nE1\r\nE2 1:302,2:392\r\nE2 7\r\nE2 :,\r\nE1 99999999999\r\n");
    seeds.Write("listings.txt",
        "EA\r\nSO 31,OFF\r\nSO 32,ON,01+02,0,1000,3,V\r\nSO 33,ON,01\r\nE1 021\r\nEN\r\nEA\r\n6\r\nEN\r\n");
    seeds.Write("units.txt", " ^C \r\n^F^\r\n\x81^C\r\n\x81\x8E\r\n");
}

} // namespace zmofuzz
