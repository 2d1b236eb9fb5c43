// MW100 status reply lines as the driver reads them: the unit state, the
// scan intervals and slot groups, the memory card and the module list,
// whatever the bytes.

#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100Protocol;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        int status = 0;
        ParseStatusLine(line, status);
        int group = 0;
        int milliseconds = 0;
        if (ParseIntervalLine(line, group, milliseconds) && (group < 1 || group > 3))
            std::abort();
        int slot = 0;
        if (ParseGroupLine(line, slot, group) && (slot < 0 || slot >= Mw100Models::kSlots || group < 1 || group > 3))
            std::abort();
        int freeSize = 0;
        int maxSize = 0;
        ParseCardLine(line, freeSize, maxSize);
        int code = 0;
        if (ParseModuleLine(line, slot, code) && (slot < 0 || slot >= Mw100Models::kSlots))
            std::abort();
        begin = end + 1;
    }
    return 0;
}
