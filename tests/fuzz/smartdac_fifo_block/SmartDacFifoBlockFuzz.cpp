// A FIFO data block of any bytes after its reply head: the count, the record
// size and the records, decoded as the current and the older firmware read
// them. Nothing is read outside the bytes, and what decodes fits the scan.

#include "drivers/smartdac/SmartDacFifo.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SmartDacFifo;
    zmofuzz::WorkFolder();
    std::vector<CompactScan> scans;
    const int count = DecodeBlock(data, size, static_cast<std::uint32_t>(size), scans);
    if (count >= 0 && scans.size() != static_cast<std::size_t>(count))
        std::abort();
    LOGGER_SAMPLE sample;
    for (const CompactScan& scan : scans) {
        if (scan.Values.size() > static_cast<std::size_t>(LOGGER_SAMPLE::kValueAreaSize))
            std::abort();
        sample.Clear();
        scan.ExpandTo(sample);
    }
    if (size > static_cast<std::size_t>(kDataHeadSize)) {
        std::vector<bool> wide(size % 64);
        for (std::size_t n = 0; n < wide.size(); ++n)
            wide[n] = (data[n % size] & 1) != 0;
        CompactScan narrow;
        const int stored
            = DecodeRecordNarrow(data + kDataHeadSize, static_cast<int>(size - kDataHeadSize), wide, narrow);
        if (stored >= 0 && narrow.Alarms.size() != wide.size() * 4)
            std::abort();
    }
    return 0;
}
