#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteSmartDacReadBackSeeds(const SeedFolder& seeds)
{
    seeds.Write("ranges.txt",
        "SRangeAI,0101,Volt,2V,Off,-20000,20000,0\r\n"
        "SRangeAI,0101,GS,4-20mA,Sqrt,4000,20000,0,1,0,1000,'mA',On,25,Linear\r\n"
        "SRangeAI,0101,Volt,2V,LogT2,0,1,0,1,1.50E-03,1.00E+03,'Pa'\r\n"
        "SRangePulse,0401,PulseInput,LevelRange,On,Scale,0,1,0,0,5,'x'\r\n"
        "SRangeAO,0501,Trans,AO_4-20mA,4000,20000,0,Math,0002\r\n"
        "SRangeDO,0601,Manual,0,1,'',Energize,And,Hold,Off\r\nSPresetAO,0501,Last,Preset,Last\r\n");
    seeds.Write("alarms.txt",
        "SAlarmIO,0101,1,On,H,150,0,DO,0304\r\nSAlarmIO,0101,5,On,H,1\r\nSAlmHysIO,0101,2,7\r\n"
        "STagIO,101,'a,b','T'\r\nSRjc,0101,External,23\r\nSBurnOut,0101,Up\r\nSMoveAve,101,On,4\r\n");
    seeds.Write("tables.txt",
        "SRangeMath,003,On,Normal,'0001+0002',1,0,1000,'\xE2\x84\x83'\r\nSRangeMath,011,On\r\n"
        "SKConst,5,1.5\r\nSKConst,101,1\r\nSRangeCom,002,On,2,-50,50,'kPa'\r\nSRangeCom,-1,On,1,1,1,''\r\n");
}

} // namespace zmofuzz
