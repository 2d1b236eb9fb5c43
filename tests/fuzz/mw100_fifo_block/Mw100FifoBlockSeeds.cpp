#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

std::string Le32(unsigned value)
{
    return { static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
        static_cast<char>(value >> 24) };
}

std::string Record(int channel, int value)
{
    std::string record = { static_cast<char>(channel), static_cast<char>(channel >> 8), 0, 0, 0x13, 0, 0x11, 0 };
    return record + Le32(static_cast<unsigned>(value));
}

} // namespace

void WriteMw100FifoBlockSeeds(const SeedFolder& seeds)
{
    const std::string choices = { 4, 2, 1, 1, 1, 4, 1, 3 };
    const std::string status = std::string(28, '\0') + Le32(12) + Le32(0) + std::string(2, '\0');
    const std::string block = std::string("\x1a\x04\x01\x09\x00\x05\xfa\x00", 8) + std::string(8, '\0') + Record(1, 100)
        + Record(2, -5) + Record(101, 70000) + Record(161, 1234);
    const std::string header = std::string(20, '\0') + Le32(2) + Le32(static_cast<unsigned>(block.size()));
    seeds.Write("two_blocks.bin", choices + status + header + block + block + "\r\n");
    const std::string oversized = std::string(20, '\0') + Le32(1) + Le32(5000);
    seeds.Write("oversized.bin", choices + status + oversized + block);
}

} // namespace zmofuzz
