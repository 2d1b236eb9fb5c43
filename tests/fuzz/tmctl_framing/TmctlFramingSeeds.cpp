#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

// A buffer size byte and a piece size byte, then replies as a meter sends
// them: text lines, a block of two floats, a line that fills the buffer,
// a text where a block was expected and a block cut short.
void WriteTmctlFramingSeeds(const SeedFolder& seeds)
{
    const std::string block = "#18" + std::string("\x7E\x95\x1B\xEE\x3F\x80\x00\x00", 8) + "\n";
    seeds.Write("lines", std::string("\xFF\x0F", 2) + "ZELMORA-SIM,760203,91K000001,F1.00\n0,\"No error\"\n" + block);
    seeds.Write("block", std::string("\x40\x02", 2) + "0\n" + block + "1\n" + block);
    seeds.Write("full", std::string("\x07\x00", 2) + "ABCDEFGH\n" + "1\n#14ABCD\n");
    seeds.Write("text_for_block", std::string("\x20\x05", 2) + "1\n221,\"Settings conflict\"\n");
    seeds.Write("cut_block", std::string("\x10\x01", 2) + "1\n#9000001020" + std::string(100, 'A'));
}

} // namespace zmofuzz
