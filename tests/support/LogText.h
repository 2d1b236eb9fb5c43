#pragma once
// The operation log as it stands on disk, for tests that look for what a program logged.

#include "core/OperationLog.h"
#include "support/FileBytes.h"
#include "support/TestEnvironment.h"

#include <string>

namespace zmotest {

// Empty while nothing has been logged.
inline std::string LogText()
{
    return ReadFileBytes(GetLogFilePath());
}

// The log in the test's own folder while it lives, then back in the working folder, where the
// next test's folder is. In a file of the test's own an earlier test's last line cannot hide this
// one's first (the log leaves out a line repeating the one before it).
class OwnLogFile {
public:
    OwnLogFile() { SetLogFolder(TestFolder()); }
    ~OwnLogFile() { SetLogFolder(std::string()); }
    OwnLogFile(const OwnLogFile&) = delete;
    OwnLogFile& operator=(const OwnLogFile&) = delete;
};

} // namespace zmotest
