#pragma once
// The unit's user constants and math channels, as the unit settings keep them.

#include <string>

struct MathChannelEntry {
    int Mode = 0; // 0: channel off
    std::string Formula;
    int Flp = 2;
    double Min = 0.0;
    double Max = 100.0;
    std::string Unit;
};

struct MathChannelTable {
    static constexpr int kConstants = 100;
    static constexpr int kEntries = 200;

    std::string Constants[kConstants];
    int ChNum = kEntries; // math channels the unit offers
    MathChannelEntry Entries[kEntries];
};
