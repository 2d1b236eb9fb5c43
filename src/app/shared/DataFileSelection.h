#pragma once
// The result of choosing data files: what the conversion to text, the
// previous-value read and the viewer's opening take up after a selection
// dialog closed with OK or the viewer's command line named them.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

struct DataFileSelection {
    int Mode = 0;
    // The layout the viewer applies after opening; empty for none.
    std::string DisplaySettingName;
    std::string Path;
    INT64 StartTime = 0;
    INT64 EndTime = 0;
    // The table name or the folder.
    std::string Text;
    std::vector<int> Channels;
    std::vector<std::string> Files;
};
