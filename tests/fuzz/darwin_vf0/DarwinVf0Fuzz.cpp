// Word-table blocks of any bytes and any length: the parser reads only the
// block, and the flag lookups stay inside the table.

#include "drivers/darwin/CDarwinVf0Info.h"
#include "drivers/darwin/DarwinProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    CDarwinVf0Info info;
    if (DarwinProtocol::ParseVf0Block(data, size, info)) {
        int flag = 0;
        for (const char* letter : { "I", "S", "0", "5", "x" })
            for (int number = 0; number <= 61; ++number)
                info.GetFlagByText(letter + std::to_string(number), flag);
    }
    return 0;
}
