#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteSmartDacRepliesSeeds(const SeedFolder& seeds)
{
    seeds.Write("acks.txt", "E0\r\nE1,401\r\nE1,203:2\r\nE1\r\nE1,\r\nEA\r\n");
    seeds.Write("queries.txt", "GX20,SMARTDAC+,R5.01,S5T000001\r\n'GX20',-2,-J,/UH,1\r\n/MT\r\n/UX12\r\n/CR3\r\n");
    seeds.Write("login.txt", "CLogin,'admin','id','secret'\r\nCLogin,'\r\n");
}

} // namespace zmofuzz
