#pragma once
// The unit's communication channels, as the unit settings keep them.

#include <string>

struct ComChannelEntry {
    int Mode = 0; // 0: channel off
    int Flp = 2;
    double Min = 0.0;
    double Max = 100.0;
    std::string Unit;
};

struct ComChannelTable {
    static constexpr int kEntries = 500;

    int ChNum = kEntries; // communication channels the unit offers
    ComChannelEntry Entries[kEntries];
};
