// The SMARTDAC+ line loops over a scripted serial line. The first byte sets
// how long each byte of the unit takes (in steps of 32 ms), the rest is what
// the unit sends; no reply is read past its deadline.

#include "smartdac_line_loops/ByteStepClock.h"
#include "smartdac_line_loops/LineLoops.h"
#include "smartdac_line_loops/ScriptedSmartDaq.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    if (size == 0)
        return 0;
    zmofuzz::ByteStepClock clock(data[0] * zmofuzz::ByteStepClock::kStepUnitMs);
    zmofuzz::ScriptedSmartDaq driver(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), clock);
    zmofuzz::PlayLineLoops(driver);
    return 0;
}
