// "FChInfo" reply lines of any bytes: a parsed channel's number and text stay
// within their fields and end with their terminators.

#include "drivers/smartdac/SmartDacProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SmartDacProtocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        CSmartDaqChInfo channel;
        if (ParseChannelLine(line, channel) == ChannelLine::Entry) {
            if (channel.Number[4] != '\0' || channel.Text[10] != '\0')
                std::abort();
            channel.GetNumber();
        }
        EndsChannelReply(line);
        begin = end + 1;
    }
    return 0;
}
