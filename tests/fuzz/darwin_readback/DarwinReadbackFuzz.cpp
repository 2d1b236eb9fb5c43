// DARWIN setting-list lines as the driver takes them: each line applied to
// an input channel's and a math channel's record, its range line read by
// every row, and the math list lines into the table, whatever the bytes.

#include "drivers/common/CalcChannelTable.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/CDarwinRangeInfo.h"
#include "drivers/darwin/DarwinReadBack.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Two modules: the channels a difference line may name, and an AC module.
CDarwin& Driver()
{
    static CDarwin driver;
    static const bool fitted = [] {
        driver.SetModuleType(0, 1);
        driver.SetModuleType(1, 3);
        return true;
    }();
    (void)fitted;
    return driver;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace DarwinReadBack;
    zmofuzz::WorkFolder();
    CDarwin& driver = Driver();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int records = size > 0 ? data[0] % 61 : 60;
    CDarwinRangeInfo input;
    CDarwinRangeInfo math;
    CalcChannelTable table;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        ChannelReply reply;
        ApplyChannelLine(line, input, reply);
        if (reply.HasRange) {
            ApplyInputRange(reply.RangeLine, driver, input);
            ApplyMathRange(reply.RangeLine, math, table.Records[static_cast<std::size_t>(records % 60)]);
        }
        ApplyMathSettingLine(line, records, table);
        for (const int kind : input.AlarmType)
            if (kind < 0 || kind > 6)
                std::abort();
        begin = end + 1;
    }
    return 0;
}
