#include "support/FuzzEnvironment.h"

#include "core/OperationLog.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace zmofuzz {
namespace {

std::string MakeWorkFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zmofuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a fuzz folder");
    const std::string config = pattern + "/config";
    std::filesystem::create_directories(config);
    setenv("ZMO_PROGRAM_FOLDER", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("HOME", pattern.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "JST-9", 1);
    tzset();
    std::filesystem::current_path(pattern);
    SetLogFolder(pattern);
    return pattern;
}

void RemoveWorkFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder(), ignored);
}

} // namespace

const std::string& WorkFolder()
{
    static const std::string folder = MakeWorkFolder();
    // Registered once the folder's name is made, so it runs before the name goes.
    [[maybe_unused]] static const bool removedAtExit = std::atexit(RemoveWorkFolder) == 0;
    return folder;
}

} // namespace zmofuzz
