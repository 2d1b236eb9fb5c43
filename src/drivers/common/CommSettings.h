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

// The serial line fields every family keeps under these names, copied between
// a family's state, another driver's and a CommSettings record.
template <class From, class To> void CopySerialLineFields(const From& from, To& to)
{
    to.CommType = from.CommType;
    to.Rs232cPotrNo = from.Rs232cPotrNo;
    to.Rs232cBaudRate = from.Rs232cBaudRate;
    to.Rs232cDataLength = from.Rs232cDataLength;
    to.Rs232cStopBits = from.Rs232cStopBits;
    to.Rs232cParity = from.Rs232cParity;
}
