// MW100 FIFO answers as the driver reads them: the status, the data header and
// its blocks decoded, spread over the scan interval, merged and expanded into
// a scan, whatever the bytes. The first bytes choose the layout and steps.

#include "drivers/mw100/Mw100Fifo.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100Fifo;
    zmofuzz::WorkFolder();
    constexpr std::size_t kChoices = 8;
    if (size < kChoices + kStatusSize + kHeaderSize)
        return 0;
    BYTE display[16];
    signed char unit[16];
    for (std::size_t k = 0; k < 16; ++k) {
        display[k] = data[k % kChoices];
        unit[k] = static_cast<signed char>(data[(k + 3) % kChoices]);
    }
    Layout layout;
    layout.ChannelMax = data[0] % 8;
    layout.CalcChannelMax = data[1] % 8;
    layout.CalcOnCount = data[2] % 8;
    layout.FirstModbusCalcIndex = data[3] % 8;
    layout.SplitsModbus = (data[4] & 1) != 0;
    layout.DisplayDecimals = display;
    layout.DisplayDecimalsCount = sizeof display;
    layout.UnitDecimals = unit;
    layout.UnitDecimalsCount = sizeof unit;
    const int steps = data[5] % 8;
    const int interval = data[6] % 4 * 100;
    const BYTE* status = data + kChoices;
    NewestNumber(status);
    const Header header = ReadHeader(status + kStatusSize);
    if (!IsBlockSizeValid(header.Size))
        return 0;
    const BYTE* blocks = status + kStatusSize + kHeaderSize;
    std::size_t left = size - kChoices - kStatusSize - kHeaderSize;
    std::deque<FifoScan> first;
    std::deque<FifoScan> second;
    DecodedScan previous;
    for (std::uint32_t b = 0; b < header.Count && left >= header.Size; ++b) {
        DecodedScan now;
        DecodeBlock(blocks, header.Size, layout, now);
        AppendScans(now, &previous, steps, interval, steps * interval, layout.CalcChannelMax, b % 2 ? second : first);
        previous = now;
        blocks += header.Size;
        left -= header.Size;
    }
    std::vector<MapEntry> map(60);
    for (std::size_t k = 0; k < map.size(); ++k)
        map[k] = MapEntry { static_cast<int>(data[k % kChoices] % 3), static_cast<int>(data[(k + 1) % kChoices]) - 20,
            static_cast<int>(k) };
    std::deque<CompactScan> merged;
    MergeScans({ &first, &second, nullptr }, map.data(), map.size(), data[7], layout.CalcChannelMax, interval, merged);
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    for (const CompactScan& scan : merged) {
        sample->Clear();
        scan.ExpandTo(*sample);
    }
    for (const FifoScan& scan : first) {
        if (scan.Scan.Values.size() > LOGGER_SAMPLE::kValueAreaSize)
            std::abort();
        sample->Clear();
        scan.Scan.ExpandTo(*sample);
    }
    return 0;
}
