#pragma once
// One decoded FIFO record kept small until it is handed over: its time, its
// head counts, the value bytes it fills (packed as in the scan's value area)
// and four alarm bytes per stored entry.

#include "acquisition/record/LOGGER_SAMPLE.h"

#include <cstdint>
#include <string>

struct CompactScan {
    std::int32_t Time = 0;
    std::int16_t Milliseconds = 0;
    std::int16_t Count16 = 0;
    std::int16_t Count32 = 0;
    std::string Values;
    std::string Alarms;

    // Fills a cleared scan: the head, the values from slot 0, the alarm bytes
    // of entry k at 8k.
    void ExpandTo(LOGGER_SAMPLE& sample) const;
};
