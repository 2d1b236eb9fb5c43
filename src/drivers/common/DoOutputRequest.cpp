#include "drivers/common/DoOutputRequest.h"

#include <algorithm>

DoOutputRequest::DoOutputRequest(const std::string& channel, int value)
    : Value(value)
{
    const std::size_t length = std::min<std::size_t>(channel.size(), kChannelSize - 1);
    std::copy_n(channel.data(), length, Channel);
}
