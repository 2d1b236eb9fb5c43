// An instrument file (".lif") of any family, as the measurement program meets
// it when it builds its instruments: the first byte names the family, the
// rest is the file. The driver loads it, answers for every channel and output
// it then claims what the channel list, the alarm levels and the relay lists
// ask of it, and saves it; the saved file must load again.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqOld.h"
#include "drivers/wt/CWtSeries.h"
#include "model/CConditionInfoAll.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using DriverMaker = CV4Logger* (*)();

constexpr DriverMaker kFamilies[] = { CreateSmartDaqDriver, CreateMw100Driver, CreateMx100Driver, CreateDarwinDriver,
    CreateDxDriver, CreateMelsecDriver, CreateMpPlcDriver, CreateWtSeries, CreateSmartDaqOldDriver };
constexpr int kAlarmLevels = 8;
constexpr int kModuleSlots = 64;

void AskEveryChannel(CV4Logger& driver)
{
    const int channels
        = driver.GetChannelMax() + driver.GetCalcChannelMax() + driver.GetExtraChannelMax() + driver.GetComChannelMax();
    for (int channel = 0; channel < channels; ++channel) {
        driver.GetChannelKind(channel);
        driver.GetChannelMode(channel);
        driver.GetChannelRange(channel);
        driver.GetChannelRangeMax(channel);
        driver.GetChannelRangeMin(channel);
        driver.GetChannelRangeDecimals(channel);
        driver.GetChannelDisplayDecimals(channel);
        driver.IsChannelScaled(channel);
        driver.GetChannelScaleMode(channel);
        driver.GetChannelScaleMax(channel);
        driver.GetChannelScaleMin(channel);
        driver.GetChannelScaleDecimals(channel);
        driver.GetChannelScaleDisplayDecimals(channel);
        driver.GetChannelUnit(channel);
        driver.GetChannelNumber(channel);
        driver.GetChannelLabel(channel);
        driver.GetRangeInfo(channel);
        for (int level = 0; level < kAlarmLevels; ++level) {
            driver.GetChannelAlarmType(channel, level);
            driver.GetChannelAlarmValue(channel, level);
            driver.GetChannelAlarmHysteresis(channel, level);
            driver.GetChannelAlarmRelay(channel, level);
            driver.GetChannelAlarmColor(channel, level);
        }
    }
    for (int module = 0; module < kModuleSlots; ++module)
        driver.GetModuleType(module);
    std::vector<std::string> outputs;
    for (int filter : { 0, 1, 2, 3, 0x102 })
        driver.GetDoChannelList(outputs, filter);
    driver.GetModelName();
    driver.GetConnectionText();
    driver.GetMinimumInterval();
}

// The device list fills a condition's channels from the driver, as the condition dialogs do.
void FillCondition(CV4Logger* driver)
{
    CAllLogger devices;
    devices.AddLogger(driver);
    CConditionInfoAll condition;
    condition.EnsureCondition();
    devices.FillConditionChannels(condition, false);
    devices.FillConditionChannels(condition, true);
    std::vector<std::string> relays;
    devices.GetRelayChoices(-1, relays);
    devices.GetRelayChoices(0, relays);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const DriverMaker make = kFamilies[data[0] % std::size(kFamilies)];
    const std::string folder = zmofuzz::WorkFolder();
    const std::string input = folder + "/input.lif";
    const std::string saved = folder + "/saved.lif";
    zmofuzz::WriteInputFile(input, data + 1, size - 1);
    CV4Logger* driver = make();
    if (driver == nullptr)
        std::abort();
    if (!driver->LoadSettingsFromFile(input)) {
        delete driver;
        return 0;
    }
    AskEveryChannel(*driver);
    if (!driver->SaveSettingsToFile(saved))
        std::abort();
    FillCondition(driver);
    CV4Logger* again = make();
    if (!again->LoadSettingsFromFile(saved))
        std::abort();
    AskEveryChannel(*again);
    delete again;
    return 0;
}
