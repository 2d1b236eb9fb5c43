/*
 * Writes two position replies that differ only in their last number.
 */
#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteSmartDacFifoPositionsSeeds(const SeedFolder& seeds)
{
    std::string reply = "EB\r\n";
    // 0x18 is 24, the length of the three 8-byte numbers added next.
    reply += std::string("\0\0\0\x18", 4) + std::string(8, '\0');
    reply += std::string(8, '\0') + std::string("\0\0\0\0\0\0\0\x05", 8) + std::string("\0\0\0\0\0\0\x27\x10", 8);
    seeds.Write("positions.bin", reply);
    // All bits set reads as -1 in a signed 64-bit number, in place of 10000.
    reply.replace(reply.size() - 8, 8, std::string(8, '\xFF'));
    seeds.Write("negative.bin", reply);
}

} // namespace zmofuzz
