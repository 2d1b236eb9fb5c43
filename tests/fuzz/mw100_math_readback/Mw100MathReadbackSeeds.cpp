#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteMw100MathReadbackSeeds(const SeedFolder& seeds)
{
    seeds.Write("math.txt",
        "\x3c" "SOA001,ON,(A001+A002)/2,-15,999,1,^C\r\nSOA002,OFF\r\nSOA003,ON,A001,1,2\r\nSKK01,1.5\r\nSKK61,2\r\n");
    seeds.Write("modbus.txt",
        "WA100mS,1S,2,5,10mS\r\nWD500mS,3,FOREVER\r\nWB001,ON,READ,1,30001,INT16,C001,C002\r\nWB101,OFF\r\n"
        "WE01,10.0.0.1,502\r\nWCMODBUS_M,ON\r\nWF005,ON,WRITE,2,40001,FLOAT_B,C010,C011\r\n");
}

} // namespace zmofuzz
