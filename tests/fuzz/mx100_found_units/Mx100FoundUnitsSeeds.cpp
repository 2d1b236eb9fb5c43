/*
 * Packs each SeedUnit into a fixed-size record that starts as all zeros, joins the records in the
 * order given and hands the bytes to the seed folder under a file name.
 */
#include "drivers/mx100/Mx100FoundUnits.h"
#include "support/SeedWriters.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zmofuzz {

namespace {

namespace net = daqmx::netinfo;

struct SeedUnit {
    std::string Serial;
    std::string HostName;
    std::uint32_t Address;
};

// The records back to back; a field filled to its end has no NUL.
std::string FoundUnitsSeedsSeed(const std::vector<SeedUnit>& units)
{
    std::string bytes;
    for (const SeedUnit& seed : units) {
        Mx100FoundUnit unit {};
        // The copy stops at the field's size, and a shorter text keeps the zeros from the
        // initialisation behind it.
        std::memcpy(unit.data() + net::kFoundSerial, seed.Serial.data(), std::min(seed.Serial.size(), net::kFoundSerialSize));
        std::memcpy(
            unit.data() + net::kFoundHostName, seed.HostName.data(), std::min(seed.HostName.size(), net::kFoundHostNameSize));
        daqmx::WriteInt32(unit.data(), net::kFoundAddress, static_cast<std::int32_t>(seed.Address));
        bytes.append(reinterpret_cast<const char*>(unit.data()), unit.size());
    }
    return bytes;
}

} // namespace

void WriteMx100FoundUnitsSeeds(const SeedFolder& seeds)
{
    // The first and third units share address 0x0A000002 and the second has a lower one, so the
    // list is unsorted and holds a duplicate.
    seeds.Write("three_units.bin",
        FoundUnitsSeedsSeed(
            { { "B", "host-b", 0x0A000002u }, { "A", "host-a", 0x0A000001u }, { "C", "host-c", 0x0A000002u } }));
    seeds.Write("unterminated.bin",
        FoundUnitsSeedsSeed(
            { { std::string(10, 'S'), std::string(152, 'h'), 0x7F000001u }, { "S5N9", "", 0xFFFFFFFFu } }));
}

} // namespace zmofuzz
