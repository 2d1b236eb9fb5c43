#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteMw100OutputReadbackSeeds(const SeedFolder& seeds)
{
    seeds.Write("do.txt",
        "EA\r\nXD001,ALARM,DE_EN,OFF,OR,ON\r\nXD002,COM,ENERG\r\nXD003,XYZ\r\nXD099,FAIL\r\nEN\r\n"
        "1 0100000001\r\n7 1111111111\r\n");
    seeds.Write("ao.txt",
        "AO011,AO,TRANS,10V,-10000,10000,0,A005\r\nAO021,PWM,TRANS,1mS,0,100000,1,0,012\r\nAO013,SKIP\r\n"
        "AP011,PRESET,LAST\r\nN   12           -2.250\r\nS   13           99.000\r\n");
}

} // namespace zmofuzz
