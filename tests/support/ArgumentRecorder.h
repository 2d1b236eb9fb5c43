#pragma once
// A stand-in program for the tests that start other programs: it writes each
// argument it got, one a line in brackets, into a fixed file, whole or not
// at all, so a test can wait for the file to appear.

#include "support/TestFiles.h"

#include <filesystem>
#include <string>
#include <thread>

namespace zmotest {

// Writes the program at path; its record goes to recordPath.
inline void WriteArgumentRecorder(const std::string& path, const std::string& recordPath)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteFileBytes(path,
        "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + recordPath + ".part'\nmv '" + recordPath
            + ".part' '" + recordPath + "'\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The record once the program has written it; "(none)" when it has not
// within a time no healthy start comes near.
inline std::string AwaitRecord(const std::string& recordPath)
{
    for (int i = 0; i < 2000 && !std::filesystem::exists(recordPath); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(recordPath) ? ReadFileBytes(recordPath) : std::string("(none)");
}

} // namespace zmotest
