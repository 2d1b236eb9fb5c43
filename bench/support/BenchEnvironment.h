#pragma once
// A benchmark program runs as a test does: in a program folder, home and
// configuration folder of its own, on the toolkit's offscreen platform, with
// its log there. The folder goes when the program ends: by returning from
// main, by exit() or by an exception nobody caught, so a failed benchmark
// leaves nothing behind.

#include "core/OperationLog.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace zmobench {

namespace detail {

inline std::string& MadeFolder()
{
    static std::string folder;
    return folder;
}

inline void RemoveMadeFolder()
{
    std::string& folder = MadeFolder();
    if (folder.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    folder.clear();
}

inline std::terminate_handler& TerminateBefore()
{
    static std::terminate_handler before = nullptr;
    return before;
}

inline void RemoveAndTerminate()
{
    RemoveMadeFolder();
    if (TerminateBefore())
        TerminateBefore()();
    std::abort();
}

inline std::string MakeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zmobench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return std::string();
    MadeFolder() = pattern;
    std::atexit(RemoveMadeFolder);
    TerminateBefore() = std::set_terminate(RemoveAndTerminate);
    return pattern;
}

} // namespace detail

// The program's own scratch folder, made at the first call; "" when none
// could be made.
inline const std::string& BenchmarkFolder()
{
    static const std::string folder = detail::MakeFolder();
    return folder;
}

// The scratch folder, made the program folder, home, configuration folder, the
// log's folder and, in a private folder inside it, the runtime folder (the
// toolkit's and ours), so that nothing of the run stays in the temporary
// folder or in the folder the program was started from (the source tree when
// ./run bench starts it).
inline std::string PrepareBenchmarkFolder()
{
    const std::string& folder = BenchmarkFolder();
    if (folder.empty())
        return folder;
    const std::string runtime = folder + "/runtime";
    if (mkdir(runtime.c_str(), 0700) != 0)
        return std::string();
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("ZMO_PROGRAM_FOLDER", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    SetLogFolder(folder);
    return folder;
}

} // namespace zmobench
