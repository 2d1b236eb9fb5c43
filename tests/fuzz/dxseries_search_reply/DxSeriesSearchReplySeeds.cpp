#include "support/SeedWriters.h"

namespace zmofuzz {

void WriteDxSeriesSearchReplySeeds(const SeedFolder& seeds)
{
    seeds.Write("answer.txt",
        "EA\r\nserial = S5T1234\r\nhost = recorder-1\r\nip = 192.168.1.20\r\nmodel = DXA,DX1000,DETAIL\r\nEN\r\n");
    seeds.Write("short_fields.txt", "ip = 1.2.3\r\nmodel = a,b\r\nhost=x\r\nhost = a = b\r\n\r\nen\r\nip = 999.-1.3.4\n");
}

} // namespace zmofuzz
