// Report lines of any bytes through the TS5, TS2 and TS9 parsers: every
// index they write stays inside its record, and the texts stay terminated.

#include "drivers/darwin/CDarwinTs2Info.h"
#include "drivers/darwin/CDarwinTs5Info.h"
#include "drivers/darwin/CDarwinTs9Info.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "support/FuzzEnvironment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DarwinProtocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CDarwinTs5Info system;
    CDarwinTs2Info channels;
    CDarwinTs9Info settings;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        ParseTs5Line(line, system);
        ParseTs2Line(line, channels);
        ParseTs9Line(line, settings);
        begin = end + 1;
    }
    for (const CDarwinTs2ChInfo& channel : channels.InputChannels) {
        if (channel.ChannelText[3] != '\0' || channel.UnitText[6] != '\0')
            std::abort();
    }
    channels.CountInputChannels();
    channels.CountMathChannels();
    return 0;
}
