// Saving and loading a WT unit with all 1000 channels in use against the
// settings store alone writing and reading the same keys to the same file.

#include "core/IniFile.h"
#include "drivers/wt/CWtSeries.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeyList = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// Every section's keys and texts of a written file.
KeyList ReadKeys(const std::string& path)
{
    IniFile ini;
    ini.Load(path);
    KeyList keys;
    for (const auto& [section, values] : ini.GetSections()) {
        // The section is added before its keys, so back() is the right place for them; a section
        // without keys stays as an empty list.
        keys.push_back({ section, {} });
        for (const auto& [key, text] : values)
            keys.back().second.push_back({ key, text });
    }
    return keys;
}

void StoreAlone(const KeyList& keys, const std::string& path)
{
    IniFile out;
    for (const auto& [section, values] : keys) {
        for (const auto& [key, text] : values)
            out.SetString(section, key, text);
    }
    out.SaveAndClear(path, TRUE);
    // A second store reads the file back, so the lookups are served from what was loaded and not
    // from the values set above.
    IniFile in;
    in.Load(path);
    std::size_t read = 0;
    for (const auto& [section, values] : keys) {
        // The text lengths are summed and passed to DoNotOptimize so that the lookups cannot be
        // dropped as unused.
        for (const auto& entry : values)
            read += in.GetString(section, entry.first).size();
    }
    benchmark::DoNotOptimize(read);
}

bool ReportSettings()
{
    const std::string folder = std::getenv("ZMO_PROGRAM_FOLDER");
    const std::string driverPath = folder + "/wt-driver.ini";
    // Each side has its own file, so neither overwrites what the other reads.
    const std::string alonePath = folder + "/wt-alone.ini";
    CWtSeries driver;
    driver.Context().Equipment = "WT1800";
    driver.SetNumOfItem(1000);
    // This first save, outside the timing, supplies the keys for the baseline, which therefore
    // handles the same sections and texts as the driver.
    if (!driver.SaveSettingsToFile(driverPath))
        return false;
    const KeyList keys = ReadKeys(driverPath);
    std::size_t count = 0;
    for (const auto& section : keys)
        count += section.second.size();
    std::printf("keys in the file: %zu\n", count);
    // Loading goes into a separate object, leaving the driver that is saved each round unchanged.
    CWtSeries loaded;
    std::vector<zmobench::InterleavedPair> pairs { { "save and load 1000 channels",
        [&] {
            driver.SaveSettingsToFile(driverPath);
            loaded.LoadSettingsFromFile(driverPath);
        },
        [&] { StoreAlone(keys, alonePath); }, 0 } };
    zmobench::ReportInterleavedRatios("the WT settings against the store alone", pairs);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, ReportSettings);
}
