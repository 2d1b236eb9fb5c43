#pragma once
// The span a channel's driver gives its display: the scaling's limits when scaling is on, else the range's.
// A dialog that keeps the one it opened with sets a channel's display limits only when this span changed.

class CV4Logger;

struct DriverChannelSpan {
    bool scaled = false;
    double min = 0;
    double max = 0;

    static DriverChannelSpan Of(CV4Logger& driver, int loggerChannel);
    bool operator==(const DriverChannelSpan&) const = default;
};
