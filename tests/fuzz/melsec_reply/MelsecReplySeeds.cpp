#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

std::string Reply(int length, int endCode, const std::string& data)
{
    std::string bytes = { '\xD0', '\0', '\0', '\xFF', '\xFF', '\x03', '\0' };
    bytes += static_cast<char>(length & 0xFF);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(endCode & 0xFF);
    bytes += static_cast<char>(endCode >> 8);
    return bytes + data;
}

} // namespace

void WriteMelsecReplySeeds(const SeedFolder& seeds)
{
    // The first byte gives the caller's room in units of 8 words.
    seeds.Write("words.bin", "\x02" + Reply(6, 0, std::string("\x34\x12\xFF\x7F", 4)));
    seeds.Write("end_code.bin", "\x02" + Reply(11, 0xC051, std::string("\x00\xFF\xFF\x03\x00\x01\x04\x00\x00", 9)));
    seeds.Write("too_many.bin", std::string("\x00", 1) + Reply(20, 0, std::string(18, '\x01')));
    seeds.Write("beyond.bin", "\xFF" + Reply(4100, 0, std::string(64, '\x02')));
    seeds.Write("short.bin", "\x01" + Reply(1, 0, std::string()));
}

} // namespace zmofuzz
