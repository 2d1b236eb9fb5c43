// The meter's error-queue reply: a number and a text, or unreadable and
// empty. The reply kept as the error text never ends in a line end.

#include "drivers/wt/WtProtocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const WtProtocol::ErrorQueueReply parsed = WtProtocol::ParseErrorQueueReply(reply);
    if (!parsed.readable && (parsed.number != 0 || !parsed.whole.empty()))
        std::abort();
    if (!parsed.whole.empty() && (parsed.whole.back() == '\r' || parsed.whole.back() == '\n'))
        std::abort();
    if (parsed.whole.size() > reply.size() || reply.compare(0, parsed.whole.size(), parsed.whole) != 0)
        std::abort();
    return 0;
}
