#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// Blocks of the meter's floats: a valid value beside each invalid code, and an
// odd tail; text replies with and without a time item, one cut short.
void WriteWtScanBlockSeeds(const SeedFolder& seeds)
{
    seeds.Write("values", std::string("\x7E\x95\x1B\xEE\x3F\x80\x00\x00\x7E\x94\xF5\x6A\x7E\x95\x1B\x00\x7E\x94\xF5\x00", 20));
    seeds.Write("tail", std::string("\xC1\x20\x00\x00\x7E\x95\x1B", 7));
    seeds.Write("text", std::string("T\xFF") + "1.000E+02,,-2.5E-01,9.9E+37");
    seeds.Write("text_time", std::string("T\x01") + "100.0,1,2,3,50.0");
    seeds.Write("text_short_time", std::string("T\x02") + "100.0,1,2");
}

} // namespace zmofuzz
