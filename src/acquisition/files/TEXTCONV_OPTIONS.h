#pragma once
// The answers of the text conversion dialog that the writer works by.

#include "win/kernel/WinTypes.h"

#include <vector>

struct TEXTCONV_OPTIONS {
    // Channel indexes in list order.
    std::vector<int> Channels;
    // Whole seconds, both ends inside the period.
    INT64 StartTime = 0;
    INT64 EndTime = 0;
    // 0 writes every record of the period.
    int ThinningSeconds = 0;
    BOOL ChannelNumberRow = FALSE;
    BOOL ChannelNameRow = TRUE;
    BOOL TagRow = FALSE;
    BOOL ElapsedTime = FALSE;
};
