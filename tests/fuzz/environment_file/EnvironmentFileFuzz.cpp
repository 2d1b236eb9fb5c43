// The measurement program's environment file and a monitor instance's
// window placement file: the bytes read as each, saved, read and saved
// again; a save of what the program read must succeed and settle.

#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "support/FileBytes.h"
#include "support/FuzzEnvironment.h"
#include "support/InputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// What a settings object saves after reading the file given.
std::string SavedSettings(const std::string& read, const std::string& saved, CRegistryProfile& profile)
{
    CEnvironmentSettings settings;
    settings.LoadSettings(read, profile);
    if (!settings.SaveSettings(saved, profile))
        std::abort();
    return ReadFileBytes(saved);
}

// The placement is saved only by settings that were read: from a missing file, the defaults.
std::string SavedViewRect(const std::string& read, const std::string& saved, CRegistryProfile& profile)
{
    CEnvironmentSettings settings;
    settings.LoadSettings(zmofuzz::WorkFolder() + "/missing.ini", profile);
    settings.LoadViewRect(read);
    if (!settings.SaveViewRect(saved))
        std::abort();
    return ReadFileBytes(saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string folder = zmofuzz::WorkFolder();
    const std::string input = folder + "/ZmoMeasure.ini";
    zmofuzz::WriteInputFile(input, data, size);
    CRegistryProfile profile("Zelmora", "ZmoMeasureFuzz");
    SavedSettings(input, folder + "/first.ini", profile);
    const std::string second = SavedSettings(folder + "/first.ini", folder + "/second.ini", profile);
    if (SavedSettings(folder + "/second.ini", folder + "/third.ini", profile) != second)
        std::abort();
    SavedViewRect(input, folder + "/view1.ini", profile);
    const std::string view = SavedViewRect(folder + "/view1.ini", folder + "/view2.ini", profile);
    if (SavedViewRect(folder + "/view2.ini", folder + "/view3.ini", profile) != view)
        std::abort();
    return 0;
}
