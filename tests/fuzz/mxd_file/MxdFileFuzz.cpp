// MW100 data files as the viewer's import reads them: a file taken gives the
// time of its records and the values of its channels in block 0 and in the
// blocks after it, and refuses what lies beyond its records and channels.

#include "viewer/CMWFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBlocksRead = 3;
constexpr int kRecordsRead = 8;
constexpr int kChannelsRead = 16;

volatile double g_sink = 0.0;

void ReadRecord(const CMWFile& file, int block, int record)
{
    CMWFile::Time time;
    if (!file.RecordTime(block, record, time) || time.milliseconds < 0 || time.milliseconds > 999)
        std::abort();
    const int channels = std::min(file.ChannelCount(), kChannelsRead);
    for (int channel = 0; channel < channels; ++channel)
        g_sink = g_sink + file.Value(block, record, channel);
    g_sink = g_sink + file.Value(block, record, file.ChannelCount());
}

void ReadBlock(const CMWFile& file, int block)
{
    const int records = file.RecordCount(block);
    if (records < 0 || (records > 0 && file.GetBlock(block) == nullptr))
        std::abort();
    for (int record = 0; record < std::min(records, kRecordsRead); ++record)
        ReadRecord(file, block, record);
    for (int record = std::max(kRecordsRead, records - kRecordsRead); record < records; ++record)
        ReadRecord(file, block, record);
    CMWFile::Time time;
    if (file.RecordTime(block, records, time) || file.RecordTime(block, -1, time)
        || file.Value(block, records, 0) != 0.0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMWFile file;
    if (!file.Take(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    if (file.GetBlock(0) == nullptr || file.GetChannelInfo(file.ChannelCount()) != nullptr)
        std::abort();
    for (int channel = 0; channel < std::min(file.ChannelCount(), kChannelsRead); ++channel) {
        if (file.GetChannelInfo(channel) == nullptr)
            std::abort();
    }
    const CMWFile::Time start = file.StartTime();
    if (start.milliseconds < 0 || start.milliseconds > 999)
        std::abort();
    for (int block = 0; block < kBlocksRead; ++block)
        ReadBlock(file, block);
    file.HasBytesBeyondFirstBlock();
    return 0;
}
