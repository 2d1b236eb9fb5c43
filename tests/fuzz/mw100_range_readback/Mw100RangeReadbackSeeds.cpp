#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteMw100RangeReadbackSeeds(const SeedFolder& seeds)
{
    seeds.Write("input.txt",
        "\x01\x00SR001,VOLT,2V,-20000,20000,SCALE,-500,1500,1,^C\r\nSR002,TC,K,-2000,13700,OFF\r\n"
        "SR003,RRJC,K,-2000,13700,002\r\nSR004,VOLT,2V,-20000,20000,DELTA,001\r\nSR005,SKIP\r\n"
        "SA001,1,H,1200,05\r\nSA001,2,OFF\r\nVA001,1,20\r\nSF001,20\r\nXB002,UP\r\nXJ002,EXT,30000\r\nPF021,ON\r\n"
        "SOA005,ON,A001*2,29,1000,2,uV\r\nSA005,1,L,50,05\r\n");
}

} // namespace zmofuzz
