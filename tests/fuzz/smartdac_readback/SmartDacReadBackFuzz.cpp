// SMARTDAC+ replies to the setting queries, mapped onto a record of every
// module kind and onto the math and communication tables: whatever the bytes,
// levels and entries outside the tables are never written.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacReadBack.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SmartDacReadBack;
    zmofuzz::WorkFolder();
    static CSmartDaq driver;
    const RangeDefinitionTable& table = driver.Context().RangeDefinitions;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MathChannelTable math;
    math.ChNum = 10;
    ComChannelTable com;
    com.ChNum = 10;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        const Fields fields = Split(line);
        for (int module : { 1, 4, 5, 6, 7, 9, 10 }) {
            CSmartDaqRangeInfo record;
            record.ModuleType = module;
            ApplyRangeReply(fields, table, record);
            ApplyPresetReply(fields, record);
            ApplyRjcReply(fields, record);
            ApplyBurnOutReply(fields, record);
            ApplyMoveAveReply(fields, record);
            ApplyTagReply(fields, record);
            ApplyAlarmLine(fields, record, module == 4);
            ApplyHysteresisLine(fields, record);
            for (int level = CSmartDaqRangeInfo::kDeviceAlarmLevels; level < CRangeInfo::kAlarmLevels; ++level) {
                if (record.AlarmType[level] != 0 || record.AlarmHist[level] != 0)
                    std::abort();
            }
            ApplyMathRecordReply(fields, record, math.Entries[0]);
            ApplyComRecordReply(fields, record, com.Entries[0]);
        }
        ApplyMathSetting(line, math);
        ApplyConstant(line, math);
        ApplyComSetting(line, com);
        if (math.Entries[10].Mode != 0 || com.Entries[10].Mode != 0)
            std::abort();
        begin = end + 1;
    }
    return 0;
}
