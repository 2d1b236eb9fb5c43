#include "support/SeedWriters.h"

#include <string>

namespace zmofuzz {

namespace {

// One record of n channels: the time, then per channel its value, alarm byte and end flag.
std::string Record(int channels, int value)
{
    std::string bytes { '\x00', '\x10', '\x27', '\x64', '\x00', '\x01' };
    for (int c = 0; c < channels; ++c) {
        bytes += static_cast<char>(value + c);
        bytes += '\0';
        bytes += c == 0 ? '\x11' : '\0';
        bytes += c + 1 == channels ? '\0' : '\x01';
    }
    return bytes;
}

} // namespace

void WriteMx100FifoSeeds(const SeedFolder& seeds)
{
    // Interval 100 ms; two FIFOs of 100 and 300 ms; channel information of
    // three channels, the second of the other FIFO.
    std::string head { '\x0a', '\x02', '\x0a', '\x1e', '\x32' };
    head += std::string { '\x00', '\x00', '\x01', '\x01', '\x00', '\x00', '\x00', '\x01', '\x01', '\x00', '\x00' };
    std::string one = head;
    for (int round = 0; round < 3; ++round) {
        one += std::string { '\x00', '\x02' } + '\0' + Record(2, round * 3) + '\0' + Record(2, round * 3 + 1);
        one += std::string { '\x00', '\x01' } + '\0' + Record(1, 40 + round);
        one += std::string { '\x00' } + std::string(3, '\0') + Record(1, 7).substr(6);
    }
    seeds.Write("two_fifos.bin", one);
    seeds.Write("lost_unit.bin", head + std::string { '\xee' });
}

} // namespace zmofuzz
