#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

std::string PolledBlockSeedsInput(char value)
{
    return std::string("\0\0\x21\0", 4) + std::string(1, value) + std::string(1, '\0');
}

} // namespace

void WriteDarwinPolledBlockSeeds(const SeedFolder& seeds)
{
    const std::string inputs
        = PolledBlockSeedsInput(10) + std::string("\0\0\0\0\x02\x80", 6) + PolledBlockSeedsInput(30);
    const std::string math = std::string("\0\0\x05\0\x34\x12\x78\x56", 8);
    seeds.Write("inputs.bin", std::string("\x03\0\0\0", 4) + std::string("\x18\x02\x01\x0C\x0F\x1E", 6) + inputs);
    seeds.Write("math-swapped.bin",
        std::string("\x03\0\x01\x03", 4) + std::string(1, '\0') + std::string("\x18\x02\x01\x0C\x0F\x1E\x05\0", 8)
            + inputs + math);
}

} // namespace zmofuzz
