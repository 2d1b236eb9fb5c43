#pragma once
// The result of choosing data files: what the conversion to text and the
// previous-value read take up after a selection dialog closed with OK.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct DataFileSelection {
    int Mode = 0;
    std::string Path;
    INT64 StartTime = 0;
    INT64 EndTime = 0;
    // The table name or the folder.
    std::string Text;
    std::vector<int> Channels;
    std::vector<std::string> Files;
};
