#pragma once
// One math channel of a unit: on or off, its formula in the unit's syntax,
// decimals, span and unit. Copies take every field.

#include <string>

struct CalcChannelRecord {
    bool operator==(const CalcChannelRecord&) const = default;

    int Mode = 0;
    std::string Formula;
    int Flp = 2;
    double Min = 0.0;
    double Max = 100.0;
    std::string Unit;
};
