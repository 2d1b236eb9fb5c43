// The scan replies. A block's conversion: every whole word becomes the float
// of its big-endian bits or positive infinity for the meter's invalid codes;
// bytes past the last whole word stay as they were. An input that begins with
// 'T' is a text reply instead, its second byte the time item's position (255
// none): at most the field limit of values, every one of them delivered.

#include "drivers/wt/WtProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void CheckText(const std::uint8_t* data, std::size_t size)
{
    const int timeItem = size > 1 && data[1] != 255 ? data[1] : -1;
    const std::string reply(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 2),
        size > 2 ? size - 2 : 0);
    std::vector<float> values;
    const int delivered = WtProtocol::ParseNormalTextValues(reply, timeItem, values);
    if (delivered < 0 || delivered > WtProtocol::kMaxTextFields || static_cast<std::size_t>(delivered) != values.size())
        std::abort();
}

void CheckBlock(const std::uint8_t* data, std::size_t size)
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
    // An empty block has no storage to hand to memcmp.
    if (size > whole && std::memcmp(block.data() + whole, data + whole, size - whole) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && data[0] == 'T')
        CheckText(data, size);
    else
        CheckBlock(data, size);
    return 0;
}
