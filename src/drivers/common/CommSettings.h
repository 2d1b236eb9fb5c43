#pragma once
// The line settings of a unit as one record, the same for every family. The
// base record's Address is the unit's IPAddress.

#include "acquisition/transports/CCommSettings.h"
#include "win/kernel/WinTypes.h"

struct CommSettings : CCommSettings {
    int CommType = 0; // 0 TCP, 1 serial line, 2 GPIB
    int GpibAddress = 1;
    int Rs232cPotrNo = 0; // COM number - 1
    int Rs232cBaudRate = 115200;
    BYTE Rs232cDataLength = 8;
    BYTE Rs232cStopBits = 0;
    BYTE Rs232cParity = 0;
};
