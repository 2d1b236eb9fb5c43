#include "support/TmctlTestLibraries.h"

#include "support/TestEnvironment.h"

#include <filesystem>

namespace zmotest {

std::string TmctlBuildFolder()
{
    return ZMO_TMCTL_TEST_FOLDER;
}

void PlaceTmctlLibraries()
{
    for (const char* name : { "libtmctl.so", "libYKMUSB.so" }) {
        const std::filesystem::path placed = std::filesystem::path(TestFolder()) / name;
        std::filesystem::remove(placed);
        std::filesystem::create_symlink(std::filesystem::path(TmctlBuildFolder()) / name, placed);
    }
}

} // namespace zmotest
