// MW100 channel read-back lines as the driver takes them: the "SR?" reply
// parsed into a record, and the alarm, hysteresis, filter, burnout,
// junction, chattering and computation lines, whatever the bytes.

#include "core/TextUtility.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100ReadBack;
    zmofuzz::WorkFolder();
    static CMw100 driver;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Mw100Transfer::RelayRule rule { size > 0 ? data[0] % 3 : 0, size > 1 && (data[1] & 1) != 0,
        [](int number) { return number % 2 == 0; } };
    CMw100RangeInfo record;
    CMw100MathSettings math;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        std::vector<std::string> fields;
        SplitFields(line, ",", fields);
        driver.ParseRangeReply(record, fields);
        ApplyAlarmLine(line, 8, rule, record);
        ApplyAlarmLine(line, 2, rule, record);
        ApplyHysteresisLine(line, record);
        ApplyFilterLine(line, record);
        ApplyBurnoutLine(line, record);
        ApplyJunctionLine(line, record);
        ApplyChatteringLine(line, record);
        ApplyMathChannelLine(line, 300, math);
        if (record.RjcValue < -20000 || record.RjcValue > 20000 || record.Filter < 0 || record.Filter > 7)
            std::abort();
        for (const int kind : record.AlarmType)
            if (kind < 0 || kind > 8)
                std::abort();
        begin = end + 1;
    }
    return 0;
}
