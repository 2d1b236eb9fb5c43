#pragma once
// The math channels A01 to A60 of a unit and the constants K01 to K60 their
// formulas may use, as a plain record that copies every field.

#include "drivers/common/CalcChannelRecord.h"

#include <array>
#include <string>

struct CalcChannelTable {
    static constexpr int kChannels = 60;

    std::array<std::string, kChannels> Constants;
    std::array<CalcChannelRecord, kChannels> Records;
};
