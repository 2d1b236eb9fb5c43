#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

void WriteMw100InstantDataSeeds(const SeedFolder& seeds)
{
    std::string data(20, '\0');
    data[1] = static_cast<char>(0x82);
    data += std::string("\x01\x00\x21\x43\x7b\x00\x00\x00", 8);
    data += std::string("\x02\x00\x00\x00\x02\x80\x00\x00", 8);
    data += std::string("\x65\x00\x00\x00\x10\x27\x00\x00", 8);
    data += std::string("\xa1\x00\x00\x00\xd2\x04\x00\x00", 8);
    data += std::string(2, '\0');
    const unsigned length = static_cast<unsigned>(data.size());
    const std::string head = { 'E', 'B', '\r', '\n', static_cast<char>(length), 0, 0, 0 };
    seeds.Write("values.bin", head + data);
}

} // namespace zmofuzz
