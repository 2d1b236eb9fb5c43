#include "drivers/darwin/CDarwin.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqOld.h"
#include "drivers/wt/CWtSeries.h"
#include "support/FileBytes.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"
#include "support/SeedWriters.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace zmofuzz {
namespace {

// The family's byte, in the target's order, before the file its driver saved.
void SaveFamilySeed(const SeedFolder& seeds, CV4Logger& driver, char family, const std::string& name)
{
    const std::string path = WorkFolder() + "/" + name;
    if (!driver.SaveSettingsToFile(path))
        throw std::runtime_error("cannot write " + path);
    seeds.Write(name, std::string(1, family) + ReadFileBytes(path));
}

} // namespace

void WriteInstrumentFilesSeeds(const SeedFolder& seeds)
{
    using Maker = CV4Logger* (*)();
    const Maker families[] = { CreateSmartDaqDriver, CreateMw100Driver, CreateMx100Driver, CreateDarwinDriver,
        CreateDxDriver, CreateMelsecDriver, CreateMpPlcDriver, CreateWtSeries, CreateSmartDaqOldDriver };
    for (std::size_t family = 0; family < std::size(families); ++family) {
        const std::unique_ptr<CV4Logger> plain(families[family]());
        SaveFamilySeed(seeds, *plain, static_cast<char>(family), "plain" + std::to_string(family) + ".lif");
        const std::unique_ptr<CV4Logger> equipped(families[family]());
        for (int module = 0; module < 6; ++module)
            equipped->SetModuleType(module, 1 + module % 3);
        equipped->SetCalcChannelMax(2);
        SaveFamilySeed(seeds, *equipped, static_cast<char>(family), "modules" + std::to_string(family) + ".lif");
    }
    // The unit type names a position in the module table.
    seeds.Write("darwin_unit_type.lif",
        std::string(1, '\x03') + "[BasicSetting]\r\nLoggerType=6\r\nUnitType=-2147483648\r\nModuleType=1,2,3\r\n");
}

} // namespace zmofuzz
