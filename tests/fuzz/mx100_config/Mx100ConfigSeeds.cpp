#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/Mx100Models.h"
#include "support/SeedWriters.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zmofuzz {

namespace {

namespace cfg = daqmx::config;

struct SeedSlot {
    std::int32_t Configured;
    std::int32_t Reported;
    int Channels;
};

// The configured types, then a configuration record with the slots and a
// measured thermocouple entry per reported channel.
std::string Seed(const std::vector<SeedSlot>& slots)
{
    std::vector<unsigned char> bytes(6 * sizeof(std::int32_t) + cfg::kSize, 0);
    unsigned char* config = bytes.data() + 6 * sizeof(std::int32_t);
    std::memcpy(config + cfg::kSerial, "S5N912345", 9);
    std::memcpy(config + cfg::kHostName, "MX100-SEED", 10);
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const int slot = static_cast<int>(s);
        daqmx::WriteInt32(bytes.data(), s * sizeof(std::int32_t), slots[s].Configured);
        daqmx::WriteInt32(config, cfg::ModuleEntry(slot) + cfg::kModuleType, slots[s].Reported);
        daqmx::WriteInt32(config, cfg::ModuleEntry(slot) + cfg::kModuleChannels, slots[s].Channels);
        daqmx::WriteInt32(config, cfg::ModuleEntry(slot) + cfg::kModuleInterval, 100);
        for (int k = 0; k < slots[s].Channels && k < 10; ++k) {
            unsigned char* entry = config + cfg::ChannelEntry(slot * 10 + k + 1);
            daqmx::WriteInt32(entry, cfg::kMeasured, 1);
            daqmx::WriteInt32(entry, cfg::kKind, k % 2 == 0 ? 0x10 : 0x12);
            daqmx::WriteInt32(entry, cfg::kRangeCode, 0x203);
            daqmx::WriteInt32(entry, cfg::kSpanUpper, 13700);
            daqmx::WriteInt32(entry, cfg::AlarmField(0, cfg::kAlarmType), 1);
            daqmx::WriteInt32(entry, cfg::AlarmField(0, cfg::kAlarmOn), 1000);
            daqmx::WriteInt32(entry, cfg::AlarmField(0, cfg::kAlarmOff), 980);
        }
    }
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

void WriteMx100ConfigSeeds(const SeedFolder& seeds)
{
    using namespace Mx100Models;
    seeds.Write("universal.bin", Seed({ { kUniversalM10, kUniversalM10, 10 }, { kUniversalH04, kUniversalH04, 4 } }));
    seeds.Write("continued.bin",
        Seed({ { kVtd, kVtd, 10 }, { kVtd, cfg::kContinuedSlot, 10 }, { kVtd, cfg::kContinuedSlot, 10 },
            { kDoModule, kDoModule, 0 }, { kUniversalM10, kUniversalM10, 12 } }));
}

} // namespace zmofuzz
