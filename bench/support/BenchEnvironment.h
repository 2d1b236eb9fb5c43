#pragma once
// A benchmark program runs as a test does: in a program folder, home and
// configuration folder of its own, on the toolkit's offscreen platform.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace zmobench {

// The new folder, or "" when none could be made.
inline std::string PrepareBenchmarkFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zmobench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ZMO_PROGRAM_FOLDER", pattern.c_str(), 1);
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    return pattern;
}

} // namespace zmobench
