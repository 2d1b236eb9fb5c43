#pragma once
// An analogue-output request collected by the calculator; compared bytewise
// with the last one of its point, so it is zeroed whole before it is filled.

#include <cstdint>

struct CALC_AO_REQUEST {
    std::int32_t unit = 0;
    std::int32_t point = 0;
    double value = 0;
};
