// MW100 output read-back lines as the driver takes them: the DO settings
// ("XD?"), the relay states ("VF0"), the AO and PWM settings and modes ("AO?",
// "AP?") and the present output values ("FO0"), whatever the bytes.

#include "drivers/mw100/Mw100ReadBack.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100ReadBack;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DoRecords doRecords;
    std::array<BYTE, kOutputs> states {};
    AoPwmRecords aoRecords;
    std::array<double, kOutputs> values {};
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        ApplyDoSettingLine(line, doRecords);
        ApplyRelayStateLine(line, states);
        ApplyAoSettingLine(line, aoRecords);
        ApplyAoModeLine(line, aoRecords);
        ApplyPresentValueLine(line, values);
        begin = end + 1;
    }
    for (const BYTE state : states)
        if (state > 1)
            std::abort();
    for (const CMw100DoInfo& record : doRecords)
        if (record.Type < CMw100DoInfo::kAlarm || record.Type > CMw100DoInfo::kMedia)
            std::abort();
    return 0;
}
