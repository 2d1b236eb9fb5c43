// DX reply lines as the driver takes them, whatever the bytes: the
// acknowledgements and their error numbers, listings framed by "EA" and
// "EN" with the math channel and status listings read from them, the error
// replies in the recorder's messages and the unit texts both ways.

#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void CheckListing(const std::vector<std::string>& lines)
{
    using namespace DXSeriesProtocol;
    int previous = -1;
    for (const MathChannelLine& channel : ParseMathListing(lines)) {
        if (channel.Line <= previous || channel.Line >= static_cast<int>(lines.size()))
            std::abort();
        previous = channel.Line;
    }
    ParseStatus(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DXSeriesProtocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    bool inList = false;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        const std::string message = ErrorMessage(line);
        if (!BeginsWith(line, "E1") && !BeginsWith(line, "E2") && message != line)
            std::abort();
        if (BeginsWith(line, "E1") && !message.empty() && (message.size() < 4 || message[3] != ' '))
            std::abort();
        ReplyCode(line);
        UnitTextToDevice(UnitTextFromDevice(line));
        if (!inList) {
            inList = IsListStart(line);
        } else if (IsListEnd(line)) {
            CheckListing(lines);
            lines.clear();
            inList = false;
        } else if (lines.size() < kMaxListLines) {
            lines.push_back(line);
        }
        begin = end + 1;
    }
    CheckListing(lines);
    return 0;
}
