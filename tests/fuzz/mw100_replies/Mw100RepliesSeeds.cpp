#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteMw100RepliesSeeds(const SeedFolder& seeds)
{
    seeds.Write("replies.txt", "E0\r\nE0xyz\r\nE1 223\r\nE1 015\r\nE1\r\nE2 1:102,3:2\r\nE2 7\r\nE2 \"1:2,\r\n");
    seeds.Write("lists.txt", "EA\r\nWCMODBUS_M,ON\r\nWCMODBUS_C,OFF\r\nxN\r\nEA\r\nSOA001,ON,A001,0,100,1,V  \r\nEN\r\n");
}

} // namespace zmofuzz
