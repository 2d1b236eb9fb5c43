#pragma once
// The series of the XY benchmarks: an X channel that sweeps back and forth
// and 8 series that wander inside a 1000 x 500 plot, over 20000 records.

#include "model/CDispChannelInfo.h"

#include <cmath>
#include <memory>

namespace xybench {

constexpr int kSeries = 8;
constexpr int kChannels = kSeries + 1;
constexpr int kRecords = 20000;
inline constexpr RECT kPlot { 20, 20, 1020, 520 };

inline double ValueOf(int channel, INT64 record)
{
    const double r = static_cast<double>(record);
    if (channel == 0)
        return 50 + 45 * std::sin(r / 300.0);
    return 50 + 40 * std::sin(r / (200.0 + 7 * channel)) * std::cos(r / 50.0);
}

inline COLORREF ColorOf(int series)
{
    return RGB(30 * series, 0, 255 - 30 * series);
}

inline DispChannelList Channels()
{
    DispChannelList channels;
    for (int i = 0; i < kChannels; ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->DataType = 4;
        channel->SequenceChannelNo = i;
        channels.push_back(std::move(channel));
    }
    return channels;
}

} // namespace xybench
