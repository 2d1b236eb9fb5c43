#pragma once
// The computation settings of an MW100 unit: its 60 constants and its 300
// computation channels.

#include "drivers/common/CalcChannelRecord.h"

#include <array>
#include <string>

class CMw100MathSettings {
public:
    static constexpr int kConstants = 60;
    static constexpr int kChannels = 300;

    bool operator==(const CMw100MathSettings&) const = default;

    std::array<std::string, kConstants> Constants;
    std::array<CalcChannelRecord, kChannels> Channels;
};
