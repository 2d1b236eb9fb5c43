// The property library's fluid file: parsed; a file it takes writes back to
// a text that reads to the same fluid and writes again byte for byte.

#include "propengine/FluidFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    propengine::FluidData fluid;
    std::string error;
    if (!propengine::ReadFluidFile(text, fluid, error)) {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    const std::string written = propengine::WriteFluidFile(fluid);
    propengine::FluidData again;
    if (!propengine::ReadFluidFile(written, again, error) || propengine::WriteFluidFile(again) != written)
        std::abort();
    return 0;
}
