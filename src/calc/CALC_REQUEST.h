#pragma once
// A digital-output or controller-text request collected by the calculator.

#include <cstdint>

struct CALC_REQUEST {
    static constexpr std::int32_t kDigitalOutput = 0;
    static constexpr std::int32_t kCommandText = 1;

    std::int32_t type = kDigitalOutput;
    std::int32_t unit = 0;
    char point[10] = {};
    char text[1024] = {};
    std::int32_t value = 0;
};
