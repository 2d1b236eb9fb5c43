#pragma once
// One row of the calculator's function table.

#include <cstdint>

struct CALC_FUNC {
    // Upper case, zero-terminated; the compiler rewrites it to its call marker.
    char name[60];
    // 1 numeric arguments, 2 numeric arguments of any number, 3 texts, 0 none.
    std::int32_t kind;
    // As written; never compared with the arguments given.
    std::int32_t argc;
    std::int32_t id;
};
