// A DX data block answer of any bytes as the driver reads it: the head, then
// the blocks within the buffer, each decoded for a record count the input
// chooses and expanded into scans; no value lands outside its scan.

#include "drivers/dx_plc/DXSeriesFifo.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DXSeriesFifo;
    zmofuzz::WorkFolder();
    if (size < 3 + kLeadSize + kHeadRestSize)
        return 0;
    const int records = data[0] % (kMaxRecords + 1);
    const Spacing spacing { data[1] * 10, (data[2] % 20) * 10, data[1] % 3 };
    const std::uint8_t* answer = data + 3;
    const std::size_t length = size - 3;
    int digit = -1;
    if (!IsDataBlock(answer, digit)) {
        if (digit < 0 || digit > 9)
            std::abort();
        return 0;
    }
    const BlockHead head = ParseHeadRest(answer + kLeadSize);
    if (!HeadFits(head))
        return 0;
    auto history = std::make_unique<History>();
    history->Previous.Clear();
    std::size_t at = kLeadSize + kHeadRestSize;
    for (int n = 0; n < head.Count && at + static_cast<std::size_t>(head.Size) <= length; ++n) {
        Block block;
        if (DecodeBlock(answer + at, head.Size, records, block)) {
            if (block.Count16 + block.Count32 > records)
                std::abort();
            ExpandBlock(block, spacing, *history, [](const LOGGER_SAMPLE& scan) {
                if (scan.milliseconds < 0 || scan.milliseconds > 999)
                    std::abort();
            });
        }
        at += static_cast<std::size_t>(head.Size);
    }
    return 0;
}
