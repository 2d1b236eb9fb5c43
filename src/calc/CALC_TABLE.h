#pragma once
// One lookup table loaded from a text file: row keys plus column keys form
// the key of each value.

#include <cstdint>

struct CALC_TABLE {
    static constexpr int kMaxColumns = 10;
    static constexpr int kMaxRows = 100;

    char name[10] = {};
    float columnKeys[kMaxColumns] = {};
    float rowKeys[kMaxRows] = {};
    float values[kMaxRows][kMaxColumns] = {};
    float maximum = 0;
    std::int32_t columnCount = 0;
    std::int32_t rowCount = 0;
};
