// A "FSysConf" reply of any bytes: every module code lands in one of the 46
// module positions and is a code of the module table or -1.

#include "drivers/smartdac/SmartDacModels.h"
#include "drivers/smartdac/SmartDacProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    constexpr int kGuard = 0x5A5A5A5A;
    int codes[SmartDacModels::kModulePositions + 1] = {};
    codes[SmartDacModels::kModulePositions] = kGuard;
    SmartDacProtocol::SysConfReader reader(codes);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        reader.Take(line);
        if (SmartDacProtocol::SysConfReader::Ends(line))
            break;
        begin = end + 1;
    }
    if (codes[SmartDacModels::kModulePositions] != kGuard)
        std::abort();
    for (int n = 0; n < SmartDacModels::kModulePositions; ++n) {
        if (codes[n] < -1 || codes[n] > 10)
            std::abort();
    }
    return 0;
}
