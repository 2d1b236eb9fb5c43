// A ":NUM:ITEM<n>?" reply: a valid one has one to three fields, none empty.

#include "drivers/wt/WtProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    WtProtocol::ItemReply item;
    if (!WtProtocol::ParseItemReply(reply, item))
        return 0;
    if (item.count < 1 || item.count > 3)
        std::abort();
    for (int i = 0; i < item.count; ++i) {
        if (item.fields[i].empty() || item.fields[i].size() > size)
            std::abort();
    }
    return 0;
}
