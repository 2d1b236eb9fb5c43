// A polled reply of any bytes for a layout the input chooses: the input and
// math channels, the math channels' record numbers, the header of either
// size, the swapped math halves of the setting-refused port and the records.
// Nothing is read outside the 2048-byte record buffer, and the counts agree
// with the values stored.

#include "drivers/darwin/DarwinScanBlocks.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kLayoutBytes = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DarwinProtocol;
    zmofuzz::WorkFolder();
    if (size < kLayoutBytes)
        return 0;
    ScanLayout layout;
    layout.InputChannels = (data[0] | (data[1] << 8)) % 361;
    const std::size_t maths = data[2] % 61;
    const bool tenths = (data[3] & 1) != 0;
    const bool swapped = (data[3] & 2) != 0;
    std::size_t at = kLayoutBytes;
    for (std::size_t k = 0; k < maths && at < size; ++k, ++at)
        layout.MathRecords.push_back(static_cast<std::int8_t>(data[at]) * 8);
    const int headerSize = tenths ? kPolledHeaderSizeWithTenths : kPolledHeaderSize;
    if (size - at < static_cast<std::size_t>(headerSize))
        return 0;
    const std::vector<std::uint8_t> header(data + at, data + at + headerSize);
    at += static_cast<std::size_t>(headerSize);
    std::vector<std::uint8_t> records(kPolledBufferSize, 0);
    std::copy_n(data + at, std::min<std::size_t>(size - at, records.size()), records.begin());
    const auto sample = std::make_unique<LOGGER_SAMPLE>();
    sample->Clear();
    const int stored = DecodePolledScan(header.data(), headerSize, records.data(), layout, swapped, *sample);
    if (stored < 0)
        return 0;
    const int counted = layout.MathRecords.empty() ? stored : sample->count16 + sample->count32;
    if (counted != stored || stored > layout.InputChannels + static_cast<int>(layout.MathRecords.size()))
        std::abort();
    return 0;
}
