// MW100 computation and Modbus read-back lines as the driver takes them: the
// computation channels and constants ("SO?", "SK?") with their unit texts, the
// master and client timings ("WA?", "WD?"), the command tables ("WB?", "WF?"),
// the servers ("WE?") and the functions ("WC?"), whatever the bytes.

#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Mw100ReadBack;
    zmofuzz::WorkFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses how many channels are read back, past the table too.
    const int channels = size > 0 ? data[0] * 2 : 0;
    CMw100MathSettings math;
    CMw100ModbusSettings modbus;
    std::size_t begin = 0;
    while (begin <= bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string line = bytes.substr(begin, end - begin);
        ApplyMathChannelLine(line, channels, math);
        ApplyConstantLine(line, math);
        ApplyMasterTimingLine(line, modbus);
        ApplyClientTimingLine(line, modbus);
        ApplyModbusCommandLine(line, modbus.MasterCommands);
        ApplyModbusCommandLine(line, modbus.ClientCommands);
        ApplyServerLine(line, modbus.Servers);
        IsFunctionOn(line);
        Mw100Protocol::UnitForDevice(Mw100Protocol::UnitFromDevice(line));
        begin = end + 1;
    }
    return 0;
}
