#pragma once
// What the scan hand-over lets its owner replace: the drift correction and
// the placing of one instrument's scan, and a look at every display scan
// before it is handed over.

#include "acquisition/record/LOGGER_SAMPLE.h"

class CGetBuffer;

class CScanHandOverHost {
public:
    virtual void AlignDeviceScan(int count, int index, LOGGER_SAMPLE& work) = 0;
    virtual void PlaceDeviceValues(int index, int& position, CGetBuffer& scan, const LOGGER_SAMPLE& work) = 0;
    virtual void OnScanFetched(CGetBuffer& scan) = 0;

protected:
    ~CScanHandOverHost() = default;
};
