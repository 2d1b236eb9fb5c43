#include "support/SeedWriters.h"

namespace zmofuzz {

// Tables as the chart's users write them: a transcritical cycle, empty and
// missing cells, a quoted field, rows of two points and a short row.
void WriteMolCo2TablesSeeds(const SeedFolder& seeds)
{
    seeds.Write("base.csv",
        "P[MPa],T[C],H[kJ/kg],S[kJ/kgK],V[m3/kg]\r\n"
        "3.5,0.2,430.1,1.82,0.0106\r\n"
        "10.0,118.5,482.3,1.86,0.0045\r\n"
        "10.0,35.0,,1.36,0.0017\r\n"
        "3.5,0.2,302.7\r\n");
    seeds.Write("data.csv",
        "P1,T1,H1,S1,V1,P2,T2,H2,S2,V2\n"
        "3.5,0.2,430.1,1.82,0.0106,10.0,118.5,482.3,1.86,0.0045\n"
        "\"3.6\",1.0,,1.83,0.0102,10.2\n"
        "\n");
}

} // namespace zmofuzz
