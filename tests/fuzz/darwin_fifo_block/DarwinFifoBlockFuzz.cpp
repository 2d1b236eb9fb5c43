// A FIFO block of any bytes for a layout the input chooses: the input and
// math channels, the math channels' record numbers, the header and the data
// part, and the ratio of sub-scans it spreads into. Nothing is read outside
// the bytes, and every scan fits the scan record.

#include "drivers/darwin/DarwinScanBlocks.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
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
    const int ratio = data[3] % 101;
    std::size_t at = kLayoutBytes;
    for (std::size_t k = 0; k < maths && at < size; ++k, ++at)
        layout.MathRecords.push_back(static_cast<std::int8_t>(data[at]) * 40);
    if (size - at < static_cast<std::size_t>(kFifoHeaderSize))
        return 0;
    const std::vector<std::uint8_t> header(data + at, data + at + kFifoHeaderSize);
    at += kFifoHeaderSize;
    const std::vector<std::uint8_t> part(data + at, data + size);
    CompactScan scan;
    if (!DecodeFifoScan(header.data(), part.data(), part.size(), layout, scan))
        return 0;
    if (scan.Values.size() > static_cast<std::size_t>(LOGGER_SAMPLE::kValueAreaSize)
        || scan.Alarms.size() != (scan.Values.size() - layout.MathRecords.size() * 2) / 2 * 4)
        std::abort();
    CompactScan last = scan;
    // A block whose time is not after the epoch counts as a run's first: nothing before it to fill from.
    const std::size_t spread = last.Time <= 0 ? 1 : static_cast<std::size_t>(std::max(ratio, 1));
    std::deque<CompactScan> queue;
    SpreadScan(std::move(scan), ratio, 1000 / std::max(ratio, 1), last, queue);
    if (queue.size() != spread)
        std::abort();
    const auto sample = std::make_unique<LOGGER_SAMPLE>();
    for (const CompactScan& each : queue) {
        sample->Clear();
        each.ExpandTo(*sample);
    }
    return 0;
}
