#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteDxSeriesDataBlockSeeds(const SeedFolder& seeds)
{
    // Records 3, recorder interval 500 ms, interval 120 ms; two blocks of two measuring and one math record.
    const std::string stamp1("\x1A\x04\x01\x0C\x00\x00\x00\x00\x00\x00", 10);
    const std::string stamp2("\x1A\x04\x01\x0C\x00\x00\xF4\x01\x00\x00", 10);
    const std::string records("\x00\x00\x21\x43\x0A\x00\x00\x00\x00\x00\x02\x80\x01\x00\x00\x00\xE8\x03\x00\x00", 20);
    const std::string head("EB\r\n\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x1E\x00", 16);
    seeds.Write("two_blocks.bin", std::string("\x03\x32\x0C", 3) + head + stamp1 + records + stamp2 + records + "\r\n");
    seeds.Write("error.bin", std::string("\x03\x32\x0C", 3) + "E1 302\r\n" + std::string(12, '\0'));
    seeds.Write("empty.bin", std::string("\x00\x64\x0A", 3) + std::string("EB\r\n\0\0\0\0\0\0\0\0\0\0\x0A\0\r\n", 18));
}

} // namespace zmofuzz
