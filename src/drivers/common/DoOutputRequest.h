#pragma once
// A queued digital output: the output's channel text and its new state
// (non-zero is On). A text longer than the field keeps its first 9 characters.

#include <string>

struct DoOutputRequest {
    static constexpr int kChannelSize = 10;

    DoOutputRequest() = default;
    DoOutputRequest(const std::string& channel, int value);

    std::string GetChannel() const { return std::string(Channel); }

    char Channel[kChannelSize] = {};
    int Value = 0;
};
