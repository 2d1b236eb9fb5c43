#include "app/SAMPLING_START_INFO.h"

#include <cstring>

void InitSamplingStartDefaults(SAMPLING_START_INFO& info)
{
    std::memset(&info, 0, sizeof info);
    info.Type = 1;
    info.Type3Width = 1.0;
    info.Type4Width = 1;
    info.FileSeparateHour = 4;
}
