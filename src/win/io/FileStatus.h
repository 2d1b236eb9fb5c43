#pragma once
// The status of one file with its creation time, which the folder listing
// does not give.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

struct FileStatus {
    bool isFolder = false;
    UINT64 size = 0;
    INT64 modified = 0; // seconds since 1970-01-01 00:00 UTC
    // The birth time where the file system keeps one, else the last status change.
    INT64 created = 0;
};

bool GetFileStatus(const std::string& path, FileStatus& status);

} // namespace win
