#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

// Second, minute, hour, day, month, year and tenths of 2024-02-01 12:15:30.5.
std::string Header()
{
    return std::string(4, '\0') + std::string("\x1E\x0F\x0C\x01\x02\x18\x05", 7) + std::string(1, '\0');
}

std::string Input(char value, char alarms)
{
    return std::string(1, value) + std::string(1, '\0') + std::string(1, alarms) + std::string(1, '\0');
}

} // namespace

void WriteDarwinFifoBlockSeeds(const SeedFolder& seeds)
{
    const std::string inputs = Input(10, 0x21) + std::string("\x02\x80\0\0", 4) + Input(30, 0);
    seeds.Write("three-inputs.bin", std::string("\x03\0\0\x01", 4) + Header() + inputs);
    seeds.Write("with-math-r4.bin",
        std::string("\x03\0\x02\x04", 4) + std::string("\x00\x01", 2) + Header() + inputs
            + std::string("\x40\x42\x0F\0\x01\0\x10\0\0\0\0\0", 12));
    seeds.Write("month-13.bin", std::string("\x01\0\0\x01", 4) + std::string(8, '\0') + std::string("\x0D\x18\0\0", 4));
}

} // namespace zmofuzz
