// An MP-series register-read reply as the driver's reads take it, whatever
// the bytes: the first byte gives the registers asked for, the rest is the
// reply.

#include "drivers/dx_plc/CPMPPlcProtocol.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    if (size == 0)
        return 0;
    const int count = data[0];
    const int length = static_cast<int>(size - 1);
    std::vector<WORD> registers(static_cast<std::size_t>(count) + 1, 0xABCD);
    const bool taken = CPMPPlcProtocol::ReadReplyRegisters(data + 1, length, count, registers.data());
    if (taken != (length == CPMPPlcProtocol::ReplyBytes(count)) || registers[static_cast<std::size_t>(count)] != 0xABCD)
        std::abort();
    return 0;
}
