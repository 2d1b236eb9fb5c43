#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteDarwinReadbackSeeds(const SeedFolder& seeds)
{
    seeds.Write("input.txt",
        "\x3cSR001,SCL,VOLT,2V,-20000,20000,0,1000,1\r\nSA001,1,H,500,101\r\nSA001,2,L,-5,OFF\r\nSN001, kPa\r\n"
        "SV001,3\r\nSR002,TC,K,-2000,13700\r\nSR003,DELTA,02,-500,500\r\nSR004,PULSE,RATE,0,1000,0,5000,1,ON\r\n"
        "SR011,SCL,AC,1Ph2W,25V-0.5A,V1,0,2500,0,100,1\r\nSR012,AC,1Ph2W,25V-0.5A,I1,0,5000\r\nSR013,SKIP\r\n"
        "SKK01,1.5\r\nSOA03,ON,K01*2,0,10000,2\r\nSNA03, \xE1" "C\r\nSOA04,OFF\r\nSAA03,1,RH,50,OFF\r\nEN\r\n");
}

} // namespace zmofuzz
