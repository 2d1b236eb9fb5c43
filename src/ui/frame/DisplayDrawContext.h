#pragma once
// What every draw of a page hands its objects, in this order: the
// measurement's start (seconds), the record shown, the newest record (the
// same), the scans taken, the draw flag (1 = everything now) and the store the
// objects read past values from.

#include "win/kernel/WinTypes.h"

#include <cstdint>

class CDataMem;

struct DisplayDrawContext {
    std::int32_t StartTime = 0;
    INT64 DisplayPoint = -1;
    INT64 NewestRecord = -1;
    INT64 ScansTaken = 0;
    int DrawFlag = 0;
    CDataMem* DataStore = nullptr;
};
