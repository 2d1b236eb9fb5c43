// A scan block's conversion: every whole word becomes the float of its
// big-endian bits or positive infinity for the meter's invalid codes; bytes
// past the last whole word stay as they were.

#include "drivers/wt/WtProtocol.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> block(data, data + size);
    WtProtocol::ConvertScanBlock(block.data(), static_cast<int>(size));
    for (std::size_t word = 0; word + 4 <= size; word += 4) {
        const std::uint32_t bits = std::uint32_t(data[word]) << 24 | std::uint32_t(data[word + 1]) << 16
            | std::uint32_t(data[word + 2]) << 8 | data[word + 3];
        std::uint32_t converted = 0;
        std::memcpy(&converted, block.data() + word, sizeof converted);
        float value = 0;
        std::memcpy(&value, &converted, sizeof value);
        if (WtProtocol::IsInvalidValuePattern(bits) ? !(std::isinf(value) && value > 0) : converted != bits)
            std::abort();
    }
    const std::size_t whole = size / 4 * 4;
    if (std::memcmp(block.data() + whole, data + whole, size - whole) != 0)
        std::abort();
    return 0;
}
