// MW100 reply lines as the driver takes them: a list framed by "EA" and its
// end line, bounded in lines, the cached prefix search and the error
// replies worded for the user, whatever the bytes.

#include "drivers/mw100/Mw100Protocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100Protocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    ReplyList list(lines);
    bool inList = false;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        const std::string parsed = ParseErrorReply(line);
        if (!BeginsWith(line, "E1") && !BeginsWith(line, "E2") && parsed != line)
            std::abort();
        if (!inList)
            inList = IsListStart(line);
        else if (IsListEnd(line))
            inList = false;
        else
            list.AddLine(line);
        if (lines.size() > kMaxListLines)
            std::abort();
        const std::string prefix = line.substr(0, 2);
        const std::string* found = FindPrefixed(lines, prefix);
        if (found != nullptr && !BeginsWith(*found, prefix))
            std::abort();
        begin = end + 1;
    }
    return 0;
}
