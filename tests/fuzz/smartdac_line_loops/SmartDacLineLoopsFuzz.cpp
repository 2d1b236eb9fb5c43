// The SMARTDAC+ line loops over a scripted serial line and a scripted TCP
// unit (see LineLoops.h for the input's form): no reply is read past its
// deadline or its longest length, nor holds more lines than its bound.

#include "smartdac_line_loops/LineLoops.h"
#include "support/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zmofuzz::WorkFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    zmofuzz::PlayLineLoops(input, zmofuzz::ScriptLineKind::Serial);
    zmofuzz::PlayLineLoops(input, zmofuzz::ScriptLineKind::Tcp);
    return 0;
}
