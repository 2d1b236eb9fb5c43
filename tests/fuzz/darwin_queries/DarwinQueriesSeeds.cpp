#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteDarwinQueriesSeeds(const SeedFolder& seeds)
{
    seeds.Write("system.txt",
        "M:0.5\r\nI:  INPUT  11     ------ FF     XXXXXX 00\r\n0:  AC     31     STRAIN 05\r\nE0\r\n");
    seeds.Write("channels.txt", "N 001mV     2\r\nD 002*10ue 3\r\nN A05V      1\r\nS 003\r\nNE004K      1\r\n");
    seeds.Write("settings.txt",
        "XA5,6,0.5,ON\r\nXI0,50Hz\r\nXY6,I05\r\nXN2,Y,005\r\nXDI60,ENERG\r\nVSI,01-30\r\nXB101,DOWN\r\n"
        "XJ560,EXT,12\r\nXV0.5\r\nXG-OVER,/MIN,SKIP,LIMIT,ROTATE\r\nEN\r\n");
}

} // namespace zmofuzz
