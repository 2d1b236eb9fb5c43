#pragma once
// The series of the XY benchmarks: an X channel that sweeps back and forth
// and 8 series that wander inside a 1000 x 500 plot, over 20000 records of a
// data store, and a renderer of them.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "objects/xy/CXyDraw.h"

#include <cmath>
#include <memory>
#include <vector>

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

struct SeriesStore {
    SeriesStore()
        : channels(Channels())
        , scan(ScanChannelsOf(channels))
    {
        store.Init(0, kChannels, 0, channels, scan.GetScanRecordSize());
        while (next < kRecords)
            Append();
    }

    void Append()
    {
        scan.SetTime(1700000000 + static_cast<int>(next), 0);
        for (int i = 0; i < kChannels; ++i)
            scan.SetChannelValue(i, ValueOf(i, next));
        store.AppendRecord(scan);
        ++next;
    }

    DispChannelList channels;
    CGetBuffer scan;
    CDataMem store;
    INT64 next = 0;
};

// Channels 1 to 8 against channel 0, each in its own colour, over the whole plot.
inline void SetUpSeries(CXyDraw& draw)
{
    std::vector<int> series;
    for (int i = 1; i <= kSeries; ++i)
        series.push_back(i);
    const SCALE_RANGE range { 100, 0, 0 };
    const std::vector<RECT> rects(kSeries, kPlot);
    draw.Setup(series, range, std::vector<SCALE_RANGE>(kSeries, range), kPlot, rects, rects, 0xFFFFFF, 0);
    for (int i = 0; i < kSeries; ++i) {
        draw.SetSeriesPen(i, PS_SOLID, 1, ColorOf(i));
        draw.SetSeriesVisible(i, 1);
    }
}

} // namespace xybench
