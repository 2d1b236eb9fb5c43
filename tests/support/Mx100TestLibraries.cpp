#include "support/Mx100TestLibraries.h"

#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>

namespace zmotest {

namespace {

constexpr const char* kLibraries[] = { "libDAQMX.so", "libDAQMXInitComm.so" };

void Place(const std::filesystem::path& from, const char* name)
{
    const std::filesystem::path placed = std::filesystem::path(TestFolder()) / name;
    std::filesystem::remove(placed);
    std::filesystem::create_symlink(from / name, placed);
}

} // namespace

void PlaceMx100Libraries(const std::string& daqmxFolder, bool withInitComm)
{
    RemoveMx100Libraries();
    Place(daqmxFolder.empty() ? ZMO_MX100_TEST_FOLDER : daqmxFolder, kLibraries[0]);
    if (withInitComm)
        Place(ZMO_MX100_TEST_FOLDER, kLibraries[1]);
}

void RemoveMx100Libraries()
{
    for (const char* name : kLibraries)
        std::filesystem::remove(std::filesystem::path(TestFolder()) / name);
}

std::string DaqmxWithoutSetSkipFolder()
{
    return ZMO_DAQMX_WITHOUT_SETSKIP_FOLDER;
}

bool IsLibraryMapped(const std::string& fileName)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.size() > fileName.size() && line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0
            && line[line.size() - fileName.size() - 1] == '/')
            return true;
    return false;
}

} // namespace zmotest
