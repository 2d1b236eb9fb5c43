#pragma once
// The operation log as it stands on disk, for tests that look for what a program logged.

#include "core/OperationLog.h"
#include "support/FileBytes.h"

#include <string>

namespace zmotest {

// Empty while nothing has been logged.
inline std::string LogText()
{
    return ReadFileBytes(GetLogFilePath());
}

} // namespace zmotest
