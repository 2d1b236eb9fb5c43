#include "support/SeedWriters.h"

namespace zmofuzz {

// A file as users write it: a comment, both sets, a path and an extension,
// a line of the wrong length, a name that matches nothing.
void WriteRefpropDefaultsSeeds(const SeedFolder& seeds)
{
    seeds.Write("defaults.txt",
        "# fluid,PH or TS,xmin,xmax,ymin,ymax,IsoTP from,to,step,IsoHS from,to,step,IsoVol from,to,step\r\n"
        "R134A,PH,100,500,0.05,5,-40,100,10,0.8,2.0,0.1,0.01,1,0.05\r\n"
        "fluids\\R134A.FLD,TS,0.8,2.0,-40,100,0.1,1,0.1,100,500,50,0.01,1,0.05\r\n"
        "R404A.MIX,PH,100,500,0.1,4,-50,60,10,0.8,2,0.1,0.01,1,0.05\r\n"
        "CO2,ts,1,2,3,4,5,6,7,8,9,10,11,12\r\n"
        "R999,PH,1,2,3,4,5,6,7,8,9,10,11,12,13\r\n");
}

} // namespace zmofuzz
