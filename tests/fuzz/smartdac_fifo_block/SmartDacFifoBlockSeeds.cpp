/*
 * Writes FIFO data blocks, a 4-byte head followed by records: one whole, one with a very small
 * record size and one cut off.
 */
#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

// Sixteen leading bytes plus 12 per entry, so three entries give 52; only the last entry has kind
// 0x20.
std::string Record(int entries)
{
    std::string record = { 26, 4, 1, 9, 30, 15, 0, 100 };
    record.append(8, '\0');
    for (int n = 0; n < entries; ++n) {
        const char kind = n == entries - 1 ? '\x20' : '\x00';
        record += std::string(1, kind) + std::string(1, static_cast<char>(n % 4)) + std::string("\0\x01", 2);
        record += std::string("\x41\0\0\0", 4) + std::string("\0\0\x01\x02", 4);
    }
    return record;
}

} // namespace

void WriteSmartDacFifoBlockSeeds(const SeedFolder& seeds)
{
    const std::string record = Record(3);
    // Count 2, then the record size, high byte first; the size must fit the single low byte.
    std::string block = std::string("\0\x02\0", 3) + std::string(1, static_cast<char>(record.size()));
    seeds.Write("two-records.bin", block + record + record);
    seeds.Write("short-size.bin", std::string("\0\x01\0\x08", 4) + std::string(8, '\0'));
    // The head still announces two records of 52 bytes, but only 20 bytes follow.
    seeds.Write("cut.bin", block + record.substr(0, 20));
}

} // namespace zmofuzz
