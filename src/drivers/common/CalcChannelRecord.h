#pragma once
// One computation channel of a unit: switched on (Mode not 0), its formula,
// decimals, span and unit.

#include <string>

struct CalcChannelRecord {
    bool operator==(const CalcChannelRecord&) const = default;

    int Mode = 0;
    std::string Formula;
    int Decimals = 0;
    double Min = 0.0;
    double Max = 0.0;
    std::string Unit;
};
