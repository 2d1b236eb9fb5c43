// An MX100 configuration record of any bytes as the driver reads it at Open
// and on receiving ranges: the channel layout of the configured slots, the
// unit facts, every channel record from its entry, and the layout the unit
// reports. The first 24 bytes are the configured module types.

#include "drivers/mx100/CMx100.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kConfiguredTypes = 6 * sizeof(std::int32_t);

class FuzzedDriver : public CMx100 {
public:
    void MarkConnected() { Connected = 1; }
};

void CheckRecords(FuzzedDriver& driver)
{
    if (driver.GetChannelMax() < 0 || driver.GetChannelMax() > 60)
        std::abort();
    for (int i = 0; i < driver.GetChannelMax(); ++i) {
        driver.ReceiveChannelRange(i);
        const int channel = driver.GetChannelNumber(i);
        if (channel < 1 || channel > 60)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    FuzzedDriver driver;
    Mx100Context& c = driver.Context();
    const std::size_t types = std::min(size, kConfiguredTypes);
    std::memcpy(c.ModuleType.data(), data, types);
    std::memcpy(c.ConfigData.data(), data + types, std::min(size - types, c.ConfigData.size()));

    driver.LayOutConfiguredChannels();
    driver.TakeUnitFacts();
    if (c.Serial.size() > 10 || c.HostName.size() > 72)
        std::abort();
    CheckRecords(driver);

    driver.MarkConnected();
    driver.ReadModuleConfiguration();
    CheckRecords(driver);
    driver.TakeModuleIntervalsFromUnit();
    return 0;
}
