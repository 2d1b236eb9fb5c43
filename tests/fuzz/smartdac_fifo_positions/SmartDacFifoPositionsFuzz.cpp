// The reply to the FIFO position query: its head and the position block,
// whatever bytes they hold.

#include "drivers/smartdac/SmartDacFifo.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SmartDacFifo;
    zmofuzz::WorkFolder();
    if (size < static_cast<std::size_t>(kReplyHeadSize + kPositionSize))
        return 0;
    BlockLength(data + 4);
    const Positions positions = ParsePositions(data + kReplyHeadSize);
    // Both are whole 64-bit numbers of the bytes: one of them read back.
    std::uint64_t newest = 0;
    for (int n = 0; n < 8; ++n)
        newest = (newest << 8) | data[kReplyHeadSize + 16 + n];
    if (static_cast<std::uint64_t>(positions.Newest) != newest)
        std::abort();
    return 0;
}
