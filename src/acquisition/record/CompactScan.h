#pragma once
// One decoded scan kept small until it is handed over: its time, the value
// bytes it fills (packed as in the scan's value area), four alarm bytes per
// stored entry and the counts of the scan's head.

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

    // Fills a cleared scan: the values from slot 0, the alarm bytes of entry k
    // at 8k.
    void ExpandTo(LOGGER_SAMPLE& sample) const;
    // The time, the counts, the first valueBytes of the value area and the
    // alarm states of the first entries of a scan.
    static CompactScan Of(const LOGGER_SAMPLE& sample, std::size_t valueBytes, std::size_t entries);
};
