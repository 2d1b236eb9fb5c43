#pragma once
// A 16-bit value of a delivered scan read back by its place, for the tests of
// the drivers that fill the scan.

#include "acquisition/record/LOGGER_SAMPLE.h"

#include <cstdint>

namespace zmotest {

// 0 where the value area holds no such place.
inline std::int16_t SampleValue16(const LOGGER_SAMPLE& scan, int place)
{
    std::int16_t value = 0;
    scan.ReadValue(2 * place, value);
    return value;
}

} // namespace zmotest
